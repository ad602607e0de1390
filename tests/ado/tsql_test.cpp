// The T-SQL emulation on its own: what each construct becomes and where a batch is split.
#include "ado/tsql.h"
#include "ado/TokensSql.h"

#include <QStringList>
#include <gtest/gtest.h>

using ado::tsql::ClaseSentencia;
using ado::tsql::TraducirLote;

namespace {

// Translates the batch and returns its one statement's SQL; any other count comes back as text
// such as "2 sentencias" or "0 sentencias", so a split shows up as a string mismatch instead of an
// out-of-range read.
std::string Uno(const QString& tsql) {
    const auto s = TraducirLote(tsql);
    return s.size() == 1 ? s[0].sql.toStdString() : std::to_string(s.size()) + " sentencias";
}

}  // namespace

// Expected texts are exact, blanks included: a removed hint leaves the blanks on both sides of it,
// so "TOP 1  *" becomes "   *". TOP n moves to a trailing LIMIT n, inside a subquery too. TOP 100
// PERCENT vanishes with no LIMIT. Bracketed names become double-quoted and "dbo." is dropped. Each
// string literal outside a comment gains COLLATE TEXTO, and an existing COLLATE is replaced by it.
// A trailing "--" comment is dropped. An unclosed quote is closed before the collation is added.
TEST(TraduccionTsql, CadaConstruccion) {
    struct Caso { const char* tsql; const char* sqlite; };
    const Caso casos[] = {
        {"SELECT TOP 1  * FROM TA_QUENDAL with(nolock)  WHERE LTRIM(RTRIM(codigo)) ='7'",
         "SELECT   * FROM TA_QUENDAL   WHERE LTRIM(RTRIM(codigo)) ='7' COLLATE TEXTO LIMIT 1"},
        {"select  top 1 * from AUX_ERR  with(nolock) ", "select   * from AUX_ERR    LIMIT 1"},
        {"SELECT * FROM T WITH (NOLOCK, ROWLOCK) WHERE a IN (SELECT TOP 5 b FROM U (nolock) ORDER BY b) ORDER BY a",
         "SELECT * FROM T  WHERE a IN (SELECT  b FROM U  ORDER BY b LIMIT 5 ) ORDER BY a"},
        {"SELECT TOP 100 PERCENT a FROM T ORDER BY a", "SELECT  a FROM T ORDER BY a"},
        {"SELECT TOP (3) a FROM T", "SELECT  a FROM T LIMIT 3"},
        {"SELECT DISTINCT TOP 2 a FROM T", "SELECT DISTINCT  a FROM T LIMIT 2"},
        {"SELECT [codigo], [mi columna] FROM dbo.[TA_QUENDAL]", "SELECT \"codigo\", \"mi columna\" FROM \"TA_QUENDAL\""},
        {"SELECT ISNULL(a, 0), LEN(b), CHARINDEX('x', b), SUBSTRING(b, 1, 2) FROM T",
         "SELECT IFNULL(a, 0), LEN(b), CHARINDEX('x' COLLATE TEXTO, b), SUBSTRING(b, 1, 2) FROM T"},
        {"select  getDate() as fecha", "select  getDate() as fecha"},
        {"SELECT @@IDENTITY", "SELECT last_insert_rowid()"},
        {"SELECT SCOPE_IDENTITY()", "SELECT last_insert_rowid()"},
        {"DELETE TA_QUENDAL WHERE codigo = N'  12'", "DELETE FROM TA_QUENDAL WHERE codigo = '  12' COLLATE TEXTO"},
        // Text inside literals, quoted names and comments stays as written.
        {"SELECT 'with(nolock) TOP 5 [x] dbo.y ISNULL(' AS \"TOP\" FROM T -- TOP 3",
         "SELECT 'with(nolock) TOP 5 [x] dbo.y ISNULL(' COLLATE TEXTO AS \"TOP\" FROM T"},
        {"SELECT 'O''Brien' FROM T", "SELECT 'O''Brien' COLLATE TEXTO FROM T"},
        {"SELECT 'sin cerrar", "SELECT 'sin cerrar' COLLATE TEXTO"},
        {"SELECT a FROM T WHERE b = 'x' COLLATE Modern_Spanish_CI_AS", "SELECT a FROM T WHERE b = 'x' COLLATE TEXTO"},
        // x IN (list) compares under x's collation alone, so the left operand takes it too.
        {"SELECT a FROM T WHERE LTRIM(b) IN ('91 ') AND c NOT IN (1) AND 'x' IN ('X') AND d in (SELECT e FROM U) AND f COLLATE NOCASE IN (2)",
         "SELECT a FROM T WHERE LTRIM(b) COLLATE TEXTO IN ('91 ' COLLATE TEXTO) AND c COLLATE TEXTO NOT IN (1) AND 'x' COLLATE TEXTO IN ('X' COLLATE TEXTO) "
         "AND d in (SELECT e FROM U) AND f COLLATE NOCASE IN (2)"},
    };
    // Each failure streams its source T-SQL, so the report names the case that broke.
    for (const Caso& c : casos) EXPECT_EQ(Uno(QString::fromUtf8(c.tsql)), c.sqlite) << c.tsql;
}

// In CREATE and ALTER TABLE, a column with a declared length gets a CHECK named "LARGO_<column>"
// on length(); char(4) gives "<= 4". Text types get COLLATE TEXTO, and the CHECK goes after a
// generated COLLATE but before one already written. The literal of DEFAULT 'a' on an int column
// gets no collation.
TEST(TraduccionTsql, TablasConTextoLargoEIdentidad) {
    EXPECT_EQ(Uno(QStringLiteral("CREATE TABLE dbo.TA_X ([codigo] char(4) NOT NULL, obs text, n int DEFAULT 'a')")),
              std::string("CREATE TABLE TA_X (\"codigo\" char(4) COLLATE TEXTO CONSTRAINT \"LARGO_codigo\" CHECK (length(\"codigo\") <= 4) NOT NULL, "
                             "obs text COLLATE TEXTO, n int DEFAULT 'a')"));
    EXPECT_EQ(Uno(QStringLiteral("ALTER TABLE dbo.TA_X ADD OBS varchar(50) Null ")),
              std::string("ALTER TABLE TA_X ADD OBS varchar(50) COLLATE TEXTO CONSTRAINT \"LARGO_OBS\" CHECK (length(\"OBS\") <= 50) Null"));
    // IDENTITY(1,1) becomes INTEGER PRIMARY KEY AUTOINCREMENT and ON [PRIMARY] goes away. In the
    // next case, the table-level CONSTRAINT ... PRIMARY KEY CLUSTERED is removed too, so the key
    // is not declared twice.
    EXPECT_EQ(Uno(QStringLiteral("CREATE TABLE C (Id int IDENTITY(1,1) NOT NULL, Maquina varchar(30) COLLATE TEXTO) ON [PRIMARY]")),
              std::string("CREATE TABLE C (Id INTEGER  PRIMARY KEY AUTOINCREMENT NOT NULL, Maquina varchar(30) CONSTRAINT \"LARGO_Maquina\" CHECK (length(\"Maquina\") <= 30) COLLATE TEXTO)"));
    EXPECT_EQ(Uno(QStringLiteral("CREATE TABLE [dbo].[C] ([Id] [int] IDENTITY(1,1) NOT NULL, [x] [varchar](8) NULL, CONSTRAINT [PK_C] PRIMARY KEY CLUSTERED ([Id] ASC)) ON [PRIMARY]")),
              std::string("CREATE TABLE \"C\" (\"Id\" INTEGER  PRIMARY KEY AUTOINCREMENT NOT NULL, \"x\" varchar(8) COLLATE TEXTO CONSTRAINT \"LARGO_x\" CHECK (length(\"x\") <= 8) NULL)"));
    EXPECT_EQ(Uno(QStringLiteral("CREATE TABLE C (Id int IDENTITY PRIMARY KEY CLUSTERED)")),
              std::string("CREATE TABLE C (Id INTEGER  PRIMARY KEY AUTOINCREMENT )"));
}

TEST(TraduccionTsql, LotesSeDividenEnSentencias) {
    // The script runner's batch: a bare carriage return between statements and no ";".
    const auto s = TraducirLote(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO T (a) VALUES ('x;y')\rUPDATE T SET a = 'z' WHERE a = 'x'\r"));
    // ASSERT stops the test here, because the lines below index s[0..2].
    ASSERT_EQ(s.size(), 3u);
    // BEGIN TRANSACTION is checked by its class, not by its SQL text.
    EXPECT_EQ(s[0].clase, ClaseSentencia::Iniciar);
    EXPECT_EQ(s[1].sql, QByteArray("INSERT INTO T (a) VALUES ('x;y' COLLATE TEXTO)"));
    EXPECT_EQ(s[2].sql, QByteArray("UPDATE T SET a = 'z' COLLATE TEXTO WHERE a = 'x' COLLATE TEXTO"));

    // Only the count of statements is checked. A line break splits only where the next line starts
    // a new statement, so UNION and UNION ALL continue the query. ON DELETE/ON UPDATE SET NULL
    // does not start an UPDATE. Lines inside parentheses, a trigger's BEGIN...END or a quoted
    // function body stay together. GO lines and ";" also separate, and the five pieces of the SET
    // NOCOUNT case count as three statements. A batch of blanks and a comment yields none.
    struct Caso { const char* lote; size_t sentencias; };
    const Caso casos[] = {
        {"INSERT INTO T (a) SELECT b FROM U\r\nSELECT 1", 2},
        {"SELECT a FROM T UNION SELECT b FROM U", 1},
        {"SELECT a FROM T\nUNION ALL\nSELECT b FROM U", 1},
        {"CREATE TABLE H (a int REFERENCES P(a) ON DELETE CASCADE ON UPDATE SET NULL)\nINSERT INTO H VALUES (1)", 2},
        {"ALTER TABLE T DROP COLUMN a\nDROP TABLE U", 2},
        {"SET NOCOUNT ON\nUPDATE T SET a = 1\nGO\nDELETE FROM T;SELECT 2", 3},
        {"CREATE VIEW V AS SELECT a FROM T\nSELECT * FROM V", 2},
        {"COMMIT TRANSACTION", 1},
        {"  \r\n -- nada\r\n", 0},
        {"SELECT (SELECT 1\nSELECT 2)", 1},
        {"WITH n(i) AS (SELECT 1)\nINSERT INTO T SELECT i FROM n\nSELECT 3", 2},
        {"DROP TABLE IF EXISTS T\nCREATE TABLE IF NOT EXISTS T (a int)", 2},
        {"CREATE TRIGGER X ON T AFTER INSERT AS BEGIN UPDATE T SET a = 1\nSELECT 1 END\nSELECT 2", 2},
        {"CREATE FUNCTION f() RETURNS trigger AS 'BEGIN RETURN NEW; END' LANGUAGE plpgsql\nGO\nSELECT f()", 2},
    };
    for (const Caso& c : casos) EXPECT_EQ(TraducirLote(QString::fromUtf8(c.lote)).size(), c.sentencias) << c.lote;
}

// The same emulation for PostgreSQL: no collation or length checks (varchar(n) refuses by itself),
// its own names for the functions SQLite registers, and identity columns as PostgreSQL writes them.
TEST(TraduccionTsql, ParaPostgreSql) {
    struct Caso { const char* tsql; const char* postgres; };
    // Beyond the notes above: LEN becomes LENGTH, getDate() becomes LOCALTIMESTAMP and datetime
    // becomes timestamp(3). After "dbo." the bracketed table name is lowercased ("ta_quendal"),
    // while a bracketed column keeps its case. Where a literal meets another literal through a
    // comparison, IN or BETWEEN, the first gains ::citext COLLATE TEXTO. 'x' + 'y' = 'xy' and 'p'
    // < q stay as written. A LIKE pattern that is not a lone literal, such as '[a' + x, only
    // becomes ILIKE. Example: d LIKE '[A-C]%' becomes d ~* '^[A-C].*$': it is anchored at both
    // ends, % turns into .* and _ into . as in the e case.
    const Caso casos[] = {
        {"SELECT TOP 1  * FROM TA_QUENDAL with(nolock)  WHERE ISNULL(descripcion, '') = ''",
         "SELECT   * FROM TA_QUENDAL   WHERE COALESCE(descripcion, '') = '' LIMIT 1"},
        {"SELECT LEN([mi columna]) FROM dbo.[TA_QUENDAL]", "SELECT LENGTH(\"mi columna\") FROM \"ta_quendal\""},
        {"INSERT INTO AUX_ERR (Fecha) VALUES (getDate())", "INSERT INTO AUX_ERR (Fecha) VALUES (LOCALTIMESTAMP)"},
        {"SELECT SCOPE_IDENTITY(), @@IDENTITY", "SELECT lastval(), lastval()"},
        {"CREATE TABLE AUX_ERR (Id int IDENTITY(1,1) NOT NULL, Descripcion varchar(250), Fecha datetime DEFAULT getDate(), "
         "CONSTRAINT PK_AUX PRIMARY KEY (Id))",
         "CREATE TABLE AUX_ERR (Id int GENERATED BY DEFAULT AS IDENTITY NOT NULL, Descripcion varchar(250), Fecha timestamp(3) DEFAULT LOCALTIMESTAMP, "
         "CONSTRAINT PK_AUX PRIMARY KEY (Id))"},
        // Trailing blanks mean nothing to = and <> (but an UPDATE's SET stores them as written).
        {"SELECT * FROM T WHERE codigo = 'ab  ' AND 'x ' <> d AND e != '   ' AND f LIKE 'g  ' AND h = 'it''s '",
         "SELECT * FROM T WHERE codigo = 'ab' AND 'x' <> d AND e != '' AND f ILIKE 'g  ' AND h = 'it''s'"},
        {"UPDATE T SET d = 'x  ', e = 'y ' WHERE c = 'z '", "UPDATE T SET d = 'x  ', e = 'y ' WHERE c = 'z'"},
        // Nor to the other comparisons, IN lists and BETWEEN; a select list inside IN keeps them.
        {"SELECT * FROM T WHERE LTRIM(c) IN ('91 ', 'a') AND c NOT IN ('b  ') AND d < 'x ' AND e >= 'y ' AND f BETWEEN 'a ' AND 'b ' "
         "AND (g NOT BETWEEN 'c ' AND 'd ') AND h IN (SELECT 'z ' FROM U WHERE u > 'v ')",
         "SELECT * FROM T WHERE LTRIM(c) IN ('91', 'a') AND c NOT IN ('b') AND d < 'x' AND e >= 'y' AND f BETWEEN 'a' AND 'b' "
         "AND (g NOT BETWEEN 'c' AND 'd') AND h IN (SELECT 'z ' FROM U WHERE u > 'v')"},
        // Two literals compare as the columns do: the first takes their type and collation.
        {"SELECT CASE WHEN 'a' = 'A' THEN 1 END, 'b ' NOT IN ('B'), 'ñ' BETWEEN 'n' AND 'o', 'x' + 'y' = 'xy', 'p' < q",
         "SELECT CASE WHEN 'a'::citext COLLATE TEXTO = 'A' THEN 1 END, 'b'::citext COLLATE TEXTO NOT IN ('B'), "
         "'ñ'::citext COLLATE TEXTO BETWEEN 'n' AND 'o', 'x' + 'y' = 'xy', 'p' < q"},
        // PostgreSQL's LIKE has no [sets] and escapes with "\": real sets become a regular
        // expression that ignores case, single-letter sets and "\" an escaped LIKE; every LIKE ignores case.
        {"SELECT * FROM T WHERE d LIKE '[A-C]%' AND e NOT LIKE N'[^0-9]_' AND f like 'a[_]b\\c[%]' AND g LIKE 'x%' AND h LIKE '[a' + x",
         "SELECT * FROM T WHERE d ~* '^[A-C].*$' AND e !~* '^[^0-9].$' AND f ilike 'a\\_b\\\\c\\%' AND g ILIKE 'x%' AND h ILIKE '[a' + x"},
        {"SELECT 1 WHERE a NOT LIKE 'x[_]' AND b LIKE '[.]+[$(]''[\\]]'",
         "SELECT 1 WHERE a NOT ILIKE 'x\\_' AND b ~* '^\\.\\+[$(]''\\\\\\]$'"},
        {"CREATE EXTENSION IF NOT EXISTS citext", "CREATE EXTENSION IF NOT EXISTS citext"},
        {"CREATE COLLATION IF NOT EXISTS texto (provider = icu, locale = 'es')", "CREATE COLLATION IF NOT EXISTS texto (provider = icu, locale = 'es')"},
        {"DROP DATABASE IF EXISTS \"x\" WITH (FORCE)", "DROP DATABASE IF EXISTS \"x\" WITH (FORCE)"},
        {"GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO \"r\"", "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO \"r\""},
    };
    for (const Caso& c : casos) {
        // The same entry point takes the dialect; the earlier tests call it without one and get
        // SQLite text.
        const auto s = TraducirLote(QString::fromUtf8(c.tsql), ado::Dialecto::PostgreSql);
        // ASSERT ends the whole test at the first case that does not give exactly one statement,
        // because s[0] would be invalid.
        ASSERT_EQ(s.size(), 1u) << c.tsql;
        EXPECT_EQ(s[0].sql.toStdString(), c.postgres) << c.tsql;
    }
}

// Batches that differ only in their literals share a template; a literal becomes a parameter only
// where it is compared in a query or a change of rows, and then every literal of the batch must.
TEST(TraduccionTsql, LiteralesComoParametros) {
    struct Caso {
        const char* tsql;
        const char* plantilla;     // "" when a quote, name or comment is left open
        const char* postgres;      // "" when the batch keeps its literals
        const char* literales;     // each with its trailing-blank rule: "valor|-" loses its blanks
    };
    // Expected literals appear in parameter order, separated by commas. In the template each
    // literal's body is emptied and its N prefix dropped, while "xN'a'" keeps xN because it is
    // part of a name. A quote inside a comment or in [it's] stays. The SET text, a LIKE, a CREATE
    // VIEW and a batch that already has "?" all keep their literals, so no parameterised form
    // exists for them.
    const Caso casos[] = {
        {"SELECT TOP 1  * FROM TA_QUENDAL with(nolock)  WHERE LTRIM(RTRIM(codigo)) ='ab  '",
         "SELECT TOP 1  * FROM TA_QUENDAL with(nolock)  WHERE LTRIM(RTRIM(codigo)) =''",
         "SELECT   * FROM TA_QUENDAL   WHERE LTRIM(RTRIM(codigo)) =? LIMIT 1", "ab  |-"},
        {"SELECT a FROM T WHERE b IN (N'x', 'it''s') AND c BETWEEN 'a ' AND 'b'", "SELECT a FROM T WHERE b IN ('', '') AND c BETWEEN '' AND ''",
         "SELECT a FROM T WHERE b IN (?, ?) AND c BETWEEN ? AND ?", "x|-,it's|-,a |-,b|-"},
        {"SELECT 1 WHERE 'a' = 'A ' -- 'c'\n", "SELECT 1 WHERE '' = '' -- 'c'\n", "SELECT 1 WHERE ?::citext COLLATE TEXTO = ?", "a|-,A |-"},
        {"UPDATE T SET a = 'x ' WHERE b = 'y '", "UPDATE T SET a = '' WHERE b = ''", "", ""},  // the stored text is no comparison
        {"SELECT a FROM T WHERE b LIKE 'x%'", "SELECT a FROM T WHERE b LIKE ''", "", ""},
        {"CREATE VIEW V AS SELECT a FROM T WHERE b = 'x'", "CREATE VIEW V AS SELECT a FROM T WHERE b = ''", "", ""},
        {"SELECT a FROM T WHERE b = 'x' AND c = ?", "SELECT a FROM T WHERE b = '' AND c = ?", "", ""},
        {"SELECT [it's] FROM T WHERE xN'a' = 'b'", "SELECT [it's] FROM T WHERE xN'' = ''", "SELECT \"it's\" FROM T WHERE xN?::citext COLLATE TEXTO = ?", "a|-,b|-"},
        {"SELECT a FROM T WHERE b = 'x", "", "", ""},
        {"SELECT a /* 'x' FROM T", "", "", ""},
    };
    for (const Caso& c : casos) {
        QString plantilla;
        std::vector<QString> literales;
        // Returns false when a quote, bracket or comment is left open. Those cases then expect an
        // empty template and skip translation.
        const bool cerrada = ado::LiteralesAparte(QString::fromUtf8(c.tsql), plantilla, literales);
        EXPECT_EQ(cerrada ? plantilla.toStdString() : std::string(), c.plantilla) << c.tsql;
        if (!cerrada) continue;
        // The split-out literals go in, so each Parametro can refer back to one of them by index.
        const auto sentencias = ado::tsql::TraducirConParametros(QString::fromUtf8(c.tsql), ado::DatosDeDialecto(ado::Dialecto::PostgreSql), literales);
        // An empty postgres text means the translation must give nothing at all, not a statement
        // that keeps its literals.
        if (!*c.postgres) { EXPECT_FALSE(sentencias) << c.tsql; continue; }
        ASSERT_TRUE(sentencias && sentencias->size() == 1) << c.tsql;
        EXPECT_EQ(sentencias->front().sql.toStdString(), c.postgres);
        QStringList leidos;
        // Rebuilds each parameter from the literal it indexes, marking "|-" where its trailing
        // blanks are dropped, e.g. "ab  |-" for 'ab  ' compared with =.
        for (const ado::tsql::Parametro& p : sentencias->front().parametros)
            leidos << literales[static_cast<size_t>(p.literal)] + (p.sinBlancosFinales ? QStringLiteral("|-") : QString());
        EXPECT_EQ(leidos.join(QLatin1Char(',')).toStdString(), c.literales) << c.tsql;
    }
}
