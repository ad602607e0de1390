/*
 * Reads one value from Windows-style INI text. LeerIni turns the file name into a path and reads
 * the file as Windows-1252 text, then hands that text to BuscarEnTexto. BuscarEnTexto walks the
 * lines, tracking whether the current section matches, and returns the first matching key's value.
 * An unreadable file, or a key that is not found, gives the default.
 */
#include "helper/ArchivoIni.h"

#include "platform/ArchivosAnsi.h"
#include "platform/Carpetas.h"

namespace ayuda {

QString ArchivoIni::LeerIni(const QString& archivo, const QString& seccion, const QString& clave, const QString& defecto) const {
    // A name holding either slash is a path, with backslashes turned into forward slashes; a bare
    // name is resolved in the application folder.
    const bool esRuta = archivo.contains(QLatin1Char('/')) || archivo.contains(QLatin1Char('\\'));
    const QString ruta = esRuta ? QString(archivo).replace(QLatin1Char('\\'), QLatin1Char('/')) : plataforma::RutaAplicacion(archivo);
    const std::optional<QString> texto = plataforma::LeerTextoAnsi(ruta);
    return texto ? BuscarEnTexto(*texto, seccion, clave, defecto) : defecto;
}

QString ArchivoIni::BuscarEnTexto(const QString& texto, const QString& seccion, const QString& clave, const QString& defecto) {
    const QString seccionBuscada = seccion.trimmed();
    const QString claveBuscada = clave.trimmed();
    bool enSeccion = false;
    for (QStringView linea : QStringView(texto).split(QLatin1Char('\n'))) {
        linea = linea.trimmed();  // also drops the CR of CR LF
        if (linea.isEmpty() || linea.startsWith(QLatin1Char(';'))) continue;
        if (linea.startsWith(QLatin1Char('['))) {
            // The last ']' closes the header, so "[a]b]" names section "a]b"; a header with no ']'
            // is skipped and leaves the current section as it was.
            const qsizetype cierre = linea.lastIndexOf(QLatin1Char(']'));
            if (cierre < 0) continue;
            // Every header resets the flag, so keys are read only up to the next header and a
            // section repeated later in the text is searched again.
            enSeccion = linea.mid(1, cierre - 1).trimmed().compare(seccionBuscada, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!enSeccion) continue;
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        // Lines without '=' are ignored. With key "puerto", the line "  Puerto = 1521 " in a
        // matching section gives "1521".
        if (igual < 0 || linea.left(igual).trimmed().compare(claveBuscada, Qt::CaseInsensitive) != 0) continue;
        QStringView valor = linea.mid(igual + 1).trimmed();
        // A value wholly between double quotes loses them, as the Windows reader does.
        if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"'))) valor = valor.mid(1, valor.size() - 2);
        // The first match is returned, so a later duplicate of the key is never seen.
        return valor.toString();
    }
    return defecto;
}

}  // namespace ayuda
