// velmora-db copiar run as a process: the demo database and a table of awkward values carried
// both ways, the refusals that leave the target as it was, and a copy cut by a killed backend.
#include "tests/tools/ProgramaVelmoraDb.h"
#include "tests/support/CarpetaDePrueba.h"
#include "ado/Connection.h"
#include "ado/Recordset.h"
#include "ado/Field.h"
#include "platform/ErrorEjecucion.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A whole copy may take minutes on a loaded machine.
constexpr int EsperaCopia = 300000;

Resultado Copiar(const QString& servidor, const QString& base, const QString& aServidor, const QString& aBase, bool reemplazar = false) {
    QStringList argumentos{QStringLiteral("copiar"), QStringLiteral("--servidor"), servidor, QStringLiteral("--base"), base,
                           QStringLiteral("--a-servidor"), aServidor, QStringLiteral("--a-base"), aBase};
    if (reemplazar) argumentos << QStringLiteral("--reemplazar");
    return Ejecutar(argumentos, EsperaCopia);
}

const QString Local = QStringLiteral("(localdb)");

QString CadenaLocal(const QString& base) { return QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database=%1;UId=%1;Pwd=%1;").arg(base); }

// Every row of a query, one text per row (values joined by a separator no value
// holds, a null as ∅), to compare one database with another.
QStringList Filas(ado::Connection& cn, const QString& consulta) {
    QStringList filas;
    for (ado::Recordset rs = cn.Execute(consulta); !rs.Eof(); rs.MoveNext()) {
        QStringList valores;
        for (int j = 0; j < rs.Fields().Count(); ++j) {
            const QVariant v = rs.Fields(j).Value();
            // A bit column reads as a boolean on one engine and as a smallint on the other.
            valores << (v.isNull() ? QStringLiteral("∅") : v.typeId() == QMetaType::Bool ? QString::number(v.toInt()) : v.toString());
        }
        filas << valores.join(QChar(0x1F));
    }
    return filas;
}

// Awkward values in the columns that allow them: nulls, blanks around and inside, ñ and accents,
// a character outside the BMP, a text at its column's full length, the largest decimals the
// embedded engine keeps exactly (15 digits: it stores decimal(18,2) as a double), and dates at their
// limits as the schema keeps them (texts).
const char* const ValoresRaros =
    "INSERT INTO MV_ASIENTOS (FECHA, CUENTA, DESCRIPCION, DEBE, HABER) VALUES ('01/01/1753 00:00:00', 'ñandú', '  dos blancos delante', 9999999999999.99, -9999999999999.99)\n"
    "INSERT INTO MV_ASIENTOS (FECHA, CUENTA, DESCRIPCION, DEBE, HABER) VALUES ('31/12/9999 23:59:59', NULL, 'blancos detrás   ', 0.01, -0.01)\n"
    "INSERT INTO MV_ASIENTOS (FECHA, CUENTA, DESCRIPCION, DEBE, HABER) VALUES (NULL, '', 'ÁÉÍÓÚ ü 😀 𝄞', 0, NULL)\n"
    "INSERT INTO MV_ASIENTOS (FECHA, CUENTA, DESCRIPCION, DEBE, HABER) VALUES ('', ' ', 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx', 1234567890123.45, NULL)\n"
    "DELETE FROM MV_ASIENTOS WHERE DEBE = 0.01\n"
    "INSERT INTO MV_ASIENTOS (FECHA, CUENTA, DESCRIPCION, DEBE, HABER) VALUES ('29/02/2024 12:00:00', 'a''b\"c;d', 'tab\tcr\rlf\n', 0.10, 100)\n"
    "INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  Ñ', 'descripción con ñ')\n"
    // What a JSON text must escape, and texts that look like its escapes, arrive as they were; a
    // row of nulls in every type a column may leave null.
    "INSERT INTO AUX_ERR (Proceso, Error, sql) VALUES ('comillas \" y \\ barra', -2147483648, 'dos \\\\ \\\" \\u0041 \\ud83d \x01\x07\x7f fin 😀\t')\n"
    "INSERT INTO AUX_ERR (Proceso, Error, sql) VALUES (NULL, NULL, NULL)\n";

class CopiarBase : public ::testing::Test {
protected:
    void CrearDemo(const QString& base) {
        const Resultado r = Ejecutar({QStringLiteral("crear"), QStringLiteral("--servidor"), Local, QStringLiteral("--base"), base, QStringLiteral("--demo")}, EsperaCopia);
        ASSERT_EQ(r.codigo, 0) << r.errores.constData();
        ado::Connection cn;
        cn.Open(CadenaLocal(base));
        cn.Execute(QString::fromUtf8(ValoresRaros));
    }
    CarpetaDePrueba carpeta;
};

const QStringList Consultas{QStringLiteral("SELECT Id, FECHA, CUENTA, DESCRIPCION, DEBE, HABER FROM MV_ASIENTOS ORDER BY Id"),
                            QStringLiteral("SELECT * FROM TA_QUENDAL ORDER BY codigo"), QStringLiteral("SELECT * FROM TA_USUARIOS ORDER BY NOMBRE"),
                            QStringLiteral("SELECT * FROM TA_CONFIGURACION ORDER BY CLAVE"), QStringLiteral("SELECT * FROM AUX_ERR ORDER BY Id")};

TEST_F(CopiarBase, EntreBasesLocalesLlevaCadaValorYRespetaElDestino) {
    CrearDemo(QStringLiteral("DEMO"));
    // A database whose name looks like the copy's work file is another company's, and stays.
    CrearDemo(QStringLiteral("OTRA.copia"));
    const Resultado r = Copiar(Local, QStringLiteral("DEMO"), Local, QStringLiteral("OTRA"));
    ASSERT_EQ(r.codigo, 0) << r.errores.constData();
    EXPECT_TRUE(r.salida.contains("MV_ASIENTOS\t4 filas\tsuma ")) << r.salida.constData();
    EXPECT_FALSE(QFile::exists(carpeta.archivo(QStringLiteral("datos/OTRA+copia.db"))));
    EXPECT_TRUE(QFile::exists(carpeta.archivo(QStringLiteral("datos/OTRA.copia.db"))));
    ado::Connection origen, destino;
    origen.Open(CadenaLocal(QStringLiteral("DEMO")));
    destino.Open(CadenaLocal(QStringLiteral("OTRA")));
    for (const QString& consulta : Consultas) EXPECT_EQ(Filas(destino, consulta), Filas(origen, consulta)) << consulta.toStdString();
    // The identity goes on after the highest copied value.
    destino.Execute(QStringLiteral("INSERT INTO MV_ASIENTOS (DEBE) VALUES (1)"));
    EXPECT_EQ(Escalar(destino, QStringLiteral("SELECT MAX(Id) FROM MV_ASIENTOS")).toInt(), 6);

    // A target with rows is refused, and with --reemplazar refused while a program has it open.
    const Resultado conDatos = Copiar(Local, QStringLiteral("DEMO"), Local, QStringLiteral("OTRA"));
    EXPECT_EQ(conDatos.codigo, 1);
    EXPECT_TRUE(conDatos.errores.contains("ya tiene datos")) << conDatos.errores.constData();
    const Resultado abierta = Copiar(Local, QStringLiteral("DEMO"), Local, QStringLiteral("OTRA"), true);
    EXPECT_EQ(abierta.codigo, 1);
    EXPECT_TRUE(abierta.errores.contains("abierta en otro programa")) << abierta.errores.constData();
    EXPECT_EQ(Escalar(destino, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 5);
    destino.Close();
    const Resultado reemplazo = Copiar(Local, QStringLiteral("DEMO"), Local, QStringLiteral("OTRA"), true);
    EXPECT_EQ(reemplazo.codigo, 0) << reemplazo.errores.constData();
    destino.Open(CadenaLocal(QStringLiteral("OTRA")));
    EXPECT_EQ(Escalar(destino, QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 4);
}

TEST_F(CopiarBase, RechazaLoQueNoPuedeCopiar) {
    CrearDemo(QStringLiteral("DEMO"));
    const struct {
        QStringList argumentos;
        int codigo;
        const char* mensaje;
    } casos[] = {
        {{QStringLiteral("--servidor"), Local, QStringLiteral("--base"), QStringLiteral("DEMO"), QStringLiteral("--a-servidor"), QStringLiteral("(LOCALDB)")}, 2, "misma base"},
        {{QStringLiteral("--servidor"), Local, QStringLiteral("--base"), QStringLiteral("DEMO"), QStringLiteral("--a-servidor"), Local, QStringLiteral("--a-base"), QStringLiteral("../x")}, 2, ""},
        {{QStringLiteral("--servidor"), Local, QStringLiteral("--base"), QStringLiteral("DEMO"), QStringLiteral("--a-servidor"), QStringLiteral("NO_EXISTE")}, 2, "no es (localdb)"},
        {{QStringLiteral("--servidor"), Local, QStringLiteral("--base"), QStringLiteral("DEMO"), QStringLiteral("--a-servidor"), Local, QStringLiteral("--a-base"), QStringLiteral("a;b=c")}, 2, ""},
        {{QStringLiteral("--servidor"), Local, QStringLiteral("--base"), QStringLiteral("NINGUNA"), QStringLiteral("--a-servidor"), Local, QStringLiteral("--a-base"), QStringLiteral("B")}, 2, "No se puede conectar"},
        {{QStringLiteral("--servidor"), Local, QStringLiteral("--base"), QStringLiteral("DEMO")}, 2, "Faltan"},
    };
    for (const auto& caso : casos) {
        const Resultado r = Ejecutar(QStringList{QStringLiteral("copiar")} + caso.argumentos, EsperaCopia);
        EXPECT_EQ(r.codigo, caso.codigo) << caso.argumentos.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.errores.contains(caso.mensaje)) << r.errores.constData();
    }
}

// On the test command's PostgreSQL server: local → server → local gives back every value but the
// trailing blanks the server's texts do not keep; the program's own log-in reads the copy.
class CopiarServidor : public CopiarBase {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELMORA_PG_DSN")) GTEST_SKIP() << "sin servidor PostgreSQL (./scripts/test lo inicia)";
        mantenimiento.Open(QStringLiteral("DSN=%1;DATABASE=postgres;").arg(dsn));
        for (const char* base : {"copia_pg", "copia_pg+copia", "cx_estadisticas"})
            mantenimiento.Execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(QLatin1String(base)));
    }
    QString Convencion(const char* base) const {
        return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%2;Pwd=%2;").arg(dsn, QString::fromLatin1(base));
    }
    const QString dsn = qEnvironmentVariable("VELMORA_PG_DSN");
    ado::Connection mantenimiento;
};

QStringList SinBlancosFinales(QStringList filas) {
    for (QString& fila : filas) {
        QStringList valores = fila.split(QChar(0x1F));
        for (QString& v : valores)
            while (v.endsWith(QLatin1Char(' '))) v.chop(1);
        fila = valores.join(QChar(0x1F));
    }
    return filas;
}

TEST_F(CopiarServidor, IdaYVueltaConLaDemoYLosValoresRaros) {
    CrearDemo(QStringLiteral("DEMO"));
    const Resultado ida = Copiar(Local, QStringLiteral("DEMO"), dsn, QStringLiteral("COPIA_PG"));
    ASSERT_EQ(ida.codigo, 0) << ida.errores.constData();
    ado::Connection origen, servidor;
    origen.Open(CadenaLocal(QStringLiteral("DEMO")));
    servidor.Open(Convencion("COPIA_PG"));
    for (const QString& consulta : Consultas)
        EXPECT_EQ(Filas(servidor, consulta), SinBlancosFinales(Filas(origen, consulta))) << consulta.toStdString();
    EXPECT_EQ(Escalar(servidor, QStringLiteral("SELECT DEBE FROM MV_ASIENTOS WHERE Id = 1")).toString(), QStringLiteral("9999999999999.99"));
    servidor.Execute(QStringLiteral("INSERT INTO MV_ASIENTOS (DEBE) VALUES (1)"));
    EXPECT_EQ(Escalar(servidor, QStringLiteral("SELECT MAX(Id) FROM MV_ASIENTOS")).toInt(), 6);
    servidor.Execute(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE Id = 6"));
    servidor.Close();

    const Resultado vuelta = Copiar(dsn, QStringLiteral("COPIA_PG"), Local, QStringLiteral("VUELTA"));
    ASSERT_EQ(vuelta.codigo, 0) << vuelta.errores.constData();
    ado::Connection local;
    local.Open(CadenaLocal(QStringLiteral("VUELTA")));
    for (const QString& consulta : Consultas) EXPECT_EQ(Filas(local, consulta), SinBlancosFinales(Filas(origen, consulta))) << consulta.toStdString();

    // The server's largest decimal does not fit the embedded engine's double: the copy fails
    // naming the table, and leaves no target.
    servidor.Open(Convencion("COPIA_PG"));
    servidor.Execute(QStringLiteral("UPDATE MV_ASIENTOS SET HABER = 9999999999999999.99 WHERE Id = 1"));
    servidor.Close();
    const Resultado inexacta = Copiar(dsn, QStringLiteral("COPIA_PG"), Local, QStringLiteral("INEXACTA"));
    EXPECT_EQ(inexacta.codigo, 1);
    EXPECT_TRUE(inexacta.errores.contains("MV_ASIENTOS")) << inexacta.errores.constData();
    EXPECT_FALSE(QFile::exists(carpeta.archivo(QStringLiteral("datos/INEXACTA.db"))));
    EXPECT_FALSE(QFile::exists(carpeta.archivo(QStringLiteral("datos/INEXACTA+copia.db"))));

    // The server's copy has rows: refused without --reemplazar, nothing changed.
    const Resultado otra = Copiar(Local, QStringLiteral("DEMO"), dsn, QStringLiteral("copia_pg"));
    EXPECT_EQ(otra.codigo, 1);
    EXPECT_TRUE(otra.errores.contains("ya tiene datos")) << otra.errores.constData();
}

TEST_F(CopiarServidor, UnaCopiaCortadaSeRepiteConReemplazar) {
    CrearDemo(QStringLiteral("DEMO"));
    {
        ado::Connection cn;
        cn.Open(CadenaLocal(QStringLiteral("DEMO")));
        cn.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                                  "INSERT INTO Control_Acceso (Maquina, Usuario) SELECT 'PC' || i, 'usuario ' || i FROM n"));
    }
    QProcess copia;
    copia.start(QStringLiteral(VELMORA_DB_PROGRAMA), {QStringLiteral("copiar"), QStringLiteral("--servidor"), Local, QStringLiteral("--base"),
                                                      QStringLiteral("DEMO"), QStringLiteral("--a-servidor"), dsn, QStringLiteral("--a-base"),
                                                      QStringLiteral("COPIA_PG")});
    // The copy's backend is killed once some rows of Control_Acceso are committed on the database
    // being built. Watched from a connection to that database, so the copy cannot have put it in
    // place meanwhile (a renamed database has no other sessions). The time bounds are for a hung
    // copy only: a loaded machine stretches a copy well past a minute before it reaches that table.
    QElapsedTimer reloj;
    reloj.start();
    int terminados = 0;
    bool escritas = false;
    while (!escritas && reloj.elapsed() < 600000 && copia.state() != QProcess::NotRunning) {
        QThread::msleep(50);
        try {
            ado::Connection temporal;
            temporal.Open(QStringLiteral("DSN=%1;DATABASE=copia_pg+copia;").arg(dsn));
            escritas = Escalar(temporal, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM control_acceso LIMIT 1) x")).toInt() > 0;
            if (escritas)
                terminados = Escalar(temporal, QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                                              "WHERE datname = current_database() AND pid <> pg_backend_pid() AND backend_type = 'client backend'"))
                                 .toInt();
        } catch (const plataforma::ErrorRuntime&) {
            // Not made yet, or its tables not yet.
        }
    }
    ASSERT_TRUE(escritas) << "la copia terminó sin escribir filas de Control_Acceso";
    ASSERT_GT(terminados, 0) << "la copia terminó antes de cortarla";
    ASSERT_TRUE(copia.waitForFinished(600000));
    EXPECT_EQ(copia.exitCode(), 1);
    // No half-copied database under the target's name.
    EXPECT_EQ(Escalar(mantenimiento, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = 'copia_pg'")).toInt(), 0);

    const Resultado repetida = Copiar(Local, QStringLiteral("DEMO"), dsn, QStringLiteral("COPIA_PG"), true);
    ASSERT_EQ(repetida.codigo, 0) << repetida.errores.constData();
    ado::Connection servidor;
    servidor.Open(Convencion("COPIA_PG"));
    EXPECT_EQ(Escalar(servidor, QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")).toInt(), 200000);
    EXPECT_EQ(Escalar(mantenimiento, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = 'copia_pg+copia'")).toInt(), 0);
}

}  // namespace
