// Recordsets on every engine: field types and sizes, exact decimals, moving, GetRows, and the
// updatable recordsets of the maintenance window, the configuration store and the error rows.
#include "tests/motores/BaseDeMotor.h"
#include "tests/support/ValorExacto.h"

#include "ado/Constantes.h"
#include "tests/support/MotorQueFalla.h"

#include <QDateTime>

using namespace ado;
namespace pe = plataforma::errores;

namespace {

// Each test starts with TA_QUENDAL holding three rows: codigo '   1' and '   2' have descriptions,
// and '   3' has a NULL one.
class Recordsets : public BaseConQuendal {
protected:
    void SetUp() override {
        BaseConQuendal::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The three inserts form one batch separated by carriage returns rather than semicolons.
        cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   1', 'AUTO')\rINSERT INTO TA_QUENDAL VALUES ('   2', 'MOTO')\r"
                                  "INSERT INTO TA_QUENDAL VALUES ('   3', NULL)"));
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Recordsets, ::testing::ValuesIn(TodosLosMotores), NombreMotor);

// A decimal column's value (kept as a double by the embedded engine) still reads as the exact
// decimal it was written as, whether the field got text, a double or an integer.
TEST_P(Recordsets, DecimalesEscritosSeLeenExactos) {
    cn.Execute(QStringLiteral("CREATE TABLE TA_SALDOS (id int PRIMARY KEY, saldo decimal(18,4), fecha datetime)"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_SALDOS"), cn, adOpenDynamic, adLockOptimistic);
    // The five values are text with a point, a double, an integer, text with a comma as separator,
    // and an Exacto value. The check below reads "1,25" back as 1.25.
    const QVariant escritos[] = {QStringLiteral("0.1"), 0.2, 7, QStringLiteral("1,25"), Exacto("-12345678.9012")};
    // The leap day and the 120 ms part must both survive the round trip, since the read-back value
    // is compared with QVariant(momento) as a whole.
    const QDateTime momento(QDate(2024, 2, 29), QTime(23, 59, 58, 120));
    for (int i = 0; i < 5; ++i) {
        rs.AddNew();
        rs.Fields(QStringLiteral("id")) = i;
        rs.Fields(QStringLiteral("saldo")) = escritos[i];
        rs.Fields(QStringLiteral("fecha")) = momento;
        rs.Update();
    }
    Recordset leido;
    leido.Open(QStringLiteral("SELECT saldo, fecha FROM TA_SALDOS ORDER BY id"), cn);
    // Ordering by id pairs each expected string with escritos[i]. So 0.2 written as a double reads
    // as "0.2", and 7 reads as "7" rather than with four decimal places.
    for (const char* esperado : {"0.1", "0.2", "7", "1.25", "-12345678.9012"}) {
        EXPECT_EQ(leido.Fields(0).Value(), Exacto(esperado));
        EXPECT_EQ(leido.Fields(0).Value().toString(), QString::fromLatin1(esperado));
        EXPECT_EQ(leido.Fields(1).Value(), QVariant(momento));
        leido.MoveNext();
    }
}

TEST_P(Recordsets, MovimientosYFinDeArchivo) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_QUENDAL ORDER BY codigo"), cn, adOpenForwardOnly, adLockReadOnly);
    // The three rows come from the fixture.
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.BOF());
    EXPECT_EQ(rs.Fields(QStringLiteral("codigo")).Value().toString(), QStringLiteral("   1"));
    rs.MoveLast();
    // The last row by codigo is '   3', the one inserted with a NULL description.
    EXPECT_TRUE(EsNulo(rs.Fields(1).Value()));
    EXPECT_TRUE(rs.Fields(1).Value().isValid());  // Null, not Empty
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Past the last row, both reading a field and moving further raise SinRegistroActual. That
    // number comes from errores, not from the platform's pe.
    EXPECT_EQ(NumeroError([&] { rs.Fields(0).Value(); }), errores::SinRegistroActual);
    EXPECT_EQ(NumeroError([&] { rs.MoveNext(); }), errores::SinRegistroActual);
    rs.MoveFirst();
    // MovePrevious from the first row lands on BOF without raising.
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    rs.MoveFirst();
    // GetRows returns values grouped by field: filas[1] holds descripcion for the two rows read.
    // The current row then advances past them to '   3'.
    const QList<QVariantList> filas = rs.GetRows(2);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[1], QVariantList({QStringLiteral("AUTO"), QStringLiteral("MOTO")}));
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("   3"));
    rs.Close();
    EXPECT_EQ(rs.State(), adStateClosed);
    // A second Close on a closed recordset raises ObjetoCerrado.
    EXPECT_EQ(NumeroError([&] { rs.Close(); }), pe::ObjetoCerrado);

    Recordset vacio;
    vacio.Open(QStringLiteral("SELECT * FROM TA_QUENDAL WHERE 1 = 0"), cn);
    // An empty result is at BOF and Eof at once.
    EXPECT_TRUE(vacio.BOF() && vacio.Eof());
    // Opening a recordset that is already open raises ObjetoAbierto instead of reopening it.
    EXPECT_EQ(NumeroError([&] { vacio.Open(QStringLiteral("SELECT 1"), cn); }), pe::ObjetoAbierto);
}

TEST_P(Recordsets, GrabarAltaModificacionYBaja) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_QUENDAL"), cn, adOpenDynamic, adLockOptimistic, -1);
    rs.AddNew();
    rs.Fields(QStringLiteral("codigo")) = QStringLiteral("   7");
    rs.Fields(QStringLiteral("descripcion")) = QStringLiteral("CAMION");
    EXPECT_EQ(rs.EditMode(), adEditAdd);
    rs.Update();
    // The added row counts once Update commits it: 3 rows become 4.
    EXPECT_EQ(rs.RecordCount(), 4);
    // Valor reads the table through its own query, so this shows the row reached the database and
    // not only the recordset.
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   7'")).toString(), QStringLiteral("CAMION"));

    // There is no ORDER BY, so the loop searches for '   2' instead of assuming its position.
    rs.MoveFirst();
    while (rs.Fields(0).Value().toString() != QStringLiteral("   2")) rs.MoveNext();
    rs.Fields(1) = QStringLiteral("MOTOCICLETA");
    rs.Update();
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   2'")).toString(), QStringLiteral("MOTOCICLETA"));
    // Row '   1' is unchanged, so the update touched only the current row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   1'")).toString(), QStringLiteral("AUTO"));

    // Delete removes the current row '   2', taking the count from 4 back to 3.
    rs.Delete();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL WHERE codigo = '   2'")).toInt(), 0);

    // A duplicate key is the engine's 2627; the pending row stays until it is cancelled.
    rs.AddNew();
    rs.Fields(0) = QStringLiteral("   1");
    rs.Fields(1) = QStringLiteral("OTRO");
    EXPECT_EQ(NumeroError([&] { rs.Update(); }), pe::ErrorIntegridad);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::ClaveDuplicada);
    // Closing while an added row is pending raises ContextoNoValido.
    EXPECT_EQ(NumeroError([&] { rs.Close(); }), pe::ContextoNoValido);
    rs.CancelUpdate();
    // CancelUpdate drops the pending duplicate, so the count stays at 3.
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.Close();
}

TEST_P(Recordsets, FilasDeConfiguracionYDeErrores) {
    // The configuration store: one key, added when missing, updated in place otherwise.
    CrearTablasDelEsquema({QStringLiteral("TA_CONFIGURACION")});
    // On the first pass no row exists and AddNew runs; on the second pass the row is found and
    // edited.
    for (const char* valor : {"1", "2"}) {
        Recordset rs;
        // The filter asks for 'theme' while the row is stored as 'THEME'. The count of 1 below
        // shows the second pass found it, so this key match ignores case on every engine.
        rs.Open(QStringLiteral("SELECT * FROM TA_CONFIGURACION with(nolock)  WHERE CLAVE = 'theme'"), cn, adOpenDynamic, adLockOptimistic);
        // BOF right after Open means the query returned no rows.
        if (rs.BOF()) rs.AddNew();
        else rs.MoveFirst();
        rs.Fields(QStringLiteral("Clave")) = QStringLiteral("THEME");
        rs.Fields(QStringLiteral("Valor")) = QString::fromUtf8(valor);
        rs.Update();
        rs.Close();
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION")).toString(), QStringLiteral("2"));

    // The error rows: a table without a key written through "top 1", identity read back.
    cn.Execute(QStringLiteral("CREATE TABLE AUX_ERR (Id int IDENTITY(1,1), Proceso varchar(50), Descripcion varchar(250), Fecha datetime DEFAULT CURRENT_TIMESTAMP)"));
    for (int i = 0; i < 2; ++i) {
        Recordset rs;
        // The recordset is opened with "top 1" and the nolock hint, and is used only for AddNew.
        // The table has no primary key.
        rs.Open(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), cn, adOpenDynamic, adLockOptimistic, -1);
        rs.AddNew();
        rs.Fields(QStringLiteral("Proceso")) = QStringLiteral("Ta_Quendal");
        rs.Fields(QStringLiteral("Descripcion")) = QStringLiteral("fallo %1").arg(i);
        rs.Update();
        // After Update the row is read back: the identity gives 1, then 2, and Fecha has been
        // filled by its CURRENT_TIMESTAMP default.
        EXPECT_EQ(rs.Fields(QStringLiteral("Id")).Value().toInt(), i + 1);
        EXPECT_EQ(rs.Fields(QStringLiteral("Fecha")).Value().typeId(), QMetaType::QDateTime);
        rs.Close();
    }
    // Both added rows are stored, even though each recordset was opened on at most one row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(), 2);
}

TEST_P(Recordsets, ErrorDeRedAlGrabar) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_QUENDAL"), cn, adOpenDynamic, adLockOptimistic);
    rs.Fields(1) = QStringLiteral("NUEVA");
    // The failure is injected on the update path only. The second Update below goes through, so
    // only the first attempt is hit.
    pruebas::Fallos().ErrorRed(pruebas::Operacion::Actualizar);
    EXPECT_EQ(NumeroError([&] { rs.Update(); }), pe::ErrorNoEspecificado);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::ErrorGeneralRed);
    rs.Update();  // the edit is still pending and goes through once the network is back
    // Exactly one row holds the new value, so the retried edit was applied once.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL WHERE descripcion = 'NUEVA'")).toInt(), 1);
}
