#include "tools/ProgresoCopia.h"

#include <algorithm>
#include <cstdio>

namespace velmoradb {

namespace {

constexpr int AnchoBarra = 30;
// A plain line at most every this many rows: a log of a long copy stays readable.
constexpr int64_t FilasPorLinea = 100000;

void Escribir(const QString& texto) {
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

QString Duracion(qint64 segundos) {
    return QStringLiteral("%1:%2:%3").arg(segundos / 3600).arg(segundos / 60 % 60, 2, 10, QLatin1Char('0')).arg(segundos % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

ProgresoCopia::ProgresoCopia(int64_t total, bool terminal) : total_(total), terminal_(terminal) { reloj_.start(); }

void ProgresoCopia::empezarTabla(const QString& tabla) {
    tabla_ = tabla;
    ultimoDibujo_ = -1;
    if (terminal_) dibujar();
}

void ProgresoCopia::avanzar(int64_t filas) {
    copiadas_ += filas;
    if (terminal_) {
        // Redrawn a few times a second, not once per batch.
        if (reloj_.elapsed() - ultimoDibujo_ >= 200) dibujar();
    } else if (copiadas_ - ultimaLinea_ >= FilasPorLinea) {
        Escribir(QStringLiteral("%1: %2 de %3 filas\n").arg(tabla_).arg(copiadas_).arg(total_));
        ultimaLinea_ = copiadas_;
    }
}

void ProgresoCopia::terminarTabla() {
    if (terminal_) {
        dibujar();
        return;
    }
    Escribir(QStringLiteral("%1: copiada (%2 de %3 filas)\n").arg(tabla_).arg(copiadas_).arg(total_));
    ultimaLinea_ = copiadas_;
}

void ProgresoCopia::dibujar() {
    ultimoDibujo_ = reloj_.elapsed();
    const double segundos = std::max<qint64>(reloj_.elapsed(), 1) / 1000.0;
    const double ritmo = copiadas_ / segundos;
    const int llenas = total_ > 0 ? static_cast<int>(AnchoBarra * copiadas_ / total_) : AnchoBarra;
    const QString quedan = ritmo > 0 ? Duracion(static_cast<qint64>((total_ - copiadas_) / ritmo)) : QStringLiteral("?");
    // \r and the erase to the end of the line redraw the bar in place.
    Escribir(QStringLiteral("\r\033[K%1 [%2%3] %4 de %5 filas, %6 filas/s, quedan %7")
                 .arg(tabla_.left(24), -24)
                 .arg(QString(llenas, QLatin1Char('#')), QString(AnchoBarra - llenas, QLatin1Char('.')))
                 .arg(copiadas_)
                 .arg(total_)
                 .arg(static_cast<qint64>(ritmo))
                 .arg(quedan));
}

void ProgresoCopia::terminar() {
    if (terminal_) Escribir(QStringLiteral("\n"));
}

}  // namespace velmoradb
