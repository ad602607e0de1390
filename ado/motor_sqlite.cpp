// The SQLite engine: opening, the prepared-statement cache, reading rows into a client-side result,
// its transactions (nested by ado/Lote.h), schema rowsets, and the error mapping.
#include "ado/motor_sqlite.h"

#include "ado/Connection.h"
#include "ado/Constantes.h"
#include "ado/Lote.h"
#include "platform/ErrorEjecucion.h"
#include "ado/NombreBase.h"
#include "ado/NumeracionErrores.h"
#include "ado/tsql.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <array>
#include <climits>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace ado {

namespace {

// ---- Text rules of SQL Server: case ignored for every letter, trailing blanks ignored ---------

// Decodes one UTF-8 character at p (n bytes left); invalid bytes come back one by one.
inline char32_t Decodificar(const unsigned char* p, int n, int& usados) {
    const unsigned char c = p[0];
    if (c < 0x80) { usados = 1; return c; }
    // The lead byte gives the length: 0xF0 and up is four bytes, 0xE0 three, 0xC0 two. A stray
    // continuation byte (0x80–0xBF) gives 0 and is treated as invalid.
    int largo = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // An invalid or cut-off sequence uses up only its first byte and comes back as 0xDC00 plus
    // that byte (0xDC80–0xDCFF), so the scan always moves forward. A bad byte never swallows the
    // bytes after it.
    if (largo == 0 || largo > n) { usados = 1; return 0xDC00u + c; }
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For "ñ" (C3 B1), u starts as 0x03, and then (0x03 << 6) | 0x31 gives 0xF1.
    char32_t u = c & (0x3F >> (largo - 1));
    for (int k = 1; k < largo; ++k) {
        if ((p[k] & 0xC0) != 0x80) { usados = 1; return 0xDC00u + c; }
        u = (u << 6) | (p[k] & 0x3F);
    }
    usados = largo;
    return u;
}

inline char32_t Plegar(char32_t u) {
    // ASCII fast path: only A–Z change, by +32. Everything else goes through Qt's Unicode case
    // folding, so 'Ñ' (0xD1) becomes 'ñ' (0xF1).
    if (u < 0x80) return (u >= 'A' && u <= 'Z') ? u + 32 : u;
    return QChar::toCaseFolded(u);
}

// The order of Spanish text: a letter with an accent sorts with its base letter and Ñ between
// N and O. Weights are even for every base character, Ñ takes the odd slot after N.
inline uint32_t PesoPrimario(char32_t plegado) {
    // Doubling leaves an odd slot after every character: 'n' weighs 220 and 'o' weighs 222, so ñ's
    // 221 falls between them.
    if (plegado < 0x80) return plegado * 2;
    // Only the folded form 0xF1 is tested, so callers must fold first; CompararTexto always does.
    if (plegado == 0xF1) return 'n' * 2 + 1;
    if (plegado <= 0x24F) {
        // Built once, on first use, for code points 0x80–0x24F. A character whose canonical
        // decomposition starts with an ASCII letter gets that letter, folded: 'Á' (0xC1)
        // decomposes to 'A' plus an acute accent, so its entry is 'a' and its weight is 194. Other
        // characters keep their own code. Entries below 0x80 are never read, because that range
        // returned earlier.
        static const auto bases = [] {
            std::array<char16_t, 0x250> tabla{};
            for (char16_t u = 0x80; u < 0x250; ++u) {
                const QString d = QChar(u).decomposition();
                const char16_t base = d.isEmpty() ? u : d[0].unicode();
                tabla[u] = base < 0x80 ? static_cast<char16_t>(Plegar(base)) : u;
            }
            return tabla;
        }();
        return static_cast<uint32_t>(bases[plegado]) * 2;
    }
    // Beyond the table every weight is above 0x24F*2, so these characters sort after all Latin
    // ones, in code-point order.
    return static_cast<uint32_t>(plegado) * 2;
}

// First pass: the primary order (accents and Ñ as above), blanks padding the shorter text.
// Second pass, only when the first finds them equal: the exact letters, so that texts that
// differ only by an accent are still different ("MUNOZ" is not "MUÑOZ").
int CompararTexto(void*, int n1, const void* a, int n2, const void* b) {
    // Serves as the SQLite collation callback: it gets two byte spans that are not NUL-terminated
    // and returns negative, zero or positive. The first argument is unused.
    const auto* p = static_cast<const unsigned char*>(a);
    const auto* q = static_cast<const unsigned char*>(b);
    int i = 0, j = 0;
    // Becomes false as soon as either text yields a byte of 0x80 or above; only then can the
    // second pass change the answer.
    bool soloAscii = true;
    auto siguiente = [](const unsigned char* t, int n, int& k, bool& ascii) -> char32_t {
        if (t[k] < 0x80) {
            const unsigned char c = t[k++];
            return (c >= 'A' && c <= 'Z') ? c + 32 : c;
        }
        ascii = false;
        int usados = 0;
        const char32_t u = Plegar(Decodificar(t + k, n - k, usados));
        k += usados;
        return u;
    };
    // Runs until both texts are used up. The one that ends first is read as blanks, so "abc"
    // equals "ABC  " because trailing blanks cost nothing.
    while (i < n1 || j < n2) {
        const char32_t cx = i < n1 ? siguiente(p, n1, i, soloAscii) : U' ';
        const char32_t cy = j < n2 ? siguiente(q, n2, j, soloAscii) : U' ';
        // Identical folded characters need no weight lookup; this is the common case for the
        // shared prefix of two texts.
        if (cx == cy) continue;
        const uint32_t px = PesoPrimario(cx), py = PesoPrimario(cy);
        // The first different primary weight decides. "MUNOZ" against "MUÑOZ" compares 220 with
        // 221 at the third letter, giving -1.
        if (px != py) return px < py ? -1 : 1;
    }
    // ASCII weights are code*2, one weight per character, so equal weights over pure ASCII mean
    // the folded texts are equal and no second pass is needed.
    if (soloAscii) return 0;
    // Same primary order: the exact (folded) letters decide.
    i = j = 0;
    // Equal weights only: "MUNOZ" against "MÚNOZ" weigh the same, since ú's base is u. Here the
    // folded code points are compared, 'u' (0x75) against 'ú' (0xFA), so the answer is -1. Blank
    // padding still applies.
    while (i < n1 || j < n2) {
        const char32_t cx = i < n1 ? siguiente(p, n1, i, soloAscii) : U' ';
        const char32_t cy = j < n2 ? siguiente(q, n2, j, soloAscii) : U' ';
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    return 0;
}

// Folds a whole UTF-8 text into code points for LIKE matching. The byte count n is an upper bound
// on the number of characters, so the reserve is enough.
std::u32string Plegado(const unsigned char* p, int n) {
    std::u32string s;
    s.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n;) {
        int u = 0;
        s.push_back(Plegar(Decodificar(p + i, n - i, u)));
        i += u;
    }
    return s;
}

// One element of a LIKE pattern at position k matches c; `siguiente` receives the position after it.
bool CoincideElemento(const std::u32string& patron, size_t k, char32_t c, char32_t escape, size_t& siguiente) {
    const char32_t e = patron[k];
    // The escape followed by any character matches exactly that character, so "5!%" with escape
    // '!' matches only "5%". An escape as the last pattern character falls through and is matched
    // as an ordinary character.
    if (e == escape && k + 1 < patron.size()) { siguiente = k + 2; return patron[k + 1] == c; }
    if (e == '_') { siguiente = k + 1; return true; }
    // A bracket class: single characters and ranges. A leading '^' negates the class.
    if (e == '[') {
        size_t m = k + 1;
        const bool negado = m < patron.size() && patron[m] == '^';
        if (negado) ++m;
        bool dentro = false;
        size_t inicio = m;
        // A ']' right after "[" or "[^" is a member rather than the end, so "[]a]" matches ']' or
        // 'a'.
        while (m < patron.size() && (patron[m] != ']' || m == inicio)) {
            // "x-y" is a range only when the character after '-' is not ']'; "[a-]" holds 'a' and
            // '-'. Ranges compare folded code points, so "[A-Z]" behaves as "[a-z]".
            if (m + 2 < patron.size() && patron[m + 1] == '-' && patron[m + 2] != ']') {
                dentro |= c >= patron[m] && c <= patron[m + 2];
                m += 3;
            } else {
                dentro |= c == patron[m];
                ++m;
            }
        }
        // Matching resumes after the ']'. The result is flipped for a negated class, so "[^0-9]"
        // on 'x' gives dentro false, negado true, and a match.
        if (m < patron.size()) { siguiente = m + 1; return dentro != negado; }
        // No closing bracket: the "[" is an ordinary character.
    }
    siguiente = k + 1;
    return e == c;
}

// Greedy matching with one backtrack point, the most recent '%'. When an element fails, that '%'
// takes one more text character and matching retries from just after it.
bool Como(const std::u32string& patron, const std::u32string& texto, char32_t escape) {
    size_t k = 0, i = 0, estrellaK = std::u32string::npos, estrellaI = 0;
    while (i < texto.size()) {
        size_t siguiente = 0;
        // When the escape is '%' itself, a '%' is never a wildcard. It goes to CoincideElemento as
        // an escape instead.
        if (k < patron.size() && patron[k] == '%' && patron[k] != escape) {
            // A '%' first matches nothing. The pattern position after it and the current text
            // position are saved for backtracking.
            estrellaK = ++k;
            estrellaI = i;
        } else if (k < patron.size() && CoincideElemento(patron, k, texto[i], escape, siguiente)) {
            k = siguiente;
            ++i;
        } else if (estrellaK != std::u32string::npos) {
            // Trace of "a%c" against "abbc": 'a' matches; '%' saves k=2, i=1; 'c' fails on 'b'
            // twice, pushing i to 2 and then 3; 'c' matches 'c'. The text ends with k at the
            // pattern's end, so the answer is true.
            k = estrellaK;
            i = ++estrellaI;
        } else {
            return false;
        }
    }
    while (k < patron.size() && patron[k] == '%') ++k;
    return k == patron.size();
}

// Takes the place of SQLite's like(pattern, text[, escape]), the function behind the LIKE
// operator, with the pattern as the first argument. Both sides are case-folded, so LIKE ignores
// case for every letter rather than only ASCII. A NULL side gives NULL.
void FuncionComo(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // The no-escape value. It is compared against pattern characters in Como and CoincideElemento.
    char32_t escape = 0xFFFFFFFF;
    if (argc == 3) {
        const auto* e = sqlite3_value_text(argv[2]);
        const int n = sqlite3_value_bytes(argv[2]);
        // An empty escape is an SQL error. A longer escape text uses only its first character.
        if (!e || n == 0) return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
        int u = 0;
        escape = Plegar(Decodificar(e, n, u));
    }
    const auto* patron = sqlite3_value_text(argv[0]);
    const int np = sqlite3_value_bytes(argv[0]);
    const auto* texto = sqlite3_value_text(argv[1]);
    const int nt = sqlite3_value_bytes(argv[1]);
    // The value is non-NULL here, so a null pointer can only mean the conversion to text ran out
    // of memory.
    if (!patron || !texto) return sqlite3_result_error_nomem(ctx);
    sqlite3_result_int(ctx, Como(Plegado(patron, np), Plegado(texto, nt), escape) ? 1 : 0);
}

// LEN as SQL Server has it. Trailing blanks are dropped, then characters are counted as bytes that
// are not UTF-8 continuation bytes. "año  " is 61 C3 B1 6F 20 20: the trim leaves 4 bytes, B1 is
// skipped, and the result is 3.
void FuncionLargo(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto* p = sqlite3_value_text(argv[0]);
    int n = sqlite3_value_bytes(argv[0]);
    if (!p) return sqlite3_result_error_nomem(ctx);
    while (n > 0 && p[n - 1] == ' ') --n;
    int caracteres = 0;
    for (int i = 0; i < n; ++i) caracteres += (p[i] & 0xC0) != 0x80;
    sqlite3_result_int(ctx, caracteres);
}

QString Texto(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // A null pointer, which happens only when the conversion failed, gives a null QString.
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void ResultadoTexto(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because b is destroyed when this function
    // returns.
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

// CHARINDEX(sought, text[, start]). Any NULL argument gives NULL. Positions are 1-based and
// counted in UTF-16 units of the QString, and case is ignored.
void FuncionPosicion(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int k = 0; k < argc; ++k) if (sqlite3_value_type(argv[k]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString buscado = Texto(argv[0]);
    const QString texto = Texto(argv[1]);
    // A start of 1 or less searches from the beginning. CHARINDEX('b','abcb',3) gives desde 2,
    // indexOf returns 3, and the answer is 4.
    qsizetype desde = argc == 3 ? std::max<qsizetype>(sqlite3_value_int64(argv[2]) - 1, 0) : 0;
    // An empty search text or a start past the end gives 0. A text that is not found also gives 0,
    // because indexOf returns -1 and 1 is added.
    if (buscado.isEmpty() || desde > texto.size()) return sqlite3_result_int(ctx, 0);
    sqlite3_result_int64(ctx, texto.indexOf(buscado, desde, Qt::CaseInsensitive) + 1);
}

void FuncionMayusculas(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Qt's Unicode case mapping, so accented letters change too.
    ResultadoTexto(ctx, Texto(argv[0]).toUpper());
}

void FuncionMinusculas(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    ResultadoTexto(ctx, Texto(argv[0]).toLower());
}

void FuncionFechaActual(sqlite3_context* ctx, int, sqlite3_value**) {
    // Registered without SQLITE_DETERMINISTIC, so every call reads the clock and uses
    // TextoDeFecha's format.
    ResultadoTexto(ctx, TextoDeFecha(QDateTime::currentDateTime()));
}

// ---- Error mapping ------------------------------------------------------------------------------

QString Entre(const QString& mensaje, const QString& desde) {
    // The text after the first occurrence of desde, trimmed; empty when desde is absent. For
    // "UNIQUE constraint failed: t.a" with "failed:", it returns "t.a".
    const qsizetype p = mensaje.indexOf(desde);
    return p < 0 ? QString() : mensaje.mid(p + desde.size()).trimmed();
}

Error Registro(int32_t nativo, const char* estado, const QString& descripcion, const QString& origen) {
    // The error number comes from the SQL state and native number through NumeroDeError. Both the
    // state and the native number are kept in the record.
    return Error{NumeroDeError(QString::fromLatin1(estado), nativo), descripcion, origen, QString::fromLatin1(estado), nativo};
}

std::vector<Error> RegistrosDe(int codigo, const QString& mensaje, const QString& origen) {
    const QString terminada = QStringLiteral("Se terminó la instrucción.");
    // Extended codes carry the primary code in their low byte: SQLITE_CONSTRAINT_UNIQUE (2067,
    // 0x813) has low byte 19, which is SQLITE_CONSTRAINT. The full code is still tested below for
    // the kind of constraint.
    const int primario = codigo & 0xFF;
    std::vector<Error> e;
    if (primario == SQLITE_CONSTRAINT) {
        const QString detalle = Entre(mensaje, QStringLiteral("failed:"));
        // Everything before the first dot. "t.a, t.b" from a two-column unique key gives table
        // "t".
        const QString tabla = detalle.section(QLatin1Char('.'), 0, 0);
        if (codigo == SQLITE_CONSTRAINT_PRIMARYKEY || codigo == SQLITE_CONSTRAINT_UNIQUE) {
            e.push_back(Registro(nativos::ClaveDuplicada, "23000",
                                 QStringLiteral("Infracción de la restricción PRIMARY KEY o UNIQUE KEY '%1'. No se puede insertar una clave duplicada en el objeto 'dbo.%2'.")
                                     .arg(detalle, tabla), origen));
        } else if (codigo == SQLITE_CONSTRAINT_NOTNULL) {
            e.push_back(Registro(nativos::NuloNoPermitido, "23000",
                                 QStringLiteral("No se puede insertar el valor NULL en la columna '%1', tabla '%2'; la columna no admite valores NULL.")
                                     .arg(detalle.section(QLatin1Char('.'), 1), tabla), origen));
        } else if (codigo == SQLITE_CONSTRAINT_CHECK && detalle.startsWith(QLatin1String(tsql::PrefijoLargo))) {
            e.push_back(Registro(nativos::Truncamiento, "22001",
                                 QStringLiteral("Los datos de cadena o binarios se truncarían."), origen));
        } else if (codigo == SQLITE_CONSTRAINT_FOREIGNKEY) {
            e.push_back(Registro(nativos::ConflictoRestriccion, "23000",
                                 QStringLiteral("Instrucción en conflicto con la restricción FOREIGN KEY."), origen));
        } else {
            e.push_back(Registro(nativos::ConflictoRestriccion, "23000",
                                 QStringLiteral("Instrucción en conflicto con la restricción CHECK '%1'.").arg(detalle), origen));
        }
        // Each constraint failure adds a second record, state 01000, saying that the statement was
        // terminated.
        e.push_back(Registro(nativos::InstruccionTerminada, "01000", terminada, origen));
        return e;
    }
    switch (primario) {
        case SQLITE_ERROR:
            // SQLite's text is "no such table: name". Entre with ":" keeps the name for the
            // message, so "no such table: clientes" names 'clientes'.
            if (mensaje.startsWith(QLatin1String("no such table")) || mensaje.startsWith(QLatin1String("no such view"))) {
                e.push_back(Registro(nativos::ObjetoNoValido, "42S02",
                                     QStringLiteral("El nombre de objeto '%1' no es válido.").arg(Entre(mensaje, QStringLiteral(":"))), origen));
            } else if (mensaje.startsWith(QLatin1String("no such column"))) {
                e.push_back(Registro(nativos::ColumnaNoValida, "42S22",
                                     QStringLiteral("El nombre de columna '%1' no es válido.").arg(Entre(mensaje, QStringLiteral(":"))), origen));
            } else {
                e.push_back(Registro(nativos::SintaxisIncorrecta, "42000",
                                     QStringLiteral("Sintaxis incorrecta o instrucción no válida (%1).").arg(mensaje), origen));
            }
            return e;
        // Returned once the busy timeout has run out, so a lock that is never released shows up as
        // a lock time-out.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            e.push_back(Registro(nativos::BloqueoAgotado, "HYT00",
                                 QStringLiteral("Se superó el tiempo de espera de la solicitud de bloqueo (%1).").arg(mensaje), origen));
            return e;
        case SQLITE_NOMEM:
            // Resource and file failures each get a fixed native number, with state HY001 or
            // HY000, and SQLite's own message appended where it adds detail.
            e.push_back(Registro(701, "HY001", QStringLiteral("No hay memoria suficiente para ejecutar esta consulta."), origen));
            return e;
        case SQLITE_FULL:
            e.push_back(Registro(1105, "HY000", QStringLiteral("No hay espacio en el disco para la base de datos (%1).").arg(mensaje), origen));
            return e;
        case SQLITE_IOERR:
            e.push_back(Registro(823, "HY000", QStringLiteral("Error de E/S en el archivo de la base de datos (%1).").arg(mensaje), origen));
            return e;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            e.push_back(Registro(824, "HY000", QStringLiteral("El archivo de la base de datos está dañado o no es una base de datos (%1).").arg(mensaje), origen));
            return e;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            e.push_back(Registro(3906, "HY000", QStringLiteral("No se puede escribir en la base de datos (%1).").arg(mensaje), origen));
            return e;
        case SQLITE_CANTOPEN:
            e.push_back(Registro(nativos::BaseNoAbre, "42000", QStringLiteral("No se puede abrir el archivo de la base de datos (%1).").arg(mensaje), origen));
            return e;
        default:
            // Never 11 (SQLITE_CORRUPT's own number): that native number means a lost network connection.
            e.push_back(Registro(0, "HY000", QStringLiteral("Error del motor de base de datos (%1).").arg(mensaje), origen));
            return e;
    }
}

// NumerarFallo renumbers the records through the shared table after RegistrosDe has built them.
std::vector<Error> ErroresDe(int codigo, const QString& mensaje, const QString& origen) { return NumerarFallo(RegistrosDe(codigo, mensaje, origen)); }

// ---- The engine ----------------------------------------------------------------------------------

// A statement of the emulation, prepared once and described on first use.
struct Preparada {
    // Cached by the statement's exact text in preparadas_ and finalized only when that cache is
    // emptied.
    sqlite3_stmt* stmt = nullptr;  // null for a statement that is only a comment
    // Described lazily, on the first execution that reads rows. The pointer is shared so that
    // results built from it keep the description alive.
    std::shared_ptr<const Columnas> columnas;
};

// Runs emulated statements through preparadas_ and the engine's own SQL through nativas_, reading
// every result completely with leer. Statements that create, alter or drop objects empty
// preparadas_, because cached statements and descriptions could be out of date.
class MotorSqlite final : public MotorDeSentencias {
public:
    // Takes ownership of db; the destructor closes it.
    MotorSqlite(sqlite3* db, DatosMotor datos) : db_(db), datos_(std::move(datos)) {}
    ~MotorSqlite() override {
        // Every statement is finalized before sqlite3_close_v2, so the handle closes at once
        // instead of waiting for leftover statements.
        vaciarCache();
        for (sqlite3_stmt* stmt : std::as_const(nativas_)) sqlite3_finalize(stmt);
        sqlite3_close_v2(db_);
    }

    const DatosMotor& datos() const override { return datos_; }

    int64_t ejecutarNativo(const QString& sql, const std::vector<QVariant>& parametros) override {
        // Runs before any write, so a file that was deleted or replaced is reported as a lost
        // connection.
        comprobarArchivo();
        sqlite3_stmt* stmt = nativa(sql);
        enlazar(stmt, parametros);
        pasar(stmt);
        // The number of rows changed by the statement just stepped.
        return sqlite3_changes(db_);
    }
    void ejecutarNativoPorFilas(const QString& sql, const std::vector<std::vector<QVariant>>& filas) override;

    std::unique_ptr<Resultado> releerInsertada(const QString& tabla, std::shared_ptr<const Columnas> columnas) override {
        QString sql = QStringLiteral("SELECT ");
        for (size_t j = 0; j < columnas->size(); ++j) {
            const Columna& c = (*columnas)[j];
            if (j) sql += QLatin1Char(',');
            // Columns from this table that have a source column are read back. Every other column,
            // such as an expression or a column of another table, gives NULL, so the result keeps
            // the caller's layout. For (id from t, an expression) the query is SELECT "id",NULL
            // FROM "t" WHERE rowid = last_insert_rowid().
            sql += c.columnaOrigen.isEmpty() || !IgualesTabla(c.tabla, tabla) ? QStringLiteral("NULL") : Citar(c.columnaOrigen);
        }
        sql += QStringLiteral(" FROM ") + Citar(tabla) + QStringLiteral(" WHERE rowid = last_insert_rowid()");
        sqlite3_stmt* stmt = nullptr;
        const QByteArray texto = sql.toUtf8();
        // Prepared outside both caches. The text depends on the table and its columns, and the
        // statement is finalized on every path below.
        if (sqlite3_prepare_v2(db_, texto.constData(), static_cast<int>(texto.size()), &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;  // a table without rowid: the values written stay as they were given
        }
        std::unique_ptr<Resultado> r;
        try {
            r = leer(stmt, std::move(columnas));
        } catch (...) {
            sqlite3_finalize(stmt);
            throw;
        }
        sqlite3_finalize(stmt);
        return r;
    }

    TablaBase describirTabla(const QString& tabla) override {
        TablaBase t{tabla, {}};
        // Key columns in key order: pk is a column's 1-based position in the primary key, and 0
        // for columns outside it.
        sqlite3_stmt* stmt = nativa(QStringLiteral("SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
        enlazar(stmt, {tabla});
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) t.clave.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        // Resetting before a possible throw leaves the cached statement ready for its next use.
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) fallar(rc);
        if (!t.clave.empty()) return t;
        // Without a primary key, the columns of the table's first unique index, as on a server.
        stmt = nativa(QStringLiteral("SELECT i.name FROM pragma_index_list(?1) l, pragma_index_info(l.name) i "
                                     "WHERE l.\"unique\" = 1 AND l.name = (SELECT name FROM pragma_index_list(?1) WHERE \"unique\" = 1 "
                                     "ORDER BY seq DESC LIMIT 1) ORDER BY i.seqno"));
        enlazar(stmt, {tabla});
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) t.clave.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) fallar(rc);
        return t;
    }

    std::unique_ptr<Resultado> esquemaTablas(const QString& tabla) override {
        static const char* const nombres[] = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE", "TABLE_GUID", "DESCRIPTION", "TABLE_PROPID", "DATE_CREATED", "DATE_MODIFIED"};
        static const char* const tipos[] = {"nvarchar(128)", "nvarchar(128)", "nvarchar(128)", "nvarchar(128)", "uniqueidentifier", "nvarchar(255)", "int", "datetime", "datetime"};
        // The schema rowset has nine columns. Only catalog, name and type are filled; the other
        // cells keep whatever agregarFila gives them.
        auto r = std::make_unique<Resultado>(ColumnasFijas(nombres, tipos, 9));
        // An empty name lists every table and view. SQLite's internal tables, whose names start
        // with "sqlite_", are always skipped.
        sqlite3_stmt* stmt = nativa(QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table','view') AND substr(name,1,7) <> 'sqlite_' "
                                                   "AND (?1 = '' OR name = ?1 COLLATE TEXTO) ORDER BY name"));
        enlazar(stmt, {tabla});
        const QByteArray base = datos_.baseDatos.toUtf8();
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Celda* c = r->agregarFila();
            r->texto(c[0], base.constData(), base.size());
            r->texto(c[2], reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
            const bool vista = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "view") == 0;
            // The lengths 4 and 5 are the lengths of "VIEW" and "TABLE".
            r->texto(c[3], vista ? "VIEW" : "TABLE", vista ? 4 : 5);
        }
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) fallar(rc);
        return r;
    }

    std::unique_ptr<Resultado> esquemaColumnas(const QString& tabla, const QString& columna) override {
        static const char* const nombres[] = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME", "ORDINAL_POSITION", "COLUMN_HASDEFAULT",
                                              "COLUMN_DEFAULT", "IS_NULLABLE", "DATA_TYPE", "CHARACTER_MAXIMUM_LENGTH"};
        static const char* const tipos[] = {"nvarchar(128)", "nvarchar(128)", "nvarchar(128)", "nvarchar(128)", "int", "bit", "nvarchar(255)", "bit", "smallint", "int"};
        auto r = std::make_unique<Resultado>(ColumnasFijas(nombres, tipos, 10));
        sqlite3_stmt* stmt = nativa(QStringLiteral(
            "SELECT m.name, p.name, p.cid + 1, p.dflt_value, p.\"notnull\", p.type FROM sqlite_master m JOIN pragma_table_info(m.name) p "
            "WHERE m.type IN ('table','view') AND substr(m.name,1,7) <> 'sqlite_' AND (?1 = '' OR m.name = ?1 COLLATE TEXTO) "
            "AND (?2 = '' OR p.name = ?2 COLLATE TEXTO) ORDER BY m.name, p.cid"));
        enlazar(stmt, {tabla, columna});
        const QByteArray base = datos_.baseDatos.toUtf8();
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Celda* c = r->agregarFila();
            r->texto(c[0], base.constData(), base.size());
            for (int k : {0, 1}) r->texto(c[2 + k], reinterpret_cast<const char*>(sqlite3_column_text(stmt, k)), static_cast<size_t>(sqlite3_column_bytes(stmt, k)));
            // cid is 0-based, so cid + 1 gives the 1-based ORDINAL_POSITION.
            c[4].entero = sqlite3_column_int64(stmt, 2); c[4].clase = ClaseValor::Entero;
            const bool conDefecto = sqlite3_column_type(stmt, 3) != SQLITE_NULL;
            c[5].entero = conDefecto; c[5].clase = ClaseValor::Entero;
            if (conDefecto) r->texto(c[6], reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)), static_cast<size_t>(sqlite3_column_bytes(stmt, 3)));
            // IS_NULLABLE is the inverse of notnull.
            c[7].entero = sqlite3_column_int(stmt, 4) == 0; c[7].clase = ClaseValor::Entero;
            int tipo = 0;
            int64_t tamano = 0;
            // The declared type's text, such as "nvarchar(50)", is parsed by TipoDeclarado into a
            // type code and a size. The size becomes CHARACTER_MAXIMUM_LENGTH only for text types.
            TipoDeclarado(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 5))), tipo, tamano);
            c[8].entero = tipo; c[8].clase = ClaseValor::Entero;
            if (EsTipoTexto(tipo)) { c[9].entero = tamano; c[9].clase = ClaseValor::Entero; }
        }
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) fallar(rc);
        return r;
    }

    void fijarTiempoEspera(int segundos) override {
        // Seconds become milliseconds. Zero or less, or more than INT_MAX/1000 (2147483 s), which
        // would overflow the multiplication, waits INT_MAX ms. For example, 30 s becomes 30000.
        sqlite3_busy_timeout(db_, segundos <= 0 || segundos > INT_MAX / 1000 ? INT_MAX : segundos * 1000);
    }

protected:
    std::unique_ptr<Resultado> ejecutarSentencia(const QByteArray& sql, bool conFilas, int64_t& afectados) override {
        Preparada& p = preparada(sql);
        // SQLite prepares text that is only a comment or whitespace into a null statement. There
        // is nothing to run.
        if (!p.stmt) return nullptr;  // only a comment
        return ejecutarPreparada(p, sql, conFilas, afectados);
    }
    // The statement is kept by its text with `?`, so it serves every value.
    std::unique_ptr<Resultado> ejecutarConParametros(const QByteArray& sql, const std::vector<QString>& valores, bool conFilas,
                                                     int64_t& afectados) override {
        Preparada& p = preparada(sql);
        if (!p.stmt) return nullptr;
        for (size_t k = 0; k < valores.size(); ++k) {
            const QByteArray b = valores[k].toUtf8();
            // Values are bound as UTF-8 text to the positions 1..n of the `?`s. SQLITE_TRANSIENT
            // copies b, which dies at the end of each iteration.
            const int rc = sqlite3_bind_text64(p.stmt, static_cast<int>(k) + 1, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            if (rc != SQLITE_OK) fallar(rc);
        }
        return ejecutarPreparada(p, sql, conFilas, afectados);
    }

private:
    std::unique_ptr<Resultado> ejecutarPreparada(Preparada& p, const QByteArray& sql, bool conFilas, int64_t& afectados) {
        // Decided before stepping, because it controls both the row count and the flush of the
        // cache below.
        const bool escribe = !sqlite3_stmt_readonly(p.stmt);
        std::unique_ptr<Resultado> filas;
        // Rows are read only when the caller wants them and the statement returns columns.
        // Otherwise the statement is stepped to its end and its rows are thrown away.
        if (conFilas && sqlite3_column_count(p.stmt) > 0) {
            // Described on first use, or again when the column count no longer matches the cached
            // description.
            if (!p.columnas || p.columnas->size() != static_cast<size_t>(sqlite3_column_count(p.stmt))) p.columnas = describir(p.stmt);
            // SQLite's count of re-preparations, taken before reading, so that a re-preparation
            // during the read can be detected.
            const int preparaciones = sqlite3_stmt_status(p.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
            filas = leer(p.stmt, p.columnas);
            // Another connection changed the schema: SQLite prepared the statement again while
            // stepping, and its columns may be others (SELECT * of an altered table); a query is read again.
            if (!escribe && sqlite3_stmt_status(p.stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != preparaciones) {
                p.columnas = describir(p.stmt);
                filas = leer(p.stmt, p.columnas);
            }
        } else {
            pasar(p.stmt);
        }
        if (escribe) {
            // Added, not assigned, so a batch of several statements reports their total.
            afectados += sqlite3_changes(db_);
            // Only the start of the text is checked, upper-cased, for CREATE, ALTER or DROP.
            const QByteArray inicio = sql.left(8).toUpper();
            // A statement prepared before may describe a table that changed.
            if (inicio.startsWith("CREATE") || inicio.startsWith("ALTER") || inicio.startsWith("DROP")) vaciarCache();
        }
        return filas;
    }

protected:
    // BEGIN IMMEDIATE takes the write lock now: two writers wait for each other (busy timeout)
    // instead of failing when the first one tries to write inside its transaction.
    void empezar() override {
        comprobarArchivo();
        // The begin statement comes from the dialect's data, DatosDeDialecto(Dialecto::Sqlite).
        ejecutarSimple(datos_.inicioTransaccion.toUtf8().constData());
    }
    void confirmar() override { ejecutarSimple("COMMIT"); }
    void deshacer() override {
        // Rolls back only when a transaction is open. If SQLite has already ended it, a ROLLBACK
        // would fail.
        if (!sqlite3_get_autocommit(db_)) ejecutarSimple("ROLLBACK");
    }
    // SQLite ends a transaction by itself after some failures (a full disk, no memory).
    bool transaccionAbierta() const override { return !sqlite3_get_autocommit(db_); }
    // Each batch starts by checking that the database file is still the one that was opened.
    void antesDeLote() override { comprobarArchivo(); }

private:
    // Embedded quotes are doubled: a"b becomes "a""b".
    static QString Citar(const QString& nombre) { return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); }
    static bool IgualesTabla(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

    // Builds the fixed columns of a schema rowset. Each type comes from parsing its declared text,
    // as it would for a table column.
    static std::shared_ptr<const Columnas> ColumnasFijas(const char* const* nombres, const char* const* tipos, int n) {
        auto c = std::make_shared<Columnas>(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) {
            (*c)[k].nombre = QString::fromLatin1(nombres[k]);
            (*c)[k].tipoDeclarado = true;
            TipoDeclarado(QByteArray(tipos[k]), (*c)[k].tipo, (*c)[k].definedSize);
        }
        return c;
    }

    [[noreturn]] void fallar(int rc) {
        // The message and extended code describe the connection's most recent error.
        const QString mensaje = QString::fromUtf8(sqlite3_errmsg(db_));
        int codigo = sqlite3_extended_errcode(db_);
        // When the connection's code has a different primary code than rc, it belongs to another
        // call, so rc is used. This happens, for example, with the SQLITE_NOMEM that leer passes
        // itself.
        if ((codigo & 0xFF) != (rc & 0xFF)) codigo = rc;
        throw FalloMotor(ErroresDe(codigo, mensaje, datos_.origenErrores));
    }

    // A file deleted or replaced under the open connection would take every later write into
    // nowhere: it is a lost connection, so the callers' recovery and boxes apply.
    void comprobarArchivo() {
        int movido = 0;
        // SQLITE_FCNTL_HAS_MOVED reports whether the file was unlinked or renamed. A failing
        // file-control call is treated as "not moved".
        if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &movido) != SQLITE_OK || !movido) return;
        throw FalloMotor(std::vector<Error>{Registro(nativos::ErrorGeneralRed, "08S01",
                                                     QString::fromUtf8(TextoErrorRed), datos_.origenErrores)});
    }

    void ejecutarSimple(const char* sql) {
        // Used for transaction control. sqlite3_exec runs the text directly and returns only a
        // code.
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fallar(rc);
    }

    Preparada& preparada(const QByteArray& sql) {
        // Keyed by the exact bytes, so texts that differ by one blank are cached separately. The
        // reference stays valid until the cache is emptied or another entry is inserted.
        auto it = preparadas_.find(sql);
        if (it != preparadas_.end()) return *it;
        // At 256 entries the whole cache is dropped at once and refilled as statements come back.
        if (preparadas_.size() >= 256) vaciarCache();
        Preparada p;
        preparar(sql, p.stmt);
        return *preparadas_.insert(sql, p);
    }

    void vaciarCache() {
        for (const Preparada& p : std::as_const(preparadas_)) sqlite3_finalize(p.stmt);
        preparadas_.clear();
    }

    void preparar(const QByteArray& sql, sqlite3_stmt*& stmt) {
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused.
        const int rc = sqlite3_prepare_v3(db_, sql.constData(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            // Any partial statement is finalized and the pointer set to null before throwing, so
            // the caller is left with nothing to free.
            sqlite3_finalize(stmt);
            stmt = nullptr;
            fallar(rc);
        }
    }

    sqlite3_stmt* nativa(const QString& sql) {
        // The engine's own SQL, such as the schema queries, keyed by text. At 64 entries the cache
        // is dropped as a whole.
        auto it = nativas_.find(sql);
        if (it != nativas_.end()) return *it;
        if (nativas_.size() >= 64) {
            for (sqlite3_stmt* s : std::as_const(nativas_)) sqlite3_finalize(s);
            nativas_.clear();
        }
        sqlite3_stmt* stmt = nullptr;
        preparar(sql.toUtf8(), stmt);
        nativas_.insert(sql, stmt);
        return stmt;
    }

    void enlazar(sqlite3_stmt* stmt, const std::vector<QVariant>& parametros) {
        // Resetting and clearing first makes each use start clean: parameters that are not given
        // this time are NULL, not the previous values.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (size_t k = 0; k < parametros.size(); ++k) {
            const QVariant& v = parametros[k];
            const int n = static_cast<int>(k) + 1;
            int rc = SQLITE_OK;
            // An invalid or null QVariant binds SQL NULL.
            if (!v.isValid() || v.isNull()) rc = sqlite3_bind_null(stmt, n);
            else switch (v.typeId()) {
                case QMetaType::Bool: rc = sqlite3_bind_int(stmt, n, v.toBool() ? 1 : 0); break;
                case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Short:
                    rc = sqlite3_bind_int64(stmt, n, v.toLongLong()); break;
                case QMetaType::Double: case QMetaType::Float: rc = sqlite3_bind_double(stmt, n, v.toDouble()); break;
                case QMetaType::QByteArray: { const QByteArray b = v.toByteArray(); rc = sqlite3_bind_blob64(stmt, n, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT); break; }
                case QMetaType::QDateTime: { const QByteArray b = TextoDeFecha(v.toDateTime()).toUtf8(); rc = sqlite3_bind_text64(stmt, n, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8); break; }
                // Every other type, unsigned 64-bit integers included, is bound as its UTF-8 text.
                default: { const QByteArray b = v.toString().toUtf8(); rc = sqlite3_bind_text64(stmt, n, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8); break; }
            }
            if (rc != SQLITE_OK) fallar(rc);
        }
    }

    void pasar(sqlite3_stmt* stmt) {
        int rc;
        // Steps to the end, throwing any rows away. The reset comes before any throw, so a cached
        // statement stays reusable.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) fallar(rc);
    }

    std::shared_ptr<const Columnas> describir(sqlite3_stmt* stmt) {
        const int n = sqlite3_column_count(stmt);
        auto c = std::make_shared<Columnas>(static_cast<size_t>(n));
        for (int j = 0; j < n; ++j) {
            Columna& col = (*c)[static_cast<size_t>(j)];
            col.nombre = QString::fromUtf8(sqlite3_column_name(stmt, j));
            // The table and origin names are null for expressions and computed columns and stay
            // empty. releerInsertada uses that to write NULL.
            if (const char* tabla = sqlite3_column_table_name(stmt, j)) col.tabla = QString::fromUtf8(tabla);
            if (const char* origen = sqlite3_column_origin_name(stmt, j)) col.columnaOrigen = QString::fromUtf8(origen);
            // A column with no declared type, such as an expression, keeps tipoDeclarado false.
            if (const char* declarado = sqlite3_column_decltype(stmt, j)) {
                col.tipoDeclarado = true;
                TipoDeclarado(QByteArray(declarado), col.tipo, col.definedSize);
            }
        }
        return c;
    }

    std::unique_ptr<Resultado> leer(sqlite3_stmt* stmt, std::shared_ptr<const Columnas> columnas) {
        auto r = std::make_unique<Resultado>(std::move(columnas));
        tomarVaciado().aplicar(*r);
        const int n = static_cast<int>(r->numColumnas());
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Celda* c = r->agregarFila();
            for (int j = 0; j < n; ++j) {
                // One call per cell: the connection has no mutex (NOMUTEX), so the column's
                // value can be read directly.
                sqlite3_value* v = sqlite3_column_value(stmt, j);
                // A NULL value hits default and leaves the cell as agregarFila made it.
                switch (sqlite3_value_type(v)) {
                    case SQLITE_INTEGER: c[j].entero = sqlite3_value_int64(v); c[j].clase = ClaseValor::Entero; break;
                    case SQLITE_FLOAT: c[j].real = sqlite3_value_double(v); c[j].clase = ClaseValor::Real; break;
                    case SQLITE_TEXT: {
                        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                        // A TEXT value with a null pointer means the conversion ran out of memory.
                        // The statement is reset before the throw.
                        if (!p) { sqlite3_reset(stmt); fallar(SQLITE_NOMEM); }
                        r->texto(c[j], p, static_cast<size_t>(sqlite3_value_bytes(v)));
                        break;
                    }
                    case SQLITE_BLOB: {
                        const void* p = sqlite3_value_blob(v);
                        const int bytes = sqlite3_value_bytes(v);
                        // A null pointer with zero bytes is just an empty blob. Only a null
                        // pointer with bytes to read is an allocation failure.
                        if (!p && bytes > 0) { sqlite3_reset(stmt); fallar(SQLITE_NOMEM); }
                        r->binario(c[j], p, static_cast<size_t>(bytes));
                        break;
                    }
                    default: break;
                }
            }
        }
        sqlite3_reset(stmt);
        if (rc != SQLITE_DONE) fallar(rc);
        r->tiparExpresiones();
        return r;
    }

    // Owned: closed by the destructor after every cached statement is finalized.
    sqlite3* db_;
    DatosMotor datos_;
    // Emulated statements by their exact text; emptied when full and after schema changes.
    QHash<QByteArray, Preparada> preparadas_;
    // The engine's own SQL by its text, apart from the emulated statements.
    QHash<QString, sqlite3_stmt*> nativas_;
};

int Configurar(sqlite3* db) {
    // Extended codes let RegistrosDe tell a primary key from a unique key or a NOT NULL failure.
    sqlite3_extended_result_codes(db, 1);
    // Sets a 30 s default wait for locks before a busy error; fijarTiempoEspera changes it later.
    sqlite3_busy_timeout(db, 30000);
    return RegistrarEmulacion(db);
}

[[noreturn]] void FalloApertura(sqlite3* db, int rc, const QString& origen) {
    // db is null when SQLite could not even allocate the handle. The message then comes from
    // sqlite3_errstr for rc.
    const QString mensaje = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    int codigo = db ? sqlite3_extended_errcode(db) : rc;
    if ((codigo & 0xFF) != (rc & 0xFF)) codigo = rc;
    // The handle is closed before the throw, so a failed open leaks nothing. Closing a null handle
    // does nothing.
    sqlite3_close_v2(db);
    throw FalloMotor(NumerarApertura(RegistrosDe(codigo, mensaje, origen)));
}

}  // namespace

int RegistrarEmulacion(sqlite3* db) {
    // Registration stops at the first failure and returns its code. The collation and functions
    // replace SQLite's built-ins of the same name and argument count.
    const int texto = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_collation(db, tsql::Colacion, SQLITE_UTF8, nullptr, CompararTexto);
    struct Funcion { const char* nombre; int argumentos; int opciones; void (*f)(sqlite3_context*, int, sqlite3_value**); };
    const Funcion funciones[] = {
        {"like", 2, texto, FuncionComo}, {"like", 3, texto, FuncionComo}, {"len", 1, texto, FuncionLargo},
        {"charindex", 2, texto, FuncionPosicion}, {"charindex", 3, texto, FuncionPosicion},
        {"upper", 1, texto, FuncionMayusculas}, {"lower", 1, texto, FuncionMinusculas},
        {"getdate", 0, SQLITE_UTF8, FuncionFechaActual}};
    for (const Funcion& f : funciones) {
        if (rc == SQLITE_OK) rc = sqlite3_create_function(db, f.nombre, f.argumentos, f.opciones, nullptr, f.f, nullptr, nullptr);
    }
    return rc;
}

std::unique_ptr<Motor> AbrirMotorSqlite(const Destino& destino) {
    // A (localdb) database is a file named after it: a name that is no name, or a file that is not
    // there, fails as logging into a missing database does on a server; Jet names its own state.
    const bool jet = destino.origenErrores.contains(QLatin1String("JET"));
    // Always throws, so the code after each call runs only when the check passed.
    auto fallo = [&](const QString& texto, const char* estado, int32_t nativo) {
        throw FalloMotor({Error{plataforma::errores::ErrorNoEspecificado, texto, destino.origenErrores, QString::fromLatin1(estado), nativo}});
    };
    // A blank name skips the check. Only a name that is given and not valid fails.
    if (!jet && !destino.baseDatos.trimmed().isEmpty() && !NombreBaseValido(destino.baseDatos))
        fallo(MotivoNombreNoValido(destino.baseDatos), "42000", nativos::BaseNoAbre);
    const QString& ruta = destino.ruta;
    // Both branches throw; the second runs only for a source that is not Jet.
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        if (jet) fallo(QStringLiteral("No se pudo encontrar el archivo '%1'.").arg(ruta), "3024", -1811);
        fallo(QStringLiteral("No se puede abrir la base de datos \"%1\" solicitada por el inicio de sesión. Error de inicio de sesión.").arg(destino.baseDatos),
              "42000", nativos::BaseNoAbre);
    }
    DatosMotor datos = DatosDeDialecto(Dialecto::Sqlite);
    datos.proveedor = destino.proveedor;
    datos.origenErrores = destino.origenErrores;
    datos.baseDatos = destino.baseDatos;
    // Tells the caller that inserted rows can be read back; releerInsertada does this by rowid.
    datos.filasReleibles = true;

    sqlite3* db = nullptr;
    const QByteArray nombre = QFile::encodeName(ruta);
    // Without SQLITE_OPEN_CREATE: a database that does not exist fails as it does on a server.
    // NOMUTEX: a connection is used by one thread only, so each column read skips a mutex.
    int rc = sqlite3_open_v2(nombre.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) FalloApertura(db, rc, datos.origenErrores);
    rc = Configurar(db);
    if (rc != SQLITE_OK) FalloApertura(db, rc, datos.origenErrores);
    // Reading through a memory map saves copying every page of a large result out of the file.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA foreign_keys=ON", "PRAGMA synchronous=NORMAL", "PRAGMA mmap_size=268435456"}) {
        rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) FalloApertura(db, rc, datos.origenErrores);
    }
    return std::make_unique<MotorSqlite>(db, std::move(datos));
}

bool ArchivoSqliteEnUso(const QString& ruta) {
    // Every connection in WAL mode keeps a shared lock on the file once it has read: taking the
    // exclusive lock at once (no busy wait) fails exactly while another connection has it open.
    sqlite3* db = nullptr;
    const QByteArray nombre = QFile::encodeName(ruta);
    // A file that cannot be opened for writing counts as in use.
    bool enUso = sqlite3_open_v2(nombre.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK;
    if (!enUso) {
        // With no busy wait, a lock held by anyone else makes the EXCLUSIVE transaction fail at
        // once.
        sqlite3_busy_timeout(db, 0);
        // The SELECT forces a read, so the lock is actually taken. Closing the connection releases
        // it again.
        enUso = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT COUNT(*) FROM sqlite_master; COMMIT", nullptr, nullptr,
                             nullptr) != SQLITE_OK;
    }
    sqlite3_close_v2(db);
    return enUso;
}

void CrearArchivoSqlite(const QString& ruta) {
    // Creates any missing parent folders first, so a new path in a new folder can be opened.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    sqlite3* db = nullptr;
    const QByteArray nombre = QFile::encodeName(ruta);
    int rc = sqlite3_open_v2(nombre.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // WAL is set at creation. The journal mode is stored in the file, so later connections open it
    // in WAL.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // A failure to open or to set WAL closes the handle and throws, with "SQLite" as the origin.
    if (rc != SQLITE_OK) FalloApertura(db, rc, QStringLiteral("SQLite"));
    sqlite3_close_v2(db);
}

}  // namespace ado

namespace ado {

// One prepared statement stepped once per row: SQLite has no parameter arrays, and inside the
// caller's transaction a row costs no more than its step.
void MotorSqlite::ejecutarNativoPorFilas(const QString& sql, const std::vector<std::vector<QVariant>>& filas) {
    comprobarArchivo();
    // Fetched once for all rows. enlazar resets it and clears its bindings before each row.
    sqlite3_stmt* stmt = nativa(sql);
    for (const std::vector<QVariant>& fila : filas) {
        enlazar(stmt, fila);
        // The first failing row throws. The rows before it stay written unless the caller's
        // transaction is rolled back.
        pasar(stmt);
    }
}

}  // namespace ado
