// The ADO Connection: opened with a connection string (see proveedor.h for how the provider is
// resolved), it runs T-SQL batches, transactions and schema queries and keeps the Errors of the
// last failure. Every failure fills Errors first and then raises a runtime error
// (plataforma::ErrorRuntime) whose number is the first record's and whose Source is the provider's.
//
// As in ADO, Errors is replaced when a call fails and left as it was when a call succeeds; the
// caller clears it. Cursors are always client-side: a recordset holds its rows in memory and
// never keeps the engine busy, whatever CursorLocation says.
#pragma once

#include "ado/Constantes.h"
#include "ado/Errors.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ado {

class Recordset;
class Resultado;
struct Nucleo;
struct DatosMotor;

// The description of a lost connection (native error 11, SQL state 08S01) where the engine has
// no text of its own (a database file that went away).
inline constexpr const char* TextoErrorRed = "[DBNETLIB][ConnectionWrite (send()).]Error general de red. Compruebe la documentación de red.";

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // An empty string opens the ConnectionString already set. 3705 when already open; a database
    // that does not exist or a provider without an engine fills Errors and raises 0x80004005, a
    // refused log-in 0x80040E4D.
    void Open(const QString& connectionString = QString(), const QString& userId = QString(),
              const QString& password = QString(), int options = -1);
    // Refuses, as a failed Open does (its record in Errors, the same number raised), a server, database
    // or user name that would rewrite the connection string built from it (NombreConexionValido);
    // checked before the string is built. Opens and closes nothing.
    void ComprobarNombres(const QString& servidor, const QString& baseDatos, const QString& usuario);
        void Close();  // 3704 when not open
    int State() const;

    // Runs a batch; `recordsAffected` receives the rows changed by all its statements. The result
    // is the first statement's rows (open) or a closed recordset when no statement returns rows.
    Recordset Execute(const QString& commandText, int64_t* recordsAffected = nullptr, int options = -1);

    // Execute for a reader that keeps no rows (a tool printing millions of them): the first result's
    // rows reach `bloque` at most `filasPorBloque` at a time (or one row array of the ODBC engine,
    // up to 1,000 rows, when that is more), the last block (perhaps empty)
    // included, and are dropped after it. False, with `bloque` never called, when no statement
    // yields rows. Failures as Execute's.
    bool ExecuteEnBloques(const QString& commandText, const std::function<void(const Resultado&)>& bloque,
                          int64_t* recordsAffected = nullptr, size_t filasPorBloque = 1000);

    // A statement in the open engine's own SQL with "?" parameters, run once per row of `filas`
    // (a copy's inserts), the rows sent together where the engine can. Failures as Execute's.
    void ExecuteNativoPorFilas(const QString& sql, const std::vector<std::vector<QVariant>>& filas);
    // The primary-key columns of a table, in key order (empty when it has none).
    std::vector<QString> ClavePrimaria(const QString& tabla);
    // What the open engine differs in (quoting, identities, how texts are kept); 3709 when closed.
    const DatosMotor& DatosDelMotor();

    int BeginTrans();   // the new nesting level
    void CommitTrans();
    void RollbackTrans();

    // adSchemaTables (20) and adSchemaColumns (4); restrictions as ADO's array
    // (catalog, schema, table[, column]); empty entries match everything.
    Recordset OpenSchema(int schema, const QVariantList& restrictions = QVariantList());

    int CommandTimeout() const { return commandTimeout_; }
    void setCommandTimeout(int segundos);  // also the time a writer waits for another's lock
    int CursorLocation() const { return cursorLocation_; }
    void setCursorLocation(int valor) { cursorLocation_ = valor; }
    int IsolationLevel() const { return isolationLevel_; }
    void setIsolationLevel(int valor) { isolationLevel_ = valor; }
    QString DefaultDatabase() const;
    void setDefaultDatabase(const QString& nombre);
    QString ConnectionString() const { return connectionString_; }
    void setConnectionString(const QString& cadena);  // 3705 when open
    QString Provider() const;
    // Whether the open engine stores a too-long text cut to its column with the warning 8152
    // (false when closed); where it does not, 8152 means the row was refused.
    bool CortaTextoLargo() const;
    ado::Errors& Errors();
    const ado::Errors& Errors() const;

    std::shared_ptr<Nucleo> nucleo() const { return nucleo_; }  // for Recordset

private:
    std::shared_ptr<Nucleo> nucleo_;
    QString connectionString_;
    QString baseDatos_;
    int commandTimeout_ = 30;
    int cursorLocation_ = adUseServer;
    int isolationLevel_ = adXactReadCommitted;
};

}  // namespace ado
