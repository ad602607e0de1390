/*
 * Computes the per-table checksum that a copy compares between source and target. forma turns each
 * cell into tagged bytes ("n" numbers, "d" dates, "b" bytes, "t" texts), so values equal across
 * engine types give the same bytes. sumar hashes a row's cells, each behind its length, with
 * FNV-1a, mixes that row hash and adds it into a 64-bit total. Because the total is a sum, rows
 * can arrive in any order. sumar is called once per row, and filas, valor and texto read the
 * running totals.
 */
#include "tools/SumaFilas.h"

#include "platform/Decimal.h"

#include <QLocale>

namespace velmoradb {

namespace {

constexpr uint64_t BaseFnv = 1469598103934665603ULL;
constexpr uint64_t PrimoFnv = 1099511628211ULL;

// FNV-1a: each byte is XORed in, then the hash is multiplied, wrapping modulo 2^64. Taking `h` in
// lets sumar chain every cell's length and bytes into one row hash.
uint64_t Fnv(uint64_t h, const char* datos, size_t largo) {
    for (size_t i = 0; i < largo; ++i) h = (h ^ static_cast<unsigned char>(datos[i])) * PrimoFnv;
    return h;
}

// A sum of plain FNV hashes would let two rows' differences cancel out; each row's hash is mixed
// first (splitmix64's finaliser).
uint64_t Mezclar(uint64_t h) {
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

// Only digits with a point lose trailing zeros: "1.500" becomes "1.5", "2.000" becomes "2", while
// "100" is left as it is.
QByteArray SinCerosFinales(QByteArray digitos) {
    if (!digitos.contains('.')) return digitos;
    while (digitos.endsWith('0')) digitos.chop(1);
    if (digitos.endsWith('.')) digitos.chop(1);
    return digitos;
}

}  // namespace

QByteArray SumaFilas::forma(const QVariant& valor) const {
    // A null gives a null QByteArray, which sumar hashes with length -1. An empty text gives "t",
    // of length 1, so NULL and '' differ.
    if (!valor.isValid() || valor.isNull()) return QByteArray();
    const int id = valor.typeId();
    // A decimal "1.50" gives "n1.5", the same as a double 1.5; "1.00" gives "n1", the same as the
    // integer 1 or a true bit.
    if (id == QMetaType::fromType<plataforma::Decimal>().id()) return QByteArrayLiteral("n") + SinCerosFinales(valor.value<plataforma::Decimal>().Texto().toLatin1());
    switch (id) {
        case QMetaType::Bool: return valor.toBool() ? QByteArrayLiteral("n1") : QByteArrayLiteral("n0");
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
        case QMetaType::LongLong: case QMetaType::ULongLong: return QByteArrayLiteral("n") + QByteArray::number(valor.toLongLong());
        case QMetaType::Double: case QMetaType::Float:
            // 'f' rather than 'g' keeps exponents out: 1e20 gives "100000000000000000000", the
            // digits an integer or decimal of that value gives.
            return QByteArrayLiteral("n") + SinCerosFinales(QLocale::c().toString(valor.toDouble(), 'f', QLocale::FloatingPointShortest).toLatin1());
        // Dates take ado::TextoDeFecha's text, the one FilasJson writes for a target.
        case QMetaType::QDateTime: return QByteArrayLiteral("d") + ado::TextoDeFecha(valor.toDateTime()).toUtf8();
        case QMetaType::QByteArray: return QByteArrayLiteral("b") + valor.toByteArray();
        default: break;
    }
    QString texto = valor.toString();
    // Only U+0020 spaces are removed; trailing tabs stay part of the text.
    if (sinBlancosFinales_) {
        qsizetype fin = texto.size();
        while (fin > 0 && texto[fin - 1] == QLatin1Char(' ')) --fin;
        texto.truncate(fin);
    }
    return QByteArrayLiteral("t") + texto.toUtf8();
}

// Reads columnas.size() cells from `fila`, each turned into a value by its column before forma.
void SumaFilas::sumar(const ado::Celda* fila, const ado::Columnas& columnas) {
    uint64_t h = BaseFnv;
    for (size_t j = 0; j < columnas.size(); ++j) {
        const QByteArray bytes = forma(ado::ValorDeCelda(fila[j], columnas[j]));
        // Each value behind its length (a null is -1), so no two rows hash the same by shifting
        // bytes from one value to the next.
        const int64_t largo = bytes.isNull() ? -1 : bytes.size();
        h = Fnv(h, reinterpret_cast<const char*>(&largo), sizeof largo);
        h = Fnv(h, bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    // Unsigned addition wraps, so the total is independent of row order. A duplicated row adds its
    // hash twice, so losing one copy changes the sum.
    valor_ += Mezclar(h);
    ++filas_;
}

}  // namespace velmoradb
