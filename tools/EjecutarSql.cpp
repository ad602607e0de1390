// velmora-db sql: a statement through Connection (embedded engine or ODBC data source), its rows
// or its count on standard output.
#include "tools/EjecutarSql.h"

#include "ado/Connection.h"
#include "ado/Constantes.h"
#include "tools/CrearBase.h"
#include "platform/ErrorEjecucion.h"
#include "ado/Errors.h"
#include "ado/Resultado.h"
#include "ado/motor_odbc.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cstdio>

namespace velmoradb {

namespace {

// Writes the text and a line break as UTF-8 through fwrite without flushing, so the output bytes
// do not depend on the locale.
void Escribir(std::FILE* destino, const QString& texto) {
    const QByteArray bytes = (texto + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), destino);
}

}  // namespace

// A NULL and an empty text both print as an empty field. Only texts reaching the default branch
// are escaped; the typed branches above never produce tabs or line breaks, so each row stays on
// one line with one tab between fields.
QString TextoCelda(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QString();
    switch (valor.typeId()) {
        case QMetaType::QDateTime: return QLocale::c().toString(valor.toDateTime(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // A date without a time prints as midnight, in the same shape as a datetime, so one column
        // has a single format.
        case QMetaType::QDate: return QLocale::c().toString(valor.toDate().startOfDay(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        case QMetaType::Double:
        // Shortest digits that read back as the same double, in the C locale: 0.1 prints "0.1",
        // not "0.10000000000000001", and never with a decimal comma.
        case QMetaType::Float: return QLocale::c().toString(valor.toDouble(), 'g', QLocale::FloatingPointShortest);
        case QMetaType::Bool: return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        // Bytes 0x0A 0xFF print as "0x0AFF".
        case QMetaType::QByteArray: return QStringLiteral("0x") + QString::fromLatin1(valor.toByteArray().toHex().toUpper());
        default: break;
    }
    QString texto = valor.toString();
    texto.replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return texto;
}

int EjecutarSql(const QString& servidor, const QString& base, const QString& sentencia) {
    // Refuses an unknown server before any connection is tried; the name is trimmed and
    // upper-cased before it is looked up among the ODBC data sources.
    if (!EsServidorLocal(servidor) && !ado::OrigenesOdbc().contains(servidor.trimmed().toUpper())) {
        Escribir(stderr, QStringLiteral("El servidor \"%1\" no es (localdb) ni un origen de datos ODBC definido (odbc.ini).").arg(servidor));
        return 2;
    }
    ado::Connection cn;
    try {
        // The connection string comes from CrearBase's CadenaConexion; a failed open exits with 2,
        // the same code the unknown server gets.
        cn.Open(CadenaConexion(servidor, base));
    } catch (const plataforma::ErrorRuntime& error) {
        Escribir(stderr, QStringLiteral("No se puede conectar con la base %1 del servidor %2: %3").arg(base, servidor, error.error().Description));
        return 2;
    }
    try {
        // Filled by ExecuteEnBloques with the statement's count of affected rows.
        int64_t afectados = 0;
        // Rows are printed as they are read, a block at a time: a result of millions of rows
        // costs the memory of one block.
        bool cabecera = false;
        // Reused for every row, so each line does not build a new list.
        QStringList fila;
        // Called once per block. The header comes from the first block's columns and is printed
        // only once; column names pass through TextoCelda, so they get the same escaping as
        // values.
        const auto imprimir = [&](const ado::Resultado& bloque) {
            const ado::Columnas& columnas = bloque.columnas();
            if (!cabecera) {
                fila.clear();
                for (const ado::Columna& c : columnas) fila << TextoCelda(c.nombre);
                Escribir(stdout, fila.join(QLatin1Char('\t')));
                cabecera = true;
            }
            for (size_t i = 0; i < bloque.filas(); ++i) {
                fila.clear();
                for (size_t j = 0; j < columnas.size(); ++j) fila << TextoCelda(ado::ValorDeCelda(bloque.fila(i)[j], columnas[j]));
                Escribir(stdout, fila.join(QLatin1Char('\t')));
            }
        };
        // A false return prints the affected count instead of rows.
        if (!cn.ExecuteEnBloques(sentencia, imprimir, &afectados)) Escribir(stdout, QStringLiteral("%1 filas afectadas").arg(afectados));
    } catch (const plataforma::ErrorRuntime& error) {
        // Rows printed before the failure stay on standard output; the message goes to standard
        // error and the exit code is 1.
        Escribir(stderr, error.error().Description);
        return 1;
    }
    return 0;
}

}  // namespace velmoradb
