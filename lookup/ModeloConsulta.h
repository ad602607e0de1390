// The rows of a list lookup as a table model: it reads the recordset's rows in place (row k at
// once), keeps only a display order, the marks, typed quantities and stock colours of its own,
// and sorts by reordering row numbers.
#pragma once

#include "ado/FilasLeibles.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

namespace consultas {

class ModeloConsulta final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConsulta(QObject* padre = nullptr);

    // New rows (nullptr: none) and headers; marks, quantities, colours and the order start afresh.
    void Cargar(std::shared_ptr<const ado::FilasLeibles> filas, const QStringList& encabezados);
    void Vaciar() { Cargar(nullptr, encabezados_); }
    void FijarEncabezados(const QStringList& encabezados);
    const QStringList& Encabezados() const { return encabezados_; }
    void FijarMarcas(bool conMarcas);
    bool ConMarcas() const { return conMarcas_; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;
    void sort(int columna, Qt::SortOrder orden = Qt::AscendingOrder) override;

    // The cell as the list shows it: column 0 the first field trimmed, the others the field's
    // text; a typed quantity replaces its cell. `fila` is the row as shown.
    QString Texto(int fila, int columna) const;
    // The field itself (Null as ado::Nulo()), whatever the cell shows.
    QVariant Valor(int fila, const QString& columna) const;
    int ColumnaDe(const QString& nombreCampo) const;  // -1 when the rows have no such field

    // The first row as shown whose cell starts with `prefijo`, ignoring case; -1 when none.
    int Buscar(int columna, const QString& prefijo) const;

    bool Marcada(int fila) const;
    void Marcar(int fila, bool marcada);
    void InvertirMarcas();
    void FijarTexto(int fila, int columna, const QString& texto);
    // A stock colour (0x00BBGGRR) drawn in bold on that row; invalid: none.
    void FijarColores(std::vector<QColor> colores);

private:
    int Fuente(int fila) const { return orden_[static_cast<size_t>(fila)]; }
    QString TextoFuente(int fuente, int columna) const;
    // A column's cells case-folded, by source row: read once for sorting and searching by it.
    const std::vector<QString>& Claves(int columna) const;

    std::shared_ptr<const ado::FilasLeibles> filas_;
    QStringList encabezados_;
    std::vector<int> orden_;        // shown row -> row of the source
    std::vector<uint8_t> marcas_;   // by row of the source
    std::unordered_map<int64_t, QString> textos_;  // typed quantities, by source row and column
    std::vector<QColor> colores_;
    mutable std::unordered_map<int, std::vector<QString>> claves_;
    bool conMarcas_ = false;
};

}  // namespace consultas
