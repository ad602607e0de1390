// The contract of the ado layer that every engine honours, one body per behaviour run on SQLite
// and on the PostgreSQL server: connection states, records affected, Errors with SQL Server's
// native numbers, transactions, client-side and updatable recordsets, schema rowsets, the
// suite's T-SQL and text compared without case.
#include "tests/motores/BaseDeMotor.h"

#include "ado/Constantes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>
#include "ado/Resultado.h"

using namespace ado;
namespace pe = plataforma::errores;

namespace {

class ContratoAdo : public BaseDeMotor {
protected:
    void SetUp() override {
        BaseDeMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasDelEsquema({QStringLiteral("TA_QUENDAL")});
    }
    void Insertar(const char* codigo, const char* descripcion) {
        cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('%1', %2)")
                       .arg(QString::fromUtf8(codigo), descripcion ? DB_Dll::SQLValue(QString::fromUtf8(descripcion)) : QStringLiteral("NULL")));
    }
    int Filas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(); }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Motores, ContratoAdo, ::testing::ValuesIn(TodosLosMotores), NombreMotor);

// Open, Close and State, and what a closed connection answers: 3704 on closing it again, 3709 on
// using it, neither touching Errors; reopening takes the string it already had.
TEST_P(ContratoAdo, EstadosDeLaConexion) {
    EXPECT_EQ(cn.State(), adStateOpen);
    EXPECT_EQ(NumeroError([&] { cn.Open(Cadena()); }), pe::ObjetoAbierto);
    EXPECT_NE(NumeroError([&] { cn.Execute(QStringLiteral("SELECT * FROM NO_EXISTE")); }), 0);
    const int registros = cn.Errors().Count();
    ASSERT_GE(registros, 1);
    cn.Close();
    EXPECT_EQ(cn.State(), adStateClosed);
    EXPECT_EQ(NumeroError([&] { cn.Close(); }), pe::ObjetoCerrado);
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("SELECT 1")); }), pe::ConexionNoValida);
    EXPECT_EQ(NumeroError([&] { cn.BeginTrans(); }), pe::ConexionNoValida);
    Recordset rs;
    EXPECT_EQ(NumeroError([&] { rs.Open(QStringLiteral("SELECT 1"), cn); }), pe::ConexionNoValida);
    EXPECT_EQ(rs.State(), adStateClosed);
    EXPECT_EQ(cn.Errors().Count(), registros) << "errors raised without reaching the engine leave Errors as it was";
    cn.Open();
    EXPECT_EQ(cn.State(), adStateOpen);
    EXPECT_EQ(cn.Errors().Count(), 0);
    EXPECT_EQ(cn.Execute(QStringLiteral("SELECT 7")).Fields(0).Value().toInt(), 7);
    EXPECT_EQ(cn.Provider(), QStringLiteral("SQLOLEDB"));

    // A database that does not exist is never created by opening it. The native number is the
    // engine's: SQLite's 4060 as SQL Server's log-in failure, 17 where psqlODBC cannot connect.
    Connection falta;
    EXPECT_EQ(NumeroError([&] { falta.Open(CadenaDeBase(QStringLiteral("NO_EXISTE_NUNCA"))); }), pe::ErrorNoEspecificado);
    EXPECT_EQ(falta.State(), adStateClosed);
    ASSERT_GE(falta.Errors().Count(), 1);
    EXPECT_EQ(falta.Errors()[0].NativeError, Motor().nativoBaseInexistente);
    EXPECT_EQ(NumeroError([&] { falta.Open(CadenaDeBase(QStringLiteral("NO_EXISTE_NUNCA"))); }), pe::ErrorNoEspecificado);
    EXPECT_EQ(NumeroError([&] { falta.Execute(QStringLiteral("SELECT 1")); }), pe::ConexionNoValida);
}

// A batch of statements reports the rows all of them changed; a statement that returns no rows
// gives a closed recordset, a query an open one.
TEST_P(ContratoAdo, RegistrosAfectados) {
    int64_t afectados = -1;
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   1', 'AUTO')\r\nINSERT INTO TA_QUENDAL VALUES ('   2', 'MOTO')\r\n"
                              "UPDATE TA_QUENDAL SET descripcion = 'X' WHERE codigo IN ('   1', '   2')"),
               &afectados);
    EXPECT_EQ(afectados, 4);
    Recordset vacio = cn.Execute(QStringLiteral("DELETE FROM TA_QUENDAL WHERE codigo = '   9'"), &afectados);
    EXPECT_EQ(afectados, 0);
    EXPECT_EQ(vacio.State(), adStateClosed);
    cn.Execute(QStringLiteral("DELETE FROM TA_QUENDAL WHERE codigo = '   2'"), &afectados);
    EXPECT_EQ(afectados, 1);
    Recordset consulta = cn.Execute(QStringLiteral("SELECT codigo, descripcion FROM TA_QUENDAL"));
    ASSERT_EQ(consulta.State(), adStateOpen);
    EXPECT_EQ(consulta.Fields(1).Value().toString(), QStringLiteral("X"));
}

// Each failure fills Errors with SQL Server's native number first, raises the number SQL
// Server's provider raises for its class, and changes nothing; the next call that reaches the
// engine starts from an empty collection. The SQL state is the engine's own (SQLite's mapped
// ones, PostgreSQL's as psqlODBC reports them); the raised number is the same on both.
TEST_P(ContratoAdo, FallosConNumerosDeSqlServer) {
    cn.Execute(QStringLiteral("CREATE TABLE TA_PADRE (codigo int NOT NULL PRIMARY KEY)\r\n"
                              "CREATE TABLE MA_HIJO (id int NOT NULL PRIMARY KEY, padre int NOT NULL REFERENCES TA_PADRE(codigo))"));
    Insertar("   1", "AUTO");
    struct Caso {
        const char* sql;
        int32_t nativo;
        int32_t numero;
        const char* estadoSqlite;
        const char* estadoPostgreSql;
    };
    const Caso casos[] = {
        {"INSERT INTO TA_QUENDAL VALUES ('   1', 'B')", nativos::ClaveDuplicada, pe::ErrorIntegridad, "23000", "23505"},
        {"INSERT INTO MA_HIJO VALUES (1, 9)", nativos::ConflictoRestriccion, pe::ErrorIntegridad, "23000", "23503"},
        {"INSERT INTO MA_HIJO (id) VALUES (2)", nativos::NuloNoPermitido, pe::ErrorIntegridad, "23000", "23502"},
        {"UPDATE TA_QUENDAL SET descripcion = '123456789012345678901234567890123456789012345678901'", nativos::Truncamiento, errores::DatosTruncados,
         "22001", "23514"},
        {"INSERT INTO TA_QUENDAL VALUES ('12345', 'x')", nativos::Truncamiento, errores::DatosTruncados, "22001", "23514"},
        {"SELECT * FROM NO_EXISTE", nativos::ObjetoNoValido, pe::ObjetoNoEncontrado, "42S02", "42P01"},
        {"SELECT nada FROM TA_QUENDAL", nativos::ColumnaNoValida, pe::ErrorSintaxisSql, "42S22", "42703"},
        {"SELEC * FROM TA_QUENDAL", nativos::SintaxisIncorrecta, pe::ErrorSintaxisSql, "42000", "42601"},
    };
    for (const Caso& c : casos) {
        const int32_t numero = NumeroError([&] { cn.Execute(QString::fromUtf8(c.sql)); });
        EXPECT_EQ(numero, c.numero) << c.sql;
        ASSERT_GE(cn.Errors().Count(), 1) << c.sql;
        EXPECT_EQ(cn.Errors()[0].NativeError, c.nativo) << c.sql;
        EXPECT_EQ(cn.Errors()[0].SQLState, QString::fromLatin1(Motor().servidor ? c.estadoPostgreSql : c.estadoSqlite)) << c.sql;
        for (const Error& e : cn.Errors()) EXPECT_EQ(e.Number, numero) << c.sql << " " << e.Description.toStdString();
        EXPECT_FALSE(cn.Errors()[0].Description.isEmpty()) << c.sql;
    }
    // The text too long for its column is refused by both engines, so 8152 stays an error.
    EXPECT_FALSE(cn.CortaTextoLargo());
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL")).toString(), QStringLiteral("AUTO"));
    EXPECT_EQ(Filas(), 1);

    Recordset rs;
    const std::function<void()> llamadas[] = {
        [&] { cn.Execute(QStringLiteral("SELECT 1")); },
        [&] { rs.Open(QStringLiteral("SELECT codigo FROM TA_QUENDAL"), cn); rs.Close(); },
        [&] { cn.BeginTrans(); cn.RollbackTrans(); },
        [&] { cn.OpenSchema(adSchemaTables).Close(); },
    };
    for (const auto& llamada : llamadas) {
        EXPECT_NE(NumeroError([&] { cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   1', 'B')")); }), 0);
        ASSERT_GE(cn.Errors().Count(), 1);
        llamada();
        EXPECT_EQ(cn.Errors().Count(), 0);
    }
}

// Commit and rollback by methods and inside batches; nested levels count as on SQL Server, so
// only the outermost commit writes and a rollback at any level undoes everything.
TEST_P(ContratoAdo, Transacciones) {
    EXPECT_EQ(cn.BeginTrans(), 1);
    Insertar("   1", "A");
    cn.RollbackTrans();
    EXPECT_EQ(Filas(), 0);
    EXPECT_EQ(cn.BeginTrans(), 1);
    Insertar("   1", "A");
    cn.CommitTrans();
    EXPECT_EQ(Filas(), 1);

    // The script runner's way: BEGIN inside the batch, COMMIT or ROLLBACK in a call of its own,
    // a failing statement leaving the transaction open for the caller's rollback.
    cn.Execute(QStringLiteral("BEGIN TRANSACTION\r\nINSERT INTO TA_QUENDAL VALUES ('   2', 'B')\r\n"));
    cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Filas(), 1);
    EXPECT_NE(NumeroError([&] {
        cn.Execute(QStringLiteral("BEGIN TRANSACTION\r\nINSERT INTO TA_QUENDAL VALUES ('   3', 'C')\r\nINSERT INTO TA_QUENDAL VALUES ('   1', 'D')\r\n"));
    }), 0);
    cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Filas(), 1);
    cn.Execute(QStringLiteral("BEGIN TRANSACTION\r\nINSERT INTO TA_QUENDAL VALUES ('   4', 'E')\r\n"));
    cn.Execute(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(Filas(), 2);

    EXPECT_EQ(cn.BeginTrans(), 1);
    EXPECT_EQ(cn.BeginTrans(), 2);
    cn.Execute(QStringLiteral("DELETE FROM TA_QUENDAL"));
    cn.CommitTrans();
    EXPECT_EQ(Filas(), 2) << "an inner commit writes nothing yet";
    cn.RollbackTrans();
    EXPECT_EQ(Filas(), 2);
    EXPECT_EQ(cn.BeginTrans(), 1);
    EXPECT_EQ(cn.BeginTrans(), 2);
    Insertar("   5", "F");
    cn.CommitTrans();
    cn.CommitTrans();
    EXPECT_EQ(Filas(), 3);
    // The statement's error SQL Server raises, never the lost connection's number.
    EXPECT_EQ(NumeroError([&] { cn.CommitTrans(); }), pe::ErrorSintaxisSql);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::CommitSinBegin);
    EXPECT_EQ(NumeroError([&] { cn.RollbackTrans(); }), pe::ErrorSintaxisSql);

    // A failing statement undoes only itself, as on SQL Server: the transaction goes on and the
    // statements before and after it are committed.
    cn.BeginTrans();
    Insertar("   6", "G");
    EXPECT_NE(NumeroError([&] { Insertar("   6", "H"); }), 0);
    Insertar("   7", "I");
    cn.CommitTrans();
    EXPECT_EQ(Filas(), 5);
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   6'")).toString(), QStringLiteral("G"));
}

// A batch's own BEGIN, COMMIT and ROLLBACK TRANSACTION count the same levels as the calls: an
// inner COMMIT writes nothing yet, a ROLLBACK at any depth undoes everything, and one without its
// BEGIN fails with SQL Server's record and stops the batch there.
TEST_P(ContratoAdo, TransaccionesDentroDeUnLote) {
    cn.Execute(QStringLiteral("BEGIN TRANSACTION\r\nBEGIN TRAN\r\nINSERT INTO TA_QUENDAL VALUES ('   1', 'A')\r\nCOMMIT TRANSACTION\r\n"));
    EXPECT_EQ(cn.BeginTrans(), 2) << "the batch left one level open";
    cn.Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Filas(), 0);
    EXPECT_EQ(cn.BeginTrans(), 1);
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   2', 'B')\r\nCOMMIT TRANSACTION"));
    EXPECT_EQ(Filas(), 1);

    const struct { const char* lote; int32_t nativo; const char* texto; } casos[] = {
        {"COMMIT TRANSACTION\r\nINSERT INTO TA_QUENDAL VALUES ('   3', 'C')", nativos::CommitSinBegin,
         "La solicitud COMMIT TRANSACTION no tiene la correspondiente BEGIN TRANSACTION."},
        {"ROLLBACK TRAN\r\nINSERT INTO TA_QUENDAL VALUES ('   3', 'C')", nativos::RollbackSinBegin,
         "La solicitud ROLLBACK TRANSACTION no tiene la correspondiente BEGIN TRANSACTION."},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(NumeroError([&] { cn.Execute(QString::fromUtf8(c.lote)); }), pe::ErrorSintaxisSql) << c.lote;
        ASSERT_GE(cn.Errors().Count(), 1) << c.lote;
        EXPECT_EQ(cn.Errors()[0].NativeError, c.nativo) << c.lote;
        EXPECT_EQ(cn.Errors()[0].SQLState, QStringLiteral("25000")) << c.lote;
        EXPECT_EQ(cn.Errors()[0].Description, QString::fromUtf8(c.texto)) << c.lote;
        EXPECT_EQ(Filas(), 1) << c.lote;
    }
    EXPECT_EQ(cn.BeginTrans(), 1) << "a failed request leaves no level behind";
    cn.RollbackTrans();
}

// A client-side recordset holds every row: its count, both ends, moving past them, and GetRows.
TEST_P(ContratoAdo, RecorridoDeUnRecordset) {
    Insertar("   1", "AUTO");
    Insertar("   2", "MOTO");
    Insertar("   3", nullptr);
    Recordset rs;
    rs.Open(QStringLiteral("SELECT codigo, descripcion FROM TA_QUENDAL ORDER BY codigo"), cn);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.BOF());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("CODIGO")).Value().toString(), QStringLiteral("   1"));
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    EXPECT_TRUE(rs.Fields(1).Value().isValid());
    EXPECT_TRUE(rs.Fields(1).Value().isNull()) << "Null, not Empty";
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(NumeroError([&] { rs.MoveNext(); }), errores::SinRegistroActual);
    EXPECT_EQ(NumeroError([&] { rs.Fields(0).Value(); }), errores::SinRegistroActual);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF());
    EXPECT_EQ(NumeroError([&] { rs.MovePrevious(); }), errores::SinRegistroActual);
    rs.MoveFirst();
    const QList<QVariantList> filas = rs.GetRows(2);
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[1], QVariantList({QStringLiteral("AUTO"), QStringLiteral("MOTO")}));
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("   3"));
    rs.Close();
    EXPECT_EQ(NumeroError([&] { rs.Close(); }), pe::ObjetoCerrado);

    Recordset vacio;
    vacio.Open(QStringLiteral("SELECT * FROM TA_QUENDAL WHERE 1 = 0"), cn);
    EXPECT_TRUE(vacio.BOF() && vacio.Eof());
    EXPECT_EQ(vacio.RecordCount(), 0);
    EXPECT_EQ(vacio.Fields().Count(), 2);
    EXPECT_EQ(NumeroError([&] { vacio.Open(QStringLiteral("SELECT 1"), cn); }), pe::ObjetoAbierto);
}

// A reader that keeps no rows gets them in blocks no larger than it asked for, in order, with the
// column names even when there are none; a statement without rows calls it never.
TEST_P(ContratoAdo, FilasEntregadasEnBloques) {
    for (int i = 1; i <= 2500; ++i) Insertar(QStringLiteral("%1").arg(i, 4).toUtf8().constData(), i % 7 ? "X" : nullptr);
    for (const int porBloque : {1000, 7}) {
        std::vector<size_t> bloques;
        QStringList codigos;
        QString columnas;
        const bool conFilas = cn.ExecuteEnBloques(
            QStringLiteral("UPDATE TA_QUENDAL SET descripcion = descripcion WHERE codigo = '   1'\n"
                           "SELECT codigo, descripcion AS d FROM TA_QUENDAL ORDER BY codigo"),
            [&](const Resultado& bloque) {
                bloques.push_back(bloque.filas());
                columnas = bloque.columnas()[0].nombre + QLatin1Char(',') + bloque.columnas()[1].nombre;
                for (size_t i = 0; i < bloque.filas(); ++i) codigos << ValorDeCelda(bloque.fila(i)[0], bloque.columnas()[0]).toString();
            },
            nullptr, static_cast<size_t>(porBloque));
        EXPECT_TRUE(conFilas);
        EXPECT_EQ(columnas.toLower(), QStringLiteral("codigo,d"));
        ASSERT_EQ(codigos.size(), 2500) << porBloque;
        EXPECT_EQ(codigos.front(), QStringLiteral("   1"));
        EXPECT_EQ(codigos.back(), QStringLiteral("2500"));
        // The ODBC engine reads row arrays of up to 1,000 rows and never splits one.
        for (const size_t n : bloques) EXPECT_LE(n, static_cast<size_t>(std::max(porBloque, 1000)));
        EXPECT_GE(bloques.size(), 3u);
    }
    int llamadas = 0;
    int64_t afectados = 0;
    EXPECT_TRUE(cn.ExecuteEnBloques(QStringLiteral("SELECT * FROM TA_QUENDAL WHERE 1 = 0"), [&](const Resultado& b) { llamadas += 1 + int(b.filas()); }));
    EXPECT_EQ(llamadas, 1);
    EXPECT_FALSE(cn.ExecuteEnBloques(QStringLiteral("UPDATE TA_QUENDAL SET descripcion = 'Y' WHERE codigo < '  10'"), [&](const Resultado&) { ++llamadas; },
                                     &afectados));
    EXPECT_EQ(afectados, 9);
    EXPECT_EQ(llamadas, 1);
    // The next Execute keeps its rows again.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 2500);
}

// Field names as the query gives them, types and defined sizes. Text types follow the engine
// (the ODBC engine reports psqlODBC's wide types); sizes of text columns are their declared ones.
TEST_P(ContratoAdo, NombresTiposYTamanosDeLosCampos) {
    cn.Execute(QStringLiteral("CREATE TABLE TA_TIPOS (id int NOT NULL PRIMARY KEY, n smallint NULL, f float NULL, d datetime NULL)"));
    cn.Execute(QStringLiteral("INSERT INTO TA_TIPOS VALUES (7, 3, 1.5, '2026-03-04 05:06:07')"));
    Insertar("  12", "CAMION");
    Recordset rs;
    rs.Open(QStringLiteral("SELECT q.codigo, q.descripcion AS Nombre, t.id, t.n, t.f, t.d, t.id * 2 AS doble FROM TA_QUENDAL q, TA_TIPOS t"), cn);
    struct Caso {
        const char* nombre;
        int tipoSqlite;
        int tipoPostgreSql;
        int64_t tamano;
        QVariant valor;
    };
    const Caso casos[] = {
        {"codigo", adChar, adVarWChar, 4, QStringLiteral("  12")},
        {"Nombre", adVarChar, adVarWChar, 50, QStringLiteral("CAMION")},
        {"id", adInteger, adInteger, 4, 7},
        {"n", adSmallInt, adSmallInt, 2, 3},
        {"f", adDouble, adDouble, 8, 1.5},
        {"d", adDBTimeStamp, adDBTimeStamp, 16, QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))},
        {"doble", adInteger, adInteger, 4, 14},
    };
    ASSERT_EQ(rs.Fields().Count(), 7);
    for (int i = 0; i < 7; ++i) {
        const Caso& c = casos[i];
        Field& f = rs.Fields(i);
        EXPECT_EQ(f.Name().toLower(), QString::fromLatin1(c.nombre).toLower()) << c.nombre;
        EXPECT_EQ(&rs.Fields(QString::fromLatin1(c.nombre).toUpper()), &f) << "found without case: " << c.nombre;
        EXPECT_EQ(f.Type(), Motor().servidor ? c.tipoPostgreSql : c.tipoSqlite) << c.nombre;
        EXPECT_EQ(f.DefinedSize(), c.tamano) << c.nombre;
        EXPECT_EQ(f.Value(), c.valor) << c.nombre;
    }
    EXPECT_EQ(NumeroError([&] { rs.Fields(QStringLiteral("nada")); }), pe::ElementoNoEncontrado);
    EXPECT_EQ(NumeroError([&] { rs.Fields(7); }), pe::ElementoNoEncontrado);
}

// An updatable recordset adds, changes and deletes rows on the table's key; a text with a quote
// and accents and a Null go through as they are; a duplicate key keeps the pending row until
// CancelUpdate; a text too long for its column is refused before anything is written.
TEST_P(ContratoAdo, RecordsetActualizable) {
    Insertar("   1", "AUTO");
    Insertar("   2", nullptr);
    const QString texto = QStringLiteral("O'Higgins ñandú Álvarez");
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_QUENDAL with(nolock) ORDER BY codigo"), cn, adOpenDynamic, adLockOptimistic);
    rs.AddNew();
    EXPECT_EQ(rs.EditMode(), adEditAdd);
    rs.Fields(QStringLiteral("codigo")) = QStringLiteral("   7");
    rs.Fields(QStringLiteral("descripcion")) = texto;
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   7'")).toString(), texto);

    // The row with a Null is found for the update (a null-safe comparison on every engine).
    rs.MoveFirst();
    rs.MoveNext();
    ASSERT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("   2"));
    rs.Fields(1) = QStringLiteral("MOTO");
    rs.Update();
    rs.MoveFirst();
    rs.Fields(1) = QVariant(QMetaType::fromType<QString>());
    rs.Update();
    EXPECT_TRUE(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   1'")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   2'")).toString(), QStringLiteral("MOTO"));
    rs.Delete();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL WHERE codigo = '   1'")).toInt(), 0);

    // A pending change dropped with CancelUpdate writes nothing.
    rs.MoveFirst();
    rs.Fields(1) = QStringLiteral("NUNCA");
    rs.CancelUpdate();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL WHERE descripcion = 'NUNCA'")).toInt(), 0);

    rs.AddNew();
    rs.Fields(0) = QStringLiteral("   2");
    rs.Fields(1) = QStringLiteral("OTRO");
    EXPECT_NE(NumeroError([&] { rs.Update(); }), 0);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::ClaveDuplicada);
    EXPECT_EQ(NumeroError([&] { rs.Close(); }), pe::ContextoNoValido);
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), 2);

    // Lengths count characters, not bytes: fifty two-byte letters fit a varchar(50), one more not.
    rs.MoveFirst();
    rs.Fields(1) = QString(51, QChar(0x00F1));
    EXPECT_EQ(NumeroError([&] { rs.Update(); }), errores::DatosTruncados);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::Truncamiento);
    rs.CancelUpdate();
    rs.Fields(1) = QString(50, QChar(0x00F1));
    rs.Update();
    EXPECT_EQ(Valor(QStringLiteral("SELECT LEN(descripcion) FROM TA_QUENDAL WHERE codigo = '   2'")).toInt(), 50);
    rs.Close();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 2);

    Recordset lectura;
    lectura.Open(QStringLiteral("SELECT * FROM TA_QUENDAL"), cn);
    EXPECT_EQ(NumeroError([&] { lectura.AddNew(); }), errores::NoActualizable);
}

// Optimistic writes: a row another connection changed or deleted since it was read is not
// located, and nothing is written over the other's change.
// The statements the suite writes through: with or without the driver naming base tables (the
// "SinColumnasBase" engines), one table's rows change; several tables or a table without a key
// refuse with a clear error and change nothing.
TEST_P(ContratoAdo, RecordsetActualizableSegunLaSentencia) {
    Insertar("   1", "AUTO");
    cn.Execute(QStringLiteral("CREATE TABLE SIN_CLAVE (nombre varchar(10), n int)\nINSERT INTO SIN_CLAVE VALUES ('a', 1)"));
    const struct {
        const char* sql;
        const char* campo;
        bool escribe;
    } casos[] = {
        {"SELECT * FROM TA_QUENDAL WHERE codigo = '   1'", "descripcion", true},
        {"select * from [TA_QUENDAL] with(nolock) WHERE codigo = '   1'", "descripcion", true},
        {"SELECT * FROM dbo.TA_QUENDAL WHERE codigo = '   1'", "descripcion", true},
        {"SELECT q.codigo, descripcion FROM TA_QUENDAL q WHERE q.codigo = '   1'", "descripcion", true},
        {"SELECT q.codigo, q.descripcion, o.codigo AS otro FROM TA_QUENDAL q INNER JOIN TA_QUENDAL o ON o.codigo = q.codigo", "descripcion", false},
        {"SELECT * FROM SIN_CLAVE", "n", false},
    };
    int vuelta = 0;
    for (const auto& c : casos) {
        const QString nuevo = QStringLiteral("V%1").arg(++vuelta);
        Recordset rs;
        rs.Open(QString::fromUtf8(c.sql), cn, adOpenDynamic, adLockOptimistic);
        ASSERT_FALSE(rs.Eof()) << c.sql;
        const bool esNumero = QLatin1String(c.campo) == QLatin1String("n");
        rs.Fields(QString::fromLatin1(c.campo)).setValue(esNumero ? QVariant(vuelta) : QVariant(nuevo));
        const int numero = NumeroError([&] { rs.Update(); });
        if (c.escribe) {
            EXPECT_EQ(numero, 0) << c.sql;
            EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   1'")).toString(), nuevo) << c.sql;
        } else {
            EXPECT_EQ(numero, errores::NoActualizable) << c.sql;
            rs.CancelUpdate();
            EXPECT_EQ(NumeroError([&] { rs.Delete(); }), errores::NoActualizable) << c.sql;
        }
    }
    EXPECT_EQ(Filas(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT n FROM SIN_CLAVE")).toInt(), 1);
    // A row added to a table without a key needs no key.
    Recordset alta;
    alta.Open(QStringLiteral("SELECT * FROM SIN_CLAVE WHERE 1 = 0"), cn, adOpenDynamic, adLockOptimistic);
    alta.AddNew();
    alta.Fields(QStringLiteral("nombre")).setValue(QStringLiteral("b"));
    alta.Update();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SIN_CLAVE")).toInt(), 2);
}

TEST_P(ContratoAdo, FilaCambiadaOBorradaPorOtro) {
    Insertar("   1", "AUTO");
    ado::Connection otro;
    otro.Open(Cadena());
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM TA_QUENDAL with(nolock)  WHERE codigo = '   1'"), cn, adOpenDynamic, adLockOptimistic);
    otro.Execute(QStringLiteral("UPDATE TA_QUENDAL SET descripcion = 'CAMBIADA' WHERE codigo = '   1'"));
    rs.Fields(1) = QStringLiteral("MIA");
    EXPECT_EQ(NumeroError([&] { rs.Update(); }), errores::FilaNoEncontrada);
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   1'")).toString(), QStringLiteral("CAMBIADA"));
    rs.CancelUpdate();
    otro.Execute(QStringLiteral("DELETE FROM TA_QUENDAL WHERE codigo = '   1'"));
    EXPECT_EQ(NumeroError([&] { rs.Delete(); }), errores::FilaNoEncontrada);
}

// A statement blocked by another connection's write lock waits the command time-out, set before
// or after opening, and ends as a time-out (0x80040E31; SQLite's lock time-out, PostgreSQL's
// cancelled statement), never as a lost connection: the same connection goes on afterwards.
TEST_P(ContratoAdo, BloqueoAgotaElTiempoDeEspera) {
    Insertar("   1", "AUTO");
    for (const bool antesDeAbrir : {true, false}) {
        SCOPED_TRACE(antesDeAbrir ? "antes de abrir" : "abierta");
        Connection otro;
        otro.Open(Cadena());
        // A wait that ignored the time-out ends when the server drops the idle blocker: the test
        // fails instead of hanging.
        if (*Motor().limiteInactividad) otro.Execute(QString::fromLatin1(Motor().limiteInactividad));
        otro.BeginTrans();
        otro.Execute(QStringLiteral("UPDATE TA_QUENDAL SET descripcion = 'OTRO' WHERE codigo = '   1'"));
        Connection esperando;
        if (antesDeAbrir) esperando.setCommandTimeout(1);
        esperando.Open(Cadena());
        if (!antesDeAbrir) esperando.setCommandTimeout(1);
        const QString mia = QStringLiteral("UPDATE TA_QUENDAL SET descripcion = 'MIA' WHERE codigo = '   1'");
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(NumeroError([&] { esperando.Execute(mia); }), errores::TiempoAgotado);
        EXPECT_GE(reloj.elapsed(), 900);
        EXPECT_LT(reloj.elapsed(), 10000) << "the wait ignored the command time-out";
        ASSERT_GE(esperando.Errors().Count(), 1);
        EXPECT_NE(esperando.Errors()[0].NativeError, nativos::ErrorGeneralRed);
        EXPECT_EQ(esperando.Errors()[0].SQLState, QString::fromLatin1(Motor().estadoTiempoAgotado));
        otro.RollbackTrans();
        EXPECT_EQ(esperando.State(), adStateOpen);
        esperando.Execute(mia);
        EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '   1'")).toString(), QStringLiteral("MIA"));
    }
}

// A row added to a table whose key is an identity comes back with it and its defaults; @@IDENTITY
// and SCOPE_IDENTITY() read it too.
TEST_P(ContratoAdo, IdentidadReleidaTrasElAlta) {
    cn.Execute(QStringLiteral("CREATE TABLE TA_REGISTRO (Id int IDENTITY(1,1) PRIMARY KEY, Proceso varchar(50) NULL, Fecha datetime DEFAULT (getDate()))"));
    for (int i = 1; i <= 2; ++i) {
        Recordset rs;
        rs.Open(QStringLiteral("select  top 1 * from TA_REGISTRO  with(nolock) "), cn, adOpenDynamic, adLockOptimistic, -1);
        rs.AddNew();
        rs.Fields(QStringLiteral("Proceso")) = QStringLiteral("Ta_Quendal %1").arg(i);
        rs.Update();
        EXPECT_EQ(rs.Fields(QStringLiteral("Id")).Value().toInt(), i);
        EXPECT_LE(qAbs(rs.Fields(QStringLiteral("Fecha")).Value().toDateTime().secsTo(QDateTime::currentDateTime())), 5);
        rs.Close();
    }
    cn.Execute(QStringLiteral("INSERT INTO TA_REGISTRO (Proceso) VALUES ('tres')"));
    EXPECT_EQ(cn.Execute(QStringLiteral("SELECT @@IDENTITY")).Fields(0).Value().toInt(), 3);
    EXPECT_EQ(cn.Execute(QStringLiteral("SELECT SCOPE_IDENTITY()")).Fields(0).Value().toInt(), 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Proceso FROM TA_REGISTRO WHERE Id = 2")).toString(), QStringLiteral("Ta_Quendal 2"));
}

// The error log's table has an identity but no key: the row written through "top 1" still comes
// back with its Id.
TEST_P(ContratoAdo, IdentidadDeUnaTablaSinClave) {
    CrearTablasDelEsquema({QStringLiteral("AUX_ERR")});
    for (int i = 1; i <= 2; ++i) {
        Recordset rs;
        rs.Open(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), cn, adOpenDynamic, adLockOptimistic, -1);
        rs.AddNew();
        rs.Fields(QStringLiteral("Proceso")) = QStringLiteral("Ta_Quendal");
        rs.Update();
        EXPECT_EQ(rs.Fields(QStringLiteral("Id")).Value().toInt(), i);
        rs.Close();
    }
}

// The schema rowsets the suite's helpers read: tables (with views), and a table's columns with
// their type and length, the table named in any case.
TEST_P(ContratoAdo, EsquemaDeTablasYColumnas) {
    cn.Execute(QStringLiteral("CREATE VIEW V_QUENDAL AS SELECT codigo FROM TA_QUENDAL"));
    Recordset tablas = cn.OpenSchema(adSchemaTables);
    QStringList nombres;
    for (; !tablas.Eof(); tablas.MoveNext())
        nombres << tablas.Fields(QStringLiteral("TABLE_NAME")).Value().toString().toUpper() + QLatin1Char('/') +
                       tablas.Fields(QStringLiteral("TABLE_TYPE")).Value().toString();
    EXPECT_TRUE(nombres.contains(QStringLiteral("TA_QUENDAL/TABLE"))) << nombres.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(nombres.contains(QStringLiteral("V_QUENDAL/VIEW"))) << nombres.join(QLatin1Char(' ')).toStdString();

    Recordset columnas = cn.OpenSchema(adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("Ta_Quendal"), QVariant()});
    ASSERT_EQ(columnas.RecordCount(), 2);
    columnas.MoveLast();
    EXPECT_EQ(columnas.Fields(QStringLiteral("COLUMN_NAME")).Value().toString().toLower(), QStringLiteral("descripcion"));
    const Recordset una = cn.OpenSchema(adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("TA_QUENDAL"), QStringLiteral("CODIGO")});
    EXPECT_EQ(una.RecordCount(), 1);

    // A column added as the schema helpers write it, with its declared length.
    cn.Execute(QStringLiteral("ALTER TABLE dbo.TA_QUENDAL ADD OBS varchar(10) Null "));
    Recordset nueva = cn.OpenSchema(adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("TA_QUENDAL"), QStringLiteral("Obs")});
    ASSERT_EQ(nueva.RecordCount(), 1);
    EXPECT_EQ(nueva.Fields(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value().toInt(), 10);
    EXPECT_EQ(cn.OpenSchema(adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("NADA")}).RecordCount(), 0);
    EXPECT_EQ(cn.OpenSchema(adSchemaTables, {QVariant(), QVariant(), QStringLiteral("NADA")}).RecordCount(), 0);
}

// The T-SQL the suite's programs send gives the same answers on every engine.
TEST_P(ContratoAdo, TsqlDeLosProgramas) {
    Insertar("   1", "AUTO");
    Insertar("   2", nullptr);
    Insertar("  12", "CAMION");
    const struct {
        const char* consulta;
        QVariant valor;
    } casos[] = {
        {"SELECT TOP 1 codigo FROM TA_QUENDAL with(nolock) ORDER BY codigo DESC", QStringLiteral("  12")},
        {"SELECT top 2 codigo FROM TA_QUENDAL (nolock) ORDER BY codigo", QStringLiteral("   1")},
        {"SELECT COUNT(*) FROM (SELECT TOP 2 codigo FROM TA_QUENDAL ORDER BY codigo) AS t", 2},
        {"SELECT ISNULL(descripcion, 'vacia') FROM TA_QUENDAL WHERE codigo = '   2'", QStringLiteral("vacia")},
        {"SELECT LEN(descripcion) FROM TA_QUENDAL WHERE codigo = '  12'", 6},
        {"SELECT [codigo] FROM TA_QUENDAL WHERE [descripcion] = 'AUTO'", QStringLiteral("   1")},
        {"SELECT COUNT(*) FROM dbo.TA_QUENDAL WHERE LTRIM(RTRIM(codigo)) = '12'", 1},
        {"SELECT MAX(codigo) AS MAYOR FROM TA_QUENDAL", QStringLiteral("  12")},
    };
    for (const auto& c : casos) {
        Recordset rs;
        rs.Open(QString::fromUtf8(c.consulta), cn);
        ASSERT_FALSE(rs.Eof()) << c.consulta;
        const QVariant leido = rs.Fields(0).Value();
        if (c.valor.typeId() == QMetaType::Int) EXPECT_EQ(leido.toInt(), c.valor.toInt()) << c.consulta;
        else EXPECT_EQ(leido.toString(), c.valor.toString()) << c.consulta;
    }
    Recordset fecha;
    fecha.Open(QStringLiteral("select  getDate() as fecha"), cn);
    EXPECT_EQ(fecha.Fields(QStringLiteral("FECHA")).Type(), adDBTimeStamp);
    EXPECT_LE(qAbs(fecha.Fields(0).Value().toDateTime().secsTo(QDateTime::currentDateTime())), 5) << "local time on every engine";
}

// Text compares as on SQL Server: without case, and ignoring a literal's trailing blanks; the
// key too, so 'ab' and 'AB ' are the same code.
TEST_P(ContratoAdo, TextoSinMayusculas) {
    Insertar("  12", "MUÑOZ ÁLVAREZ");
    Insertar("ab", "x");
    const struct {
        const char* consulta;
        int filas;
    } casos[] = {
        {"SELECT codigo FROM TA_QUENDAL with(nolock) WHERE descripcion = 'muñoz álvarez'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion = 'Muñoz Álvarez   '", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion = 'MUNOZ ALVAREZ'", 0},  // accents still count
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion <> 'muñoz álvarez  '", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE LTRIM(RTRIM(codigo)) = 'AB'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE codigo = 'AB  '", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion like '%ñoz%álv%'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion LIKE 'MUÑOZ'", 0},
        {"SELECT codigo FROM TA_QUENDAL WHERE UPPER(descripcion) = 'MUÑOZ ÁLVAREZ' AND LOWER(descripcion) = 'muñoz álvarez'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion IN ('Muñoz Álvarez', 'otra')", 1},
    };
    for (const auto& c : casos) {
        Recordset rs;
        rs.Open(QString::fromUtf8(c.consulta), cn);
        EXPECT_EQ(rs.RecordCount(), c.filas) << c.consulta;
    }
    EXPECT_NE(NumeroError([&] { cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('AB', 'y')")); }), 0);
    EXPECT_EQ(cn.Errors()[0].NativeError, nativos::ClaveDuplicada);
}

// Text orders and compares as on the suite's SQL Server databases, whatever the server's locale:
// Spanish order (Ñ between N and O, an accented letter with its base letter, case ignored),
// trailing blanks ignored by every comparison, two literals compared without case, LIKE on the
// text columns as the lookups' searches write it.
TEST_P(ContratoAdo, OrdenYComparacionesDelTexto) {
    const char* const descripciones[] = {"UTILITARIO", "Ñandú", "avión", "Oso", "nube", "Zeta", "ánfora", "Avion", "Andes"};
    int n = 0;
    for (const char* d : descripciones) Insertar(QStringLiteral("  %1").arg(91 + n++).toUtf8().constData(), d);
    const struct {
        const char* consulta;
        const char* valor;   // the rows' first column, joined with ","
    } casos[] = {
        {"SELECT descripcion FROM TA_QUENDAL ORDER BY descripcion", "Andes,ánfora,Avion,avión,nube,Ñandú,Oso,UTILITARIO,Zeta"},
        {"SELECT descripcion FROM TA_QUENDAL ORDER BY descripcion DESC", "Zeta,UTILITARIO,Oso,Ñandú,nube,avión,Avion,ánfora,Andes"},
        {"SELECT MAX(descripcion) FROM TA_QUENDAL WHERE descripcion < 'O'", "Ñandú"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE LTRIM(codigo) IN ('91 ')", "UTILITARIO"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE codigo IN ('  92  ', '  99') ORDER BY codigo", "Ñandú,Andes"},
        {"SELECT COUNT(*) FROM TA_QUENDAL WHERE LTRIM(RTRIM(codigo)) NOT IN ('91 ', '92')", "7"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE descripcion < 'AVION ' ORDER BY descripcion", "Andes,ánfora"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE descripcion <= 'andes ' ORDER BY descripcion", "Andes"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE descripcion > 'oso  ' ORDER BY descripcion", "UTILITARIO,Zeta"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE descripcion >= 'OSO ' ORDER BY descripcion", "Oso,UTILITARIO,Zeta"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE descripcion BETWEEN 'NUBE ' AND 'ñandú ' ORDER BY descripcion", "nube,Ñandú"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE descripcion NOT BETWEEN 'b' AND 'y' ORDER BY descripcion", "Andes,ánfora,Avion,avión,Zeta"},
        {"SELECT COUNT(*) FROM TA_QUENDAL WHERE 'abc' = 'ABC ' AND 'ñ' < 'O' AND 'b' IN ('B  ') AND 'Ñ' BETWEEN 'n' AND 'o' AND 'a' <> 'á'", "9"},
        {"SELECT COUNT(*) FROM TA_QUENDAL WHERE 'a' <> 'A' OR 'N' > 'ñ'", "0"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE descripcion LIKE 'a%' ORDER BY descripcion", "Andes,Avion,avión"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE descripcion like '%ÑAN%' ", "Ñandú"},
        {"SELECT descripcion FROM TA_QUENDAL with(nolock) where descripcion like '%n%d%' ORDER BY descripcion", "Andes,Ñandú"},
        {"SELECT descripcion FROM TA_QUENDAL WHERE descripcion LIKE '[n-o]%' ORDER BY descripcion", "nube,Oso"},
    };
    for (const auto& c : casos) {
        Recordset rs;
        rs.Open(QString::fromUtf8(c.consulta), cn);
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext()) filas << rs.Fields(0).Value().toString();
        EXPECT_EQ(filas.join(QLatin1Char(',')).toStdString(), c.valor) << c.consulta;
    }
}

// SQL Server's constructs the emulations read: trailing blanks stored in a key, CHARINDEX, LIKE ranges.
TEST_P(ContratoAdo, ConstruccionesDeSqlServerEmuladas) {
    Insertar("ab  ", "MUÑOZ ÁLVAREZ");
    const struct {
        const char* consulta;
        int filas;
    } casos[] = {
        {"SELECT codigo FROM TA_QUENDAL WHERE codigo = 'AB'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE CHARINDEX('álvarez', descripcion) = 7", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion LIKE '[l-n]UÑ_Z%'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion LIKE '[^m]%'", 0},
    };
    for (const auto& c : casos) {
        Recordset rs;
        rs.Open(QString::fromUtf8(c.consulta), cn);
        EXPECT_EQ(rs.RecordCount(), c.filas) << c.consulta;
    }
}

// A bracketed name in another letter case than the table was created with, as SQL Server finds it.
TEST_P(ContratoAdo, NombresEntreCorchetesEnOtraLetra) {
    Insertar("   1", "AUTO");
    EXPECT_EQ(cn.Execute(QStringLiteral("SELECT [Codigo] FROM [TA_QUENDAL] WHERE [DESCRIPCION] = 'auto'")).Fields(0).Value().toString(), QStringLiteral("   1"));
}

// The same statement with other literals reuses what the engine prepared for it, and still answers
// for its own literals, after the table changed (here or on another connection) and after
// reconnecting; a code typed in lower case with trailing blanks is still found.
TEST_P(ContratoAdo, SentenciaRepetidaConOtrosLiterales) {
    Insertar("AB", "AUTO");
    Insertar("  12", "CAMION");
    const auto buscar = [&](const char* codigo) {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT TOP 1  * FROM TA_QUENDAL with(nolock)  WHERE LTRIM(RTRIM(codigo)) ='%1'").arg(QString::fromUtf8(codigo)), cn);
        return rs.Eof() ? QStringLiteral("-") : QStringLiteral("%1/%2").arg(rs.Fields(1).Value().toString()).arg(rs.Fields().Count());
    };
    const struct {
        const char* codigo;
        const char* hallado;  // description/number of fields, "-" when not found
    } casos[] = {{"AB", "AUTO/2"}, {"ab   ", "AUTO/2"}, {"12", "CAMION/2"}, {"X1", "-"}, {"it''s", "-"}, {"", "-"}};
    for (const auto& c : casos) EXPECT_EQ(buscar(c.codigo).toStdString(), c.hallado) << c.codigo;

    cn.Execute(QStringLiteral("ALTER TABLE TA_QUENDAL ADD OBS varchar(10) NULL"));
    EXPECT_EQ(buscar("12").toStdString(), "CAMION/3");
    Connection otra;
    otra.Open(Cadena());
    otra.Execute(QStringLiteral("ALTER TABLE TA_QUENDAL ADD OTRA varchar(10) NULL"));
    EXPECT_EQ(buscar("ab").toStdString(), "AUTO/4") << "changed by another connection";
    otra.Close();

    cn.Execute(QStringLiteral("DROP TABLE TA_QUENDAL"));
    cn.Execute(QStringLiteral("CREATE TABLE TA_QUENDAL (descripcion varchar(50) NULL, codigo varchar(4) NOT NULL)"));
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('OTRO', 'ab')"));
    EXPECT_EQ(buscar("ab").toStdString(), "ab/2") << "recreated with its columns in another order";

    cn.Close();
    cn.Open(Cadena());
    EXPECT_EQ(buscar("ab").toStdString(), "ab/2");
    EXPECT_EQ(buscar("zz").toStdString(), "-");
}
