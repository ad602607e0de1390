// The checksum a copy prints per table and compares between source and target: a sum of one
// 64-bit hash per row, so it does not depend on the order the rows are read in (the engines order
// texts by collations of their own).
#pragma once

#include "ado/Resultado.h"

#include <QVariant>
#include <cstdint>

namespace velmoradb {

class SumaFilas {
public:
    // `sinBlancosFinales`: texts are counted without their trailing blanks, as a target that does
    // not keep them stores them.
    explicit SumaFilas(bool sinBlancosFinales = false) : sinBlancosFinales_(sinBlancosFinales) {}

    void sumar(const ado::Celda* fila, const ado::Columnas& columnas);
    int64_t filas() const { return filas_; }
    uint64_t valor() const { return valor_; }
    QString texto() const { return QStringLiteral("%1").arg(valor_, 16, 16, QLatin1Char('0')); }

    // The form a value is hashed in: numbers of any engine type by their shortest digits (1, 1.5,
    // never 1.50), so an integer, a bit and an exact decimal of the same value agree.
    QByteArray forma(const QVariant& valor) const;

private:
    bool sinBlancosFinales_;
    int64_t filas_ = 0;
    uint64_t valor_ = 0;
};

}  // namespace velmoradb
