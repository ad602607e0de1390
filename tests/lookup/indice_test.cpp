// The code check's statement, unchanged, finds a code through the index on the trimmed code
// instead of comparing every row.
#include "tests/lookup/BaseConsultas.h"
#include "ado/motor_sqlite.h"
#include "ado/proveedor.h"
#include "ado/tsql.h"

#include <sqlite3.h>

namespace {

class IndiceDeCodigo : public BaseConsultas {
protected:
    // The plan's details of the statement as the emulation sends it to the engine.
    static QString Plan(const QString& tsql) {
        const QByteArray sql = "EXPLAIN QUERY PLAN " + ado::tsql::TraducirLote(tsql).front().sql;
        sqlite3* db = nullptr;
        sqlite3_open_v2(ado::RutaBaseLocal(QStringLiteral("DEMO")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        ado::RegistrarEmulacion(db);
        sqlite3_stmt* st = nullptr;
        QString plan;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) plan = QString::fromUtf8(sqlite3_errmsg(db));
        while (st && sqlite3_step(st) == SQLITE_ROW) plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + QLatin1Char('\n');
        sqlite3_finalize(st);
        sqlite3_close(db);
        return plan;
    }
};

TEST_F(IndiceDeCodigo, LaComprobacionDelCodigoUsaElIndiceRecortado) {
    const QString plan = Plan(QStringLiteral("SELECT TOP 1  * FROM TA_QUENDAL with(nolock)  WHERE LTRIM(RTRIM(Codigo)) ='5'"));
    EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX IX_TA_QUENDAL_CODIGO_RECORTADO"))) << plan.toStdString();
    const QString familias = Plan(QStringLiteral("SELECT TOP 1  * FROM V_TA_FAMILIAS with(nolock)  WHERE LTRIM(RTRIM(IDFAMILIA)) ='02'"));
    EXPECT_TRUE(familias.contains(QStringLiteral("USING INDEX IX_TA_FAMILIAS_IDFAMILIA_RECORTADO"))) << familias.toStdString();
}

}  // namespace
