// Field-type classification, SQL literals and the name helpers of the database object.
#include "db/DB_Dll.h"

#include "platform/ErrorEjecucion.h"
#include "platform/Regional.h"
#include "platform/Texto.h"
#include "ado/TokensSql.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The type argument is compared as text with each code, so 7 and "7" are the same type.
bool TipoEn(const QVariant& tipo, std::initializer_list<int> codigos) {
    // An invalid QVariant converts to empty text and matches no code; text with blanks, such as "
    // 7", does not match either.
    const QString texto = tipo.toString();
    return std::any_of(codigos.begin(), codigos.end(),
                       [&](int codigo) { return texto == QString::number(codigo); });
}

// An invalid QVariant, holding no value at all, is not null here; only a valid value that reports
// null is.
bool EsNulo(const QVariant& valor) { return valor.isValid() && valor.isNull(); }

bool EsNumero(const QVariant& valor) {
    switch (valor.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
        // Bool and text values are not numbers here; ValorNumerico handles them separately.
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

// A value written as the original runtime writes it under the suite's regional settings: dates
// day first, numbers with a decimal point, booleans as True/False.
QString TextoDeValor(const QVariant& valor) {
    switch (valor.typeId()) {
        case QMetaType::QDate:
            return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case QMetaType::QTime:
            return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::QDateTime: {
            const QDateTime momento = valor.toDateTime();
            // A moment at exactly 00:00:00 is written as its date alone, just like a QDate.
            if (momento.time() == QTime(0, 0)) return momento.toString(QStringLiteral("dd/MM/yyyy"));
            return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case QMetaType::Bool:
            return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case QMetaType::Double:
        case QMetaType::Float:
            return plataforma::NumeroConPunto(valor.toDouble());
        default:
            return valor.toString();
    }
}

// The number a value stands for, to four decimals; text that is no number counts as 0.
double ValorNumerico(const QVariant& valor) {
    // Numeric types are taken directly, a bool becomes 1 or 0, and anything else is written as
    // text and read back through Val.
    const double numero = EsNumero(valor) ? valor.toDouble()
                          : valor.typeId() == QMetaType::Bool ? (valor.toBool() ? 1.0 : 0.0)
                                                              : plataforma::Val(TextoDeValor(valor));
    if (!std::isfinite(numero)) return 0;
    // Infinity and NaN become 0. Magnitudes below 1e14 are rounded to four decimals, so 2.71828
    // becomes 2.7183; larger ones are returned unrounded.
    return std::fabs(numero) < 1e14 ? std::round(numero * 10000.0) / 10000.0 : numero;
}

}  // namespace

// Each classifier compares the type as text against its own list of codes; a code outside every
// list is none of these types.
bool DB_Dll::adodate(const QVariant& Qtype) { return TipoEn(Qtype, {7, 133, 134, 135, 137, 64}); }

bool DB_Dll::ADOText(const QVariant& Qtype) { return TipoEn(Qtype, {8, 129, 130, 200, 201, 202, 203}); }

bool DB_Dll::ADONumeric(const QVariant& Qtype) {
    return TipoEn(Qtype, {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131});
}

bool DB_Dll::ADOCurrency(const QVariant& Qtype) { return TipoEn(Qtype, {6}); }

bool DB_Dll::ADOBoolean(const QVariant& Qtype) { return TipoEn(Qtype, {11}); }

QString DB_Dll::ADOComilla(const QVariant& Qtype) {
    // Only dates and texts take a quote; every other type gets an empty string.
    return adodate(Qtype) || ADOText(Qtype) ? QStringLiteral("'") : QString();
}

QString DB_Dll::SQLValue(const QVariant& Valor, const QString& Tipo) {
    // The '@' type asks for a number: NULL becomes 0 and true becomes 1. NULL is written as a bare
    // NULL only for the other types.
    if (Tipo == QLatin1String("@")) return plataforma::NumeroConPunto(EsNulo(Valor) ? 0.0 : ValorNumerico(Valor));
    if (EsNulo(Valor)) return QStringLiteral("NULL");
    // With the quote type, the value is written as text by TextoDeValor and then made a literal by
    // LiteralSql.
    if (Tipo == QLatin1String("'")) return ado::LiteralSql(TextoDeValor(Valor));
    return TextoDeValor(Valor);
}

QString DB_Dll::SQLValue2(const QVariant& Valor, const QString& Tipo) { return SQLValue(Valor, Tipo); }

QString DB_Dll::stSTF(QString& rsName, int rnPart) {
    // With no dot, the name is returned as is. With one dot, part 0 gives the owner and any other
    // part the name, so ("dbo.CLIENTES", 1) gives "CLIENTES". With two or more dots, StripOwner
    // removes up to the first dot and also changes rsName.
    const qsizetype puntos = rsName.count(QLatin1Char('.'));
    if (puntos == 0) return rsName;
    if (puntos == 1) {
        const qsizetype punto = rsName.indexOf(QLatin1Char('.'));
        return rnPart != 0 ? rsName.mid(punto + 1) : rsName.left(punto);
    }
    return StripOwner(rsName);
}

QString DB_Dll::AddBrackets(const QString& rObjName) {
    // Only a name with a blank and no opening bracket gets brackets: 'MI TABLA' becomes '[MI
    // TABLA]'.
    if (rObjName.contains(QLatin1Char(' ')) && !rObjName.startsWith(QLatin1Char('[')))
        return QLatin1Char('[') + rObjName + QLatin1Char(']');
    return rObjName;
}

QString DB_Dll::StripBrackets(const QString& rsObjName) {
    if (!rsObjName.startsWith(QLatin1Char('['))) return rsObjName;
    // The closing character is dropped untested; a lone "[" has none to drop.
    if (rsObjName.size() < 2) plataforma::Lanzar(plataforma::errores::ArgumentoNoValido);
    // '[MI TABLA]' gives 'MI TABLA', and '[]' gives an empty string.
    return rsObjName.mid(1, rsObjName.size() - 2);
}

QString DB_Dll::StripOwner(QString& rsTblName) {
    const qsizetype punto = rsTblName.indexOf(QLatin1Char('.'));
    // The argument itself is shortened in place; without a dot it is left unchanged.
    if (punto >= 0) rsTblName = rsTblName.mid(punto + 1);
    return rsTblName;
}

QString DB_Dll::StripConnect(const QString& rsTblName) {
    const qsizetype flecha = rsTblName.indexOf(QLatin1String("->"));
    if (flecha < 0) return rsTblName;
    // One character fewer than the text before the arrow is kept. In "CLIENTES ->SRV" the arrow is
    // at 9 and Left takes 8, giving "CLIENTES".
    return plataforma::Left(rsTblName, flecha - 1);
}

QString DB_Dll::StripFileName(const QString& rsFileName) {
    const qsizetype barra = rsFileName.lastIndexOf(QLatin1Char('\\'));
    // The folder before the last backslash is returned, without that backslash. A name with no
    // backslash gives an empty string, and forward slashes are not looked for.
    return barra < 0 ? QString() : rsFileName.left(barra);
}
