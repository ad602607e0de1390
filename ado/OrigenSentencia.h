// Where the columns of a plain SELECT come from, read from the statement itself: for drivers that
// do not name each result column's base table and column (FreeTDS outside browse mode), so that a
// recordset of one table can still be written.
#pragma once

#include <QString>
#include <vector>

namespace ado {

struct OrigenSentencia {
    // The one table the statement reads, without owner prefix, brackets or quotes; empty when it
    // reads more than one (a join, a list, a union), a subquery or none.
    QString tabla;
    // Per item of the select list: the table's column it names (bare or qualified by the table or
    // its alias), or empty for an expression, an alias or another table's column. "*" (or "T.*")
    // stands for every column and sets `todas`.
    std::vector<QString> columnas;
    bool todas = false;
    // The statement reads more than one table (a join, a list of tables, a union).
    bool variasTablas = false;
};

// Reads SELECT [DISTINCT] [TOP n [PERCENT]] list FROM [owner.]table [alias] [with (hints)] ...
// through the shared tokenizer, so brackets, quotes and comments are respected.
OrigenSentencia LeerOrigenSentencia(const QString& sql);

}  // namespace ado
