/*
 * A table model over recordset rows that stay shared and are never copied. orden_ maps each shown
 * row to a source row, and the marks, typed texts, colours and cached sort keys are all held by
 * source row, so they stay with their rows through sorting. Cargar resets all of that state. sort
 * and Buscar share keys that Claves caches per column, and FijarTexto invalidates the cached keys
 * of the column it changes.
 */
#include "lookup/ModeloConsulta.h"

#include "ado/Field.h"
#include "helper/Utilidades.h"

#include <QFont>
#include <algorithm>
#include <numeric>

using ayuda::Utilidades;

namespace consultas {

namespace {
// Packs the source row into the high bits and the column into the low 16 bits. For example, row 3
// and column 2 give 3·65536+2 = 196610, so columns must stay below 65536.
int64_t Celda(int fuente, int columna) { return (static_cast<int64_t>(fuente) << 16) | columna; }
}  // namespace

ModeloConsulta::ModeloConsulta(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloConsulta::Cargar(std::shared_ptr<const ado::FilasLeibles> filas, const QStringList& encabezados) {
    beginResetModel();
    filas_ = std::move(filas);
    encabezados_ = encabezados;
    const int n = filas_ ? filas_->Filas() : 0;
    orden_.resize(static_cast<size_t>(n));
    // The first display order is the source order: 0, 1, 2, and so on.
    std::iota(orden_.begin(), orden_.end(), 0);
    marcas_.assign(static_cast<size_t>(n), 0);
    // Typed texts, colours and cached keys are all tied to the old rows, so they are cleared with
    // them.
    textos_.clear();
    colores_.clear();
    claves_.clear();
    endResetModel();
}

void ModeloConsulta::FijarEncabezados(const QStringList& encabezados) {
    beginResetModel();
    encabezados_ = encabezados;
    endResetModel();
}

void ModeloConsulta::FijarMarcas(bool conMarcas) {
    beginResetModel();
    conMarcas_ = conMarcas;
    endResetModel();
}

int ModeloConsulta::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : static_cast<int>(orden_.size()); }

int ModeloConsulta::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : static_cast<int>(encabezados_.size()); }

QString ModeloConsulta::TextoFuente(int fuente, int columna) const {
    const auto tipeado = textos_.find(Celda(fuente, columna));
    if (tipeado != textos_.end()) return tipeado->second;
    // When there are more headers than fields, the extra columns show empty cells.
    if (!filas_ || columna >= filas_->Columnas()) return QString();
    // Column 0 is the row's text (trimmed); the others show the value's text unpadded.
    return Utilidades().ValorCampo(filas_->Valor(fuente, columna)).toString().trimmed();
}

QString ModeloConsulta::Texto(int fila, int columna) const {
    if (fila < 0 || fila >= rowCount()) return QString();
    return TextoFuente(Fuente(fila), columna);
}

// Returns the stored field, ignoring any typed text in that cell. The column is found by field
// name, not by shown position.
QVariant ModeloConsulta::Valor(int fila, const QString& columna) const {
    const int c = ColumnaDe(columna);
    if (c < 0 || fila < 0 || fila >= rowCount()) return QVariant();
    return filas_->Valor(Fuente(fila), c);
}

int ModeloConsulta::ColumnaDe(const QString& nombreCampo) const {
    if (!filas_) return -1;
    for (int c = 0; c < filas_->Columnas(); ++c) {
        // The name is trimmed and compared without case, and the first field that matches wins.
        if (filas_->NombreColumna(c).compare(nombreCampo.trimmed(), Qt::CaseInsensitive) == 0) return c;
    }
    return -1;
}

QVariant ModeloConsulta::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return QVariant();
    // Every role maps the shown row to its source row, so marks and colours move with their rows
    // after a sort.
    const int fuente = Fuente(indice.row());
    switch (rol) {
        case Qt::DisplayRole:
            return TextoFuente(fuente, indice.column());
        case Qt::CheckStateRole:
            if (!conMarcas_ || indice.column() != 0) return QVariant();
            return marcas_[static_cast<size_t>(fuente)] ? Qt::Checked : Qt::Unchecked;
        case Qt::ForegroundRole:
            // A row is coloured, and also drawn in bold below, only when the colour vector reaches
            // that row and its colour is valid.
            if (static_cast<size_t>(fuente) < colores_.size() && colores_[static_cast<size_t>(fuente)].isValid()) return colores_[static_cast<size_t>(fuente)];
            return QVariant();
        case Qt::FontRole:
            if (static_cast<size_t>(fuente) < colores_.size() && colores_[static_cast<size_t>(fuente)].isValid()) {
                QFont negrita;
                negrita.setBold(true);
                return negrita;
            }
            return QVariant();
        default:
            return QVariant();
    }
}

QVariant ModeloConsulta::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole || seccion < 0 || seccion >= encabezados_.size()) return QVariant();
    return encabezados_[seccion];
}

Qt::ItemFlags ModeloConsulta::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only column 0 can be checked, and only while marks are on.
    if (conMarcas_ && indice.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ModeloConsulta::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (rol != Qt::CheckStateRole || !conMarcas_ || !indice.isValid()) return false;
    Marcar(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

bool ModeloConsulta::Marcada(int fila) const {
    return fila >= 0 && fila < rowCount() && marcas_[static_cast<size_t>(Fuente(fila))] != 0;
}

void ModeloConsulta::Marcar(int fila, bool marcada) {
    if (fila < 0 || fila >= rowCount()) return;
    // The mark is kept by source row, but the change is signalled at the shown row.
    marcas_[static_cast<size_t>(Fuente(fila))] = marcada ? 1 : 0;
    const QModelIndex celda = index(fila, 0);
    Q_EMIT dataChanged(celda, celda, {Qt::CheckStateRole});
}

void ModeloConsulta::InvertirMarcas() {
    // Flips the mark of every row, then signals the whole of column 0 at once.
    for (uint8_t& m : marcas_) m = m ? 0 : 1;
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void ModeloConsulta::FijarTexto(int fila, int columna, const QString& texto) {
    if (fila < 0 || fila >= rowCount()) return;
    // The text is kept by source row. Dropping the column's cached keys makes the next sort or
    // search use this text.
    textos_[Celda(Fuente(fila), columna)] = texto;
    claves_.erase(columna);
    const QModelIndex celda = index(fila, columna);
    Q_EMIT dataChanged(celda, celda, {Qt::DisplayRole});
}

void ModeloConsulta::FijarColores(std::vector<QColor> colores) {
    colores_ = std::move(colores);
    // Colours are indexed by source row. The signal names no roles, because both colour and font
    // change.
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ModeloConsulta::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || columna >= columnCount() || orden_.empty()) return;
    // Persistent indexes are recorded by source row before reordering and then moved to each row's
    // new shown position.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList anteriores = persistentIndexList();
    std::vector<int> fuentesAnteriores;
    fuentesAnteriores.reserve(static_cast<size_t>(anteriores.size()));
    for (const QModelIndex& i : anteriores) fuentesAnteriores.push_back(Fuente(i.row()));

    // The list sorts as text without case, as the rows show; ties keep their order.
    const std::vector<QString>& claves = Claves(columna);
    const bool ascendente = orden == Qt::AscendingOrder;
    std::sort(orden_.begin(), orden_.end(), [&](int a, int b) {
        const QString& x = claves[static_cast<size_t>(a)];
        const QString& y = claves[static_cast<size_t>(b)];
        // Equal keys are ordered by source row number, so they stay in source order even when
        // sorting descending.
        if (x == y) return a < b;
        return ascendente ? x < y : y < x;
    });

    // Builds the inverse of orden_: for each source row, its new shown position.
    std::vector<int> posicion(orden_.size());
    for (size_t i = 0; i < orden_.size(); ++i) posicion[static_cast<size_t>(orden_[i])] = static_cast<int>(i);
    QModelIndexList nuevos;
    for (int k = 0; k < anteriores.size(); ++k) {
        nuevos << index(posicion[static_cast<size_t>(fuentesAnteriores[static_cast<size_t>(k)])], anteriores[k].column());
    }
    changePersistentIndexList(anteriores, nuevos);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

const std::vector<QString>& ModeloConsulta::Claves(int columna) const {
    auto hallada = claves_.find(columna);
    if (hallada != claves_.end()) return hallada->second;
    std::vector<QString> claves(orden_.size());
    // Keys are stored by source row. orden_.size() is the source row count, because orden_ is
    // always a permutation of the source rows.
    for (size_t f = 0; f < claves.size(); ++f) claves[f] = TextoFuente(static_cast<int>(f), columna).toCaseFolded();
    return claves_.emplace(columna, std::move(claves)).first->second;
}

int ModeloConsulta::Buscar(int columna, const QString& prefijo) const {
    if (columna < 0 || columna >= columnCount()) return -1;
    const std::vector<QString>& claves = Claves(columna);
    const QString buscado = prefijo.toCaseFolded();
    // Scans in shown order and returns a shown row. An empty prefix matches the first row.
    for (size_t fila = 0; fila < orden_.size(); ++fila) {
        if (claves[static_cast<size_t>(orden_[fila])].startsWith(buscado)) return static_cast<int>(fila);
    }
    return -1;
}

}  // namespace consultas
