// Local database names: the one rule that keeps them inside the data folder.
#include "NombreBase.h"

namespace ado {

bool NombreBaseValido(const QString& nombre) {
    const QString n = nombre.trimmed();
    if (n.isEmpty() || n.size() > 128) return false;
    if (n.front() == QLatin1Char('-') || n.front() == QLatin1Char('.')) return false;
    if (n.contains(QLatin1String(".."))) return false;
    for (const QChar c : n) {
        const bool admitido = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!admitido) return false;
    }
    return true;
}

QString MotivoNombreNoValido(const QString& nombre) {
    return QStringLiteral("El nombre de base de datos \"%1\" no es válido: solo admite letras, dígitos, blancos, \"_\", \"-\" y \".\" "
                          "(sin \"..\" y sin empezar por \"-\" ni \".\").")
        .arg(nombre);
}

}  // namespace ado
