// T-SQL batches rewritten for SQLite on tokens (see tsql.h for the list of rules).
#include "ado/tsql.h"

#include "ado/TokensSql.h"

#include <QStringList>

namespace ado::tsql {

namespace {

struct Token {
    TipoToken tipo;
    QString texto;     // as it will be written (a [name] already as "name", N'x' as 'x')
    bool salto = false; // whitespace holding a line break
    bool abierta = false; // a string literal the text never closed
    int literal = -1;     // a string literal's place among the batch's literals
};

// The shared tokens, each with the text this emulation writes for it.
std::vector<Token> Tokenizar(const QString& s) {
    std::vector<Token> tokens;
    int literales = 0;
    for (const TokenSql& t : TokenizarSql(s)) {
        switch (t.tipo) {
            case TipoToken::Comentario:
                tokens.push_back({t.tipo, QString()});
                break;
            case TipoToken::Cadena: {
                QString texto = t.nacional ? s.mid(t.inicio + 1, t.largo - 1) : s.mid(t.inicio, t.largo);
                // An unterminated literal is closed, so the engine reports the statement, not a token.
                if (t.abierto) texto += QLatin1Char('\'');
                tokens.push_back({t.tipo, texto, false, t.abierto, literales++});
                break;
            }
            case TipoToken::Nombre:
                tokens.push_back({t.tipo, QLatin1Char('"') + NombreSinComillas(s, t).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"')});
                break;
            default:
                tokens.push_back({t.tipo, s.mid(t.inicio, t.largo), t.salto});
        }
    }
    return tokens;
}

bool Es(const Token& t, const char* palabra) {
    return t.tipo == TipoToken::Palabra && t.texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
}
bool EsUno(const Token& t, std::initializer_list<const char*> palabras) {
    for (const char* p : palabras) if (Es(t, p)) return true;
    return false;
}
bool EsSimbolo(const Token& t, const char* s) { return t.tipo == TipoToken::Simbolo && t.texto == QLatin1String(s); }
bool Significativo(const Token& t) { return t.tipo != TipoToken::Espacio && t.tipo != TipoToken::Comentario; }
bool EsNombre(const Token& t) { return t.tipo == TipoToken::Palabra || t.tipo == TipoToken::Nombre; }

// Index of the next significant token after i (tokens.size() when none).
size_t Siguiente(const std::vector<Token>& t, size_t i) {
    for (++i; i < t.size(); ++i) if (Significativo(t[i])) return i;
    return t.size();
}

const std::initializer_list<const char*> OpcionesSesion = {
    "NOCOUNT", "ANSI_NULLS", "ANSI_WARNINGS", "ANSI_PADDING", "QUOTED_IDENTIFIER", "XACT_ABORT", "DATEFORMAT",
    "LANGUAGE", "TRANSACTION", "ARITHABORT", "CONCAT_NULL_YIELDS_NULL", "LOCK_TIMEOUT", "IMPLICIT_TRANSACTIONS",
    "ROWCOUNT", "DATEFIRST", "NUMERIC_ROUNDABORT", "DEADLOCK_PRIORITY"};
const std::initializer_list<const char*> Sugerencias = {
    "NOLOCK", "ROWLOCK", "UPDLOCK", "HOLDLOCK", "READPAST", "TABLOCK", "TABLOCKX", "PAGLOCK", "XLOCK",
    "READUNCOMMITTED", "READCOMMITTED", "REPEATABLEREAD", "SERIALIZABLE", "NOWAIT", "NOEXPAND", "FASTFIRSTROW"};

// Where the text up to `fin` ends without its trailing blanks (never before `inicio`).
qsizetype FinSinBlancos(const QString& texto, qsizetype fin, qsizetype inicio) {
    while (fin > inicio && texto[fin - 1] == QLatin1Char(' ')) --fin;
    return fin;
}

// ---- Splitting ---------------------------------------------------------------------------------

std::vector<std::vector<Token>> Dividir(const std::vector<Token>& tokens) {
    std::vector<std::vector<Token>> sentencias;
    std::vector<Token> actual;
    int profundidad = 0;
    QString primera;          // first keyword of the statement, upper case
    bool hayContenido = false;
    QString verbo;            // the statement's verb (after a WITH, the keyword that follows the CTE)
    bool vioConsulta = false; // a SELECT or VALUES at depth 0 after the verb
    bool enDisparador = false;
    const Token* anterior = nullptr;
    const Token* anterior2 = nullptr;

    auto cerrar = [&] {
        if (hayContenido) sentencias.push_back(std::move(actual));
        actual.clear();
        primera.clear();
        verbo.clear();
        hayContenido = vioConsulta = enDisparador = false;
        profundidad = 0;
        anterior = anterior2 = nullptr;
    };
    auto empieza = [&](size_t i) {
        const Token& t = tokens[i];
        if (t.tipo != TipoToken::Palabra) return false;
        const size_t k = Siguiente(tokens, i);
        const Token* sig = k < tokens.size() ? &tokens[k] : nullptr;
        // After a session option (SET NOCOUNT ON) any statement keyword starts a new statement.
        if (primera == QLatin1String("SET")) return EsUno(t, {"SELECT", "INSERT", "DELETE", "UPDATE", "DROP", "CREATE", "ALTER", "TRUNCATE",
                                                             "DECLARE", "EXEC", "EXECUTE", "PRINT", "COMMIT", "ROLLBACK", "IF", "BEGIN", "SET", "WITH"});
        // GRANT SELECT, INSERT ... ON t TO r names statements as privileges.
        if (primera == QLatin1String("GRANT") || primera == QLatin1String("REVOKE")) return false;
        const bool trasOn = anterior && EsUno(*anterior, {"ON", "OF", "FOR", "AFTER", "INSTEAD"});
        if (Es(t, "SELECT")) {
            if (anterior && (EsUno(*anterior, {"UNION", "ALL", "EXCEPT", "INTERSECT", "AS"}) || EsSimbolo(*anterior, "("))) return false;
            if (primera == QLatin1String("WITH") && verbo.isEmpty()) return false;
            if ((verbo == QLatin1String("INSERT") || verbo == QLatin1String("CREATE")) && !vioConsulta) return false;
            return true;
        }
        if (EsUno(t, {"INSERT", "DELETE", "UPDATE"}) && primera == QLatin1String("WITH") && verbo.isEmpty()) return false;
        if (EsUno(t, {"INSERT", "DELETE", "UPDATE"})) return !trasOn && !(anterior && EsSimbolo(*anterior, ","));
        if (Es(t, "DROP")) {
            // ALTER TABLE name DROP ... and ALTER TABLE name DROP a, DROP b continue the ALTER.
            const bool trasNombreDeTabla = anterior && EsNombre(*anterior) && anterior2 && (Es(*anterior2, "TABLE") || EsSimbolo(*anterior2, "."));
            return !(primera == QLatin1String("ALTER") && (trasNombreDeTabla || (anterior && EsSimbolo(*anterior, ","))));
        }
        // DROP TABLE IF EXISTS and CREATE TABLE IF NOT EXISTS (and the like of other objects) keep their statement.
        if (Es(t, "IF") && anterior && EsUno(*anterior, {"TABLE", "VIEW", "INDEX", "PROCEDURE", "FUNCTION", "TRIGGER", "EXTENSION", "DATABASE", "ROLE", "SCHEMA", "SEQUENCE", "COLLATION"})) return false;
        if (EsUno(t, {"CREATE", "ALTER", "TRUNCATE", "DECLARE", "EXEC", "EXECUTE", "PRINT", "COMMIT", "ROLLBACK", "IF"})) return true;
        if (Es(t, "BEGIN")) return !sig || EsUno(*sig, {"TRAN", "TRANSACTION", "DISTRIBUTED"}) || EsSimbolo(*sig, ";");
        if (Es(t, "SET")) return sig && EsUno(*sig, OpcionesSesion);
        if (Es(t, "WITH")) return sig && EsNombre(*sig) && !EsUno(*sig, Sugerencias);
        return false;
    };

    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!Significativo(t)) { actual.push_back(t); continue; }
        if (profundidad == 0 && !enDisparador) {
            if (EsSimbolo(t, ";")) { cerrar(); continue; }
            if (Es(t, "GO")) {
                const bool inicioLinea = i == 0 || tokens[i - 1].salto;
                const bool finLinea = i + 1 >= tokens.size() || tokens[i + 1].salto;
                if (inicioLinea && finLinea) { cerrar(); continue; }
            }
            if (hayContenido && empieza(i)) cerrar();
        }
        if (!hayContenido) {
            primera = t.texto.toUpper();
            if (primera != QLatin1String("WITH")) verbo = primera;
            hayContenido = true;
        } else if (primera == QLatin1String("CREATE") && Es(t, "TRIGGER") && anterior && EsUno(*anterior, {"CREATE", "ALTER", "REPLACE"})) {
            // Only CREATE [OR ALTER|REPLACE] TRIGGER: a PostgreSQL function RETURNS trigger is no trigger body.
            enDisparador = true;
        } else if (enDisparador && Es(t, "END") && profundidad == 0) {
            enDisparador = false;
        }
        if (EsSimbolo(t, "(")) ++profundidad;
        else if (EsSimbolo(t, ")") && profundidad > 0) --profundidad;
        else if (profundidad == 0 && verbo.isEmpty() && EsUno(t, {"SELECT", "INSERT", "UPDATE", "DELETE"})) {
            verbo = t.texto.toUpper();
            vioConsulta = verbo == QLatin1String("SELECT");
        } else if (profundidad == 0 && EsUno(t, {"SELECT", "VALUES"}) && anterior) vioConsulta = true;
        actual.push_back(t);
        anterior2 = anterior;
        anterior = &tokens[i];
    }
    cerrar();
    return sentencias;
}

// ---- Rewriting one statement -------------------------------------------------------------------

class Reescritor {
public:
    Reescritor(const std::vector<Token>& t, const DatosMotor& datos, bool conParametros = false)
        : t_(t), datos_(datos), e_(datos.emulacion), conParametros_(conParametros) {}

    QString reescribir() {
        size_t p = Siguiente(t_, static_cast<size_t>(-1));
        const size_t s = p < t_.size() ? Siguiente(t_, p) : t_.size();
        // A parameter has no place in a definition (CREATE VIEW ... WHERE c = 'x' keeps its text).
        filas_ = p < t_.size() && EsUno(t_[p], {"SELECT", "INSERT", "UPDATE", "DELETE"});
        esTabla_ = p < t_.size() && EsUno(t_[p], {"CREATE", "ALTER"}) && s < t_.size() && Es(t_[s], "TABLE");
        esAlter_ = esTabla_ && Es(t_[p], "ALTER");
        if (esTabla_ && !esAlter_ && e_.identidadEsClavePrimaria) buscarClaveDeIdentidad();
        for (size_t i = 0; i < t_.size(); ++i) {
            if (i >= omitirDesde_ && i <= omitirHasta_) continue;
            i = token(i);
        }
        for (int d = static_cast<int>(limites_.size()) - 1; d >= 0; --d) {
            if (!limites_[static_cast<size_t>(d)].isEmpty()) out_ += QLatin1String(" LIMIT ") + limites_[static_cast<size_t>(d)];
        }
        return out_;
    }

private:
    // Writes token i (or a construct starting there); returns the last index consumed.
    size_t token(size_t i) {
        const Token& t = t_[i];
        const size_t k = Siguiente(t_, i);
        switch (t.tipo) {
            case TipoToken::Espacio: out_ += t.texto; return i;
            case TipoToken::Comentario: out_ += QLatin1Char(' '); return i;
            case TipoToken::Cadena: {
                const bool comparado = !t.abierta && operandoDeComparacion(k);
                const bool sinBlancos = e_.literalesSinBlancosFinales && comparado;
                if (conParametros_ && filas_ && comparado) {
                    out_ += QLatin1Char('?');
                    parametros_.push_back({t.literal, sinBlancos});
                } else {
                    out_ += sinBlancos ? SinBlancosFinales(t.texto) : t.texto;
                }
                if (e_.colacionExplicita && !esTabla_ && !(k < t_.size() && Es(t_[k], "COLLATE"))) out_ += QLatin1String(" COLLATE ") + e_.colacion;
                // Two literals compared would be plain text, compared with case and in the
                // database's order; the first one takes the columns' type and collation.
                if (!e_.literalFrenteALiteral.isEmpty() && !esTabla_ && !t.abierta && frenteALiteral(k)) out_ += e_.literalFrenteALiteral;
                escribio(t);
                return i;
            }
            case TipoToken::Variable:
                if (t.texto.compare(QLatin1String("@@IDENTITY"), Qt::CaseInsensitive) == 0) out_ += e_.funcionIdentidad + QLatin1String("()");
                else if (!e_.filasCambiadas.isEmpty() && t.texto.compare(QLatin1String("@@ROWCOUNT"), Qt::CaseInsensitive) == 0) out_ += e_.filasCambiadas;
                else out_ += t.texto;
                escribio(t);
                return i;
            case TipoToken::Simbolo: return simbolo(i, k);
            case TipoToken::Palabra: return palabra(i, k);
            case TipoToken::Nombre:
                // [dbo].[T] and [int] as SQL Server's scripts write them.
                if (t.texto.compare(QLatin1String("\"dbo\""), Qt::CaseInsensitive) == 0 && k < t_.size() && EsSimbolo(t_[k], ".")) return k;
                if (esTabla_ && definicionColumna()) return tipoColumna(i, k);
                // SQL Server finds [Codigo] whatever the letter case; an engine that folds unquoted
                // names matches quoted ones exactly, so they go folded as well.
                out_ += datos_.nombreEnCatalogo(t.texto);
                escribio(t);
                return i;
            default: out_ += t.texto; escribio(t); return i;
        }
    }

    void escribio(const Token& t) { anterior2_ = anterior_; anterior_ = &t; }

    static bool EsComparacion(const Token& t) {
        return t.tipo == TipoToken::Simbolo && (t.texto == QLatin1String("=") || t.texto == QLatin1String("<>") || t.texto == QLatin1String("!=") ||
                                                t.texto == QLatin1String("<") || t.texto == QLatin1String("<=") || t.texto == QLatin1String(">") ||
                                                t.texto == QLatin1String(">="));
    }
    // IN, BETWEEN, NOT IN or NOT BETWEEN at k; `despues` receives the index past the keyword.
    bool inOEntre(size_t k, size_t& despues) const {
        if (k < t_.size() && Es(t_[k], "NOT")) k = Siguiente(t_, k);
        if (!(k < t_.size() && EsUno(t_[k], {"IN", "BETWEEN"}))) return false;
        despues = Siguiente(t_, k);
        if (Es(t_[k], "IN")) return despues < t_.size() && EsSimbolo(t_[despues], "(");
        return true;
    }
    // SQL Server ignores trailing blanks whenever it compares texts (=, <>, <, <=, >, >=, IN,
    // BETWEEN); citext does not, and the stored values have none, so the literal side of such a
    // comparison (k: the token after the literal) is written without them.
    bool operandoDeComparacion(size_t k) const {
        if (asignando_) return false;  // UPDATE ... SET c = 'x ' stores the text as written
        size_t despues = 0;
        if ((anterior_ && EsComparacion(*anterior_)) || (k < t_.size() && EsComparacion(t_[k])) || inOEntre(k, despues)) return true;
        if (anterior_ && (Es(*anterior_, "BETWEEN") || anterior_ == yDeEntre_)) return true;
        const bool enLista = !listasIn_.empty() && listasIn_.back() == profundidad_;
        return enLista && anterior_ && (EsSimbolo(*anterior_, "(") || EsSimbolo(*anterior_, ",")) && k < t_.size() &&
               (EsSimbolo(t_[k], ",") || EsSimbolo(t_[k], ")"));
    }
    // The literal at i is the left operand of a comparison, IN list or BETWEEN whose right side
    // is a literal too (not a part of a joined text).
    bool frenteALiteral(size_t k) const {
        if (asignando_ || (anterior_ && (EsSimbolo(*anterior_, "+") || EsSimbolo(*anterior_, "||")))) return false;
        size_t otro = t_.size();
        if (k < t_.size() && EsComparacion(t_[k])) otro = Siguiente(t_, k);
        else if (inOEntre(k, otro) && otro < t_.size() && EsSimbolo(t_[otro], "(")) otro = Siguiente(t_, otro);
        return otro < t_.size() && t_[otro].tipo == TipoToken::Cadena;
    }
    static QString SinBlancosFinales(const QString& literal) {
        return literal.left(FinSinBlancos(literal, literal.size() - 1, 1)) + QLatin1Char('\'');  // before the closing quote
    }
    int profundidad() const { return profundidad_; }

    // A LIKE pattern as PostgreSQL must read it: its LIKE has no [sets] and takes "\" as its
    // escape, where SQL Server reads "\" as itself. A pattern with single-letter sets ([_], [%])
    // or "\" stays an ILIKE with those letters escaped; one with real sets ([A-C], [^0-9]) becomes a
    // regular expression for ~*, which ignores case as the citext LIKE does.
    struct PatronPostgres {
        bool expresionRegular = false;
        QString literal;   // quoted; empty when the pattern needs no change
    };
    static PatronPostgres PatronLike(const QString& literal) {
        const QString patron = literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        static const QString especialesLike = QStringLiteral("%_\\");
        static const QString especialesRegex = QStringLiteral("\\^$.|?*+()[]{}");
        const auto regex = [](QChar c) { return especialesRegex.contains(c) ? QString(QLatin1Char('\\')) + c : QString(c); };
        QString like, expresion = QStringLiteral("^");
        bool conjuntos = false, cambia = false;
        for (qsizetype i = 0; i < patron.size(); ++i) {
            const QChar c = patron[i];
            const qsizetype cierre = c == QLatin1Char('[') ? patron.indexOf(QLatin1Char(']'), i + 1) : -1;
            if (cierre > i + 1) {
                const QString conjunto = patron.mid(i + 1, cierre - i - 1);
                i = cierre;
                cambia = true;
                if (conjunto.size() == 1 && conjunto[0] != QLatin1Char('^')) {
                    const QChar letra = conjunto[0];
                    like += especialesLike.contains(letra) ? QString(QLatin1Char('\\')) + letra : QString(letra);
                    expresion += regex(letra);
                    continue;
                }
                conjuntos = true;
                expresion += QLatin1Char('[');
                for (qsizetype j = 0; j < conjunto.size(); ++j) {
                    const QChar d = conjunto[j];
                    if (j == 0 && d == QLatin1Char('^')) expresion += d;  // SQL Server's negation is the same
                    else if (d == QLatin1Char('\\') || d == QLatin1Char('[') || d == QLatin1Char(']') || d == QLatin1Char('^')) expresion += QLatin1Char('\\') + QString(d);
                    else expresion += d;
                }
                expresion += QLatin1Char(']');
            } else if (c == QLatin1Char('%')) {
                like += c;
                expresion += QLatin1String(".*");
            } else if (c == QLatin1Char('_')) {
                like += c;
                expresion += QLatin1Char('.');
            } else {
                if (c == QLatin1Char('\\')) { like += c; cambia = true; }
                like += c;
                expresion += regex(c);
            }
        }
        if (conjuntos) return {true, LiteralSql(expresion + QLatin1Char('$'))};
        return {false, cambia ? LiteralSql(like) : QString()};
    }
    // The database ignores case in LIKE as SQL Server's does, also between two literals (text,
    // whose LIKE would not): ILIKE, in the keyword's own letter case.
    static QString SinCaso(const Token& like) { return (like.texto[0].isUpper() ? QLatin1String("I") : QLatin1String("i")) + like.texto; }
    // [NOT] LIKE followed by a lone literal pattern, written for PostgreSQL; returns the last index
    // consumed, or i when the tokens are written as they are.
    size_t likePostgres(size_t i) {
        const bool negado = Es(t_[i], "NOT");
        const size_t like = negado ? Siguiente(t_, i) : i;
        const size_t p = Siguiente(t_, like);
        if (p >= t_.size() || t_[p].tipo != TipoToken::Cadena || t_[p].abierta) return i;
        const size_t despues = Siguiente(t_, p);
        // A pattern joined from parts or with its own ESCAPE is left to the server.
        if (despues < t_.size() && (EsSimbolo(t_[despues], "+") || EsSimbolo(t_[despues], "||") || Es(t_[despues], "ESCAPE"))) return i;
        const PatronPostgres patron = PatronLike(t_[p].texto);
        if (patron.literal.isEmpty() || (negado && !patron.expresionRegular)) return i;
        out_ += patron.expresionRegular ? (negado ? QLatin1String("!~* ") : QLatin1String("~* ")) : SinCaso(t_[like]) + QLatin1Char(' ');
        out_ += patron.literal;
        escribio(t_[p]);
        return p;
    }

    size_t simbolo(size_t i, size_t k) {
        const Token& t = t_[i];
        if (EsSimbolo(t, "(")) {
            // A bare hint after a table name: t (NOLOCK)
            if (anterior_ && EsNombre(*anterior_) && k < t_.size() && Es(t_[k], "NOLOCK")) {
                const size_t c = Siguiente(t_, k);
                if (c < t_.size() && EsSimbolo(t_[c], ")")) return c;
            }
            ++profundidad_;
            if (anterior_ && Es(*anterior_, "IN")) listasIn_.push_back(profundidad_);
        } else if (EsSimbolo(t, ")")) {
            if (!listasIn_.empty() && listasIn_.back() == profundidad_) listasIn_.pop_back();
            const size_t d = static_cast<size_t>(profundidad_);
            if (d < limites_.size() && !limites_[d].isEmpty()) {
                out_ += QLatin1String(" LIMIT ") + limites_[d] + QLatin1Char(' ');
                limites_[d].clear();
            }
            if (profundidad_ > 0) --profundidad_;
        }
        out_ += t.texto;
        escribio(t);
        return i;
    }

    size_t palabra(size_t i, size_t k) {
        const Token& t = t_[i];
        const Token* sig = k < t_.size() ? &t_[k] : nullptr;
        if (Es(t, "SET")) asignando_ = true;
        else if (EsUno(t, {"WHERE", "FROM"})) asignando_ = false;
        if (Es(t, "BETWEEN")) entreEn_ = profundidad_;
        else if (Es(t, "AND") && entreEn_ == profundidad_) { yDeEntre_ = &t; entreEn_ = -1; }
        // SQLite compares x IN (list) under x's collation alone, and an expression such as
        // LTRIM(codigo) has none, so the left operand takes the text rules explicitly (a
        // sub-query's column brings its own).
        if (e_.colacionExplicita && !esTabla_ && anterior_ && (EsNombre(*anterior_) || EsSimbolo(*anterior_, ")")) && !(anterior2_ && Es(*anterior2_, "COLLATE"))) {
            const bool in = (Es(t, "IN") && !Es(*anterior_, "NOT")) || (Es(t, "NOT") && sig && Es(*sig, "IN"));
            const size_t abre = Siguiente(t_, Es(t, "NOT") ? k : i);
            const size_t primero = Siguiente(t_, abre);
            if (in && abre < t_.size() && EsSimbolo(t_[abre], "(") && !(primero < t_.size() && EsUno(t_[primero], {"SELECT", "WITH"})))
                out_ += QLatin1String("COLLATE ") + e_.colacion + QLatin1Char(' ');
        }
        if (Es(t, "dbo") && sig && EsSimbolo(*sig, ".")) return k;
        if (e_.like == DatosMotor::Emulacion::Like::SinCasoYExpresiones && (Es(t, "LIKE") || (Es(t, "NOT") && sig && Es(*sig, "LIKE")))) {
            const size_t fin = likePostgres(i);
            if (fin != i) return fin;
            if (Es(t, "LIKE")) { out_ += SinCaso(t); escribio(t); return i; }
        }
        if (Es(t, "WITH") && sig && EsSimbolo(*sig, "(")) {
            size_t j = Siguiente(t_, k);
            bool soloSugerencias = j < t_.size() && !EsSimbolo(t_[j], ")");
            while (j < t_.size() && !EsSimbolo(t_[j], ")")) {
                if (!EsUno(t_[j], Sugerencias) && !EsSimbolo(t_[j], ",")) { soloSugerencias = false; break; }
                j = Siguiente(t_, j);
            }
            if (soloSugerencias && j < t_.size()) return j;
        }
        if (Es(t, "TOP") && anterior_ && EsUno(*anterior_, {"SELECT", "DISTINCT", "ALL", "UPDATE", "DELETE"})) {
            size_t j = k;
            QString n;
            if (j < t_.size() && EsSimbolo(t_[j], "(")) {
                j = Siguiente(t_, j);
                if (j < t_.size()) n = t_[j].texto;
                j = Siguiente(t_, j);
                if (j >= t_.size() || !EsSimbolo(t_[j], ")")) { n.clear(); }
            } else if (j < t_.size()) {
                n = t_[j].texto;
            }
            if (j < t_.size() && (t_[j].tipo == TipoToken::Numero || EsSimbolo(t_[j], ")")) && !n.isEmpty() &&
                (n[0].isDigit() || n[0] == QLatin1Char('@'))) {
                const size_t p = Siguiente(t_, j);
                if (p < t_.size() && Es(t_[p], "PERCENT")) return p;  // TOP 100 PERCENT: every row
                const size_t d = static_cast<size_t>(profundidad_);
                if (limites_.size() <= d) limites_.resize(d + 1);
                limites_[d] = n;
                return j;
            }
        }
        if (Es(t, "ISNULL") && sig && EsSimbolo(*sig, "(")) { out_ += e_.funcionIsNull; escribio(t); return i; }
        if (Es(t, "SCOPE_IDENTITY")) { out_ += e_.funcionIdentidad; escribio(t); return i; }
        if (sig && EsSimbolo(*sig, "(")) {
            // Functions an engine has under other names (the ones it registers keep theirs).
            const size_t cierre = Siguiente(t_, k);
            if (!e_.fechaActual.isEmpty() && Es(t, "getDate") && cierre < t_.size() && EsSimbolo(t_[cierre], ")")) { out_ += e_.fechaActual; escribio(t); return cierre; }
            if (!e_.funcionLargo.isEmpty() && Es(t, "LEN")) { out_ += e_.funcionLargo; escribio(t); return i; }
        }
        if (Es(t, "DELETE") && sig && EsNombre(*sig) && !EsUno(*sig, {"FROM", "TOP", "ON"})) {
            out_ += t.texto + QLatin1String(" FROM");
            escribio(t);
            return i;
        }
        if (Es(t, "COLLATE") && sig && EsNombre(*sig) && e_.colacionExplicita) {
            out_ += t.texto;
            out_ += QLatin1Char(' ') + (e_.colacionesPropias.contains(sig->texto, Qt::CaseInsensitive) ? sig->texto : e_.colacion);
            escribio(t);
            escribio(*sig);
            return k;
        }
        if (esTabla_) {
            if (EsUno(t, {"CLUSTERED", "NONCLUSTERED"})) return i;
            if (EsUno(t, {"ON", "TEXTIMAGE_ON"}) && profundidad_ == 0 && sig && sig->texto.compare(QLatin1String("\"PRIMARY\""), Qt::CaseInsensitive) == 0) return k;
            if (Es(t, "IDENTITY")) return identidad(i, k);
            if (Es(t, "KEY") && autoincremento_) {
                autoincremento_ = false;
                out_ += t.texto + QLatin1String(" AUTOINCREMENT");
                escribio(t);
                return i;
            }
            if (definicionColumna()) return tipoColumna(i, k);
        }
        out_ += t.texto;
        escribio(t);
        return i;
    }

    static QString SinComillas(const Token& t) {
        return t.tipo == TipoToken::Nombre ? t.texto.mid(1, t.texto.size() - 2) : t.texto;
    }

    // An IDENTITY column becomes SQLite's INTEGER PRIMARY KEY, so a table-level PRIMARY KEY on
    // that same column (as SQL Server scripts write it) is left out instead of declaring two keys.
    void buscarClaveDeIdentidad() {
        int d = 0;
        size_t inicioDefinicion = t_.size();
        QString columnaIdentidad;
        std::vector<size_t> separadores;  // the commas at depth 1
        for (size_t i = Siguiente(t_, static_cast<size_t>(-1)); i < t_.size(); i = Siguiente(t_, i)) {
            if (EsSimbolo(t_[i], "(")) { if (++d == 1) inicioDefinicion = Siguiente(t_, i); continue; }
            if (EsSimbolo(t_[i], ")")) { --d; continue; }
            if (d != 1) continue;
            if (EsSimbolo(t_[i], ",")) { separadores.push_back(i); inicioDefinicion = Siguiente(t_, i); continue; }
            if (Es(t_[i], "IDENTITY") && inicioDefinicion < t_.size()) columnaIdentidad = SinComillas(t_[inicioDefinicion]);
        }
        if (columnaIdentidad.isEmpty()) return;
        for (size_t coma : separadores) {
            size_t j = Siguiente(t_, coma);
            if (j < t_.size() && Es(t_[j], "CONSTRAINT")) j = Siguiente(t_, Siguiente(t_, j));
            if (!(j < t_.size() && Es(t_[j], "PRIMARY"))) continue;
            j = Siguiente(t_, Siguiente(t_, j));  // past KEY
            if (j < t_.size() && EsUno(t_[j], {"CLUSTERED", "NONCLUSTERED"})) j = Siguiente(t_, j);
            if (!(j < t_.size() && EsSimbolo(t_[j], "("))) continue;
            j = Siguiente(t_, j);
            if (!(j < t_.size() && SinComillas(t_[j]).compare(columnaIdentidad, Qt::CaseInsensitive) == 0)) continue;
            j = Siguiente(t_, j);
            if (j < t_.size() && EsUno(t_[j], {"ASC", "DESC"})) j = Siguiente(t_, j);
            if (!(j < t_.size() && EsSimbolo(t_[j], ")"))) continue;
            omitirDesde_ = coma;
            omitirHasta_ = j;
            return;
        }
    }

    // A type word right after a column name that opens a column definition.
    bool definicionColumna() const {
        if (!anterior_ || !EsNombre(*anterior_) || !anterior2_) return false;
        if (EsUno(*anterior_, {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN", "KEY", "INDEX"})) return false;
        if (esAlter_) return profundidad_ == 0 && EsUno(*anterior2_, {"ADD", "COLUMN"});
        return profundidad_ == 1 && (EsSimbolo(*anterior2_, "(") || EsSimbolo(*anterior2_, ","));
    }

    size_t tipoColumna(size_t i, size_t k) {
        const Token& t = t_[i];
        const QString columna = anterior_->texto;
        // Does an IDENTITY follow within this column's definition?
        bool identidad = false;
        size_t j = k;
        if (j < t_.size() && EsSimbolo(t_[j], "(")) {
            while (j < t_.size() && !EsSimbolo(t_[j], ")")) j = Siguiente(t_, j);
            j = Siguiente(t_, j);
        }
        for (; j < t_.size() && !EsSimbolo(t_[j], ",") && !EsSimbolo(t_[j], ")"); j = Siguiente(t_, j)) {
            if (Es(t_[j], "IDENTITY")) { identidad = true; break; }
        }
        escribio(t);
        const QString tipo = SinComillas(t);
        if (identidad) {
            out_ += e_.identidadEsClavePrimaria ? QStringLiteral("INTEGER") : tipo;
            if (k < t_.size() && EsSimbolo(t_[k], "(")) {
                size_t j = k;
                while (j < t_.size() && !EsSimbolo(t_[j], ")")) j = Siguiente(t_, j);
                return j;
            }
            return i;
        }
        static const QStringList tiposTexto = {QStringLiteral("char"), QStringLiteral("varchar"), QStringLiteral("nchar"),
                                               QStringLiteral("nvarchar"), QStringLiteral("text"), QStringLiteral("ntext"), QStringLiteral("sysname")};
        const bool texto = tiposTexto.contains(tipo, Qt::CaseInsensitive);
        // A table created here keeps its text columns as written where the engine takes the rules
        // from the schema (its database may lack the schema's text helpers); a column added to one
        // of the suite's tables (the schema helpers' and update scripts' ALTER TABLE ... ADD) gets
        // the schema's conventions, and then its table's trailing-blank trigger.
        const QString minusculas = tipo.toLower();
        QString sustituto = e_.tipos.value(minusculas);
        if (esAlter_ && sustituto.isEmpty()) sustituto = e_.tiposAnadidos.value(minusculas);
        if (!texto || !(esAlter_ || e_.reglasEnTablasNuevas)) {
            out_ += sustituto.isEmpty() ? tipo : sustituto;
            return i;
        }
        // A type of the engine's own, whose length is only its LARGO_ check.
        const bool tipoAnadido = esAlter_ && !e_.tipoTextoAnadido.isEmpty();
        out_ += tipoAnadido ? e_.tipoTextoAnadido : tipo;
        columnaDeTexto_ |= tipoAnadido;
        size_t fin = i;
        QString largo;
        if (k < t_.size() && EsSimbolo(t_[k], "(")) {
            size_t j = k;
            while (j < t_.size() && !EsSimbolo(t_[j], ")")) {
                if (t_[j].tipo == TipoToken::Numero) largo = t_[j].texto;
                if (!tipoAnadido) out_ += t_[j].texto;
                j = Siguiente(t_, j);
            }
            if (j < t_.size()) { if (!tipoAnadido) out_ += t_[j].texto; fin = j; }
            else fin = t_.size() - 1;
        }
        const size_t despues = Siguiente(t_, fin);
        if (!(despues < t_.size() && Es(t_[despues], "COLLATE"))) out_ += QLatin1String(" COLLATE ") + e_.colacion;
        if (!largo.isEmpty()) {
            QString nombre = columna;
            const bool entreComillas = nombre.startsWith(QLatin1Char('"'));
            if (entreComillas) nombre = nombre.mid(1, nombre.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
            // An engine that folds names keeps the column as the emulation wrote its name:
            // unquoted (folded), or quoted and folded.
            const bool pliega = datos_.pliegueNombres != DatosMotor::Pliegue::Ninguno;
            const QString citado = !pliega ? QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"')
                                   : entreComillas ? QLatin1Char('"') + datos_.nombreEnCatalogo(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"')
                                                   : nombre;
            const QString restriccion = QLatin1Char('"') + QLatin1String(PrefijoLargo) + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
            out_ += QLatin1String(" CONSTRAINT ") + restriccion + QLatin1String(" CHECK (length(") + citado + QLatin1String(") <= ") + largo + QLatin1Char(')');
        }
        return fin;
    }

    size_t identidad(size_t i, size_t k) {
        size_t fin = i;
        if (k < t_.size() && EsSimbolo(t_[k], "(")) {
            size_t j = k;
            while (j < t_.size() && !EsSimbolo(t_[j], ")")) j = Siguiente(t_, j);
            fin = j < t_.size() ? j : t_.size() - 1;
        }
        // PRIMARY KEY later in the same column definition gets AUTOINCREMENT; otherwise add both here.
        bool clave = false;
        for (size_t j = Siguiente(t_, fin); j < t_.size() && !EsSimbolo(t_[j], ",") && !EsSimbolo(t_[j], ")"); j = Siguiente(t_, j)) {
            if (Es(t_[j], "PRIMARY")) { clave = true; break; }
        }
        if (!e_.identidadEsClavePrimaria) out_ += e_.clausulaIdentidad;  // the blank before IDENTITY is kept
        else if (clave) autoincremento_ = true;
        else out_ += QLatin1String(" PRIMARY KEY AUTOINCREMENT");
        return fin;
    }

    const std::vector<Token>& t_;
    const DatosMotor& datos_;
    const DatosMotor::Emulacion& e_;
public:
    // A column of the engine's own text type was added: its table needs what follows it.
    bool definioColumnaDeTexto() const { return columnaDeTexto_; }
    std::vector<Parametro> tomarParametros() { return std::move(parametros_); }

private:
    bool columnaDeTexto_ = false;
    const bool conParametros_;
    bool filas_ = false;   // a query or a change of rows
    std::vector<Parametro> parametros_;
    QString out_;
    const Token* anterior_ = nullptr;
    const Token* anterior2_ = nullptr;
    int profundidad_ = 0;
    std::vector<QString> limites_;   // pending LIMIT per parenthesis depth
    bool esTabla_ = false;
    bool esAlter_ = false;
    bool autoincremento_ = false;
    bool asignando_ = false;   // inside UPDATE's SET list
    std::vector<int> listasIn_;  // depths of the open IN (...) lists
    int entreEn_ = -1;           // depth of a BETWEEN waiting for its AND
    const Token* yDeEntre_ = nullptr;  // the AND of the last BETWEEN
    size_t omitirDesde_ = static_cast<size_t>(-1);   // a table-level key left out
    size_t omitirHasta_ = 0;
};

}  // namespace

bool LiteralSinCerrar(const QString& lote) {
    for (const Token& t : Tokenizar(lote)) {
        if (t.abierta) return true;
    }
    return false;
}

namespace {

std::vector<Sentencia> Traducir(const std::vector<Token>& tokens, const DatosMotor& datos, bool conParametros) {
    std::vector<Sentencia> resultado;
    for (const std::vector<Token>& s : Dividir(tokens)) {
        const size_t p = Siguiente(s, static_cast<size_t>(-1));
        if (p >= s.size()) continue;
        const size_t q = Siguiente(s, p);
        const Token* segundo = q < s.size() ? &s[q] : nullptr;
        if (Es(s[p], "BEGIN") && (!segundo || EsUno(*segundo, {"TRAN", "TRANSACTION", "DISTRIBUTED"}))) {
            resultado.push_back({ClaseSentencia::Iniciar, {}, {}});
        } else if (Es(s[p], "COMMIT")) {
            resultado.push_back({ClaseSentencia::Confirmar, {}, {}});
        } else if (Es(s[p], "ROLLBACK")) {
            resultado.push_back({ClaseSentencia::Deshacer, {}, {}});
        } else if (Es(s[p], "SET") && segundo && EsUno(*segundo, OpcionesSesion)) {
            continue;  // session options have no meaning for the engine
        } else {
            Reescritor reescritor(s, datos, conParametros);
            const QByteArray sql = reescritor.reescribir().trimmed().toUtf8();
            resultado.push_back({ClaseSentencia::Comun, sql, reescritor.tomarParametros()});
            if (reescritor.definioColumnaDeTexto() && !datos.emulacion.trasAnadirTexto.isEmpty())
                resultado.push_back({ClaseSentencia::Comun, datos.emulacion.trasAnadirTexto.toUtf8(), {}});
        }
    }
    return resultado;
}

}  // namespace

std::vector<Sentencia> TraducirLote(const QString& lote, const DatosMotor& datos) { return Traducir(Tokenizar(lote), datos, false); }

std::optional<std::vector<Sentencia>> TraducirConParametros(const QString& lote, const DatosMotor& datos, const std::vector<QString>& literales) {
    const std::vector<Token> tokens = Tokenizar(lote);
    size_t vistos = 0;
    for (const Token& t : tokens) {
        // A ? of the statement's own would take a literal's place.
        if (EsSimbolo(t, "?")) return std::nullopt;
        if (t.tipo != TipoToken::Cadena) continue;
        if (t.abierta || vistos >= literales.size() || t.texto.mid(1, t.texto.size() - 2).replace(QLatin1String("''"), QLatin1String("'")) != literales[vistos])
            return std::nullopt;
        ++vistos;
    }
    if (vistos != literales.size()) return std::nullopt;
    std::vector<Sentencia> sentencias = Traducir(tokens, datos, true);
    size_t parametros = 0;
    for (const Sentencia& s : sentencias) parametros += s.parametros.size();
    // A literal written elsewhere (a LIKE pattern, a default, a dropped SET option) keeps the batch as it is.
    if (parametros != literales.size()) return std::nullopt;
    return sentencias;
}

QString ValorDeParametro(const Parametro& parametro, const std::vector<QString>& literales) {
    const QString& literal = literales[static_cast<size_t>(parametro.literal)];
    return parametro.sinBlancosFinales ? literal.left(FinSinBlancos(literal, literal.size(), 0)) : literal;
}

std::vector<Sentencia> TraducirLote(const QString& lote, Dialecto dialecto) { return TraducirLote(lote, DatosDeDialecto(dialecto)); }

}  // namespace ado::tsql
