// velmora-db crear: the suite's schema (and, on request, demo rows) in a new database of the
// embedded engine, plus the statistics database when it is missing; servers are handed on.
#include "tools/CrearBase.h"

#include "tools/CrearBaseServidor.h"

#include "ado/Connection.h"
#include "db/DB_Dll.h"
#include "ado/NombreBase.h"
#include "platform/ErrorEjecucion.h"
#include "ado/Errors.h"
#include "ado/Recordset.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"
#include "ado/proveedor.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>

using ayuda::Utilidades;

namespace velmoradb {

// Appends one newline and writes the text as UTF-8. Fallar below does the same on standard error.
void Informar(const QString& texto) {
    std::fputs((texto + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

void Fallar(const QString& texto) {
    std::fputs((texto + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

namespace {

// Folder under :/sql/ that holds the embedded engine's scripts; it is the first argument of every
// LeerScript call in this file.
const QString Sqlite = QStringLiteral("sqlite");

}  // namespace

// Removes the main file plus its WAL, shared-memory and rollback-journal companions. A suffix
// whose file is absent is passed over, because QFile::remove just returns false. For "x.db" it
// removes x.db, x.db-wal, x.db-shm and x.db-journal.
void BorrarArchivos(const QString& ruta) {
    for (const char* sufijo : {"", "-wal", "-shm", "-journal"}) QFile::remove(ruta + QLatin1String(sufijo));
}

// Reads from the program's Qt resources. For example, LeerScript("sqlite", "demo.sql") opens
// ":/sql/sqlite/demo.sql" and decodes all of it as UTF-8.
QString LeerScript(const QString& carpeta, const QString& nombre) {
    QFile archivo(QStringLiteral(":/sql/") + carpeta + QLatin1Char('/') + nombre);
    if (!archivo.open(QIODevice::ReadOnly)) plataforma::Lanzar(53, QStringLiteral("No se encuentra el script ") + nombre);
    return QString::fromUtf8(archivo.readAll());
}

// Each call of fila yields one INSERT line ending in a newline. The name and the encoded password
// go through SQLValue as literals, and the whole text runs later as a single batch.
QString UsuariosDemo() {
    const Utilidades util;
    const auto fila = [&](const char* nombre, const char* clave, int administrador) {
        return QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, Administrador, UNegocio) VALUES (%1, 'velmora', %2, %3, '   1')\n")
            .arg(DB_Dll::SQLValue(QString::fromLatin1(nombre)), DB_Dll::SQLValue(util.Codificar(QString::fromLatin1(clave))))
            .arg(administrador);
    };
    // ADMIN gets Administrador 1 and tasks 0101 and 0207; OPERADOR gets 0 and only 0207.
    return fila("ADMIN", "admin", 1) + fila("OPERADOR", "operador", 0) +
           QStringLiteral("INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ADMIN', '0101')\n"
                          "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ADMIN', '0207')\n"
                          "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('OPERADOR', '0207')\n");
}

void CrearConScripts(const QString& base, const QStringList& lotes) {
    CrearArchivoConScripts(ado::RutaBaseLocal(base), CadenaConexionLocal(base), lotes);
}

// The file is created before the try, so a failure in CrearBaseDatos itself removes nothing.
// Inside the try, an exception of any type deletes the file with its journals and is rethrown
// unchanged. The batches run in the order given, all in one transaction.
void CrearArchivoConScripts(const QString& ruta, const QString& cadena, const QStringList& lotes) {
    ado::CrearBaseDatos(ruta);
    try {
        ado::Connection cn;
        cn.Open(cadena);
        cn.BeginTrans();
        for (const QString& lote : lotes) cn.Execute(lote);
        cn.CommitTrans();
        cn.Close();
    } catch (...) {
        BorrarArchivos(ruta);
        throw;
    }
}

// The name is compared without case. "cx_estadisticas" gets only estadisticas.sql. Every other
// name, including the empty one CrearBase passes, gets the schema, views and indexes scripts in
// that order.
QStringList EsquemaLocal(const QString& base) {
    if (plataforma::IgualesSinMayusculas(base, QLatin1String(BaseEstadisticas))) return {LeerScript(Sqlite, QStringLiteral("estadisticas.sql"))};
    return {LeerScript(Sqlite, QStringLiteral("esquema.sql")), LeerScript(Sqlite, QStringLiteral("vistas_insertables_sqlite.sql")),
            LeerScript(Sqlite, QStringLiteral("indices_sqlite.sql"))};
}

// Returns early when the target is itself the statistics database or its file already exists, so
// one existing statistics file is never recreated.
void CrearEstadisticasLocales(const QString& base) {
    if (plataforma::IgualesSinMayusculas(base, QLatin1String(BaseEstadisticas))) return;
    const QString rutaEstadisticas = ado::RutaBaseLocal(QLatin1String(BaseEstadisticas));
    if (QFile::exists(rutaEstadisticas)) return;
    CrearConScripts(QLatin1String(BaseEstadisticas), EsquemaLocal(QLatin1String(BaseEstadisticas)));
    Informar(QStringLiteral("Base %1 creada en %2.").arg(QLatin1String(BaseEstadisticas), rutaEstadisticas));
}

// The input is trimmed, then must be "(localdb)" alone or followed by a backslash and anything. "
// (LocalDB)\v1 " matches; "(localdb)x" does not.
bool EsServidorLocal(const QString& servidor) {
    static const QRegularExpression local(QStringLiteral("^\\(localdb\\)(\\\\.*)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return local.match(servidor.trimmed()).hasMatch();
}

QString CadenaConexionLocal(const QString& base) { return CadenaConexion(QStringLiteral("(localdb)"), base); }

// Only the server is trimmed. For example, (" srv", "EMP") gives
// "PROVIDER=SQLOLEDB;Server=srv;Database=EMP;UId=EMP;Pwd=EMP;".
QString CadenaConexion(const QString& servidor, const QString& base) {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database=%2;UId=%2;Pwd=%2;").arg(servidor.trimmed(), base);
}

// Exit codes: 2 for an invalid name, 0 when the database exists and reemplazar is off, 1 when it
// is in use or a runtime error occurs. Exceptions of other types leave this function.
int CrearBase(const OpcionesCrear& opciones) {
    if (!ado::NombreBaseValido(opciones.base)) {
        Fallar(ado::MotivoNombreNoValido(opciones.base));
        return 2;
    }
    if (!EsServidorLocal(opciones.servidor)) return CrearBaseServidor(opciones);
    const QString ruta = ado::RutaBaseLocal(opciones.base);
    try {
        if (QFile::exists(ruta)) {
            if (!opciones.reemplazar) {
                Informar(QStringLiteral("La base %1 ya existe (%2); no se cambió nada. Use --reemplazar para crearla de nuevo.")
                             .arg(opciones.base, ruta));
                return 0;
            }
            if (ado::BaseEnUso(ruta)) {
                Fallar(QStringLiteral("La base %1 está abierta en otro programa (%2); no se cambió nada. Cierre los programas que la usan y "
                                      "vuelva a intentarlo.")
                           .arg(opciones.base, ruta));
                return 1;
            }
            BorrarArchivos(ruta);
            Informar(QStringLiteral("Se borró la base %1 anterior.").arg(opciones.base));
        }
        // An empty name never matches the statistics name, so the company scripts are chosen.
        QStringList lotes = EsquemaLocal(QString());
        // Demo rows come after the schema scripts in the same transaction, so their tables already
        // exist.
        if (opciones.demo) lotes << LeerScript(Sqlite, QStringLiteral("demo.sql")) << UsuariosDemo();
        CrearConScripts(opciones.base, lotes);
        Informar(QStringLiteral("Base %1 creada en %2%3.")
                     .arg(opciones.base, ruta, opciones.demo ? QStringLiteral(" con datos de demostración") : QString()));
        // Runs after the company file is complete. A runtime error here still returns 1, yet the
        // company file stays.
        CrearEstadisticasLocales(opciones.base);
    } catch (const plataforma::ErrorRuntime& error) {
        Fallar(QStringLiteral("No se pudo crear la base %1: %2").arg(opciones.base, error.error().Description));
        return 1;
    }
    return 0;
}

}  // namespace velmoradb
