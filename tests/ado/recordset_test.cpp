// Recordsets of the embedded engine: the field types of its declared column types, values that do
// not fit a column (and dates written as the suite's text), exact decimals' text, and the
// generated writes in each engine's dialect. What every engine's recordsets do is in the engine
// suite (tests/motores).
#include "tests/ado/BaseDePrueba.h"
#include "tests/support/ValorExacto.h"

#include "ado/Constantes.h"
#include "platform/Decimal.h"
#include "tests/support/MotorQueFalla.h"
#include "ado/Nucleo.h"

#include <QDateTime>

using namespace ado;
using plataforma::Decimal;
using plataforma::RegistrarDecimal;
namespace pe = plataforma::errores;

namespace {

}  // namespace

class Recordsets : public BaseDePrueba {
protected:
    Recordsets() {
        cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   1', 'AUTO')\rINSERT INTO TA_QUENDAL VALUES ('   2', 'MOTO')\r"
                                  "INSERT INTO TA_QUENDAL VALUES ('   3', NULL)"));
    }
};

TEST_F(Recordsets, TiposYTamanosDeLosCampos) {
    cn.Execute(QStringLiteral("CREATE TABLE TA_TIPOS (a char(4), b varchar(50), c int, d money, e decimal(18,2), f bit, g datetime, h smallint, i nvarchar(20), j text)"));
    cn.Execute(QStringLiteral("INSERT INTO TA_TIPOS VALUES ('x', 'y', 7, 1.5, 2.25, 1, '2026-03-04 05:06:07', 3, 'ñ', 'largo')"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT *, c * 2 AS doble, 'lit' AS texto FROM TA_TIPOS"), cn);
    struct Caso { const char* campo; int tipo; int64_t tamano; QVariant valor; };
    const Caso casos[] = {
        {"a", adChar, 4, QStringLiteral("x")}, {"b", adVarChar, 50, QStringLiteral("y")}, {"c", adInteger, 4, 7},
        {"d", adCurrency, 8, 1.5}, {"e", adNumeric, 19, Exacto("2.25")}, {"f", adBoolean, 2, true},
        {"g", adDBTimeStamp, 16, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))}, {"h", adSmallInt, 2, 3},
        {"i", adVarWChar, 20, QStringLiteral("ñ")}, {"j", adLongVarChar, 2147483647, QStringLiteral("largo")},
        {"DOBLE", adInteger, 4, 14}, {"texto", adVarChar, 255, QStringLiteral("lit")},
    };
    for (const Caso& c : casos) {
        Field& f = rs.Fields(QString::fromUtf8(c.campo));
        EXPECT_EQ(f.Type(), c.tipo) << c.campo;
        EXPECT_EQ(f.DefinedSize(), c.tamano) << c.campo;
        EXPECT_EQ(f.Value(), c.valor) << c.campo;
    }
    EXPECT_EQ(rs.Fields().Count(), 12);
    EXPECT_EQ(NumeroError([&] { rs.Fields(QStringLiteral("nada")); }), pe::ElementoNoEncontrado);
    EXPECT_EQ(NumeroError([&] { rs.Fields(12); }), pe::ElementoNoEncontrado);
}

// The QVariant type of each value read: an int column's value past 32 bits and every bigint are
// long long, text stored in an int column stays text, Null stays Null whatever the column.
TEST_F(Recordsets, TipoDelValorLeido) {
    cn.Execute(QStringLiteral("CREATE TABLE TA_VALORES (id int PRIMARY KEY, n int, g bigint, t varchar(10), b bit)"));
    cn.Execute(QStringLiteral("INSERT INTO TA_VALORES VALUES (1, 5, 5, 'x', 1)\r"
                              "INSERT INTO TA_VALORES VALUES (2, 3000000000, -1, 'ñá', 0)\r"
                              "INSERT INTO TA_VALORES VALUES (3, 'abc', NULL, NULL, NULL)"));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT n, g, t, b FROM TA_VALORES ORDER BY id"), cn);
    const QVariant esperados[3][4] = {
        {5, qlonglong(5), QStringLiteral("x"), true},
        {qlonglong(3000000000), qlonglong(-1), QStringLiteral("ñá"), false},
        {QStringLiteral("abc"), Nulo(), Nulo(), Nulo()},
    };
    for (const auto& fila : esperados) {
        ASSERT_FALSE(rs.Eof());
        for (int j = 0; j < 4; ++j) {
            const QVariant v = rs.Fields(j).Value();
            EXPECT_EQ(v.typeId(), fila[j].typeId()) << rs.AbsolutePosition() << ", " << j;
            EXPECT_EQ(v, fila[j]) << rs.AbsolutePosition() << ", " << j;
        }
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
}

// Results large enough for huge pages: what a caller keeps from one (a value, its rows in memory)
// stays as read while later results take the pages of those that went.
TEST_F(Recordsets, LoGuardadoSobreviveALasPaginasReusadas) {
    const auto abrir = [&](Recordset& rs, const char* prefijo) {
        rs.Open(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                               "SELECT i, '%1' || i AS t FROM n").arg(QLatin1String(prefijo)), cn);
        rs.MoveLast();
    };
    Recordset primero;
    abrir(primero, "uno ");
    const QVariant guardado = primero.Fields(1).Value();
    std::shared_ptr<const FilasLeibles> filas = primero.FilasEnMemoria();
    primero.Close();
    {
        Recordset segundo;
        abrir(segundo, "dos ");
        EXPECT_EQ(segundo.Fields(1).Value(), QVariant(QStringLiteral("dos 100000")));
        EXPECT_EQ(filas->Valor(99999, 1), QVariant(QStringLiteral("uno 100000")));
    }
    filas.reset();  // the first result's pages are kept now, for the next one to take
    Recordset tercero;
    abrir(tercero, "tres ");
    EXPECT_EQ(tercero.Fields(1).Value(), QVariant(QStringLiteral("tres 100000")));
    EXPECT_EQ(guardado, QVariant(QStringLiteral("uno 100000")));
}

// An exact decimal's text: signs, points and zeros as drivers write them, 28 significant digits
// rounded half away from zero, and no number where the integer part alone needs more.
TEST(Decimales, TextoRedondeoYLimites) {
    struct Caso { const char* entrada; const char* texto; };
    const Caso casos[] = {
        {"0.1000", "0.1"}, {".5", "0.5"}, {"-0.000", "0"}, {"+7", "7"}, {" 12.50 ", "12.5"}, {"-123456789012345678.1234567891", "-123456789012345678.1234567891"},
        {"1.00000000000000000000000000049", "1"}, {"1.0000000000000000000000000005", "1.000000000000000000000000001"},
        {"9999999999999999999999999999.5", nullptr}, {"0.99999999999999999999999999995", "1"}, {"12345678901234567890123456789", nullptr},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"}, {"1e5", nullptr}, {"", nullptr}, {"1.2.3", nullptr}, {"-", nullptr},
    };
    for (const Caso& c : casos) {
        const std::optional<Decimal> d = Decimal::DeTexto(QString::fromLatin1(c.entrada));
        if (!c.texto) {
            EXPECT_FALSE(d.has_value()) << c.entrada;
            continue;
        }
        ASSERT_TRUE(d.has_value()) << c.entrada;
        EXPECT_EQ(d->Texto(), QString::fromLatin1(c.texto)) << c.entrada;
    }
    EXPECT_EQ(*Decimal::DeTexto(u"1.50"), *Decimal::DeTexto(u"1.5"));
    EXPECT_NE(*Decimal::DeTexto(u"-1.5"), *Decimal::DeTexto(u"1.5"));
    EXPECT_EQ(Decimal::DeReal(0.1 + 0.2)->Texto(), "0.30000000000000004");
    RegistrarDecimal();
    const QVariant v = Exacto("-2.5");
    EXPECT_EQ(v.toString(), "-2.5");
    EXPECT_DOUBLE_EQ(v.toDouble(), -2.5);
    EXPECT_EQ(v.toLongLong(), -3);
}

TEST_F(Recordsets, ValoresQueNoCabenEnLaColumna) {
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_QUENDAL"), cn, adOpenDynamic, adLockOptimistic);
    rs.Fields(1) = QString(51, QLatin1Char('x'));
    EXPECT_EQ(NumeroError([&] { rs.Update(); }), errores::DatosTruncados);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::Truncamiento);
    rs.CancelUpdate();

    cn.Execute(QStringLiteral("CREATE TABLE TA_NUM (id int PRIMARY KEY, n int, f datetime)"));
    cn.Execute(QStringLiteral("INSERT INTO TA_NUM VALUES (1, 1, NULL)"));
    Recordset num;
    num.Open(QStringLiteral("SELECT * FROM TA_NUM"), cn, adOpenDynamic, adLockOptimistic);
    EXPECT_EQ(NumeroError([&] { num.Fields(QStringLiteral("n")) = QStringLiteral("abc"); }), pe::ConversionNoValida);
    EXPECT_EQ(NumeroError([&] { num.Fields(QStringLiteral("f")) = QStringLiteral("31/02/2026"); }), pe::ConversionNoValida);
    num.Fields(QStringLiteral("n")) = QStringLiteral("12");
    num.Fields(QStringLiteral("f")) = QStringLiteral("25/12/2026");
    num.Update();
    EXPECT_EQ(Valor(QStringLiteral("SELECT n FROM TA_NUM")).toInt(), 12);
    EXPECT_EQ(Valor(QStringLiteral("SELECT f FROM TA_NUM")).toDateTime(), QDateTime(QDate(2026, 12, 25), QTime(0, 0)));
    // A date written by a statement as the suite's text still reads as a date.
    cn.Execute(QStringLiteral("UPDATE TA_NUM SET f = '11/12/26 10:05'"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT f FROM TA_NUM")).toDateTime(), QDateTime(QDate(2026, 12, 11), QTime(10, 5)));

    Recordset lectura;
    lectura.Open(QStringLiteral("SELECT * FROM TA_QUENDAL"), cn);
    EXPECT_EQ(NumeroError([&] { lectura.Fields(1) = QStringLiteral("x"); }), errores::NoActualizable);
    EXPECT_EQ(NumeroError([&] { lectura.AddNew(); }), errores::NoActualizable);
}

// A row another connection changed or deleted: the engine suite (tests/motores) runs it on every engine.

// The generated writes follow the engine's facts: SQL Server's brackets and its null-safe
// comparison with two markers, PostgreSQL's IS NOT DISTINCT FROM (SQLite reads all three), so a
// row whose column is null is still found for the update and the delete.
TEST_F(Recordsets, EscriturasSegunLosDatosDelMotor) {
    class MotorConDialecto final : public pruebas::MotorDelante {
    public:
        MotorConDialecto(std::unique_ptr<ado::Motor> real, ado::Dialecto dialecto) : MotorDelante(std::move(real)) {
            datos_ = ado::DatosDeDialecto(dialecto);
            datos_.origenErrores = real_->datos().origenErrores;
            datos_.filasReleibles = true;
        }
        const ado::DatosMotor& datos() const override { return datos_; }
        int64_t ejecutarNativo(const QString& sql, const std::vector<QVariant>& parametros) override {
            enviado << sql;
            marcas.push_back(parametros.size());
            return real_->ejecutarNativo(sql, parametros);
        }
        ado::DatosMotor datos_;
        QStringList enviado;
        std::vector<size_t> marcas;
    };
    const struct {
        ado::Dialecto dialecto;
        const char* actualizacion;
        size_t parametros;
    } casos[] = {
        {ado::Dialecto::SqlServer,
         "UPDATE [TA_QUENDAL] SET [descripcion]=? WHERE ([codigo] = ? OR ([codigo] IS NULL AND ? IS NULL)) AND ([descripcion] = ? OR ([descripcion] IS NULL AND ? IS NULL))", 5},
        {ado::Dialecto::PostgreSql, "UPDATE \"TA_QUENDAL\" SET \"descripcion\"=? WHERE \"codigo\" IS NOT DISTINCT FROM ? AND \"descripcion\" IS NOT DISTINCT FROM ?", 3},
    };
    for (const auto& c : casos) {
        cn.Execute(QStringLiteral("DELETE FROM TA_QUENDAL INSERT INTO TA_QUENDAL (codigo) VALUES ('   1')"));
        auto* motor = new MotorConDialecto(std::move(cn.nucleo()->motor), c.dialecto);
        cn.nucleo()->motor.reset(motor);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM TA_QUENDAL"), cn, adOpenDynamic, adLockOptimistic);
        rs.Fields(1) = QStringLiteral("NUEVA");
        rs.Update();
        ASSERT_EQ(motor->enviado.size(), 1);
        EXPECT_EQ(motor->enviado[0], QString::fromUtf8(c.actualizacion));
        EXPECT_EQ(motor->marcas[0], c.parametros);
        rs.Delete();
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 0);
        rs.Close();
        cn.Close();
        cn.Open();
    }
}
