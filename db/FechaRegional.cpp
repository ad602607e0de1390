// Day-first date reading for the dialect translation (and for anyone needing the runtime's date test).
#include "db/FechaRegional.h"

#include <QRegularExpression>

namespace basedatos {

namespace {

// Four-digit years are kept as given; two-digit years pivot at 30, so "29" gives 2029 and "30"
// gives 1930.
int AnioCompleto(const QString& anio) {
    const int valor = anio.toInt();
    if (anio.size() == 4) return valor;
    return valor < 30 ? 2000 + valor : 1900 + valor;
}

// A text without a time is valid; otherwise hours must be below 24, minutes below 60 and seconds,
// when present, below 60, so "24:00" is refused.
bool HoraValida(const QRegularExpressionMatch& m) {
    if (!m.hasCaptured(QStringLiteral("hora"))) return true;
    const int h = m.captured(QStringLiteral("hora")).toInt();
    const int min = m.captured(QStringLiteral("minuto")).toInt();
    const QString seg = m.captured(QStringLiteral("segundo"));
    return h < 24 && min < 60 && (seg.isEmpty() || seg.toInt() < 60);
}

// Years below 100 or above 9999 are refused, and QDate refuses impossible days such as 31 April.
std::optional<QDate> Fecha(int anio, int mes, int dia) {
    if (anio < 100 || anio > 9999) return std::nullopt;
    const QDate fecha(anio, mes, dia);
    if (!fecha.isValid()) return std::nullopt;
    return fecha;
}

}  // namespace

// Both separators must be the same character, so "1/2-2020" matches neither pattern.
std::optional<QDate> FechaRegional(const QString& texto) {
    static const QString hora = QStringLiteral(R"((?:\s+(?<hora>\d{1,2}):(?<minuto>\d{2})(?::(?<segundo>\d{2}))?)?)");
    static const QRegularExpression diaPrimero(
        QStringLiteral(R"(^\s*(?<a>\d{1,2})(?<sep>[/.\-])(?<b>\d{1,2})\k<sep>(?<anio>\d{4}|\d{2}))") + hora +
        QStringLiteral(R"(\s*$)"));
    static const QRegularExpression anioPrimero(
        QStringLiteral(R"(^\s*(?<anio>\d{4})(?<sep>[/.\-])(?<mes>\d{1,2})\k<sep>(?<dia>\d{1,2}))") + hora +
        QStringLiteral(R"(\s*$)"));

    QRegularExpressionMatch m = diaPrimero.match(texto);
    if (m.hasMatch()) {
        if (!HoraValida(m)) return std::nullopt;
        const int anio = AnioCompleto(m.captured(QStringLiteral("anio")));
        const int a = m.captured(QStringLiteral("a")).toInt();
        const int b = m.captured(QStringLiteral("b")).toInt();
        // Day-first is tried before month-first: "03/04/2020" is 3 April, while "02/13/2020" fails
        // as month 13 and falls back to 13 February.
        if (auto fecha = Fecha(anio, b, a)) return fecha;
        return Fecha(anio, a, b);
    }
    m = anioPrimero.match(texto);
    if (m.hasMatch() && HoraValida(m)) {
        return Fecha(m.captured(QStringLiteral("anio")).toInt(), m.captured(QStringLiteral("mes")).toInt(),
                     m.captured(QStringLiteral("dia")).toInt());
    }
    return std::nullopt;
}

}  // namespace basedatos
