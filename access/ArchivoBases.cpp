#include "access/ArchivoBases.h"

#include "platform/ArchivosAnsi.h"
#include "platform/Carpetas.h"
#include "platform/ErrorEjecucion.h"
#include "helper/Utilidades.h"

#include <QFile>

using ayuda::Utilidades;

namespace acceso {

QString RutaArchivoBases() { return plataforma::RutaAplicacion(QStringLiteral("BASES.TXT")); }

QString NombreConexion(const QString& base, const QString& servidor) {
    QString host = servidor.trimmed().toUpper();
    const qsizetype dosPuntos = host.indexOf(QLatin1Char(':'));
    if (dosPuntos >= 0) host.truncate(dosPuntos);
    return base.trimmed().toUpper() + QStringLiteral(" / ") + host;
}

void GrabarConexion(const QString& nombre, const QString& base, const QString& usuario, const QString& clave, const QString& servidor) {
    const QString ruta = RutaArchivoBases();
    QByteArray contenido;
    if (!plataforma::AdmiteEscritura(ruta)) plataforma::Lanzar(plataforma::errores::PermisoDenegado);
    if (QFile::exists(ruta)) {
        const std::optional<QByteArray> existente = plataforma::LeerArchivoComun(ruta);
        if (!existente) plataforma::Lanzar(plataforma::errores::PermisoDenegado);
        contenido = *existente;
    }
    const qsizetype ultimoSalto = contenido.lastIndexOf("\r\n");
    const QByteArray ultimaPieza = ultimoSalto < 0 ? contenido : contenido.mid(ultimoSalto + 2);
    const QString codificada = Utilidades().Codificar(clave);
    QString linea = nombre.trimmed() + QLatin1Char(',') + base.trimmed() + QLatin1Char(',') + usuario.trimmed() + QLatin1Char(',') +
                    codificada.trimmed() + QLatin1Char(',') + servidor.trimmed();
    if (!contenido.isEmpty() && !ultimaPieza.trimmed().isEmpty()) linea.prepend(QStringLiteral("\r\n"));
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::Append)) plataforma::Lanzar(plataforma::errores::PermisoDenegado);
    const QByteArray bytes = plataforma::CodificarAnsi(linea) + "\r\n";
    if (archivo.write(bytes) != bytes.size()) plataforma::Lanzar(plataforma::errores::PermisoDenegado);
}

namespace {

// The fields of the file in order, across lines.
QStringList camposDelArchivo(const QString& texto) {
    QStringList campos;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    auto finDeLinea = [&](qsizetype j) { return j < n && (texto.at(j) == QLatin1Char('\r') || texto.at(j) == QLatin1Char('\n')); };
    auto saltarBlancos = [&] { while (i < n && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t'))) ++i; };
    while (i < n) {
        saltarBlancos();
        if (finDeLinea(i)) {  // a blank line, or the end of the last field of a line
            ++i;
            continue;
        }
        if (i >= n) break;
        QString campo;
        if (texto.at(i) == QLatin1Char('"')) {
            const qsizetype cierre = texto.indexOf(QLatin1Char('"'), i + 1);
            campo = texto.mid(i + 1, (cierre < 0 ? n : cierre) - i - 1);
            i = cierre < 0 ? n : cierre + 1;
            while (i < n && texto.at(i) != QLatin1Char(',') && !finDeLinea(i)) ++i;  // text after the quote is dropped
        } else {
            const qsizetype inicio = i;
            while (i < n && texto.at(i) != QLatin1Char(',') && !finDeLinea(i)) ++i;
            campo = texto.mid(inicio, i - inicio).trimmed();
        }
        campos.append(campo);
        if (i < n && texto.at(i) == QLatin1Char(',')) {
            ++i;
            saltarBlancos();
            // A comma right before the line end leaves an empty last field.
            if (i >= n || finDeLinea(i)) campos.append(QString());
        }
    }
    return campos;
}

}  // namespace

std::vector<ConexionRegistrada> LeerConexiones(const QString& ruta) {
    if (!plataforma::EsArchivoComun(ruta)) return {};
    // There but unreadable is a fault to report, not a file without connections.
    const std::optional<QString> texto = plataforma::LeerTextoAnsi(ruta);
    if (!texto) plataforma::Lanzar(plataforma::errores::PermisoDenegado);
    const QStringList campos = camposDelArchivo(*texto);
    std::vector<ConexionRegistrada> registros;
    for (qsizetype i = 0; i < campos.size(); i += 5) {
        auto campo = [&](qsizetype k) { return i + k < campos.size() ? campos.at(i + k) : QString(); };
        // Names, users and servers are short; a field beyond the limit is damage, not a connection,
        // and laid out in the dialog's list it would freeze it for as long as its text is long.
        bool danado = false;
        for (qsizetype k = 0; k < 5; ++k) danado |= campo(k).size() > LargoMaximoCampo;
        if (!danado) registros.push_back({campo(0), campo(1), campo(2), campo(3), campo(4)});
    }
    return registros;
}

}  // namespace acceso
