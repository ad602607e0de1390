// Rows of one table written as the JSON text an engine's bulk insert takes
// (ado::DatosMotor::insercionJson): an array of objects, one member per non-null value.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace velmoradb {

class FilasJson {
public:
    // `claves`: the columns as the target's catalogue keeps them, in the order of each row's values.
    explicit FilasJson(const QStringList& claves);

    void agregar(const QVariant* valores);
    size_t filas() const { return filas_; }
    qsizetype largo() const { return texto_.size(); }
    // The array of the rows added since the last call; the writer starts again empty.
    QString tomar();

private:
    QStringList claves_;  // each one already written as a JSON string followed by ':'
    QString texto_;
    size_t filas_ = 0;
};

}  // namespace velmoradb
