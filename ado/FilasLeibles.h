// Random access to the rows a recordset holds in memory, for readers such as a list model that
// show row k at once: no copy of the rows and no walk of the recordset to reach a row.
#pragma once

#include <QString>
#include <QVariant>

namespace ado {

class FilasLeibles {
public:
    virtual ~FilasLeibles() = default;
    virtual int Filas() const = 0;
    virtual int Columnas() const = 0;
    // The value as a field would read it on that row (Null as ado::Nulo()); 0-based indices.
    virtual QVariant Valor(int fila, int columna) const = 0;
    virtual QString NombreColumna(int columna) const = 0;
};

}  // namespace ado
