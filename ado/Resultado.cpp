// Row storage of a client-side result and the conversions between cells, ADO types and QVariant.
#include "ado/Resultado.h"

#include "ado/Constantes.h"
#include "platform/Decimal.h"
#include "platform/ErrorEjecucion.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

namespace ado {

using plataforma::Decimal;

namespace {

// Text blocks stop growing at one huge page.
constexpr size_t BloqueMaximo = 2u << 20;

// Null is a QVariant holding std::nullptr_t, not an invalid QVariant. asignar and
// ConvertirParaColumna accept either form as Null.
QVariant Nulo() { return QVariant::fromValue(nullptr); }

// A date cell packs its day and time into one integer on this unit. FechaDeCelda splits it again
// with / and %.
constexpr int64_t MilisegundosDia = 86400000;

QDateTime FechaDeCelda(const Celda& c) {
    // Worked example: Julian day 2451545 at 12:00 is stored as 2451545 * 86400000 + 43200000.
    // Division gives back the day, and the remainder gives the 43,200,000 ms into it.
    return QDateTime(QDate::fromJulianDay(c.entero / MilisegundosDia), QTime::fromMSecsSinceStartOfDay(static_cast<int>(c.entero % MilisegundosDia)));
}

// Every Decimal this file wraps into a QVariant goes through here, so RegistrarDecimal runs before
// each one.
QVariant ValorDecimal(const Decimal& d) {
    plataforma::RegistrarDecimal();
    return QVariant::fromValue(d);
}

// Only the shape is checked: digits where the template has '0' and the exact separators elsewhere.
// A 19-character text is compared up to the seconds, and a 23-character one also needs ".zzz". Any
// other length fails at once, and the digits are never checked as a real calendar date.
bool PareceFecha(const char* p, size_t n) {
    // "yyyy-MM-dd HH:mm:ss" with optional ".zzz": the text dates are stored as.
    if (n != 19 && n != 23) return false;
    static const char molde[] = "0000-00-00 00:00:00.000";
    for (size_t i = 0; i < n; ++i) {
        if (molde[i] == '0' ? (p[i] < '0' || p[i] > '9') : p[i] != molde[i]) return false;
    }
    return true;
}

// The formats are tried in order and the first that parses wins. Text that matches none gives an
// invalid QDateTime, which callers test with isValid().
QDateTime LeerFecha(const QString& texto) {
    // The stored form first, then the day-first forms the suite writes ("dd/mm/yy hh:mm").
    static const char* const formatos[] = {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                           "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss",
                                           "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "dd/MM/yy HH:mm:ss", "dd/MM/yy HH:mm",
                                           "dd/MM/yy", "yyyyMMdd"};
    const QString t = texto.trimmed();
    for (const char* f : formatos) {
        QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        // For a format without hours, the date alone is parsed and taken at the start of its day
        // when the full date-time parse gives nothing.
        if (!d.isValid() && !std::strchr(f, 'H')) {
            const QDate dia = QDate::fromString(t, QLatin1String(f));
            if (dia.isValid()) d = dia.startOfDay();
        }
        if (d.isValid()) {
            // Two-digit years as SQL Server reads them: 00 to 49 are this century.
            if (std::strstr(f, "/yy") && !std::strstr(f, "yyyy") && d.date().year() < 1950) d = d.addYears(100);
            return d;
        }
    }
    return {};
}

bool LeerNumero(const QString& texto, double& numero) {
    QString t = texto.trimmed();
    bool ok = false;
    numero = t.toDouble(&ok);
    if (!ok && t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        numero = t.toDouble(&ok);
    }
    return ok;
}

bool EsTipoEntero(int tipo) {
    return tipo == adSmallInt || tipo == adInteger || tipo == adTinyInt || tipo == adUnsignedTinyInt || tipo == adBigInt;
}
bool EsTipoReal(int tipo) {
    // The decimal types also count as real, so callers that treat decimals apart test
    // EsTipoDecimal before EsTipoReal.
    return tipo == adSingle || tipo == adDouble || tipo == adCurrency || tipo == adDecimal || tipo == adNumeric;
}
bool EsTipoDecimal(int tipo) { return tipo == adDecimal || tipo == adNumeric; }

// A value moved into its QVariant, built in place (the types here always fit in its storage).
// For a string this saves sharing it: QVariant(const QString&) costs an atomic reference count up
// there and one down when the temporary goes. For a number it saves a call into the library.
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
template <class T>
QVariant Variante(T valor) {
    // Builds T directly inside the variant from the moved value.
    return QVariant(std::in_place_type<T>, std::move(valor));
}
#else
// Qt before 6.6 has no constructor that takes the value (QVariant(QMetaType) and data() cost more
// than the sharing), so the storage is filled as QVariant's own constructors fill it. Qt keeps
// that storage protected: a member pointer formed through a derived class reaches it.
struct AccesoVariante : QVariant {
    // Taking &AccesoVariante::d inside a derived class is allowed for a protected member. It
    // yields a pointer to QVariant's member that can be applied to any QVariant.
    static constexpr Private QVariant::*privado = &AccesoVariante::d;
};

template <class T>
QVariant Variante(T valor) {
    // Placement into d.data.data is valid only when T fits QVariant's inline storage, so the check
    // runs at compile time.
    static_assert(QVariant::Private::CanUseInternalSpace<T>);
    QVariant v;
    QVariant::Private& d = v.*AccesoVariante::privado;
    d = QVariant::Private(QMetaType::fromType<T>());
    new (&d.data.data) T(std::move(valor));
    return v;
}
#endif

// adBigInt columns always give qlonglong. Other integer columns give int unless the value
// overflows it: 3000000000 in an adInteger column comes back as qlonglong.
QVariant ValorEntero(int64_t n, int tipo) {
    if (tipo == adBigInt || n < INT32_MIN || n > INT32_MAX) return Variante<qlonglong>(n);
    return Variante<int>(static_cast<int>(n));
}

// Character columns whose text reads as it is, with no conversion to try.
bool EsTipoCadena(int tipo) { return tipo == adVarChar || tipo == adChar || tipo == adVarWChar || tipo == adWChar; }

[[noreturn]] void ErrorConversion() { plataforma::Lanzar(plataforma::errores::ConversionNoValida); }

}  // namespace

bool EsTipoTexto(int tipo) {
    return tipo == adBSTR || tipo == adChar || tipo == adWChar || tipo == adVarChar || tipo == adLongVarChar ||
           tipo == adVarWChar || tipo == adLongVarWChar || tipo == adGUID;
}
bool EsTipoFecha(int tipo) { return tipo == adDate || tipo == adDBDate || tipo == adDBTime || tipo == adDBTimeStamp; }

// This 23-character form is the one PareceFecha accepts with milliseconds and the first format
// LeerFecha tries, so a written date reads back unchanged.
QString TextoDeFecha(const QDateTime& fecha) { return fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

Resultado::Resultado(std::shared_ptr<const Columnas> columnas)
    : columnas_(std::move(columnas)), ancho_(columnas_->size()) {}

Resultado::~Resultado() {
    // The cells first: the pages kept for the next result are then those of its largest array.
    celdas_.liberar();
    // Each text block was taken with ReservarGrande and goes back with its own size.
    for (const Bloque& b : bloques_) LiberarGrande(b.datos, b.tamano);
}

Celda* Resultado::agregarFilaCreciendo() {
    // With a hand-on function set, a full block is handed on first, so the new row becomes the
    // first row of the next block.
    if (vaciar_ && filas_ >= filasPorBloque_) entregarBloque();
    celdas_.resize(celdas_.size() + ancho_);
    ++filas_;
    // The returned pointer is to the ancho_ cells just added at the end.
    return celdas_.data() + celdas_.size() - ancho_;
}

Celda* Resultado::agregarFilas(size_t n) {
    // The filas_ > 0 test keeps an engine's array whole. With blocks of 1000 and 600 rows held,
    // adding 500 hands on the 600 first. With 0 held, 1500 rows are kept together in one block.
    if (vaciar_ && filas_ > 0 && filas_ + n > filasPorBloque_) entregarBloque();
    const size_t antes = celdas_.size();
    // Geometric growth, as one row at a time would get.
    if (antes + n * ancho_ > celdas_.capacity()) celdas_.reserve(std::max(antes + n * ancho_, celdas_.capacity() * 2));
    celdas_.resize(antes + n * ancho_);
    filas_ += n;
    return celdas_.data() + antes;
}

void Resultado::fijarVaciado(Vaciado vaciar, size_t filasPorBloque) {
    vaciar_ = std::move(vaciar);
    // Without the floor of 1, a block size of 0 would make agregarFilaCreciendo hand on an empty
    // block before every row.
    filasPorBloque_ = std::max<size_t>(filasPorBloque, 1);
}

// Once the rows are handed on, their text is no longer referenced. Every block but the last is
// freed, and the last is reused from its start.
void Resultado::entregarBloque() {
    entregarResto();
    // The largest block of text is kept for the next rows; the others go back.
    if (bloques_.empty()) return;
    for (size_t i = 0; i + 1 < bloques_.size(); ++i) LiberarGrande(bloques_[i].datos, bloques_[i].tamano);
    bloques_.erase(bloques_.begin(), bloques_.end() - 1);
    // Resetting libre_ and restante_ to the whole last block lets the next rows overwrite text of
    // rows already handed on.
    libre_ = bloques_.back().datos;
    restante_ = bloques_.back().tamano;
}

void Resultado::entregarResto() {
    // Without a hand-on function the rows simply stay; this is the reader that keeps the whole
    // result.
    if (!vaciar_) return;
    // This runs before the first hand-on, so the receiver sees final column types. Its flag makes
    // the first block the only one that decides them.
    tiparExpresiones();
    vaciar_(*this);
    // Only the cells are dropped here; the text blocks are freed only by entregarBloque and the
    // destructor.
    celdas_.clear();
    filas_ = 0;
}

void Resultado::quitarUltimas(size_t n) {
    // n must not exceed filas_. The removed rows' text stays in the arena until it is freed.
    celdas_.resize(celdas_.size() - n * ancho_);
    filas_ -= n;
}

void Resultado::quitarFila(size_t i) {
    celdas_.quitar(i * ancho_, ancho_);
    --filas_;
}

char* Resultado::guardar(size_t largo) {
    // Slow path of reservarTexto: the rest of the current block is abandoned and a new block is
    // taken.
    if (largo > restante_) {
        // Blocks grow geometrically up to 1 MB, so small results stay small and big ones waste little.
        size_t tamano = std::max(proximoBloque_, largo);
        bloques_.push_back({static_cast<char*>(ReservarGrande(tamano)), tamano});
        libre_ = bloques_.back().datos;
        restante_ = tamano;
        proximoBloque_ = std::min(proximoBloque_ * 2, BloqueMaximo);
    }
    char* p = libre_;
    libre_ += largo;
    restante_ -= largo;
    return p;
}

void Resultado::binario(Celda& c, const void* bytes, size_t largo) {
    // Binary bytes are stored like text in the arena; only the class tells them apart when read.
    texto(c, static_cast<const char*>(bytes), largo);
    c.clase = ClaseValor::Binario;
}

void Resultado::decimal(Celda& c, const char* texto, size_t largo) {
    Resultado::texto(c, texto, largo);
    c.clase = ClaseValor::Decimal;
}

// A date needs no arena bytes, so this is static and works on any cell.
void Resultado::fecha(Celda& c, const QDate& dia, int milisegundos) {
    c.entero = dia.toJulianDay() * MilisegundosDia + milisegundos;
    c.clase = ClaseValor::Fecha;
}

void Resultado::asignar(Celda& c, const QVariant& valor) {
    // Null and invalid values both clear the cell, and largo is set to 0.
    if (!valor.isValid() || valor.isNull()) {
        c.clase = ClaseValor::Nulo;
        c.largo = 0;
        return;
    }
    switch (valor.typeId()) {
        // A bool is stored as the integer 1 or 0.
        case QMetaType::Bool: c.entero = valor.toBool() ? 1 : 0; c.clase = ClaseValor::Entero; return;
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short:
            c.entero = valor.toLongLong(); c.clase = ClaseValor::Entero; return;
        case QMetaType::Double: case QMetaType::Float: c.real = valor.toDouble(); c.clase = ClaseValor::Real; return;
        case QMetaType::QByteArray: { const QByteArray b = valor.toByteArray(); binario(c, b.constData(), b.size()); return; }
        case QMetaType::QDateTime: { const QDateTime d = valor.toDateTime(); fecha(c, d.date(), d.time().msecsSinceStartOfDay()); return; }
        case QMetaType::QDate: fecha(c, valor.toDate(), 0); return;
        default: {
            // A Decimal keeps its exact text, read back with Decimal::DeTexto. Any other unlisted
            // type (a QString, for one) is stored as UTF-8 text.
            if (valor.typeId() == QMetaType::fromType<Decimal>().id()) {
                const QByteArray b = valor.value<Decimal>().Texto().toLatin1();
                decimal(c, b.constData(), static_cast<size_t>(b.size()));
                return;
            } const QByteArray b = valor.toString().toUtf8(); texto(c, b.constData(), b.size()); return; }
    }
}

// Undeclared columns start as adVarChar of 255, and their type is taken from the first non-null
// cell of the rows held. 5000000000 gives adBigInt of 8, text in the stored date shape gives
// adDBTimeStamp, and a column of nulls stays adVarChar.
void Resultado::tiparExpresiones() {
    if (expresionesTipadas_) return;
    expresionesTipadas_ = true;
    bool falta = false;
    for (const Columna& c : *columnas_) falta |= !c.tipoDeclarado;
    if (!falta) return;
    // The description may be shared with other results, so a copy is changed and then swapped in.
    auto nuevas = std::make_shared<Columnas>(*columnas_);
    for (size_t j = 0; j < ancho_; ++j) {
        Columna& col = (*nuevas)[j];
        if (col.tipoDeclarado) continue;
        col.tipo = adVarChar;
        col.definedSize = 255;
        for (size_t i = 0; i < filas(); ++i) {
            const Celda& c = fila(i)[j];
            if (c.clase == ClaseValor::Nulo) continue;
            switch (c.clase) {
                case ClaseValor::Entero:
                    col.tipo = (c.entero >= INT32_MIN && c.entero <= INT32_MAX) ? adInteger : adBigInt;
                    col.definedSize = col.tipo == adInteger ? 4 : 8;
                    break;
                case ClaseValor::Real: col.tipo = adDouble; col.definedSize = 8; break;
                case ClaseValor::Fecha: col.tipo = adDBTimeStamp; col.definedSize = 16; break;
                case ClaseValor::Decimal: col.tipo = adNumeric; col.definedSize = 19; break;
                case ClaseValor::Binario: col.tipo = adLongVarBinary; col.definedSize = 2147483647; break;
                default:
                    if (PareceFecha(c.datos, c.largo)) { col.tipo = adDBTimeStamp; col.definedSize = 16; }
                    break;
            }
            // Only one value decides the type: the loop stops at the first non-null cell.
            break;
        }
    }
    columnas_ = std::move(nuevas);
}

// The text is lowercased, and the first number in parentheses is read as n. "max" sets n to -2,
// anything unreadable to -1. Example: "NVARCHAR(MAX)" gives adLongVarWChar with 2147483647.
void TipoDeclarado(const QByteArray& declarado, int& tipo, int64_t& tamano) {
    QByteArray t = declarado.trimmed().toLower();
    int64_t n = -1;
    const int paren = t.indexOf('(');
    if (paren >= 0) {
        const QByteArray dentro = t.mid(paren + 1, t.indexOf(')', paren) - paren - 1).trimmed();
        bool ok = false;
        n = dentro.split(',').value(0).trimmed().toLongLong(&ok);
        if (!ok) n = dentro == "max" ? -2 : -1;
        t = t.left(paren).trimmed();
    }
    struct Entrada { const char* nombre; int tipo; int64_t tamano; };
    static const Entrada tabla[] = {
        {"char", adChar, 1}, {"nchar", adWChar, 1}, {"varchar", adVarChar, 1}, {"nvarchar", adVarWChar, 1},
        {"text", adLongVarChar, 2147483647}, {"ntext", adLongVarWChar, 1073741823}, {"sysname", adVarWChar, 128},
        {"int", adInteger, 4}, {"integer", adInteger, 4}, {"smallint", adSmallInt, 2}, {"tinyint", adUnsignedTinyInt, 1},
        {"bigint", adBigInt, 8}, {"bit", adBoolean, 2}, {"money", adCurrency, 8}, {"smallmoney", adCurrency, 8},
        {"decimal", adNumeric, 19}, {"numeric", adNumeric, 19}, {"float", adDouble, 8}, {"double", adDouble, 8},
        {"real", adSingle, 4}, {"datetime", adDBTimeStamp, 16}, {"smalldatetime", adDBTimeStamp, 16},
        {"datetime2", adDBTimeStamp, 16}, {"date", adDBDate, 6}, {"time", adDBTime, 6},
        {"uniqueidentifier", adGUID, 16}, {"varbinary", adVarBinary, 1}, {"image", adLongVarBinary, 2147483647},
        {"blob", adLongVarBinary, 2147483647},
    };
    for (const Entrada& e : tabla) {
        if (t == e.nombre) {
            tipo = e.tipo;
            tamano = e.tamano;
            // Only character and binary types take their size from the parentheses. "varchar(50)"
            // gives 50, but "decimal(18,2)" keeps the size 19.
            if (n >= 0 && (tipo == adChar || tipo == adWChar || tipo == adVarChar || tipo == adVarWChar || tipo == adVarBinary)) tamano = n;
            if (n == -2) { tipo = tipo == adVarWChar ? adLongVarWChar : tipo == adVarBinary ? adLongVarBinary : adLongVarChar; tamano = 2147483647; }
            return;
        }
    }
    // SQLite's own affinity rules for any other spelling.
    if (t.contains("int")) { tipo = adInteger; tamano = 4; }
    else if (t.contains("char") || t.contains("clob") || t.contains("text")) { tipo = adVarChar; tamano = n > 0 ? n : 255; }
    else if (t.contains("real") || t.contains("floa") || t.contains("doub")) { tipo = adDouble; tamano = 8; }
    else if (t.contains("date") || t.contains("time")) { tipo = adDBTimeStamp; tamano = 16; }
    else { tipo = adNumeric; tamano = 19; }
}

namespace {

// Kept out of line so that the common cells below do not pay for this function's frame.
[[gnu::noinline]] QVariant ValorConvertido(const Celda& c, const Columna& col) {
    // The slow path: each stored class is converted by its column's type. Every text result goes
    // through Variante, and dates become text, a date alone, a time alone or a full date-time.
    switch (c.clase) {
        case ClaseValor::Nulo: return Nulo();
        case ClaseValor::Entero:
            if (col.tipo == adBoolean) return QVariant(c.entero != 0);
            if (EsTipoTexto(col.tipo)) return Variante(QString::number(c.entero));
            if (EsTipoDecimal(col.tipo)) return ValorDecimal(Decimal(c.entero));
            if (EsTipoReal(col.tipo)) return QVariant(static_cast<double>(c.entero));
            return ValorEntero(c.entero, col.tipo);
        case ClaseValor::Real:
            if (EsTipoTexto(col.tipo)) return Variante(QString::number(c.real, 'g', 15));
            // An integer column gives an integer only when the double has no fraction: 3.0 gives
            // int 3, while 3.5 stays a double.
            if (EsTipoEntero(col.tipo) && c.real == static_cast<double>(static_cast<int64_t>(c.real))) {
                return col.tipo == adBigInt ? QVariant(static_cast<qlonglong>(c.real)) : QVariant(static_cast<int>(c.real));
            }
            // An engine without exact decimals (SQLite) keeps a double: it reads as the decimal it
            // was written as.
            if (EsTipoDecimal(col.tipo)) {
                if (const std::optional<Decimal> d = Decimal::DeReal(c.real)) return ValorDecimal(*d);
            }
            return QVariant(c.real);
        case ClaseValor::Fecha: {
            const QDateTime d = FechaDeCelda(c);
            if (EsTipoTexto(col.tipo)) return Variante(TextoDeFecha(d));
            if (col.tipo == adDBDate) return QVariant(d.date());
            if (col.tipo == adDBTime) return QVariant(d.time());
            return QVariant(d);
        }
        case ClaseValor::Decimal:
            if (EsTipoTexto(col.tipo)) return Variante(QString::fromLatin1(c.datos, static_cast<qsizetype>(c.largo)));
            // The exact decimal when its text parses. Otherwise a text without a dot is tried with
            // its comma as the point ("12,5" gives 12.5), then as a double, and last as plain
            // text.
            if (const std::optional<Decimal> d = Decimal::DeTexto(c.datos, c.largo)) return ValorDecimal(*d);
            // More digits than a decimal holds (or a driver's decimal comma): the nearest double,
            // as a float column would read; text that is no number stays text.
            {
                const QString texto = QString::fromLatin1(c.datos, static_cast<qsizetype>(c.largo));
                if (!texto.contains(QLatin1Char('.'))) {
                    if (const std::optional<Decimal> d = Decimal::DeTexto(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')))) return ValorDecimal(*d);
                }
                double numero = 0;
                if (LeerNumero(texto, numero)) return QVariant(numero);
                return QVariant(texto);
            }
        case ClaseValor::Binario: return QVariant(QByteArray(c.datos, static_cast<qsizetype>(c.largo)));
        // Text cells leave the switch and are converted by the column type below.
        case ClaseValor::Texto: break;
    }
    if (EsTipoCadena(col.tipo)) return Variante(QString::fromUtf8(c.datos, static_cast<qsizetype>(c.largo)));
    const QString texto = QString::fromUtf8(c.datos, static_cast<qsizetype>(c.largo));
    if (EsTipoFecha(col.tipo)) {
        const QDateTime d = LeerFecha(texto);
        // Date text that LeerFecha cannot read is returned as plain text at the end.
        if (d.isValid()) return col.tipo == adDBDate ? QVariant(d.date()) : QVariant(d);
    } else if (col.tipo == adBoolean) {
        // Anything but "0" or "false" (in any case) reads as true, an empty text included.
        return QVariant(texto.trimmed() != QLatin1String("0") && texto.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) != 0);
    } else if (EsTipoDecimal(col.tipo) && Decimal::DeTexto(texto)) {
        return ValorDecimal(*Decimal::DeTexto(texto));
    } else if (EsTipoEntero(col.tipo) || EsTipoReal(col.tipo)) {
        double numero = 0;
        // Numeric text goes through the Real path on a temporary cell. In an integer column "3"
        // becomes int 3, and in a decimal column the double is read back as a decimal.
        if (LeerNumero(texto, numero)) return ValorDeCelda(Celda{{.real = numero}, 0, ClaseValor::Real}, col);
    }
    return QVariant(texto);
}

}  // namespace

QVariant ValorDeCelda(const Celda& c, const Columna& col) {
    // Most cells are integers in integer columns and text in character columns.
    if (c.clase == ClaseValor::Entero && EsTipoEntero(col.tipo)) return ValorEntero(c.entero, col.tipo);
    if (c.clase == ClaseValor::Texto && EsTipoCadena(col.tipo)) return Variante(QString::fromUtf8(c.datos, static_cast<qsizetype>(c.largo)));
    return ValorConvertido(c, col);
}

// Raises the conversion error when the value cannot fit the column's type. Null or invalid input
// always becomes Null.
QVariant ConvertirParaColumna(const QVariant& valor, const Columna& col) {
    if (!valor.isValid() || valor.isNull()) return Nulo();
    const int id = valor.typeId();
    if (EsTipoTexto(col.tipo)) {
        if (id == QMetaType::QDateTime) return TextoDeFecha(valor.toDateTime());
        // A bool is written as -1 or 0, the same numbers the numeric branch uses for bools.
        if (id == QMetaType::Bool) return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        return valor.toString();
    }
    if (col.tipo == adBoolean) {
        if (id == QMetaType::Bool) return valor;
        if (id == QMetaType::QString) {
            const QString t = valor.toString().trimmed();
            // The words "true"/"verdadero" and "false"/"falso" are matched in any case. Other text
            // must read as a number, and any non-zero number is true.
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("verdadero"), Qt::CaseInsensitive) == 0) return true;
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("falso"), Qt::CaseInsensitive) == 0) return false;
            double n = 0;
            if (!LeerNumero(t, n)) ErrorConversion();
            return n != 0;
        }
        bool ok = false;
        const double n = valor.toDouble(&ok);
        if (!ok) ErrorConversion();
        return n != 0;
    }
    if (EsTipoDecimal(col.tipo)) {
        // Text and integers go in exactly; a double as the decimal it was written as.
        if (id == QMetaType::fromType<Decimal>().id()) return valor;
        if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::Short)
            return ValorDecimal(Decimal(valor.toLongLong()));
        // A text that Decimal::DeTexto rejects, like a double, falls through to the numeric branch
        // below, since decimal types are also real types.
        if (id == QMetaType::QString) {
            QString t = valor.toString().trimmed();
            if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
            if (const std::optional<Decimal> d = Decimal::DeTexto(t)) return ValorDecimal(*d);
        }
    }
    if (EsTipoEntero(col.tipo) || EsTipoReal(col.tipo)) {
        double n = 0;
        if (id == QMetaType::Bool) n = valor.toBool() ? -1 : 0;
        else if (id == QMetaType::QString) {
            // An empty or blank text becomes Null rather than a conversion error.
            if (valor.toString().trimmed().isEmpty()) return Nulo();
            if (!LeerNumero(valor.toString(), n)) ErrorConversion();
        } else {
            bool ok = false;
            n = valor.toDouble(&ok);
            if (!ok) ErrorConversion();
        }
        if (EsTipoEntero(col.tipo)) {
            // A fraction is rounded half away from zero: 2.5 gives 3 and -2.5 gives -3. Every
            // integer column receives a qlonglong.
            if (n != static_cast<double>(static_cast<int64_t>(n))) n = std::round(n);
            return QVariant(static_cast<qlonglong>(n));
        }
        if (EsTipoDecimal(col.tipo)) {
            if (const std::optional<Decimal> d = Decimal::DeReal(n)) return ValorDecimal(*d);
        }
        return QVariant(n);
    }
    if (EsTipoFecha(col.tipo)) {
        if (id == QMetaType::QDateTime) return valor;
        // A date alone is taken at the start of its day.
        if (id == QMetaType::QDate) return valor.toDate().startOfDay();
        if (id == QMetaType::QString) {
            if (valor.toString().trimmed().isEmpty()) return Nulo();
            const QDateTime d = LeerFecha(valor.toString());
            if (!d.isValid()) ErrorConversion();
            return d;
        }
        // Any other type, such as a number, cannot become a date.
        ErrorConversion();
    }
    // Columns of no type tested above, such as binary ones, take the value unchanged.
    return valor;
}

}  // namespace ado
