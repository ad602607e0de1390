// The shared fixture of the ado tests.
#include "tests/ado/BaseDePrueba.h"

#include "ado/motor_sqlite.h"
#include "ado/proveedor.h"

#include <sqlite3.h>

// Sets ruta to the database's local file path, opens the test connection with client-side cursors,
// and creates the TA_QUENDAL table.
BaseDePrueba::BaseDePrueba() {
    ruta = ado::RutaBaseLocal(base.Nombre());
    cn.setCursorLocation(ado::adUseClient);
    cn.Open(CadenaPrueba);
    cn.Execute(QStringLiteral("CREATE TABLE TA_QUENDAL (codigo char(4) NOT NULL PRIMARY KEY, descripcion varchar(50) NULL)"));
}

QVariant BaseDePrueba::Valor(const QString& consulta) {
    ado::Recordset rs;
    rs.Open(consulta, cn);
    // Returns the first column of the first row, or a null QVariant when the query returns no
    // rows.
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

QString BaseDePrueba::IntegridadArchivo() {
    sqlite3* db = nullptr;
    QString resultado;
    // Uses a separate read-only handle on the file. Returns the first result row of the integrity
    // check, or an empty text if the open, prepare or step fails.
    if (sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        ado::RegistrarEmulacion(db);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
    }
    // Closes even after a failed open, because the open can return a handle that must still be
    // closed.
    sqlite3_close(db);
    return resultado;
}
