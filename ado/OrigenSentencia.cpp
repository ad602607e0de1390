// The table and columns of a plain SELECT, read from its tokens.
#include "ado/OrigenSentencia.h"

#include "ado/TokensSql.h"

namespace ado {

namespace {

// One token of the statement, kept after blanks and comments are dropped.
struct Pieza {
    TipoToken tipo;
    QString texto;  // a quoted name without its quotes
};

bool EsPalabra(const Pieza& p, const char* palabra) {
    return p.tipo == TipoToken::Palabra && p.texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}
bool EsSimbolo(const Pieza& p, const char* simbolo) { return p.tipo == TipoToken::Simbolo && p.texto == QLatin1String(simbolo); }
bool EsIdentificador(const Pieza& p) { return p.tipo == TipoToken::Palabra || p.tipo == TipoToken::Nombre; }

// A dotted name (owner.table, alias.column): its parts, and where it ends; none when `i` is no name.
std::vector<QString> NombrePunteado(const std::vector<Pieza>& piezas, size_t& i) {
    std::vector<QString> partes;
    // A "*" is taken only after at least one part and ends the name. The loop also stops when no
    // "." follows or the "." would be the last piece. "dbo . t WHERE" gives {dbo, t} with `i` on
    // WHERE; "t.*" gives {t, *}.
    while (i < piezas.size() && (EsIdentificador(piezas[i]) || (!partes.empty() && EsSimbolo(piezas[i], "*")))) {
        partes.push_back(piezas[i].texto);
        ++i;
        if (partes.back() == QLatin1String("*") || i + 1 >= piezas.size() || !EsSimbolo(piezas[i], ".")) break;
        ++i;
    }
    return partes;
}

// The words after a table that end its reference rather than alias it.
bool TerminaTabla(const Pieza& p) {
    // A word from this list after the table starts the next clause, so it is not read as an alias.
    for (const char* palabra : {"WHERE", "ORDER", "GROUP", "HAVING", "WITH", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER",
                                "UNION", "EXCEPT", "INTERSECT", "FOR", "OPTION"}) {
        if (EsPalabra(p, palabra)) return true;
    }
    return false;
}

}  // namespace

OrigenSentencia LeerOrigenSentencia(const QString& sql) {
    std::vector<Pieza> piezas;
    for (const TokenSql& t : TokenizarSql(sql)) {
        if (t.tipo == TipoToken::Espacio || t.tipo == TipoToken::Comentario) continue;
        // Quoted names are kept without their quotes, so they compare like bare words below.
        piezas.push_back({t.tipo, t.tipo == TipoToken::Nombre ? NombreSinComillas(sql, t) : sql.mid(t.inicio, t.largo)});
    }
    OrigenSentencia origen;
    size_t i = 0;
    // Anything that is not a SELECT returns an origin with no table.
    if (piezas.empty() || !EsPalabra(piezas[0], "SELECT")) return origen;
    ++i;
    if (i < piezas.size() && (EsPalabra(piezas[i], "DISTINCT") || EsPalabra(piezas[i], "ALL"))) ++i;
    // Skips the row count: "TOP 10" by one piece, and "TOP (n)" up to and past its ")", then an
    // optional PERCENT.
    if (i < piezas.size() && EsPalabra(piezas[i], "TOP")) {
        ++i;
        if (i < piezas.size() && EsSimbolo(piezas[i], "(")) {
            while (i < piezas.size() && !EsSimbolo(piezas[i], ")")) ++i;
        }
        ++i;
        if (i < piezas.size() && EsPalabra(piezas[i], "PERCENT")) ++i;
    }

    // The select list, item by item, up to FROM at the outer level.
    std::vector<std::vector<Pieza>> elementos(1);
    // Parentheses are counted so that commas inside calls do not split items. "SELECT a, f(b, c)
    // FROM t" gives the items {a} and {f ( b , c )}.
    int profundidad = 0;
    for (; i < piezas.size(); ++i) {
        const Pieza& p = piezas[i];
        if (profundidad == 0 && EsPalabra(p, "FROM")) break;
        if (EsSimbolo(p, "(")) ++profundidad;
        if (EsSimbolo(p, ")")) --profundidad;
        if (profundidad == 0 && EsSimbolo(p, ",")) elementos.emplace_back();
        else elementos.back().push_back(p);
    }
    // With no FROM at the outer level there is no table to find.
    if (i >= piezas.size()) return origen;
    ++i;

    // One table: [owner.]name, an optional alias, optional hints, then nothing that adds another.
    const std::vector<QString> tabla = NombrePunteado(piezas, i);
    if (tabla.empty() || tabla.back() == QLatin1String("*")) return origen;
    QString alias;
    if (i < piezas.size() && EsPalabra(piezas[i], "AS")) ++i;
    // The alias is an optional AS and then an identifier that is not a clause word. "FROM t x
    // WHERE" gives x; "FROM t WHERE" gives none.
    if (i < piezas.size() && EsIdentificador(piezas[i]) && !TerminaTabla(piezas[i])) alias = piezas[i++].texto;
    // Table hints, WITH ( ... ), are skipped whole.
    if (i < piezas.size() && EsPalabra(piezas[i], "WITH") && i + 1 < piezas.size() && EsSimbolo(piezas[i + 1], "(")) {
        while (i < piezas.size() && !EsSimbolo(piezas[i], ")")) ++i;
        ++i;
    }
    // Looks for another source only up to WHERE, ORDER or GROUP, so commas in a later IN (1, 2)
    // are not counted. A comma, JOIN, set operator or APPLY before that marks several tables and
    // leaves `tabla` empty.
    for (size_t k = i; k < piezas.size(); ++k) {
        const Pieza& p = piezas[k];
        if (EsSimbolo(p, ",") || EsPalabra(p, "JOIN") || EsPalabra(p, "UNION") || EsPalabra(p, "EXCEPT") || EsPalabra(p, "INTERSECT") ||
            EsPalabra(p, "APPLY")) {
            origen.variasTablas = true;
            return origen;
        }
        if (EsPalabra(p, "WHERE") || EsPalabra(p, "ORDER") || EsPalabra(p, "GROUP")) break;
    }
    // The owner part is dropped, so "dbo.t" keeps "t".
    origen.tabla = tabla.back();

    const auto propia = [&](const QString& calificador) {
        return calificador.compare(origen.tabla, Qt::CaseInsensitive) == 0 || (!alias.isEmpty() && calificador.compare(alias, Qt::CaseInsensitive) == 0);
    };
    for (const std::vector<Pieza>& elemento : elementos) {
        size_t j = 0;
        const std::vector<QString> partes = NombrePunteado(elemento, j);
        // An item counts only when it is a whole dotted name, unqualified or qualified by this
        // table or its alias.
        const bool solo = !partes.empty() && j == elemento.size() && (partes.size() == 1 || propia(partes[partes.size() - 2]));
        // Both "*" and "t.*" set `todas` and add an empty column. Any other item adds its name, or
        // an empty one. With "SELECT a, x.b, a+1, y.c FROM t x" the columns are "a", "b", "" and
        // "".
        if (elemento.size() == 1 && EsSimbolo(elemento[0], "*")) {
            origen.todas = true;
            origen.columnas.emplace_back();
        } else if (solo && partes.back() == QLatin1String("*")) {
            origen.todas = true;
            origen.columnas.emplace_back();
        } else {
            origen.columnas.push_back(solo ? partes.back() : QString());
        }
    }
    return origen;
}

}  // namespace ado
