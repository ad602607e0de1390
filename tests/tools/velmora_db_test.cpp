// velmora-db run as a process: the demo database it creates, seen through the ADO layer, its
// refusals, and the byte-exact text of "traducir".
#include "tests/tools/ProgramaVelmoraDb.h"
#include "tests/support/BlancosDeIntrusion.h"
#include "tests/support/CarpetaDePrueba.h"
#include "ado/Constantes.h"
#include "tools/CrearBase.h"
#include "db/DB_Dll.h"
#include "ado/Connection.h"
#include "tools/EjecutarSql.h"
#include "platform/ErrorEjecucion.h"
#include "ado/Field.h"
#include "ado/Recordset.h"
#include "helper/Utilidades.h"
#include "ado/proveedor.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using ayuda::Utilidades;

namespace {

// Each test gets its own CarpetaDePrueba, and the tests look for the files the tool writes through
// carpeta.archivo, for example datos/DEMO.db. CrearDemo fills cn, which later steps query or hand
// to the code under test as a second program.
class VelmoraDb : public ::testing::Test {
protected:
    CarpetaDePrueba carpeta;

    void CrearDemo() {
        // The server is spelled "(LocalDB)" here but "(localdb)" in the connection string and in
        // the other tests, so the tool must accept it in any letter case.
        const Resultado r = Ejecutar({QStringLiteral("crear"), QStringLiteral("--servidor"), QStringLiteral("(LocalDB)"),
                                      QStringLiteral("--base"), QStringLiteral("DEMO"), QStringLiteral("--demo")});
        ASSERT_EQ(r.codigo, 0) << r.errores.constData();
        // The database's name serves as user and password, the same convention the server tests
        // build with Convencion.
        cn.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database=DEMO;UId=DEMO;Pwd=DEMO;"));
    }
    // Several tests Close this connection before running the tool, because an open connection
    // makes --reemplazar fail. They then call Open() with no argument, and the later counts rely
    // on it reopening the same DEMO database.
    ado::Connection cn;
};

TEST_F(VelmoraDb, LaBaseDeDemostracionSigueLasReglasDeSqlServer) {
    CrearDemo();
    EXPECT_TRUE(QFile::exists(carpeta.archivo(QStringLiteral("datos/DEMO.db"))));
    // The demo's TA_QUENDAL holds 12 rows. Later tests compare against 12, and against 13 or 14
    // after their own inserts. The with(nolock) hint must be accepted on the embedded engine.
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL with(nolock)")).toInt(), 12);

    // Users: administrator and ordinary user, passwords stored encoded, names found without case.
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = 'admin' AND (SISTEMA = 'VELMORA')"));
    // Without the admin row, the Fields reads below would have no current row, so the test stops
    // here.
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("Administrador")).Value().toInt(), 1);
    // Decoding the stored text gives "admin", and the next line shows the stored text differs from
    // it, so the password is kept encoded.
    EXPECT_EQ(Utilidades().Decodificar(rs.Fields(QStringLiteral("Password")).Value().toString()), QStringLiteral("admin"));
    EXPECT_NE(rs.Fields(QStringLiteral("Password")).Value().toString(), QStringLiteral("admin"));
    // This looks the ordinary user up by an upper-case name and expects Administrador = 0.
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT Administrador FROM TA_USUARIOS WHERE NOMBRE = 'OPERADOR'")).toInt(), 0);

    // The program's task query finds its menu entry (the user name is followed by a blank).
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT TA_MENU.Nombre FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave "
                                         " WHERE (TA_TAREAS.USUARIO = 'operador ') AND (TA_MENU.Proceso LIKE '%Ta_Quendal%')")).toString(),
              QStringLiteral("Tipos de Vehiculos"));
    // Escalar reads only field 0, so valoraux is selected but not checked.
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT VALOR, valoraux FROM ta_configuracion with(nolock)  WHERE CLAVE = 'Top_Default'")).toString(),
              QStringLiteral("1000"));
    // Codes in these tables are four characters with leading blanks, for example '   1' and '
    // 11'. Queries must type them with the blanks.
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT razon_social FROM v_ta_unidadNegocio WHERE codigo = '   1'")).toString(),
              QStringLiteral("TRANSPORTES DEL SUR S.A."));
    // This compares a text holding Ñ exactly, with no change of case.
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM VT_CLIENTES WHERE CONTACTO = 'ANA MUÑOZ'")).toInt(), 1);

    // The views the programs insert into keep the rows.
    cn.Execute(QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,SYSTEMUSER,Proceso,ProcesoLote,Cuenta)"
                              " VALUES ('    ','',0,'A','11/12/2026 03:00:00','Muñoz','PC1','Intento de inicio de sesion fallido','Ta_Quendal ','','')"));
    // The row is inserted through the view with Usuario 'Muñoz' and found in the base table as
    // 'MUÑOZ'. So the view writes into the table, and the comparison ignores case, including ñ
    // against Ñ.
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT Tipo_accion FROM MV_CPTEACCIONES WHERE Usuario = 'MUÑOZ'")).toString(), QStringLiteral("A"));
    cn.Execute(QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values('11/12/2026','1001','FILTRO','DEMO')"));
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM V_MV_FALTANTES")).toInt(), 1);

    // The access log gets its key from the database; the times are kept as written.
    for (int i = 0; i < 2; ++i)
        cn.Execute(QStringLiteral("INSERT INTO Control_Acceso (Maquina,Usuario,Formulario,Tarea,Ingreso,NombreUsuario) "
                                  "VALUES ('PC1','ADMIN','TA_QUENDAL','','11/12/26 03:00','Admin')"));
    // After two inserts, @@IDENTITY is 2. The demo's Control_Acceso therefore starts empty, and
    // its key counts from 1.
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT @@IDENTITY")).toInt(), 2);
    // The update is limited to the row whose EGRESO is still null. Reading back "11/12/26 04:10"
    // shows the text was stored as written, not converted to a date.
    cn.Execute(QStringLiteral("UPDATE CONTROL_ACCESO  SET EGRESO = '11/12/26 04:10' WHERE EGRESO IS NULL AND  ID = 2"));
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT EGRESO FROM Control_Acceso WHERE Id = 2")).toString(), QStringLiteral("11/12/26 04:10"));

    // A description longer than its column is refused as SQL Server refuses it.
    EXPECT_THROW(cn.Execute(QStringLiteral("UPDATE TA_QUENDAL SET descripcion = '%1' WHERE codigo = '   1'").arg(QString(51, QLatin1Char('X')))),
                 plataforma::ErrorRuntime);
    // The refusal also leaves an entry in cn.Errors(). Its NativeError must be 8152, the number
    // SQL Server gives that refusal, so callers that test the number behave as they do on SQL
    // Server.
    ASSERT_GE(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors()[0].NativeError, 8152);

    // The statistics database beside it has its own settings table.
    ado::Connection estadisticas;
    // CX_ESTADISTICAS was made by the same crear run. It is opened here without UId or Pwd, and
    // its settings table is empty.
    estadisticas.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database=CX_ESTADISTICAS;"));
    EXPECT_EQ(Escalar(estadisticas, QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION")).toInt(), 0);
}

// The base is named "demo" in lower case, yet it finds the DEMO made by CrearDemo, so names match
// without case. Without --reemplazar the run reports "ya existe" and keeps the extra row (13).
// With --reemplazar the demo is rebuilt (12).
TEST_F(VelmoraDb, UnaBaseExistenteSoloSeReemplazaCuandoSePide) {
    CrearDemo();
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  99', 'PROPIA')"));
    // Closed first; otherwise the --reemplazar run below would be refused, as the next test shows.
    cn.Close();
    const QStringList crear{QStringLiteral("crear"), QStringLiteral("--servidor"), QStringLiteral("(localdb)"),
                            QStringLiteral("--base"), QStringLiteral("demo"), QStringLiteral("--demo")};

    Resultado r = Ejecutar(crear);
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(r.salida.contains("ya existe")) << r.salida.constData();
    cn.Open();
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 13);
    cn.Close();

    r = Ejecutar(crear + QStringList{QStringLiteral("--reemplazar")});
    EXPECT_EQ(r.codigo, 0) << r.errores.constData();
    cn.Open();
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 12);
}

// A connection left open makes crear --reemplazar fail with exit code 1. The existing file is not
// swapped underneath it: the same connection goes on inserting, and the count moves from 13 to 14.
TEST_F(VelmoraDb, NoReemplazaUnaBaseAbiertaEnOtroPrograma) {
    CrearDemo();
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  99', 'PROPIA')"));
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 13);
    const Resultado r = Ejecutar({QStringLiteral("crear"), QStringLiteral("--servidor"), QStringLiteral("(localdb)"), QStringLiteral("--base"),
                                  QStringLiteral("DEMO"), QStringLiteral("--demo"), QStringLiteral("--reemplazar")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(QString::fromUtf8(r.errores).contains(QStringLiteral("está abierta en otro programa"))) << r.errores.constData();
    // The open connection still writes into the same file, and the row is there.
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  98', 'OTRA')"));
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 14);
}

TEST_F(VelmoraDb, ElNombreDeLaBaseSigueLaReglaDelProveedor) {
    struct Caso { const char* base; int codigo; };
    // 128 letters fit the rule, but not a file name once each takes two bytes.
    const QByteArray largo = QString(128, QChar(0xD1)).toUtf8();
    // Only "Compañía" is accepted (exit 0). The dotted, relative, option-like and over-long names
    // end with exit code 2 and a message that starts with "El nombre de base de datos".
    const Caso casos[] = {{"Compañía", 0}, {"A..B", 2}, {"../fuera", 2}, {"-x", 2}, {largo.constData(), 2}};
    for (const Caso& c : casos) {
        const QString base = QString::fromUtf8(c.base);
        const Resultado r = Ejecutar({QStringLiteral("crear"), QStringLiteral("--servidor"), QStringLiteral("(localdb)"), QStringLiteral("--base"), base});
        EXPECT_EQ(r.codigo, c.codigo) << c.base << r.errores.constData();
        if (c.codigo == 2) {
            EXPECT_TRUE(r.errores.startsWith("El nombre de base de datos")) << c.base << r.errores.constData();
        }
        if (c.codigo == 0) {
            // An accepted name must produce its file at the path ado::RutaBaseLocal gives for it.
            EXPECT_TRUE(QFile::exists(ado::RutaBaseLocal(base))) << c.base;
        }
    }
    // If "../fuera" had been taken as a path, the file would have landed one level above datos, in
    // the test folder itself. Its absence shows that nothing was written outside.
    EXPECT_FALSE(QFile::exists(carpeta.archivo(QStringLiteral("fuera.db"))));
}

// Each name from BlancosDeIntrusion is tried as the database and then as the server, with both
// "sql" and "crear". Every attempt must end with exit code 2 before anything is opened: nothing on
// standard output, a message naming the refused field, and blancos.intactos() still true.
TEST_F(VelmoraDb, UnNombreQueReescribiriaLaCadenaSeRechazaSinAbrirNada) {
    CrearDemo();
    cn.Close();
    BlancosDeIntrusion blancos;
    const auto probar = [&](const QString& servidor, const QString& base, const char* caso, const char* campo) {
        // For "sql" a statement is appended. Without one, the run would fail as a usage error (see
        // the next test) instead of on the name.
        for (const char* orden : {"sql", "crear"}) {
            QStringList argumentos{QString::fromLatin1(orden), QStringLiteral("--servidor"), servidor, QStringLiteral("--base"), base};
            if (QLatin1String(orden) == QLatin1String("sql")) argumentos << QStringLiteral("DELETE FROM TA_QUENDAL");
            const Resultado r = Ejecutar(argumentos);
            EXPECT_EQ(r.codigo, 2) << orden << ' ' << caso << ": " << r.salida.constData() << r.errores.constData();
            EXPECT_TRUE(r.salida.isEmpty()) << orden << ' ' << caso;
            EXPECT_TRUE(QString::fromUtf8(r.errores).startsWith(QStringLiteral("El nombre de ") + QLatin1String(campo)))
                << orden << ' ' << caso << ": " << r.errores.constData();
            EXPECT_TRUE(blancos.intactos()) << orden << ' ' << caso;
        }
    };
    for (const auto& [clave, nombre] : blancos.nombres(QStringLiteral("DEMO"))) probar(QStringLiteral("(localdb)"), nombre, clave, "base de datos");
    for (const auto& [clave, nombre] : blancos.nombres(QStringLiteral("(localdb)"))) probar(nombre, QStringLiteral("DEMO"), clave, "servidor");
    cn.Open();
    // TA_QUENDAL still has its 12 rows, so none of the DELETE statements ever ran.
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 12);
}

// An empty or blank statement, or an option where the statement goes, gives exit code 2 with the
// usage text on standard error and nothing on standard output.
TEST_F(VelmoraDb, SqlSinSentenciaOConUnaOpcionEnSuLugarEsUnErrorDeUso) {
    CrearDemo();
    cn.Close();
    for (const char* sentencia : {"", "   ", "--help", "-h", "--demo"}) {
        const Resultado r = Ejecutar({QStringLiteral("sql"), QStringLiteral("--servidor"), QStringLiteral("(localdb)"), QStringLiteral("--base"),
                                      QStringLiteral("DEMO"), QString::fromLatin1(sentencia)});
        EXPECT_EQ(r.codigo, 2) << '"' << sentencia << '"';
        EXPECT_TRUE(r.salida.isEmpty()) << '"' << sentencia << '"';
        EXPECT_TRUE(r.errores.contains("Uso:")) << '"' << sentencia << '"';
    }
    // A statement that begins with a comment is still a statement.
    const Resultado r = Ejecutar({QStringLiteral("sql"), QStringLiteral("--servidor"), QStringLiteral("(localdb)"), QStringLiteral("--base"),
                                  QStringLiteral("DEMO"), QStringLiteral("-- cuenta\nSELECT COUNT(*) AS n FROM TA_QUENDAL")});
    // A text starting with "--" followed by SQL is taken as a statement, not an option. The output
    // is a header line with the column names and then one line per row, here "n\n12\n".
    EXPECT_EQ(r.codigo, 0) << r.errores.constData();
    EXPECT_EQ(r.salida, QByteArray("n\n12\n"));
}

// The row holds a tab, CR and LF. The tool prints them as the escapes \t, \r and \n, so each row
// stays on one line and tabs only separate columns. A null prints as an empty field and 1.5 as
// "1.5".
TEST_F(VelmoraDb, SqlImprimeFilasConTabuladoresYFallaConElMensajeDelMotor) {
    CrearDemo();
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  77', 'A\tB\r\nC')"));
    cn.Close();
    const auto sql = [](const char* sentencia) {
        return Ejecutar({QStringLiteral("sql"), QStringLiteral("--servidor"), QStringLiteral("(localdb)"), QStringLiteral("--base"), QStringLiteral("DEMO"),
                         QString::fromUtf8(sentencia)});
    };
    Resultado r = sql("SELECT codigo, descripcion, NULL AS nada, 1.5 AS real_ FROM TA_QUENDAL with(nolock) WHERE codigo = '  77'");
    EXPECT_EQ(r.codigo, 0) << r.errores.constData();
    EXPECT_EQ(r.salida, QByteArray("codigo\tdescripcion\tnada\treal_\n  77\tA\\tB\\r\\nC\t\t1.5\n"));
    r = sql("UPDATE TA_QUENDAL SET descripcion = 'x' WHERE codigo IN ('  77', '   1')");
    // A statement without rows prints only the affected count: the update hits '  77' and '   1',
    // giving "2 filas afectadas".
    EXPECT_EQ(r.salida, QByteArray("2 filas afectadas\n"));
    r = sql("SELECT * FROM NO_EXISTE");
    // An engine error gives exit code 1 with nothing on standard output. The message goes to
    // standard error and names the missing table.
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.salida.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(r.errores).contains(QStringLiteral("NO_EXISTE"))) << r.errores.constData();
}

// TextoCelda writes a date as dd/MM/yyyy HH:mm:ss, for example 11 December 2026 at 9:05:03 as
// "11/12/2026 09:05:03". A number is written with no added zeros, and a null as an empty text.
TEST(VelmoraDbSql, FechasYNumerosComoLosEscribeLaSuite) {
    EXPECT_EQ(velmoradb::TextoCelda(QDateTime(QDate(2026, 12, 11), QTime(9, 5, 3))), QStringLiteral("11/12/2026 09:05:03"));
    EXPECT_EQ(velmoradb::TextoCelda(1234.25), QStringLiteral("1234.25"));
    EXPECT_EQ(velmoradb::TextoCelda(ado::Nulo()), QString());
}

// The plain sqlite3 shell loads the program's extension with -cmd before opening the DEMO file.
// The expected "12\n2|2\n" means the first count matched all 12 rows, so upper('ñ') = 'Ñ' holds.
// len('ab  ') gives 2, ignoring trailing blanks, and charindex finds 'b' at 2. The insert prints
// nothing.
TEST_F(VelmoraDb, LaExtensionAbreLaBaseConElShellDeSqlite) {
    CrearDemo();
    cn.Close();
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".load " VELMORA_EXTENSION), ado::RutaBaseLocal(QStringLiteral("DEMO")),
                                            QStringLiteral("SELECT count(*) FROM TA_QUENDAL WHERE upper('ñ') = 'Ñ';"
                                                           "INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  55', 'desde el shell');"
                                                           "SELECT len('ab  '), charindex('b', 'abc');")});
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().constData();
    EXPECT_EQ(shell.readAllStandardOutput(), QByteArray("12\n2|2\n"));
    cn.Open();
    // The row written by the shell is read back through the ADO layer, so both write the same
    // file.
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '  55'")).toString(), QStringLiteral("desde el shell"));
}

// Help goes to standard output with exit code 0, and standard error stays empty.
TEST_F(VelmoraDb, AyudaEnLaSalidaEstandar) {
    for (const char* opcion : {"--help", "-h"}) {
        const Resultado r = Ejecutar({QString::fromLatin1(opcion)});
        EXPECT_EQ(r.codigo, 0);
        EXPECT_TRUE(r.salida.contains("velmora-db sql --servidor")) << opcion;
        EXPECT_TRUE(r.errores.isEmpty());
    }
}

// A server that is neither (localdb) nor an ODBC data source is refused before anything is made:
// no local DEMO file appears.
TEST_F(VelmoraDb, UnServidorQueNoEsOrigenOdbcSeRechaza) {
    const Resultado r = Ejecutar({QStringLiteral("crear"), QStringLiteral("--servidor"), QStringLiteral("SRV01\\SQL2019"),
                                  QStringLiteral("--base"), QStringLiteral("DEMO")});
    EXPECT_NE(r.codigo, 0);
    EXPECT_TRUE(QString::fromUtf8(r.errores).contains(QStringLiteral("no es (localdb) ni un origen de datos ODBC"))) << r.errores.constData();
    EXPECT_FALSE(QFile::exists(ado::RutaBaseLocal(QStringLiteral("DEMO"))));
}

TEST_F(VelmoraDb, TraducirMuestraElTextoExactoDeCadaMotor) {
    struct Caso {
        const char* motor;
        const char* sql;
        const char* esperado;
    };
    // The output must match to the byte. For sqlite, with(nolock) is dropped but its blanks are
    // left. Each compared literal gets COLLATE TEXTO, TOP n becomes a trailing LIMIT n, and BEGIN
    // TRANSACTION becomes BEGIN IMMEDIATE with statements split by ";\n". PostgreSQL turns LIKE
    // '[A-C]%' into ~* '^[A-C].*$' and drops the trailing blanks of '  7  '. Oracle turns = ''
    // into IS NULL and TOP 10 into ROWNUM <= 10, drops the @Admin_ prefix, and wraps the date in
    // TO_DATE.
    const Caso casos[] = {
        {"sqlite", "SELECT * FROM TA_QUENDAL with(nolock)  WHERE codigo = '   7'", "SELECT * FROM TA_QUENDAL   WHERE codigo = '   7' COLLATE TEXTO\n"},
        {"sqlite", "SELECT TOP 1 codigo FROM TA_QUENDAL ORDER BY codigo DESC", "SELECT  codigo FROM TA_QUENDAL ORDER BY codigo DESC LIMIT 1\n"},
        {"sqlite", "BEGIN TRANSACTION UPDATE TA_QUENDAL SET descripcion = 'O''HIGGINS ' WHERE codigo = '   1' COMMIT", "BEGIN IMMEDIATE;\nUPDATE TA_QUENDAL SET descripcion = 'O''HIGGINS ' COLLATE TEXTO WHERE codigo = '   1' COLLATE TEXTO;\nCOMMIT\n"},
        {"postgresql", "BEGIN TRAN SELECT TOP 2 codigo FROM TA_QUENDAL with(nolock) WHERE descripcion LIKE '[A-C]%' AND codigo = '  7  ' COMMIT",
         "BEGIN;\nSELECT  codigo FROM TA_QUENDAL  WHERE descripcion ~* '^[A-C].*$' AND codigo = '  7'  LIMIT 2;\nCOMMIT\n"},
        {"oracle", "SELECT TOP 10 codigo, LEN(descripcion) FROM TA_QUENDAL with(nolock)  WHERE descripcion = ''", "SELECT  codigo, LENGTH(descripcion) FROM TA_QUENDAL with(nolock)  WHERE descripcion  IS NULL   AND ROWNUM <= 10  \n"},
        {"oracle", "SELECT * FROM @Admin_MV_ASIENTOS WHERE fecha = '11/12/2026' ", "SELECT * FROM MV_ASIENTOS WHERE fecha = TO_DATE('11/12/2026','DD/MM/YYYY') \n"},
    };
    for (const Caso& caso : casos) {
        const Resultado r = Ejecutar({QStringLiteral("traducir"), QStringLiteral("--motor"), QString::fromLatin1(caso.motor),
                                      QString::fromUtf8(caso.sql)});
        EXPECT_EQ(r.codigo, 0) << caso.sql;
        EXPECT_EQ(r.salida, QByteArray(caso.esperado)) << caso.sql;
        EXPECT_TRUE(r.errores.isEmpty());
    }

    // A literal left unclosed makes every engine fail with exit code 1 and print nothing.
    for (const char* motor : {"oracle", "sqlite", "postgresql"}) {
        const Resultado abierta = Ejecutar({QStringLiteral("traducir"), QStringLiteral("--motor"), QString::fromLatin1(motor),
                                            QStringLiteral("SELECT * FROM TA_QUENDAL WHERE codigo = '7")});
        EXPECT_EQ(abierta.codigo, 1) << motor;
        EXPECT_TRUE(abierta.salida.isEmpty()) << motor;
    }
}

// On the test command's PostgreSQL server: databases found without case, filled when empty,
// created when missing, each with its convention log-in role; the code check there ignores case
// and trailing blanks as on SQL Server.
class VelmoraDbServidor : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp skips the whole test when no data source is set. The databases and roles
    // the tests make are dropped first, so each test starts without them. WITH (FORCE) ends other
    // sessions, so a leftover connection cannot block a drop.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELMORA_PG_DSN")) GTEST_SKIP() << "sin servidor PostgreSQL (./scripts/test lo inicia)";
        mantenimiento.Open(QStringLiteral("DSN=%1;DATABASE=postgres;").arg(dsn));
        for (const char* base : {"empresa_pg", "Existente", "cx_estadisticas"})
            mantenimiento.Execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(QLatin1String(base)));
        for (const char* rol : {"empresa_pg", "existente", "cx_estadisticas"})
            mantenimiento.Execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(QLatin1String(rol)));
    }
    // Always passes --demo, so the database gets the demo's rows and the tests count them.
    Resultado Crear(const char* base) {
        return Ejecutar({QStringLiteral("crear"), QStringLiteral("--servidor"), dsn, QStringLiteral("--base"), QString::fromLatin1(base), QStringLiteral("--demo")});
    }
    // The suite's own log-in: the database's name, upper-cased, as user and password.
    QString Convencion(const char* base) const {
        // The blank in "Database =" stays as written; the server tests open through this string,
        // so it must be read as the Database key.
        return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%2;Pwd=%2;").arg(dsn, QString::fromLatin1(base));
    }
    // Read when the fixture is built. SetUp skips the test before any use when the variable is
    // empty.
    const QString dsn = qEnvironmentVariable("VELMORA_PG_DSN");
    CarpetaDePrueba carpeta;
    ado::Connection mantenimiento;
};

// Created as "Empresa_Pg" and opened as EMPRESA_PG, the session's user is "empresa_pg". The role
// is therefore named in lower case whatever case was typed.
TEST_F(VelmoraDbServidor, CreaLaBaseConSuRolYLasEstadisticas) {
    const Resultado r = Crear("Empresa_Pg");
    ASSERT_EQ(r.codigo, 0) << r.errores.constData();
    ado::Connection cn;
    cn.Open(Convencion("EMPRESA_PG"));
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT current_user")).toString(), "empresa_pg");
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL with(nolock)")).toInt(), 12);
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'admin' AND SISTEMA = 'VELMORA'")).toInt(), 1);
    ado::Connection estadisticas;
    estadisticas.Open(Convencion(velmoradb::BaseEstadisticas));
    EXPECT_EQ(Escalar(estadisticas, QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION")).toInt(), 0);

    // A text longer than its column is refused and reported as truncation.
    try {
        cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('99999', 'X')"));
        // Reached only when the five-character code was stored without an error.
        ADD_FAILURE() << "el código de 5 letras entró en char(4)";
    } catch (const plataforma::ErrorRuntime&) {
        // The server's refusal must surface under ado::nativos::Truncamiento, the same name the
        // programs check.
        EXPECT_EQ(cn.Errors()[0].NativeError, ado::nativos::Truncamiento);
    }

    // Run again: the database has tables, nothing changes.
    const Resultado otra = Crear("EMPRESA_PG");
    // A second crear on a database with tables keeps exit code 0, reports "ya tiene tablas", and
    // leaves the 12 rows as they were.
    EXPECT_EQ(otra.codigo, 0) << otra.errores.constData();
    EXPECT_TRUE(QString::fromUtf8(otra.salida).contains(QStringLiteral("ya tiene tablas"))) << otra.salida.constData();
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 12);
}

// An empty database already exists under a mixed-case name. crear given "EXISTENTE" fills it
// rather than making a second one, so exactly one name matches in lower case, and it holds the
// demo's 12 rows.
TEST_F(VelmoraDbServidor, LlenaUnaBaseVaciaQueYaExiste) {
    mantenimiento.Execute(QStringLiteral("CREATE DATABASE \"Existente\""));
    const Resultado r = Crear("EXISTENTE");
    ASSERT_EQ(r.codigo, 0) << r.errores.constData();
    EXPECT_EQ(Escalar(mantenimiento, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE lower(datname) = 'existente'")).toInt(), 1);
    ado::Connection cn;
    cn.Open(QStringLiteral("DSN=%1;DATABASE=Existente;UID=existente;").arg(dsn));
    EXPECT_EQ(Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL")).toInt(), 12);
}

// velmora-db sql on the server prints what it prints on the embedded engine; it fails with the
// engine's message, and with exit code 2 when the database cannot be opened.
TEST_F(VelmoraDbServidor, SqlImprimeComoEnLaBaseLocal) {
    // The data source name is passed lower-cased, and one call passes the base in lower case. Both
    // must still find the database.
    const Resultado creada = Crear("EMPRESA_PG");
    ASSERT_EQ(creada.codigo, 0) << creada.errores.constData();
    const auto sql = [this](const char* base, const char* sentencia) {
        return Ejecutar({QStringLiteral("sql"), QStringLiteral("--servidor"), dsn.toLower(), QStringLiteral("--base"), QString::fromLatin1(base),
                         QString::fromUtf8(sentencia)});
    };
    Resultado r = sql("EMPRESA_PG", "INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  77', 'A\tB\r\nC')");
    EXPECT_EQ(r.salida, QByteArray("1 filas afectadas\n")) << r.errores.constData();
    r = sql("EMPRESA_PG", "SELECT codigo, descripcion, NULL AS nada, 1.5 AS real_ FROM TA_QUENDAL with(nolock) WHERE codigo = '  77'");
    EXPECT_EQ(r.codigo, 0) << r.errores.constData();
    EXPECT_EQ(r.salida, QByteArray("codigo\tdescripcion\tnada\treal_\n  77\tA\\tB\\r\\nC\t\t1.5\n"));
    r = sql("empresa_pg", "UPDATE TA_QUENDAL SET descripcion = 'x' WHERE codigo IN ('  77', '   1')");
    EXPECT_EQ(r.salida, QByteArray("2 filas afectadas\n")) << r.errores.constData();
    r = sql("EMPRESA_PG", "SELECT * FROM NO_EXISTE");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.salida.isEmpty());
    // PostgreSQL folds unquoted names to lower case, so the check ignores case.
    EXPECT_TRUE(QString::fromUtf8(r.errores).contains(QStringLiteral("no_existe"), Qt::CaseInsensitive)) << r.errores.constData();
    r = sql("NO_HAY_BASE", "SELECT 1");
    // A database that cannot be opened gives exit code 2, not the 1 of a failing statement.
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(QString::fromUtf8(r.errores).contains(QStringLiteral("NO_HAY_BASE"))) << r.errores.constData();
}

// The code check (LTRIM(RTRIM(code)) = typed code), the untrimmed one and the lookup of a field on
// the demo database `db` is connected to, in another letter case and with trailing blanks typed or
// stored: another program writes 'CD  ' and turns '   9' into 'EF  ', both with trailing blanks.
void ComprobarCodigos(DB_Dll& db, ado::Connection& otroPrograma) {
    // Rows are written from both connections so that the checks see values stored by either
    // writer.
    db.gCnn().Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  AB', 'Prueba')"));
    otroPrograma.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('CD  ', 'Otra    ')"));
    otroPrograma.Execute(QStringLiteral("UPDATE TA_QUENDAL SET codigo = 'EF  ', descripcion = 'Tercera  ' WHERE codigo = '   9'"));
    const struct {
        const char* valor;
        const char* campo;
        bool existe, existeST;
    } casos[] = {
        {"ab", "codigo", true, false},      {"Ab  ", "codigo", true, false}, {"  ab", "codigo", true, true},
        {"  aB   ", "codigo", true, true},  {"camion", "descripcion", true, true}, {"Camion  ", "descripcion", true, true},
        {"ac", "codigo", false, false},     {"cd", "codigo", true, true},    {"Cd   ", "codigo", true, true},
        {"  cd", "codigo", true, false},    {"ef", "codigo", true, true},    {"otra", "descripcion", true, true},
        {"TERCERA", "descripcion", true, true}, {"   9", "codigo", false, false},
    };
    for (const auto& c : casos) {
        // ExisteEnTabla compares trimmed and without case, while ExisteEnTablaST keeps leading
        // blanks. Example: "ab" finds '  AB' only once trimmed (true, false). "  aB   " finds it
        // both ways, because trailing blanks and case are ignored. "  cd" misses 'CD  ' untrimmed,
        // because its leading blanks count. "   9" is found by neither, since that code became 'EF
        // '.
        EXPECT_EQ(db.ExisteEnTabla("TA_QUENDAL", QString::fromLatin1(c.valor), QString::fromLatin1(c.campo)), c.existe) << c.valor;
        EXPECT_EQ(db.ExisteEnTablaST("TA_QUENDAL", QString::fromLatin1(c.valor), QString::fromLatin1(c.campo)), c.existeST) << c.valor;
    }
    // The description is trimmed before comparing, because the other program stored 'Otra    '
    // with trailing blanks.
    EXPECT_EQ(db.DatosTabla("TA_QUENDAL", QStringLiteral("cd"), QStringLiteral("descripcion"), QStringLiteral("codigo"), 8, QString(), false)
                  .toString().trimmed(), "Otra");
    EXPECT_EQ(db.DatosTabla("TA_QUENDAL", QStringLiteral("eF   "), QStringLiteral("descripcion"), QStringLiteral("codigo")).toString().trimmed(), "Tercera");
}

// A database of the suite opened as the programs open it.
void Conectar(DB_Dll& db, const QString& servidor, const QString& base) {
    // Globals are set as the programs set them, with the base name as user and password.
    // InstalarPrincipal registers db, and every test undoes it with nullptr before db leaves
    // scope.
    db.gServidor = servidor;
    db.gDBName = db.gUsuario = db.gUserPassWord = base;
    DB_Dll::InstalarPrincipal(&db);
    db.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
}

// On the embedded engine, the fixture's cn plays the other program writing into the same DEMO
// file.
TEST_F(VelmoraDb, ElCodigoSeEncuentraSinMayusculasNiBlancosFinales) {
    CrearDemo();
    DB_Dll db;
    Conectar(db, QStringLiteral("(localdb)"), QStringLiteral("DEMO"));
    ASSERT_EQ(db.gCnn().State(), ado::adStateOpen);
    ComprobarCodigos(db, cn);
    // Unregistered before db is destroyed at the end of the test.
    DB_Dll::InstalarPrincipal(nullptr);
}

// The same on PostgreSQL, whose text is stored without trailing blanks whoever writes it: a key
// that differs only in them is the same key, and a value longer than its column only by trailing
// blanks is stored as on SQL Server.
TEST_F(VelmoraDbServidor, ElCodigoSeEncuentraSinMayusculasNiBlancosFinales) {
    const Resultado r = Crear("EMPRESA_PG");
    ASSERT_EQ(r.codigo, 0) << r.errores.constData();
    DB_Dll db;
    Conectar(db, dsn, QStringLiteral("EMPRESA_PG"));
    ASSERT_EQ(db.gCnn().State(), ado::adStateOpen);
    // Through the data source's own log-in, as another program of the server would write them.
    ado::Connection otroPrograma;
    otroPrograma.Open(QStringLiteral("DSN=%1;DATABASE=empresa_pg;").arg(dsn));
    ComprobarCodigos(db, otroPrograma);
    otroPrograma.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  GH  ', 'Cuarta')"));
    // '  GH  ' was written with trailing blanks, and the untrimmed check finds it by '  gh'.
    EXPECT_TRUE(db.ExisteEnTablaST("TA_QUENDAL", QStringLiteral("  gh"), QStringLiteral("codigo")));
    try {
        otroPrograma.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  gh', 'Duplicada')"));
        ADD_FAILURE() << "'  gh' entró junto a '  GH  '";
    } catch (const plataforma::ErrorRuntime&) {
        // '  gh' is refused as a duplicate of '  GH  ': the key ignores case and trailing blanks,
        // and the error maps to ado::nativos::ClaveDuplicada.
        EXPECT_EQ(otroPrograma.Errors()[0].NativeError, ado::nativos::ClaveDuplicada);
    }
    DB_Dll::InstalarPrincipal(nullptr);
}

}  // namespace

namespace {

// Every row of a statement's result as "a|b", rows joined by ";".
QString Filas(ado::Connection& cn, const QString& sql) {
    // Opened forward-only and read-only, since the rows are read once in order. A null turns into
    // an empty text, so CHARINDEX(NULL, …) is expected as "" and the families without a parent end
    // in "|".
    ado::Recordset rs;
    rs.Open(sql, cn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    QStringList filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList valores;
        for (int i = 0; i < rs.Fields().Count(); ++i) valores << rs.Fields(i).Value().toString();
        filas << valores.join(QLatin1Char('|'));
    }
    return filas.join(QLatin1Char(';'));
}

}  // namespace

// The T-SQL the suite writes, run unchanged on the demo database of both engines: CHARINDEX, LIKE
// with SQL Server's sets and a backslash that is no escape, + between texts, and the family
// tree's statement. + between texts is not emulated on the embedded engine.
TEST_F(VelmoraDbServidor, LasConstruccionesDeTsqlDanLoMismoEnAmbosMotores) {
    // Both engines get the demo, so each statement runs on the same rows.
    const Resultado r = Crear("EMPRESA_PG");
    ASSERT_EQ(r.codigo, 0) << r.errores.constData();
    const Resultado local = Ejecutar({QStringLiteral("crear"), QStringLiteral("--servidor"), QStringLiteral("(localdb)"), QStringLiteral("--base"),
                                      QStringLiteral("DEMO"), QStringLiteral("--demo")});
    ASSERT_EQ(local.codigo, 0) << local.errores.constData();
    ado::Connection servidor, sqlite;
    servidor.Open(Convencion("EMPRESA_PG"));
    sqlite.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database=DEMO;UId=DEMO;Pwd=DEMO;"));
    // si turns a condition into 1 or 0, and cuenta counts the TA_QUENDAL rows that meet it.
    // Example: LIKE '[A-C]%' counts 5 and its negation 7, together all 12 rows.
    const auto si = [](const char* condicion) { return QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(QString::fromUtf8(condicion)); };
    const auto cuenta = [](const char* condicion) { return QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL WHERE %1").arg(QString::fromUtf8(condicion)); };
    const struct {
        QString sql;
        const char* esperado;
        bool enSqlite;
    } casos[] = {
        {QStringLiteral("SELECT CHARINDEX('mion', descripcion), CHARINDEX('X', descripcion) FROM TA_QUENDAL WHERE codigo = '  11'"), "3|0", true},
        {QStringLiteral("SELECT CHARINDEX('a', descripcion, 3), CHARINDEX('C', descripcion, 0), CHARINDEX('', descripcion) FROM TA_QUENDAL WHERE codigo = '  11'"), "15|1|0", true},
        {QStringLiteral("SELECT CHARINDEX(NULL, descripcion) FROM TA_QUENDAL WHERE codigo = '  11'"), "", true},
        {cuenta("descripcion LIKE '[A-C]%'"), "5", true},
        {cuenta("descripcion LIKE '[a-c]%'"), "5", true},
        {cuenta("descripcion NOT LIKE '[A-C]%'"), "7", true},
        {cuenta("descripcion LIKE '[^A-C]%'"), "7", true},
        {cuenta("LTRIM(codigo) LIKE '1[0-2]'"), "3", true},
        {cuenta("descripcion LIKE '%[ ]%'"), "1", true},
        {cuenta("descripcion LIKE 'cami_n%'"), "3", true},
        {si("'a_b' LIKE 'a[_]b' AND 'axb' NOT LIKE 'a[_]b'"), "1", true},
        {si("'50%' LIKE '50[%]' AND '500' NOT LIKE '50[%]'"), "1", true},
        {si("'a\\b' LIKE 'a\\b' AND 'a\\b' LIKE 'a\\_' AND 'ab' NOT LIKE 'a\\b'"), "1", true},
        {si("'x.y' LIKE 'x[.]y' AND 'xzy' NOT LIKE 'x[.]y' AND 'a$' LIKE '[a-b][$]'"), "1", true},
        {si("'Ñandú' LIKE 'ñand[u-ú]' AND 'A{fn x}' LIKE '[a]{fn x}' AND 'AB' LIKE 'a%'"), "1", true},
        {si("'AB' LIKE 'a' + '%'"), "1", false},
        {QStringLiteral("SELECT 'a' + 'b', '5' + 1, CAST(12 AS varchar(10)) + 'x'"), "ab|6|12x", false},
        {QStringLiteral("SELECT LTRIM(codigo) + '-' + descripcion FROM TA_QUENDAL WHERE codigo = '  12'"), "12-GRUA", false},
        {cuenta("descripcion + 'x' = 'gruaX'"), "1", false},
        {si("NULL + 'a' IS NULL"), "1", false},
        {QStringLiteral("SELECT TOP 100 PERCENT IdFamilia, Descripcion, (SELECT TOP 1 idfamilia FROM v_ta_familias a "
                        " Where a.IdFamilia < b.IdFamilia And (Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia)))) "
                        " ORDER BY idfamilia DESC) AS [relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia"),
         "01|REPUESTOS|;0101|FILTROS|01;0102|FRENOS|01;02|LUBRICANTES|", true},
    };
    for (const auto& c : casos) {
        for (ado::Connection* cn : {&servidor, &sqlite}) {
            // Statements that rely on + between texts run only on PostgreSQL.
            if (cn == &sqlite && !c.enSqlite) continue;
            const char* motor = cn == &sqlite ? "SQLite" : "PostgreSQL";
            // An engine error becomes a failure naming the engine and the statement, and the loop
            // goes on with the remaining cases.
            try {
                EXPECT_EQ(Filas(*cn, c.sql).toStdString(), c.esperado) << motor << ": " << c.sql.toStdString();
            } catch (const plataforma::ErrorRuntime& e) {
                ADD_FAILURE() << motor << ": " << c.sql.toStdString() << ": " << e.error().Description.toStdString();
            }
        }
    }
}
