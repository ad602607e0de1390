// Local database names: the one rule that keeps them inside the data folder.
#include "ado/NombreBase.h"

#include "ado/Constantes.h"
#include "platform/ErrorEjecucion.h"
#include "ado/NumeracionErrores.h"

#include <QFile>
#include <utility>

namespace ado {

// Trims first and checks only the trimmed text; a leading or trailing blank is never refused. "mi
// base.v2" passes, while "a..b", ".oculto", "-x" and "a/b" fail. The last check measures the name
// with ".db" added, in the file system's encoding.
bool NombreBaseValido(const QString& nombre) {
    const QString n = nombre.trimmed();
    if (n.isEmpty() || n.size() > 128) return false;
    if (n.front() == QLatin1Char('-') || n.front() == QLatin1Char('.')) return false;
    if (n.contains(QLatin1String(".."))) return false;
    for (const QChar c : n) {
        const bool admitido = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!admitido) return false;
    }
    // 128 letters of two bytes each are more than a file name holds.
    return QFile::encodeName(n + QStringLiteral(".db")).size() <= 255;
}

QString MotivoNombreNoValido(const QString& nombre) {
    return QStringLiteral("El nombre de base de datos \"%1\" no es válido: solo admite letras, dígitos, blancos, \"_\", \"-\" y \".\" "
                          "(sin \"..\", sin empezar por \"-\" ni \".\" y de a lo sumo 128 caracteres que quepan en un nombre de archivo).")
        .arg(nombre);
}

// An empty name passes, since the loop has nothing to refuse.
bool NombreConexionValido(const QString& nombre) {
    for (const QChar c : nombre) {
        switch (c.unicode()) {
            case ';': case '=': case '{': case '}': case '"': case '\'':
                return false;
            default:
                if (c.category() == QChar::Other_Control) return false;
        }
    }
    return true;
}

Error ErrorNombreConexion(CampoConexion campo, const QString& nombre, const QString& origen) {
    // Control characters in the shown name become "?", so "a\tb" reads "a?b" in the message.
    QString visible = nombre;
    for (QChar& c : visible)
        if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
    const QString motivo = QStringLiteral("\"%1\" no es válido: no admite \";\", \"=\", llaves, comillas ni caracteres de control.").arg(visible);
    // Each record takes its Number from NumeroDeError on the same state and native number. Its
    // text is the field's own opening followed by the shared reason.
    auto registro = [&](const char* estado, int32_t nativo, const QString& texto) {
        const QString sqlState = QString::fromLatin1(estado);
        return Error{NumeroDeError(sqlState, nativo), texto + motivo, origen, sqlState, nativo};
    };
    switch (campo) {
        case CampoConexion::Servidor: return registro("08001", nativos::ServidorNoExiste, QStringLiteral("El nombre de servidor "));
        case CampoConexion::BaseDatos: return registro("42000", nativos::BaseNoAbre, QStringLiteral("El nombre de base de datos "));
        // Leaving the switch makes the user record the fallback for the user field.
        case CampoConexion::Usuario: break;
    }
    return registro("28000", nativos::InicioSesionFallido, QStringLiteral("El nombre de usuario "));
}

std::optional<Error> NombreRechazado(const QString& servidor, const QString& baseDatos, const QString& usuario, const QString& origen) {
    // Checked in this order, so the first refused field decides. If both the server and the user
    // are refused, only the server record comes back.
    const std::pair<CampoConexion, const QString*> campos[] = {
        {CampoConexion::Servidor, &servidor}, {CampoConexion::BaseDatos, &baseDatos}, {CampoConexion::Usuario, &usuario}};
    for (const auto& [campo, nombre] : campos)
        if (!NombreConexionValido(*nombre)) return ErrorNombreConexion(campo, *nombre, origen);
    return std::nullopt;
}

}  // namespace ado
