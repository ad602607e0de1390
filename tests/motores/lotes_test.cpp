// Batches with their types and records affected, errors, transactions and schema rowsets, and an
// updatable recordset, on a plain table every engine creates from the same statement.
#include "tests/motores/BaseDeMotor.h"

#include "ado/Constantes.h"

using namespace ado;
namespace pe = plataforma::errores;

namespace {

class TablaDePrueba : public BaseDeMotor {
protected:
    void SetUp() override {
        BaseDeMotor::SetUp();
        // When the base setup skipped this engine or failed fatally there is no usable connection,
        // so the table is not created and the test body is reported as skipped or failed.
        if (IsSkipped() || HasFatalFailure()) return;
        // Keys in every test are written as four characters padded on the left, such as '   1', so
        // they fill char(4) exactly and sort as text in numeric order.
        cn.Execute(QStringLiteral("CREATE TABLE t_prueba (codigo char(4) NOT NULL PRIMARY KEY, descripcion varchar(10) NULL, cantidad int NULL, precio float NULL)"));
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, TablaDePrueba, ::testing::ValuesIn(TodosLosMotores), NombreMotor);

TEST_P(TablaDePrueba, LotesTiposYAfectados) {
    int64_t afectados = 0;
    // Both inserts go in one Execute, and the count adds up across the batch: 1 + 1 = 2. The
    // second row leaves descripcion and precio NULL, which is checked at the end of the test.
    cn.Execute(QStringLiteral("INSERT INTO t_prueba VALUES ('   1', 'UNO', 1, 1.5); INSERT INTO t_prueba VALUES ('   2', NULL, 2, NULL)"), &afectados);
    EXPECT_EQ(afectados, 2);
    // Both rows match, so cantidad goes from 1 to 2 and from 2 to 3. The first row by codigo then
    // reads 2.
    cn.Execute(QStringLiteral("UPDATE t_prueba SET cantidad = cantidad + 1"), &afectados);
    EXPECT_EQ(afectados, 2);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT codigo, descripcion, cantidad, precio FROM t_prueba ORDER BY codigo"), cn);
    // The char and varchar type codes come from Motor() because each engine reports its own. int
    // and float map to adInteger and adDouble on every engine.
    EXPECT_EQ(rs.Fields(0).Type(), Motor().tipoChar);
    // DefinedSize is the declared length from the CREATE TABLE: 4 here and 10 for descripcion.
    EXPECT_EQ(rs.Fields(0).DefinedSize(), 4);
    EXPECT_EQ(rs.Fields(1).Type(), Motor().tipoVarchar);
    EXPECT_EQ(rs.Fields(1).DefinedSize(), 10);
    EXPECT_EQ(rs.Fields(2).Type(), adInteger);
    EXPECT_EQ(rs.Fields(3).Type(), adDouble);
    EXPECT_EQ(rs.Fields(1).Value().toString(), "UNO");
    EXPECT_EQ(rs.Fields(2).Value().toInt(), 2);
    EXPECT_DOUBLE_EQ(rs.Fields(3).Value().toDouble(), 1.5);
    // This moves to row '   2', whose descripcion was inserted as NULL.
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields(1).Value().isNull());
    // Every engine instance reports this same provider string.
    EXPECT_EQ(cn.Provider(), "SQLOLEDB");
}

TEST_P(TablaDePrueba, ErroresConTodosLosRegistros) {
    cn.Execute(QStringLiteral("INSERT INTO t_prueba (codigo) VALUES ('   1')"));
    // NumeroError runs the call and returns the number raised. The platform number classifies the
    // failure, and the engine's own code is read from Errors().
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("INSERT INTO t_prueba (codigo) VALUES ('   1')")); }), pe::ErrorIntegridad);
    // This is asserted before Errors()[0] is indexed, so an empty collection stops the test
    // instead of reading out of range.
    ASSERT_GE(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::ClaveDuplicada);
    // codigo is left out, and it is NOT NULL. This gives the same platform number as a duplicate
    // key but a different native code. Each check reads entry 0 right after its own failing call.
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("INSERT INTO t_prueba (descripcion) VALUES ('x')")); }), pe::ErrorIntegridad);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::NuloNoPermitido);
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("SELEC 1")); }), pe::ErrorSintaxisSql);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::SintaxisIncorrecta);
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("SELECT * FROM no_existe")); }), pe::ObjetoNoEncontrado);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::ObjetoNoValido);
}

TEST_P(TablaDePrueba, TransaccionesYEsquema) {
    // BeginTrans returns the nesting level, which is 1 for an outermost transaction.
    EXPECT_EQ(cn.BeginTrans(), 1);
    cn.Execute(QStringLiteral("INSERT INTO t_prueba (codigo) VALUES ('   1')"));
    cn.RollbackTrans();
    cn.BeginTrans();
    cn.Execute(QStringLiteral("INSERT INTO t_prueba (codigo) VALUES ('   2')"));
    cn.CommitTrans();
    Recordset rs;
    rs.Open(QStringLiteral("SELECT codigo FROM t_prueba"), cn);
    // Only '   2' survives: the rollback discarded '   1' and the commit kept '   2'.
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(0).Value().toString(), "   2");
    // No transaction is open here, so this extra commit raises. The platform maps it to
    // ErrorSintaxisSql and the native code is CommitSinBegin.
    EXPECT_EQ(NumeroError([&] { cn.CommitTrans(); }), pe::ErrorSintaxisSql);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::CommitSinBegin);

    // The restrictions are catalog, schema and table name in that order. A null QVariant leaves
    // that position unfiltered.
    Recordset tablas = cn.OpenSchema(adSchemaTables, {QVariant(), QVariant(), QStringLiteral("t_prueba")});
    ASSERT_FALSE(tablas.Eof());
    EXPECT_EQ(tablas.Fields(QStringLiteral("TABLE_NAME")).Value().toString(), QStringLiteral("t_prueba"));
    Recordset columnas = cn.OpenSchema(adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("t_prueba")});
    // One schema row comes back for each of the four columns of t_prueba.
    EXPECT_EQ(columnas.RecordCount(), 4);
}

TEST_P(TablaDePrueba, RecordsetActualizable) {
    // Only codigo is given, so descripcion starts NULL and the positioned update must locate a row
    // holding a null.
    cn.Execute(QStringLiteral("INSERT INTO t_prueba (codigo) VALUES ('   1')"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM t_prueba"), cn, adOpenDynamic, adLockOptimistic);
    rs.Fields(QStringLiteral("descripcion")) = QStringLiteral("NUEVA");  // the null is found by IS NOT DISTINCT FROM
    rs.Update();
    rs.AddNew();
    rs.Fields(QStringLiteral("codigo")) = QStringLiteral("   2");
    rs.Fields(QStringLiteral("cantidad")) = 7;
    rs.Update();
    Recordset leido;
    // A single query reads descripcion from row '   1' and, through the subquery, cantidad from
    // the added row '   2'.
    leido.Open(QStringLiteral("SELECT descripcion, (SELECT cantidad FROM t_prueba WHERE codigo = '   2') FROM t_prueba WHERE codigo = '   1'"), cn);
    EXPECT_EQ(leido.Fields(0).Value().toString(), "NUEVA");
    EXPECT_EQ(leido.Fields(1).Value().toInt(), 7);
}
