// The interface every database engine behind a Connection implements (SQLite and ODBC), and the
// one struct that gathers what differs from engine to engine.
#pragma once

#include "ado/Errors.h"
#include "ado/Resultado.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace ado {

// The SQL dialect an engine speaks, recognised once when it opens (an ODBC engine reads it from
// the server's own name); the generated writes and the dialect code read it through DatosMotor.
enum class Dialecto { Sqlite, SqlServer, PostgreSql, Oracle };

// Facts of one engine that the Connection, the Recordset's generated writes and the dialect code
// need to know: what differs from engine to engine is read here, never tested by engine name.
struct DatosMotor {
    QString proveedor;            // the provider as the connection string named it ("SQLOLEDB")
    QString origenErrores;        // Source of its error records and raised errors
    QString baseDatos;            // DefaultDatabase
    Dialecto dialecto = Dialecto::Sqlite;
    bool filasReleibles = false;  // a row just inserted can be read back (identity, defaults)

    // Identifier quoting: a name is written between these two characters, the closing one
    // doubled inside it (SQL Server's brackets; the standard's double quotes elsewhere).
    QChar abreNombre = QLatin1Char('"');
    QChar cierraNombre = QLatin1Char('"');
    // A comparison that holds when both sides are null (the generated UPDATE and DELETE find a
    // row whose columns may be null this way): "%1" is the quoted column and each "?" is bound to
    // the compared value, so the writer binds it `marcasIgualdad` times.
    QString igualdadConNulos = QStringLiteral("%1 IS ?");
    int marcasIgualdad = 1;
    // An insert that gives every column its default value; "%1" is the table and "%2" one of its
    // columns, for the engines that must name one.
    QString insercionPorDefecto = QStringLiteral("INSERT INTO %1 DEFAULT VALUES");
    // An expression for the key of the row this connection inserted last into the table %1
    // whose identity column is %2 (both given as string literals), so that the row is read back
    // with its identity and defaults; empty when the engine has none.
    QString identidadInsertada;
    // Whether a text longer than its column is stored cut to it and reported as the truncation
    // warning 8152 (SQL Server with ANSI warnings off). No engine here does: SQLite's length
    // checks, PostgreSQL's varchar(n), Oracle and SQL Server through ODBC (ANSI warnings on)
    // refuse the statement, so 8152 is a failure that the database object must not clear.
    bool cortaTextoLargo = false;
    // How the engine keeps a name created without quotes, and so how its catalogue must be asked
    // for a name the suite writes in any case: as written (SQLite and SQL Server compare catalogue
    // names without case), in lower case (PostgreSQL) or in upper case (Oracle).
    enum class Pliegue { Ninguno, Minusculas, Mayusculas };
    Pliegue pliegueNombres = Pliegue::Ninguno;
    // Whether the engine receives the suite's T-SQL through the emulation (ado/tsql.h),
    // batch by batch, instead of as it is written.
    bool emulaTsql = false;
    // The statement that opens a transaction (SQLite's takes the write lock at once, so two
    // writers wait for each other instead of failing when the first one writes).
    QString inicioTransaccion = QStringLiteral("BEGIN");
    // Whether a text column's real limit is its LARGO_<column> check (citext is described with
    // no length of its own), for a result's columns and the schema rowset.
    bool largoPorRestriccion = false;
    // Whether text is bound and fetched as UTF-8 when the process runs under a UTF-8 locale (the
    // driver converts to the process's character set); otherwise as UTF-16.
    bool textoUtf8EnLocaleUtf8 = false;
    // A catalogue query for the identity column of the table %1 (given as a string literal), by
    // which a row added to a table without a one-column key is read back; empty when none.
    QString consultaIdentidad;
    // Whether the driver names each result column's base table and column (SQLite and psqlODBC
    // do; FreeTDS only in SQL Server's browse mode). Where it does not, a writable recordset
    // takes its table and columns from the statement and the table's catalogue.
    bool nombraColumnasBase = true;
    // Statements sent once the connection is made: SQL Server's NO_BROWSETABLE, which makes the
    // server send base-column metadata for plain SELECTs, as its own provider does for
    // updatable cursors (the hidden key columns browse mode adds are not counted by the driver).
    QStringList alConectar;
    // The statement that makes the identity column of a table continue after its highest value once
    // rows were written with their own: "%1" and "%2" are the table and the column as string
    // literals, "%3" and "%4" the same quoted; empty where the engine continues by itself.
    QString continuacionIdentidad;
    // Whether the suite's schema on this engine keeps texts without their trailing blanks (a
    // copied value arrives so, and is compared so).
    bool textoSinBlancosFinales = false;
    // A statement that inserts a whole batch of rows bound as ONE text parameter, a JSON array of
    // objects whose members are named as the catalogue keeps the columns (a member left out is a
    // null): the server then reads one literal instead of one per value. "%1" is the quoted table,
    // "%2" its quoted columns. Empty where the engine has none: rows go in parameter arrays.
    QString insercionJson;

    // How the emulation (ado/tsql.h) writes the suite's T-SQL for this engine; read only when
    // `emulaTsql`. Each field is one rule that differs between the engines that take it.
    struct Emulacion {
        // The text collation the engine has (SQL Server's rules: case and trailing blanks ignored).
        QString colacion;
        // Whether text carries no rules of its own, so the emulation names the collation: every
        // string literal and the left operand of x IN (list) get COLLATE, and a collation the
        // engine lacks is read as the text collation (SQLite). Otherwise literals and COLLATE
        // clauses stay as written and the rules come from the columns' type.
        bool colacionExplicita = false;
        QStringList colacionesPropias;  // collations of the engine kept as written (with colacionExplicita)
        // Written after the first of two compared literals ('a' = 'A'), which would otherwise be
        // compared as plain text; empty when nothing is needed.
        QString literalFrenteALiteral;
        // Whether the literal side of a comparison loses its trailing blanks, which SQL Server
        // ignores and the engine's text type does not.
        bool literalesSinBlancosFinales = false;
        // The function that gives the identity just inserted (@@IDENTITY, SCOPE_IDENTITY()).
        QString funcionIdentidad;
        // What @@ROWCOUNT becomes; empty when it is left as written.
        QString filasCambiadas;
        QString funcionIsNull;  // ISNULL(
        // getDate() and LEN(...) under the engine's own names; empty when the engine registers
        // them as functions of the same name.
        QString fechaActual;
        QString funcionLargo;
        // LIKE: a registered function with SQL Server's sets and case rules, or the engine's
        // ILIKE with each one-literal pattern rewritten (sets as a regular expression for ~*).
        enum class Like { Registrado, SinCasoYExpresiones };
        Like like = Like::Registrado;
        // An IDENTITY column: the table's INTEGER PRIMARY KEY AUTOINCREMENT (so a table-level key
        // on it is left out), or its declared type followed by `clausulaIdentidad`.
        bool identidadEsClavePrimaria = false;
        QString clausulaIdentidad;
        // Whether text columns of a CREATE TABLE get the collation and a LARGO_<column> check of
        // their declared length; otherwise only columns added by ALTER TABLE ... ADD get the rules.
        bool reglasEnTablasNuevas = false;
        // The type a text column added by ALTER TABLE ... ADD takes (its length only in its
        // LARGO_ check), and the statement that then follows; empty: the declared type.
        QString tipoTextoAnadido;
        QString trasAnadirTexto;
        // Types written under another name (lower-case declared name → the engine's), in any
        // table, and in a column added by ALTER TABLE ... ADD only.
        QHash<QString, QString> tipos;
        QHash<QString, QString> tiposAnadidos;
    };
    Emulacion emulacion;

    QString citar(const QString& nombre) const;
    QString nombreEnCatalogo(const QString& nombre) const;  // the name as an unquoted one is kept
    QString comparacionConNulos(const QString& columna) const;  // the column quoted here
    QString insercionSinValores(const QString& tabla, const QString& columna) const;
    QString insercionEnJson(const QString& tabla, const QStringList& columnas) const;  // empty without insercionJson
};

// The facts of each dialect (provider, source and database left empty).
DatosMotor DatosDeDialecto(Dialecto dialecto);

// An engine's failure: the error records the Connection copies into its Errors collection.
// The first record's Number is what the Connection raises.
class FalloMotor : public std::exception {
public:
    explicit FalloMotor(std::vector<Error> errores) : errores_(std::move(errores)) {}
    const std::vector<Error>& errores() const { return errores_; }
    const char* what() const noexcept override { return "database engine failure"; }

private:
    std::vector<Error> errores_;
};

// Where the generated writes of an updatable recordset go: one base table and its key.
struct TablaBase {
    QString nombre;
    std::vector<QString> clave;   // primary-key columns; empty when the table has none
};

// The interface the Connection calls. The engines derive from MotorDeSentencias (ado/Lote.h),
// which writes a batch's statements and transactions once over their primitives; a test's engine
// may stand in front of another and pass each call on.
class Motor {
public:
    virtual ~Motor() = default;
    virtual const DatosMotor& datos() const = 0;

    // Runs a batch (T-SQL, statements separated by line breaks). Returns the rows of the first
    // statement that yields rows (nullptr when none does) and adds every statement's changed
    // rows to `afectados`. Throws FalloMotor at the first failing statement.
    virtual std::unique_ptr<Resultado> ejecutar(const QString& lote, int64_t& afectados) = 0;

    // The rows a recordset opens with, read whole so the engine is free again at once (nullptr
    // when the statement yields none).
    virtual std::unique_ptr<Resultado> abrirConsulta(const QString& consulta) {
        int64_t afectados = 0;
        return ejecutar(consulta, afectados);
    }

    // A statement already in the engine's own SQL with "?" parameters (the writes generated for
    // updatable recordsets); returns the rows changed.
    virtual int64_t ejecutarNativo(const QString& sql, const std::vector<QVariant>& parametros) = 0;
    // The row just inserted into `tabla`, as the given columns (nullptr when it cannot be read).
    virtual std::unique_ptr<Resultado> releerInsertada(const QString& tabla, std::shared_ptr<const Columnas> columnas) = 0;
    virtual TablaBase describirTabla(const QString& tabla) = 0;
    // A statement in the engine's own SQL with "?" parameters, run once for each row of `filas`
    // (its parameters, typed as ejecutarNativo types them): sent together where the engine can.
    virtual void ejecutarNativoPorFilas(const QString& sql, const std::vector<std::vector<QVariant>>& filas) {
        for (const std::vector<QVariant>& fila : filas) ejecutarNativo(sql, fila);
    }

    virtual void iniciarTransaccion() = 0;
    virtual void confirmarTransaccion() = 0;
    virtual void deshacerTransaccion() = 0;
    virtual int nivelTransaccion() const = 0;

    // Schema rowsets with ADO's column names; an empty restriction matches everything.
    virtual std::unique_ptr<Resultado> esquemaTablas(const QString& tabla) = 0;
    virtual std::unique_ptr<Resultado> esquemaColumnas(const QString& tabla, const QString& columna) = 0;

    virtual void fijarTiempoEspera(int segundos) = 0;

    // The next result an engine reads hands its rows on in blocks instead of keeping them
    // (Connection::ExecuteEnBloques); the engine passes it to that one result only.
    virtual void vaciarProximoResultado(Resultado::Vaciado vaciar, size_t filasPorBloque) {
        vaciado_ = std::move(vaciar);
        filasVaciado_ = filasPorBloque;
    }

protected:
    struct VaciadoPendiente {
        Resultado::Vaciado vaciar;
        size_t filas = 0;
        void aplicar(Resultado& resultado) {
            if (vaciar) resultado.fijarVaciado(std::move(vaciar), filas);
        }
    };
    // Taken by an engine as it starts reading a result, before any query of its own (a catalogue
    // read while describing it), so the blocks go to the result asked for and to no other.
    VaciadoPendiente tomarVaciado() { return {std::exchange(vaciado_, nullptr), filasVaciado_}; }

private:
    Resultado::Vaciado vaciado_;
    size_t filasVaciado_ = 0;
};

// A schema rowset (tables, or with `columnas` the columns; an empty restriction matches
// everything) for names written in any case, as SQL Server finds them: a catalogue that keeps
// unquoted names folded (PostgreSQL, Oracle) is asked again for the folded ones.
std::unique_ptr<Resultado> EsquemaSinMayusculas(Motor& motor, bool columnas, const QString& tabla, const QString& columna);

}  // namespace ado
