// Connections on every engine: state errors, batches with their records affected and identity,
// transactions in batches and by methods, schema rowsets and the lost-connection test seam.
#include "tests/motores/BaseDeMotor.h"

#include "ado/Constantes.h"
#include "tests/support/MotorQueFalla.h"

#include <QDateTime>
#include <functional>

using namespace ado;
namespace pe = plataforma::errores;

namespace {
using Conexiones = BaseConQuendal;
}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Conexiones, ::testing::ValuesIn(TodosLosMotores), NombreMotor);

TEST_P(Conexiones, ErroresDeEstado) {
    EXPECT_EQ(NumeroError([&] { cn.Open(Cadena()); }), pe::ObjetoAbierto);
    cn.Close();
    EXPECT_EQ(NumeroError([&] { cn.Close(); }), pe::ObjetoCerrado);
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("SELECT 1")); }), pe::ConexionNoValida);
    Recordset rs;
    EXPECT_EQ(NumeroError([&] { rs.Open(QStringLiteral("SELECT 1"), cn); }), pe::ConexionNoValida);
    cn.Open();  // the string it already had
    EXPECT_EQ(cn.State(), adStateOpen);
    EXPECT_EQ(NumeroError([&] { cn.Errors().Item(5); }), pe::ElementoNoEncontrado);
}

TEST_P(Conexiones, LotesAfectadosEIdentidad) {
    int64_t afectados = -1;
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   1', 'AUTO')\rINSERT INTO TA_QUENDAL VALUES ('   2', 'MOTO')\r"
                              "UPDATE TA_QUENDAL SET descripcion = 'X' WHERE codigo IN ('   1', '   2')"), &afectados);
    EXPECT_EQ(afectados, 4);
    Recordset vacio = cn.Execute(QStringLiteral("DELETE TA_QUENDAL WHERE codigo = '   9'"), &afectados);
    EXPECT_EQ(afectados, 0);
    EXPECT_EQ(vacio.State(), adStateClosed);

    cn.Execute(QStringLiteral("CREATE TABLE Control_Acceso (Id int IDENTITY(1,1) NOT NULL, Usuario varchar(30), Ingreso datetime)"));
    cn.Execute(QStringLiteral("INSERT INTO Control_Acceso (Usuario, Ingreso) VALUES ('ANA', getDate())"));
    cn.Execute(QStringLiteral("INSERT INTO Control_Acceso (Usuario, Ingreso) VALUES ('LUIS', getDate())"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT @@IDENTITY")).toInt(), 2);
    const QVariant ingreso = Valor(QStringLiteral("SELECT Ingreso FROM Control_Acceso WHERE Id = 2"));
    EXPECT_EQ(ingreso.typeId(), QMetaType::QDateTime);
    EXPECT_LE(qAbs(ingreso.toDateTime().secsTo(QDateTime::currentDateTime())), 5);

    // getDate() without a declared column is still a date, in local time.
    Recordset fecha;
    fecha.Open(QStringLiteral("select  getDate() as fecha"), cn);
    EXPECT_EQ(fecha.Fields(QStringLiteral("FECHA")).Type(), adDBTimeStamp);
    EXPECT_LE(qAbs(fecha.Fields(0).Value().toDateTime().secsTo(QDateTime::currentDateTime())), 5);
}

TEST_P(Conexiones, TransaccionesEnLotesYPorMetodos) {
    // The script runner: BEGIN inside the batch, COMMIT or ROLLBACK in a call of its own.
    cn.Execute(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO TA_QUENDAL VALUES ('   1', 'A')\r"));
    cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 0);
    cn.Execute(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO TA_QUENDAL VALUES ('   1', 'A')\r"));
    cn.Execute(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 1);

    // A failing statement inside the batch leaves the transaction open for the caller's rollback.
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("BEGIN TRANSACTION \r\rINSERT INTO TA_QUENDAL VALUES ('   2', 'B')\rINSERT INTO TA_QUENDAL VALUES ('   1', 'C')\r")); }),
              pe::ErrorIntegridad);
    cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 1);

    // Nesting counts as on SQL Server: only the outermost commit writes.
    EXPECT_EQ(cn.BeginTrans(), 1);
    EXPECT_EQ(cn.BeginTrans(), 2);
    cn.Execute(QStringLiteral("DELETE FROM TA_QUENDAL"));
    cn.CommitTrans();
    cn.RollbackTrans();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 1);
    EXPECT_EQ(NumeroError([&] { cn.CommitTrans(); }), pe::ErrorSintaxisSql);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::CommitSinBegin);
}

TEST_P(Conexiones, ErrorDeRedSimulado) {
    pruebas::Fallos().ErrorRed(pruebas::Operacion::Ejecutar, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("SELECT 1")); }), pe::ErrorNoEspecificado);
        EXPECT_EQ(cn.Errors()[0].NativeError, nativos::ErrorGeneralRed);
        EXPECT_TRUE(cn.Errors()[0].Description.contains(QLatin1String("Error general de red")));
    }
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("SELECT 1")); }), 0);

    pruebas::Fallos().ErrorRed(pruebas::Operacion::AbrirRecordset);
    Recordset rs;
    EXPECT_EQ(NumeroError([&] { rs.Open(QStringLiteral("SELECT 1"), cn); }), pe::ErrorNoEspecificado);
    EXPECT_EQ(rs.State(), adStateClosed);

    // A server gone for good: reopening fails too, until it comes back.
    pruebas::Fallos().ServidorCaido(true);
    cn.Close();
    EXPECT_EQ(NumeroError([&] { cn.Open(); }), pe::ErrorNoEspecificado);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::ServidorNoExiste);
    pruebas::Fallos().ServidorCaido(false);
    cn.Open();
    EXPECT_EQ(NumeroError([&] { rs.Open(QStringLiteral("SELECT 1"), cn); }), 0);
}
