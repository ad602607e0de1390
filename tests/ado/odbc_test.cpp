// The ODBC engine: connection strings and error mapping without a server (SQL Server through
// FreeTDS, Oracle), and the engine itself on the test command's private PostgreSQL server
// (skipped when VELMORA_PG_DSN names none).
#include "tests/support/BlancosDeIntrusion.h"
#include "tests/support/ValorExacto.h"
#include "ado/Connection.h"
#include "ado/Constantes.h"
#include "platform/Decimal.h"
#include "platform/ErrorEjecucion.h"
#include "tests/support/NumeroError.h"
#include "ado/Recordset.h"
#include "ado/motor_odbc.h"
#include "ado/proveedor.h"

#include <QDateTime>
#include <clocale>
#include <gtest/gtest.h>

using namespace ado;
using plataforma::Decimal;
using plataforma::RegistrarDecimal;
namespace pe = plataforma::errores;

TEST(ProveedorOdbc, CadenasDeConexion) {
    const QStringList origenes = {QStringLiteral("VELMORA_PRUEBA")};
    const struct {
        const char* cadena;
        const char* odbc;
    } casos[] = {
        {"PROVIDER=SQLOLEDB;Server=velmora_prueba;Database =EMPRESA;UId=EMPRESA;Pwd=EMPRESA;", "DSN=velmora_prueba;DATABASE=EMPRESA;UID=EMPRESA;PWD=EMPRESA;"},
        {"PROVIDER=SQLOLEDB;Server=SRV01\\ZENTOPOL;Database =PRUEBA;UId=PRUEBA;Pwd=PRUEBA;",
         "DRIVER={FreeTDS};SERVER=SRV01\\ZENTOPOL;DATABASE=PRUEBA;UID=PRUEBA;PWD=PRUEBA;ClientCharset=UTF-8;TDS_Version=7.4;"},
        {"Provider=SQLNCLI11;Server=SRV:1433;Database =P;UId=U;Pwd=W;", "DRIVER={FreeTDS};SERVER=SRV;PORT=1433;DATABASE=P;UID=U;PWD=W;ClientCharset=UTF-8;TDS_Version=7.4;"},
        {"PROVIDER=SQLOLEDB;Server=SRV,1433;Database =P;UId=U;Pwd='a;b}';", "DRIVER={FreeTDS};SERVER=SRV;PORT=1433;DATABASE=P;UID=U;PWD={a;b}}};ClientCharset=UTF-8;TDS_Version=7.4;"},
        {"Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=a;Password=b;", "DRIVER={Oracle};DBQ=ORCL;UID=a;PWD=b;"},
        // The keys that secure a server connection reach the driver.
        {"PROVIDER=SQLOLEDB;Server=SRV;Database =P;UId=U;Pwd=W;Encrypt=yes;TrustServerCertificate=yes;HostNameInCertificate=srv.local;",
         "DRIVER={FreeTDS};SERVER=SRV;DATABASE=P;UID=U;PWD=W;ClientCharset=UTF-8;TDS_Version=7.4;ENCRYPT=yes;TRUSTSERVERCERTIFICATE=yes;"
         "HOSTNAMEINCERTIFICATE=srv.local;"},
        {"PROVIDER=SQLOLEDB;Server=velmora_prueba;Database =E;UId=E;Pwd=E;sslmode=require;", "DSN=velmora_prueba;DATABASE=E;UID=E;PWD=E;SSLMODE=require;"},
    };
    for (const auto& c : casos) {
        const Destino d = ResolverProveedor(QString::fromUtf8(c.cadena), origenes);
        EXPECT_EQ(d.motor, ClaseMotor::Odbc) << c.cadena;
        EXPECT_EQ(d.cadenaOdbc, QString::fromUtf8(c.odbc)) << c.cadena;
    }
    EXPECT_EQ(ResolverProveedor(QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV;Database =P;"), origenes, QStringLiteral("ODBC Driver 18 for SQL Server")).cadenaOdbc,
              "DRIVER={ODBC Driver 18 for SQL Server};SERVER=SRV;DATABASE=P;UID=;PWD=;ClientCharset=UTF-8;TDS_Version=7.4;");
}

// A password is a value: quoted when it holds ";" or begins with a quote, so that it reads back
// whole and adds no key.
TEST(CadenaConexion, UnaClaveEntreComillasNoAgregaClaves) {
    for (const char* clave : {"secreto", "a;PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/x.db", "\"a;b\"\"c", "'x;y", " con blancos; "}) {
        const QString valor = QString::fromUtf8(clave);
        const QMap<QString, QString> claves = LeerCadenaConexion(QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Pwd=") +
                                                                 ValorCadenaConexion(valor) + QStringLiteral(";UId=U;"));
        EXPECT_EQ(claves.value(QStringLiteral("PWD")), valor.contains(QLatin1Char(';')) ? valor : valor.trimmed()) << clave;
        EXPECT_EQ(claves.value(QStringLiteral("PROVIDER")), QStringLiteral("SQLOLEDB")) << clave;
        EXPECT_EQ(claves.value(QStringLiteral("UID")), QStringLiteral("U")) << clave;
        EXPECT_EQ(claves.size(), 4) << clave;
    }
    EXPECT_EQ(ValorCadenaConexion(QStringLiteral("sin separador")), QStringLiteral("sin separador"));
}

// An OLE DB provider's string holds only the keys the suite's providers take: any other, and
// above all one that names another driver, data source or file, is refused before connecting.
TEST(ProveedorOdbc, ClavesQueNingunProveedorTomaSeRechazan) {
    const QStringList origenes = {QStringLiteral("VELMORA_PRUEBA")};
    for (const char* cadena : {"PROVIDER=SQLOLEDB;Server=SRV;Database=P;Foo=1;", "PROVIDER=SQLOLEDB;Server=SRV;Database=P;DRIVER={PostgreSQL Unicode};",
                               "PROVIDER=SQLOLEDB;Server=velmora_prueba;Database=P;DSN=otro;", "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;FILEDSN=/tmp/x;",
                               "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=a.db;SAVEFILE=/tmp/x;"}) {
        EXPECT_TRUE(ResolverProveedor(QString::fromUtf8(cadena), origenes).rechazo.contains(QStringLiteral("no admite la clave"))) << cadena;
    }
    for (const char* cadena : {"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =a.db;User Id=admin;Password=;Jet OLEDB:Database Password=\"x;y\";",
                               "PROVIDER=SQLOLEDB;Server=(localdb);Database =P;UId=P;Pwd=P;Persist Security Info=False;Connect Timeout=5;",
                               "DSN=velmora_prueba;DATABASE=postgres;"}) {
        EXPECT_TRUE(ResolverProveedor(QString::fromUtf8(cadena), origenes).rechazo.isEmpty()) << cadena;
    }
}

// A string that reaches the driver manager as it is can name no library by its path, nor a file to
// read or write; a provider that is not installed is not found, as in ADO.
TEST(ProveedorOdbc, LaCadenaDirectaNoCargaNiEscribeArchivos) {
    BlancosDeIntrusion blancos;
    for (const auto& [clave, nombre] : blancos.nombres(QStringLiteral("Database=DEMO"))) {
        const QString cadena = nombre.mid(nombre.indexOf(QLatin1Char(';')) + 1);
        if (!cadena.startsWith(QLatin1String("PROVIDER=MSDASQL")) || QLatin1String(clave) == QLatin1String("DSN")) continue;
        Connection cn;
        EXPECT_EQ(NumeroError([&] { cn.Open(cadena); }), pe::ErrorNoEspecificado) << clave;
        ASSERT_EQ(cn.Errors().Count(), 1) << clave;
        EXPECT_TRUE(cn.Errors().Item(0).Description.startsWith(QStringLiteral("La cadena de conexión"))) << clave;
    }
    Connection cn;
    EXPECT_EQ(NumeroError([&] { cn.Open(QStringLiteral("PROVIDER=x;DRIVER=" VELMORA_LIBRERIA_MARCA ";")); }), errores::ProveedorNoEncontrado);
    EXPECT_TRUE(blancos.intactos());
}

// Only psqlODBC gets libpq's network options (another driver would refuse or ignore a key it does
// not know), sized from the command time-out so a silent server fails within it.
TEST(ProveedorOdbc, OpcionesDeRedSoloParaPsqlOdbc) {
    const QString dsn = QStringLiteral("DSN=pg;DATABASE=E;UID=E;PWD=E;");
    const struct {
        const char* controlador;
        int segundos;
        const char* anadido;
    } casos[] = {
        {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", 30, "pqopt={keepalives=1 keepalives_idle=15 keepalives_interval=5 keepalives_count=3 tcp_user_timeout=15000};"},
        {"PostgreSQL Unicode", 4, "pqopt={keepalives=1 keepalives_idle=2 keepalives_interval=1 keepalives_count=3 tcp_user_timeout=2000};"},
        {"PostgreSQL ANSI", 0, "pqopt={keepalives=1 keepalives_idle=15 keepalives_interval=5 keepalives_count=3 tcp_user_timeout=15000};"},
        {"PostgreSQL Unicode", 1, "pqopt={keepalives=1 keepalives_idle=1 keepalives_interval=1 keepalives_count=3 tcp_user_timeout=1000};"},
        {"FreeTDS", 30, ""},
        {"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so", 30, ""},
        {"", 30, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CadenaConOpcionesDeRed(dsn, QString::fromUtf8(c.controlador), c.segundos), dsn + QString::fromUtf8(c.anadido)) << c.controlador << " " << c.segundos;
}

// Lost connections become native 11 whatever the driver called them; constraint failures take
// SQL Server's numbers; neither is mistaken for the other. Every record raises what SQL Server's
// provider raises for the class: 0x80004005 only for the lost connection.
TEST(ProveedorOdbc, FallosDelControladorConNumerosDeSqlServer) {
    const struct {
        const char* estado;
        int32_t nativo;
        bool muerta;
        int32_t primero;
        const char* estadoPrimero;
        int32_t numero;
    } casos[] = {
        {"57P01", 7, false, nativos::ErrorGeneralRed, "08S01", pe::ErrorNoEspecificado},   // backend terminated
        {"57P02", 7, false, nativos::ErrorGeneralRed, "08S01", pe::ErrorNoEspecificado},
        {"08S01", 35, false, nativos::ErrorGeneralRed, "08S01", pe::ErrorNoEspecificado},
        {"08001", 101, false, nativos::ErrorGeneralRed, "08S01", pe::ErrorNoEspecificado},
        {"01000", 20017, false, nativos::ErrorGeneralRed, "08S01", pe::ErrorNoEspecificado}, // FreeTDS: unexpected EOF from the server
        {"HY000", 20004, false, nativos::ErrorGeneralRed, "08S01", pe::ErrorNoEspecificado},
        {"HY000", 1, true, nativos::ErrorGeneralRed, "08S01", pe::ErrorNoEspecificado},      // the driver says the connection is dead
        {"23505", 7, false, nativos::ClaveDuplicada, "23505", pe::ErrorIntegridad},
        {"23503", 7, false, nativos::ConflictoRestriccion, "23503", pe::ErrorIntegridad},
        {"23502", 7, false, nativos::NuloNoPermitido, "23502", pe::ErrorIntegridad},
        {"42601", 7, false, nativos::SintaxisIncorrecta, "42601", pe::ErrorSintaxisSql},
        {"42703", 7, false, nativos::ColumnaNoValida, "42703", pe::ErrorSintaxisSql},
        {"42P01", 7, false, nativos::ObjetoNoValido, "42P01", pe::ObjetoNoEncontrado},
        {"42501", 7, false, 7, "42501", errores::SinPermiso},              // PostgreSQL: permission denied
        {"42000", 229, false, 229, "42000", errores::SinPermiso},          // SQL Server: SELECT permission denied
        {"57014", 7, false, 7, "57014", errores::TiempoAgotado},           // statement cancelled by its time-out
        {"HYT00", 0, false, 0, "HYT00", errores::TiempoAgotado},
        {"HY000", 1222, false, 1222, "HY000", errores::TiempoAgotado},     // SQL Server: lock request time-out
        {"28000", 18456, false, 18456, "28000", errores::InicioSesionRechazado},
        {"42000", 3701, false, 3701, "42000", pe::ErrorSintaxisSql},       // any other error of the statement
    };
    for (const auto& c : casos) {
        const std::vector<Error> r = TraducirFallo({Error{pe::ErrorNoEspecificado, QStringLiteral("texto"), QStringLiteral("O"), QString::fromLatin1(c.estado), c.nativo}},
                                                   c.muerta, QStringLiteral("O"));
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r[0].NativeError, c.primero) << c.estado << " " << c.nativo;
        EXPECT_EQ(r[0].SQLState, QString::fromLatin1(c.estadoPrimero)) << c.estado;
        for (const Error& e : r) EXPECT_EQ(e.Number, c.numero) << c.estado << " " << c.nativo;
        EXPECT_EQ(r.back().Description, "texto") << "the driver's own record is kept";
    }
    // Oracle's driver: the ORA- number in the message decides, whatever SQL state it gives.
    const struct {
        const char* mensaje;
        int32_t nativo;
    } oracle[] = {
        {"[Oracle][ODBC][Ora]ORA-00001: unique constraint (V.PK_T) violated", nativos::ClaveDuplicada},
        {"[Oracle][ODBC][Ora]ORA-02291: integrity constraint (V.FK) violated - parent key not found", nativos::ConflictoRestriccion},
        {"[Oracle][ODBC][Ora]ORA-01400: cannot insert NULL into (\"V\".\"T\".\"C\")", nativos::NuloNoPermitido},
        {"[Oracle][ODBC][Ora]ORA-12899: value too large for column \"V\".\"T\".\"D\" (actual: 60, maximum: 50)", nativos::Truncamiento},
        {"[Oracle][ODBC][Ora]ORA-00942: table or view does not exist", nativos::ObjetoNoValido},
        {"[Oracle][ODBC][Ora]ORA-03113: end-of-file on communication channel", nativos::ErrorGeneralRed},
        {"[Oracle][ODBC][Ora]ORA-03135: connection lost contact", nativos::ErrorGeneralRed},
    };
    for (const auto& c : oracle) {
        const std::vector<Error> r = TraducirFallo({Error{pe::ErrorNoEspecificado, QString::fromUtf8(c.mensaje), QStringLiteral("OraOLEDB"), QStringLiteral("HY000"), 1}},
                                                   false, QStringLiteral("OraOLEDB"));
        EXPECT_EQ(r[0].NativeError, c.nativo) << c.mensaje;
    }

    const std::vector<Error> largo = TraducirFallo({Error{pe::ErrorNoEspecificado, QStringLiteral("largo"), QStringLiteral("O"), QStringLiteral("22001"), 7}}, false, QStringLiteral("O"));
    ASSERT_EQ(largo.size(), 2u);
    EXPECT_EQ(largo[0].NativeError, nativos::Truncamiento);
    EXPECT_EQ(largo[1].NativeError, nativos::InstruccionTerminada);
    for (const Error& e : largo) EXPECT_EQ(e.Number, errores::DatosTruncados);
}

namespace {

QString CadenaServidor() {
    return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =postgres;UId=postgres;Pwd=postgres;").arg(qEnvironmentVariable("VELMORA_PG_DSN"));
}

class ServidorPostgreSql : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELMORA_PG_DSN")) GTEST_SKIP() << "sin servidor PostgreSQL (./scripts/test lo inicia)";
        cn.Open(CadenaServidor());
        // A table per test: ctest runs two server tests at once.
        tabla_ = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).toLower();
        cn.Execute(T("DROP TABLE IF EXISTS odbc_prueba"));
        cn.Execute(T("CREATE TABLE odbc_prueba (codigo char(4) NOT NULL PRIMARY KEY, descripcion varchar(10) NULL, cantidad int NULL, precio float NULL)"));
    }
    // The statement with this test's table in place of odbc_prueba.
    QString T(const char* sql) const { return QString::fromUtf8(sql).replace(QLatin1String("odbc_prueba"), tabla_); }
    Connection cn;
    QString tabla_;
};

}  // namespace

// A backend ended by the server between two statements: the next call raises 0x80004005 with a
// native-11 record first, which is what the recovery routines look for; a new Open works.
TEST_F(ServidorPostgreSql, BackendTerminadoEsErrorGeneralDeRed) {
    Recordset pid;
    pid.Open(QStringLiteral("SELECT pg_backend_pid()"), cn);
    const qlonglong proceso = pid.Fields(0).Value().toLongLong();
    Connection otra;
    otra.Open(CadenaServidor());
    otra.Execute(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(proceso));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("SELECT 1")); }), pe::ErrorNoEspecificado);
        ASSERT_GE(cn.Errors().Count(), 1);
        EXPECT_EQ(cn.Errors()[0].NativeError, nativos::ErrorGeneralRed) << i;
        EXPECT_EQ(cn.Errors()[0].SQLState, "08S01") << i;
    }
    cn.Close();
    cn.Open();
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("SELECT 1")); }), 0);
}

// The program's T-SQL reaches PostgreSQL through the emulation: hints, TOP, ISNULL, getDate(),
// identity columns and the batch's own transaction.
TEST_F(ServidorPostgreSql, TsqlDelProgramaEnPostgreSql) {
    cn.Execute(T("DROP TABLE IF EXISTS odbc_prueba_aux\r\n"
                 "CREATE TABLE odbc_prueba_aux (Id int IDENTITY(1,1) PRIMARY KEY, Proceso varchar(50), Fecha datetime DEFAULT getDate())"));
    int64_t afectados = 0;
    cn.Execute(T("BEGIN TRANSACTION\r\nINSERT INTO odbc_prueba_aux (Proceso) VALUES ('uno')\r\n"
                 "INSERT INTO odbc_prueba (codigo, descripcion) VALUES ('   1', NULL)\r\nCOMMIT TRANSACTION"), &afectados);
    EXPECT_EQ(afectados, 2);
    EXPECT_EQ(cn.Execute(T("SELECT SCOPE_IDENTITY()")).Fields(0).Value().toInt(), 1);
    Recordset rs;
    rs.Open(T("SELECT TOP 1 a.Id, a.Fecha, ISNULL(p.descripcion, 'vacia') FROM odbc_prueba_aux a with(nolock), odbc_prueba p (nolock)"), cn);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(0).Value().toInt(), 1);
    EXPECT_EQ(rs.Fields(1).Type(), adDBTimeStamp);
    EXPECT_TRUE(rs.Fields(1).Value().toDateTime().isValid());
    EXPECT_EQ(rs.Fields(2).Value().toString(), "vacia");
    cn.Execute(T("DROP TABLE odbc_prueba_aux"));
}

// A row added through a recordset comes back with its identity and defaults; inside a
// transaction, a key with no identity to read leaves the transaction usable.
TEST_F(ServidorPostgreSql, AltaReleidaConIdentidadYValoresPorDefecto) {
    cn.Execute(T("DROP TABLE IF EXISTS odbc_prueba_err\r\n"
                 "CREATE TABLE odbc_prueba_err (Id int IDENTITY(1,1) PRIMARY KEY, Proceso varchar(50), Fecha datetime DEFAULT getDate())"));
    for (int i = 1; i <= 2; ++i) {
        Recordset rs;
        rs.Open(T("select top 1 * from odbc_prueba_err with(nolock)"), cn, adOpenDynamic, adLockOptimistic);
        rs.AddNew();
        rs.Fields(QStringLiteral("Proceso")) = QStringLiteral("Ta_Quendal");
        rs.Update();
        EXPECT_EQ(rs.Fields(QStringLiteral("Id")).Value().toInt(), i);
        EXPECT_TRUE(rs.Fields(QStringLiteral("Fecha")).Value().toDateTime().isValid());
    }
    cn.BeginTrans();
    Recordset sinIdentidad;
    sinIdentidad.Open(T("SELECT * FROM odbc_prueba"), cn, adOpenDynamic, adLockOptimistic);
    sinIdentidad.AddNew();
    sinIdentidad.Fields(QStringLiteral("codigo")) = QStringLiteral("   9");
    sinIdentidad.Update();
    cn.Execute(T("INSERT INTO odbc_prueba (codigo) VALUES ('  10')"));
    cn.CommitTrans();
    EXPECT_EQ(cn.Execute(T("SELECT COUNT(*) FROM odbc_prueba")).Fields(0).Value().toInt(), 2);

    // A new session that gives the identity itself never used the sequence: reading it back
    // fails on the server, which must not abort the transaction around it.
    Connection otra;
    otra.Open(CadenaServidor());
    otra.BeginTrans();
    Recordset explicito;
    explicito.Open(T("SELECT * FROM odbc_prueba_err"), otra, adOpenDynamic, adLockOptimistic);
    explicito.AddNew();
    explicito.Fields(QStringLiteral("Id")) = 100;
    explicito.Update();
    otra.Execute(T("INSERT INTO odbc_prueba (codigo) VALUES ('  11')"));
    otra.CommitTrans();
    EXPECT_EQ(cn.Execute(T("SELECT COUNT(*) FROM odbc_prueba_err WHERE Id = 100")).Fields(0).Value().toInt(), 1);
    EXPECT_EQ(cn.Execute(T("SELECT COUNT(*) FROM odbc_prueba")).Fields(0).Value().toInt(), 3);
    cn.Execute(T("DROP TABLE odbc_prueba_err"));
}

// The suite upper-cases database and user names; PostgreSQL keeps them in lower case.
TEST_F(ServidorPostgreSql, NombresDeBaseYUsuarioSinMayusculas) {
    Connection mayusculas;
    mayusculas.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =POSTGRES;UId=POSTGRES;Pwd=POSTGRES;").arg(qEnvironmentVariable("VELMORA_PG_DSN")));
    EXPECT_EQ(mayusculas.Execute(QStringLiteral("SELECT current_database()")).Fields(0).Value().toString(), "postgres");
    Connection inexistente;
    EXPECT_EQ(NumeroError([&] { inexistente.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =NO_EXISTE;UId=postgres;Pwd=x;").arg(qEnvironmentVariable("VELMORA_PG_DSN"))); }),
              pe::ErrorNoEspecificado);
    EXPECT_EQ(inexistente.Errors()[0].NativeError, nativos::ServidorNoExiste);
}

// psqlODBC 13 hands pqopt to libpq (an unknown key there fails the log-in): the data source's
// driver is recognised and a connection with the network options works.
TEST_F(ServidorPostgreSql, OpcionesDeRedAceptadasPorElControlador) {
    const QString controlador = ControladorDeOrigen(qEnvironmentVariable("VELMORA_PG_DSN").toUpper());
    EXPECT_NE(CadenaConOpcionesDeRed(QString(), controlador, 5), QString()) << controlador.toStdString();
    Connection corta;
    corta.setCommandTimeout(3);
    corta.Open(CadenaServidor());
    EXPECT_EQ(corta.Execute(QStringLiteral("SELECT 7")).Fields(0).Value().toInt(), 7);
}

// Results are read in row arrays of bound columns: every value still arrives whole, across many
// arrays, beside unbound long text, with NULLs, characters outside the BMP (two UTF-16 units each)
// and cells longer than the driver said (a varchar without length is described as 255
// characters, a numeric without precision as 28 digits, a LARGO_ check added NOT VALID over longer
// rows gives a smaller limit), which are read again by themselves.
TEST_F(ServidorPostgreSql, LecturaEnlazadaSinValoresCortados) {
    cn.Execute(T("DROP TABLE IF EXISTS odbc_prueba_filas"));
    cn.Execute(T("CREATE TABLE odbc_prueba_filas (id int PRIMARY KEY, largo text, corto varchar(3), libre varchar, n numeric, cara varchar(4), f timestamp(3), medido varchar)"));
    cn.Execute(T("INSERT INTO odbc_prueba_filas SELECT i, repeat('y', i % 700), 'ñ' || (i % 10), repeat('x', 240 + i % 30), "
                 "CASE WHEN i % 2 = 0 THEN 12345678901234567890123456789012345.5 ELSE i END, "
                 "repeat(chr(128512), 4), TIMESTAMP '2024-02-29 10:11:12.345', repeat('m', i % 40) FROM generate_series(1, 2500) i"));
    cn.Execute(T("ALTER TABLE odbc_prueba_filas ADD CONSTRAINT \"LARGO_medido\" CHECK (length(medido) <= 10) NOT VALID"));
    cn.Execute(T("INSERT INTO odbc_prueba_filas (id) VALUES (2501)"));
    // Text is bound as UTF-8 under a UTF-8 locale, as UTF-16 under any other.
    for (const char* local : {"C.UTF-8", "C"}) {
        const QByteArray antes = setlocale(LC_CTYPE, nullptr);
        setlocale(LC_CTYPE, local);
        Recordset rs;
        rs.Open(T("SELECT id, largo, corto, libre, n, cara, f, medido FROM odbc_prueba_filas ORDER BY id"), cn);
        setlocale(LC_CTYPE, antes.constData());
        EXPECT_EQ(rs.Fields(7).DefinedSize(), 10);
        ASSERT_EQ(rs.RecordCount(), 2501);
        const QString cara = QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600\U0001F600");
        int malas = 0;
        for (int i = 1; i <= 2500 && malas < 5; ++i, rs.MoveNext()) {
            const bool bien = rs.Fields(0).Value().toInt() == i && rs.Fields(1).Value().toString() == QString(i % 700, QLatin1Char('y')) &&
                              rs.Fields(2).Value().toString() == QStringLiteral("ñ%1").arg(i % 10) &&
                              rs.Fields(3).Value().toString() == QString(240 + i % 30, QLatin1Char('x')) &&
                              (i % 2 == 0 ? rs.Fields(4).Value().toDouble() == 12345678901234567890123456789012345.5 : rs.Fields(4).Value().toString() == QString::number(i)) &&
                              rs.Fields(5).Value().toString() == cara &&
                              rs.Fields(6).Value() == QVariant(QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12, 345))) &&
                              rs.Fields(7).Value().toString() == QString(i % 40, QLatin1Char('m'));
            if (!bien) ++malas;
            EXPECT_TRUE(bien) << local << " fila " << i << ": " << rs.Fields(3).Value().toString().size() << " " << rs.Fields(4).Value().toString().toStdString();
        }
        for (int j = 1; j < 8; ++j) EXPECT_TRUE(EsNulo(rs.Fields(j).Value())) << j;
    }
    cn.Execute(T("DROP TABLE odbc_prueba_filas"));
}

// Dates and exact decimals from the server: ADO's type numbers, a QDateTime (QDate for a date)
// and a Decimal without binary rounding, also for the server's own sum; a Decimal written back
// through an updatable recordset finds its row (its old value in the WHERE) and stays exact.
TEST_F(ServidorPostgreSql, FechasYDecimalesExactos) {
    RegistrarDecimal();
    cn.Execute(T("DROP TABLE IF EXISTS odbc_prueba_importes"));
    cn.Execute(T("CREATE TABLE odbc_prueba_importes (id int PRIMARY KEY, importe numeric(18,4), grande numeric(28,10), momento timestamp(3), dia date)"));
    cn.Execute(T("INSERT INTO odbc_prueba_importes VALUES (1, 0.1, 123456789012345678.1234567891, '2024-02-29 10:11:12.345', '2024-02-29'), "
                 "(2, 0.2, -0.0000000001, NULL, NULL)"));
    Recordset rs;
    rs.Open(T("SELECT importe, grande, momento, dia, importe + (SELECT importe FROM odbc_prueba_importes WHERE id = 2) AS suma "
              "FROM odbc_prueba_importes WHERE id = 1"), cn);
    EXPECT_EQ(rs.Fields(0).Type(), adNumeric);
    EXPECT_EQ(rs.Fields(2).Type(), adDBTimeStamp);
    EXPECT_EQ(rs.Fields(3).Type(), adDBDate);
    EXPECT_EQ(rs.Fields(0).Value(), Exacto("0.1"));
    EXPECT_EQ(rs.Fields(1).Value().toString(), "123456789012345678.1234567891");
    EXPECT_EQ(rs.Fields(2).Value(), QVariant(QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12, 345))));
    EXPECT_EQ(rs.Fields(3).Value(), QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(rs.Fields(4).Value(), Exacto("0.3"));
    EXPECT_EQ(rs.Fields(4).Value().toString(), "0.3");

    Recordset editable;
    editable.Open(T("SELECT * FROM odbc_prueba_importes ORDER BY id"), cn, adOpenDynamic, adLockOptimistic);
    editable.Fields(QStringLiteral("importe")) = QStringLiteral("0.3");
    editable.Fields(QStringLiteral("momento")) = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 6));
    editable.Update();
    editable.MoveNext();
    editable.Fields(QStringLiteral("grande")) = Exacto("9999999999999999.9999999999");
    editable.Update();
    Recordset leido;
    leido.Open(T("SELECT importe, momento, grande FROM odbc_prueba_importes ORDER BY id"), cn);
    EXPECT_EQ(leido.Fields(0).Value(), Exacto("0.3"));
    EXPECT_EQ(leido.Fields(1).Value(), QVariant(QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 6))));
    leido.MoveNext();
    EXPECT_EQ(leido.Fields(2).Value().toString(), "9999999999999999.9999999999");
    cn.Execute(T("DROP TABLE odbc_prueba_importes"));
}
