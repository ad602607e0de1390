/*
 * Small text, number and folder helpers, most working only on their arguments; number reading,
 * case-blind replacement and the error box go through the platform layer. Codificar and
 * Decodificar share the position mask mezcla, and since XOR undoes itself, decoding applies the
 * same mask to each four-digit hex group.
 */
#include "helper/Utilidades.h"

#include "platform/Dialogos.h"
#include "platform/Texto.h"

#include <cmath>

namespace ayuda {

QVariant Utilidades::ValorCampo(const QVariant& valor) const {
    if (!valor.isValid() || valor.isNull()) return QString();
    return valor;
}

double Utilidades::ValorNumerico(const QString& texto) const {
    // Example: 1.23456 gives 12345.6, rounded to 12346, then divided back to 1.2346.
    return std::round(plataforma::Val(texto) * 10000.0) / 10000.0;
}

qint64 Utilidades::ValorEntero(const QString& texto) const {
    return static_cast<qint64>(std::llround(plataforma::Val(texto)));
}

// A negative largo counts as zero and yields empty text.
QString Utilidades::TextoLimitado(const QString& texto, int largo) const { return texto.left(qMax(0, largo)); }

QString Utilidades::FormatearCodigo(const QString& texto, int largo) const {
    const QString limpio = texto.trimmed();
    if (largo <= 0) return QString();
    if (limpio.size() >= largo) return limpio.left(largo);
    // Example: "  7 " with largo 3 trims to "7" and gains two blanks in front, giving "  7".
    return QString(largo - limpio.size(), QLatin1Char(' ')) + limpio;
}

QString Utilidades::QuitarCaracteres(const QString& texto, const QString& primero, const QString& segundo, const QString& tercero) const {
    QString resultado = texto;
    for (const QString& c : {primero, segundo, tercero}) {
        // Only the first character of each argument is used; every occurrence is removed, with
        // case.
        if (!c.isEmpty()) resultado.remove(c.at(0));
    }
    return resultado;
}

QString Utilidades::Reemplazar(const QString& texto, const QString& que, const QString& por) const {
    return plataforma::ReemplazarSinMayusculas(texto, que, por);
}

QString Utilidades::ReemplazarTexto(const QString& texto, const QString& que, const QString& por) const {
    return Reemplazar(texto, que, por);
}

int Utilidades::ContarPalabras(const QString& texto) const {
    int palabras = 0;
    bool enPalabra = false;
    for (QChar c : texto) {
        const bool blanco = c.isSpace();
        // A word starts wherever a non-blank follows a blank or the start, so "a  b\nc" counts 3.
        if (!blanco && !enPalabra) ++palabras;
        enPalabra = !blanco;
    }
    return palabras;
}

QString Utilidades::CarpetaConBarra(const QString& carpeta) const {
    QString resultado = carpeta.trimmed();
    if (resultado.isEmpty()) return resultado;
    while (resultado.size() > 1 && (resultado.endsWith(QLatin1Char('/')) || resultado.endsWith(QLatin1Char('\\')))) resultado.chop(1);
    if (resultado == QLatin1String("/") || resultado == QLatin1String("\\")) return QStringLiteral("/");
    return resultado + QLatin1Char('/');
}

// The encoded form: "~" then, for each character, its UTF-16 code mixed with a rolling key and
// written as four upper-case hex digits. The leading "~" tells encoded text from clear text.
namespace {
const char16_t kClave[] = u"Velmora-Zento";
// The key's length without its terminating zero.
constexpr int kLargoClave = static_cast<int>(sizeof(kClave) / sizeof(kClave[0])) - 1;

char16_t mezcla(qsizetype posicion) {
    // Each position gets its own 16-bit mask from the key character it cycles to and from the
    // position itself; Decodificar uses the same masks.
    return static_cast<char16_t>(kClave[posicion % kLargoClave] * 31 + posicion * 7919);
}
}  // namespace

QString Utilidades::Codificar(const QString& texto) const {
    QString resultado = QStringLiteral("~");
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t codigo = texto.at(i).unicode() ^ mezcla(i);
        resultado += QStringLiteral("%1").arg(static_cast<uint>(codigo), 4, 16, QLatin1Char('0')).toUpper();
    }
    return resultado;
}

QString Utilidades::Decodificar(const QString& texto) const {
    // Anything without a leading "~", or whose remaining length is not a multiple of four, is
    // taken as clear text; "~" alone decodes to empty text.
    if (!texto.startsWith(QLatin1Char('~')) || (texto.size() - 1) % 4 != 0) return texto;
    QString resultado;
    for (qsizetype i = 1, posicion = 0; i < texto.size(); i += 4, ++posicion) {
        bool ok = false;
        const uint codigo = QStringView(texto).mid(i, 4).toUInt(&ok, 16);
        // A group that is not hex makes the whole text count as clear text.
        if (!ok) return texto;
        resultado += QChar(static_cast<char16_t>(codigo ^ mezcla(posicion)));
    }
    return resultado;
}

int Utilidades::MostrarError(const plataforma::ErrorEjecucion& error, const QVariant& valor, const QString& rutina) const {
    QString texto = QStringLiteral("Error %1: %2").arg(error.Number).arg(error.Description);
    // The value line is added only for a valid, non-null value.
    if (valor.isValid() && !valor.isNull()) texto += QStringLiteral("\nValor: %1").arg(valor.toString());
    if (!rutina.isEmpty()) texto += QStringLiteral("\nRutina: %1").arg(rutina);
    return plataforma::MsgBox(texto, plataforma::estilo::vbAbortRetryIgnore + plataforma::estilo::vbCritical);
}

}  // namespace ayuda
