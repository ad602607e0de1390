// How the operator left a list lookup, per lookup and per operator, in "CONSULTASMEMORIA.CVX"
// beside the width file: the order the columns were dragged to, the column the rows were sorted
// by and its direction, and the window's place and size. The width file stays as the suite's
// other programs read it; this one is ours alone.
//
// A UTF-8 text file: a first line "#CONSULTASMEMORIA 1", then one block per lookup and operator:
//
//   [TA_QUENDAL|DEMO]
//   columnas=descripcion|codigo
//   posiciones=1|0
//   ordenada=1|descendente
//   ventana=1200|900|9000|6000
//
// The table and the operator in the block's heading, and each column name, are percent-encoded
// (so "|", "]", "=" and line ends in a name cannot break a line). `posiciones` gives, from left to
// right, the column shown at each place by its number in `columnas`; `ordenada` the sorted
// column by the same number and its direction; `ventana` the window's left, top, width and
// height in twips. Lines end in LF or CR LF.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace consultas {

struct MemoriaConsulta {
    QString tabla;                 // the lookup: the table the width file keys it by
    QString usuario;               // the operator
    QStringList columnas;          // the list's field names, in the statement's order
    std::vector<int> posiciones;   // from left to right, an index into `columnas`
    int columnaOrdenada = -1;      // index into `columnas`; -1: the rows as the statement gives them
    bool descendente = false;
    std::optional<QRect> ventana;  // twips
};

// The block of `tabla` and `usuario` (both ignoring case), when the file holds a whole and
// well-formed one. A file that is missing, no regular file, larger than the reading bound, not
// UTF-8 text, or not ours, gives nothing, as does a block with any damaged line.
std::optional<MemoriaConsulta> LeerMemoriaConsulta(const QString& carpeta, const QString& tabla, const QString& usuario);

// Replaces the block of the record's lookup and operator (or adds it last), keeping the other
// blocks in order; the oldest ones go when the file would outgrow the reading bound. A file that
// cannot be read as ours is replaced. Written beside and renamed over, so a reader never sees
// half a file. False when it could not be written.
bool GuardarMemoriaConsulta(const QString& carpeta, const MemoriaConsulta& memoria);

}  // namespace consultas
