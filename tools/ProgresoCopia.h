// A copy's progress on standard output: a bar redrawn in place on a terminal (table, rows copied
// of the total, rate, time left), plain lines otherwise (a log, a pipe).
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>

namespace velmoradb {

class ProgresoCopia {
public:
    ProgresoCopia(int64_t total, bool terminal);

    void empezarTabla(const QString& tabla);
    void avanzar(int64_t filas);
    void terminarTabla();
    void terminar();  // ends the bar's line

private:
    void dibujar();

    int64_t total_;
    bool terminal_;
    QString tabla_;
    int64_t copiadas_ = 0;
    int64_t ultimaLinea_ = 0;   // rows at the last plain line
    qint64 ultimoDibujo_ = -1;  // ms at the last redraw of the bar
    QElapsedTimer reloj_;
};

}  // namespace velmoradb
