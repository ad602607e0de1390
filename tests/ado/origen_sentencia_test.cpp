// The table and columns a writable recordset takes from its statement when the driver names none,
// and SQL Server's NO_BROWSETABLE sent at connection to SQL Server only.
#include "tests/ado/BaseDePrueba.h"

#include "ado/FabricaMotores.h"
#include "tests/support/MotorQueFalla.h"
#include "ado/OrigenSentencia.h"

using namespace ado;

// Each case checks that comments, quoted text, brackets, a schema prefix and an alias are all
// skipped to reach the bare table name. An empty entry in columnas is a column that is an
// expression, is aliased or belongs to another table; q.descripcion counts because q is the
// table's alias.
TEST(OrigenSentencia, UnaTablaYSusColumnasDesnudas) {
    const struct {
        const char* sql;
        const char* tabla;
        bool todas;
        std::vector<QString> columnas;
    } casos[] = {
        {"SELECT * FROM TA_QUENDAL", "TA_QUENDAL", true, {""}},
        {"select * from [TA_QUENDAL] with(nolock) WHERE codigo = ', FROM x'", "TA_QUENDAL", true, {""}},
        {"SELECT * FROM dbo.TA_QUENDAL ORDER BY codigo", "TA_QUENDAL", true, {""}},
        {"SELECT TOP 3 q.* FROM [dbo].[TA QUENDAL] AS q", "TA QUENDAL", true, {""}},
        {"SELECT DISTINCT TOP (5) codigo, descripcion AS d, LTRIM(codigo), q.descripcion, otra.x, \"Codigo\" FROM TA_QUENDAL q",
         "TA_QUENDAL", false, {"codigo", "", "", "descripcion", "", "Codigo"}},
        {"-- it's\nSELECT codigo /* , x */ FROM TA_QUENDAL WHERE codigo IN (SELECT codigo FROM OTRA)", "TA_QUENDAL", false, {"codigo"}},
        {"SELECT descripcion d FROM TA_QUENDAL", "TA_QUENDAL", false, {""}},
    };
    for (const auto& c : casos) {
        const OrigenSentencia o = LeerOrigenSentencia(QString::fromUtf8(c.sql));
        EXPECT_EQ(o.tabla, QString::fromUtf8(c.tabla)) << c.sql;
        EXPECT_EQ(o.todas, c.todas) << c.sql;
        EXPECT_EQ(o.columnas, c.columnas) << c.sql;
        // A single table in FROM, subqueries in WHERE included, never sets variasTablas.
        EXPECT_FALSE(o.variasTablas) << c.sql;
    }
    // Several tables, a subquery or no SELECT: no table to write.
    for (const char* sql : {"SELECT q.codigo FROM TA_QUENDAL q INNER JOIN OTRA o ON o.codigo = q.codigo", "SELECT * FROM A, B",
                            "SELECT codigo FROM A UNION SELECT codigo FROM B", "SELECT * FROM (SELECT 1 AS x) t", "UPDATE TA_QUENDAL SET x = 1",
                            "SELECT 1"}) {
        // A join, a comma list, a UNION, a subquery in FROM, a non-SELECT statement and a SELECT
        // with no FROM all leave the table empty.
        EXPECT_TRUE(LeerOrigenSentencia(QString::fromUtf8(sql)).tabla.isEmpty()) << sql;
    }
    // A join is also marked as naming several tables.
    EXPECT_TRUE(LeerOrigenSentencia(QStringLiteral("SELECT * FROM A LEFT JOIN B ON 1 = 1")).variasTablas);
}

namespace {

// An engine in front of SQLite that reports another dialect's statements at connection and
// records every batch it is given, keeping those statements from SQLite.
class MotorQueGraba final : public pruebas::MotorDelante {
public:
    // All of the real engine's facts are kept except alConectar, which is taken from the chosen
    // dialect. The connection then sends that dialect's statements while SQLite runs everything
    // else.
    MotorQueGraba(std::unique_ptr<Motor> real, Dialecto dialecto, QStringList& grabadas)
        : MotorDelante(std::move(real)), grabadas_(grabadas) {
        datos_ = real_->datos();
        datos_.alConectar = DatosDeDialecto(dialecto).alConectar;
    }
    const DatosMotor& datos() const override { return datos_; }
    std::unique_ptr<Resultado> ejecutar(const QString& lote, int64_t& afectados) override {
        grabadas_ << lote;
        // The dialect's connection statements are recorded but kept from SQLite, and nullptr is
        // returned in place of a result.
        if (datos_.alConectar.contains(lote)) return nullptr;
        return real_->ejecutar(lote, afectados);
    }

private:
    DatosMotor datos_;
    // This refers to the test's list, so that list must outlive the engine.
    QStringList& grabadas_;
};

}  // namespace

TEST_F(BaseDePrueba, NoBrowseTableSoloParaSqlServer) {
    for (const Dialecto dialecto : {Dialecto::SqlServer, Dialecto::PostgreSql, Dialecto::Sqlite, Dialecto::Oracle}) {
        QStringList grabadas;
        // New connections open their engines through this wrapper. The previous wrapper is kept so
        // it can be restored.
        const EnvolturaMotor anterior = FijarEnvolturaMotores([&](const Destino& destino, const AbridorMotor& real) -> std::unique_ptr<Motor> {
            return std::make_unique<MotorQueGraba>(real(destino), dialecto, grabadas);
        });
        Connection otra;
        otra.Open(cn.ConnectionString());
        // Only SQL Server sends SET NO_BROWSETABLE ON at connection; the other three dialects send
        // nothing.
        const QStringList esperadas = dialecto == Dialecto::SqlServer ? QStringList{QStringLiteral("SET NO_BROWSETABLE ON")} : QStringList{};
        EXPECT_EQ(grabadas, esperadas) << static_cast<int>(dialecto);
        Recordset rs;
        // Opening a recordset shows the connection still works on SQLite after the withheld
        // statements.
        rs.Open(QStringLiteral("SELECT descripcion FROM TA_QUENDAL"), otra);
        EXPECT_EQ(rs.Fields().Count(), 1);
        // The wrapper captures grabadas and dialecto by reference, so it must be undone before
        // they go out of scope at the end of the iteration.
        FijarEnvolturaMotores(anterior);
    }
}
