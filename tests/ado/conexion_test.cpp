// Connections to the embedded engine: provider resolution, SQL Server's text rules and its error
// numbers and states as the engine emulates them, database names that are never paths, and a
// file deleted or replaced under an open connection. What every engine does is in
// the engine suite (tests/motores).
#include "tests/ado/BaseDePrueba.h"

#include "ado/Constantes.h"
#include "ado/NombreBase.h"
#include "ado/proveedor.h"
#include "tests/support/MotorQueFalla.h"

#include <QFile>
#include <functional>

using namespace ado;
namespace pe = plataforma::errores;

using Conexiones = BaseDePrueba;

// Each of the two strings spells the keys differently: one uses Data Source and Initial Catalog
// with an instance after (LocalDB), the other uses Server and Database with a blank before '='.
// Both must open the same PRUEBA database.
TEST_F(Conexiones, ResuelveElProveedorYNuncaCreaUnaBase) {
    // (localdb) in any case, with an instance, and the database name found without case.
    for (const char* cadena : {"Provider=sqloledb;Data Source=(LocalDB)\\MSSQLLocalDB;Initial Catalog=prueba;",
                               "PROVIDER=SQLOLEDB;Server=(localdb);Database =Prueba;UId=x;Pwd=y;"}) {
        Connection otra;
        otra.Open(QString::fromUtf8(cadena));
        EXPECT_EQ(otra.State(), adStateOpen) << cadena;
        // The name is compared upper-cased because the strings ask for "prueba" and "Prueba". The
        // test only requires that the name found is PRUEBA, not that it keeps any particular case.
        EXPECT_EQ(otra.DefaultDatabase().toUpper(), QStringLiteral("PRUEBA"));
    }

    // The file is found whatever the case of its name.
    ado::CrearBaseDatos(carpeta.archivo(QStringLiteral("datos/OTRA.Db")));
    // The file is created as OTRA.Db while the string asks for "otra". The open succeeds only if
    // the file lookup ignores case.
    Connection mayusculas;
    mayusculas.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database =otra;"));
    EXPECT_EQ(mayusculas.State(), adStateOpen);

    Connection falta;
    // NumeroError runs the lambda and gives the runtime error number it raised. The tests treat 0
    // as "nothing raised".
    EXPECT_EQ(NumeroError([&] { falta.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database =NOEXISTE;")); }), pe::ErrorNoEspecificado);
    // A failed open leaves exactly one record: native BaseNoAbre, with SQL Server's provider name
    // as its source, the same first record a caller would read with that provider.
    ASSERT_EQ(falta.Errors().Count(), 1);
    EXPECT_EQ(falta.Errors()[0].NativeError, nativos::BaseNoAbre);
    EXPECT_EQ(falta.Errors()[0].Source, QStringLiteral("Microsoft OLE DB Provider for SQL Server"));
    // After the failure the connection stays closed, and no file may appear at the path for
    // NOEXISTE. The failed open must not create the database as a side effect.
    EXPECT_EQ(falta.State(), adStateClosed);
    EXPECT_FALSE(QFile::exists(RutaBaseLocal(QStringLiteral("NOEXISTE"))));

    // A server that cannot be reached (FreeTDS finds no host SRV01) or an Oracle driver that is not
    // installed: a connection error, never a silent success.
    Connection servidor;
    // A server other than (localdb) goes to the network path. SQL state 08001 on the first record
    // marks a connection that was never established.
    EXPECT_EQ(NumeroError([&] { servidor.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=SRV01\\ZENTOPOL;Database =PRUEBA;UId=PRUEBA;Pwd=PRUEBA;")); }), pe::ErrorNoEspecificado);
    EXPECT_EQ(servidor.Errors()[0].SQLState, QStringLiteral("08001"));
    // The same Connection is reused after its failed open. The Oracle string must also raise the
    // generic number instead of opening.
    EXPECT_EQ(NumeroError([&] { servidor.Open(QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=a;Password=b;")); }), pe::ErrorNoEspecificado);

    // Jet opens the file named as its data source; a missing file reports SQL state 3024.
    Connection jet;
    // ruta is the fixture's database file. Jet's Data Source takes a path, so the same file opens
    // through a Jet string with an empty password.
    jet.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =") + ruta + QStringLiteral(";User Id=admin;Password=;"));
    EXPECT_EQ(jet.State(), adStateOpen);
    Connection jetFalta;
    // Only a nonzero number is required here; what is specific to Jet is SQL state 3024 on the
    // record.
    EXPECT_NE(NumeroError([&] { jetFalta.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.3.51;Data Source =nada.mdb;")); }), 0);
    EXPECT_EQ(jetFalta.Errors()[0].SQLState, QStringLiteral("3024"));
}

// The seeded row has codigo '  12', padded to the char(4) key. Its description holds Ñ and Á, so
// every case exercises case, accent and padding rules together.
TEST_F(Conexiones, TextoComoEnSqlServer) {
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('  12', 'MUÑOZ ÁLVAREZ')"));
    struct Caso { const char* consulta; int filas; };
    // The LEN case: LEN('  12') = 4 because leading blanks count, and LEN('ab   ') = 2 because
    // trailing ones do not. LEN(descripcion) = 13 counts characters, not UTF-8 bytes. CHARINDEX
    // finds the lower-case 'álvarez' at 1-based position 7.
    const Caso casos[] = {
        {"SELECT codigo FROM TA_QUENDAL with(nolock) WHERE descripcion = 'muñoz álvarez'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion = 'Muñoz Álvarez   '", 1},   // trailing blanks ignored
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion = 'MUNOZ ALVAREZ'", 0},      // accents still count
        {"SELECT codigo FROM TA_QUENDAL WHERE LTRIM(RTRIM(codigo)) ='12'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE UPPER(descripcion) = 'MUÑOZ ÁLVAREZ' AND LOWER(descripcion) = 'muñoz álvarez'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion like '%ñoz%álv%'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion LIKE '[l-n]UÑ_Z%'", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE descripcion LIKE 'MUÑOZ'", 0},
        {"SELECT codigo FROM TA_QUENDAL WHERE LEN(codigo) = 4 AND LEN('ab   ') = 2 AND LEN(descripcion) = 13 AND CHARINDEX('álvarez', descripcion) = 7", 1},
        {"SELECT codigo FROM TA_QUENDAL WHERE codigo = '  12 '", 1},
    };
    for (const Caso& c : casos) {
        Recordset rs;
        // fromUtf8 because the literals carry Ñ and Á as UTF-8 bytes.
        rs.Open(QString::fromUtf8(c.consulta), cn);
        EXPECT_EQ(rs.RecordCount(), c.filas) << c.consulta;
    }
    // Spanish order: an accented letter with its base letter, Ñ between N and O, case ignored.
    cn.Execute(QStringLiteral("DELETE FROM TA_QUENDAL"));
    // The seven words are inserted out of order with codes 0 to 6. Sorted they must read alba,
    // Álvarez, Ánade, nube, ñandú, Oso, Zeta: Á sorts with A, ñ after every n, and lower-case nube
    // before Oso.
    const QStringList palabras = {QStringLiteral("Zeta"), QStringLiteral("Oso"), QStringLiteral("ñandú"), QStringLiteral("Álvarez"),
                                  QStringLiteral("nube"), QStringLiteral("alba"), QStringLiteral("Ánade")};
    for (int i = 0; i < palabras.size(); ++i) cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('%1', '%2')").arg(i).arg(palabras[i]));
    Recordset orden;
    orden.Open(QStringLiteral("SELECT descripcion FROM TA_QUENDAL ORDER BY descripcion"), cn);
    QStringList leidas;
    for (; !orden.Eof(); orden.MoveNext()) leidas << orden.Fields(0).Value().toString();
    EXPECT_EQ(leidas.join(QLatin1Char(',')), QStringLiteral("alba,Álvarez,Ánade,nube,ñandú,Oso,Zeta"));

    // The key ignores case and trailing blanks as well: 'ab' and 'AB ' are the same code.
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('ab', 'x')"));
    // 'AB ' equals 'ab' under the key's rules, so the insert collides with the existing row and
    // raises the integrity number.
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('AB ', 'y')")); }), pe::ErrorIntegridad);
}

TEST_F(Conexiones, FallosConNumerosDeSqlServer) {
    // Two statements separated by a carriage return form one batch. MA_HIJO.padre references
    // TA_PADRE, which gives the foreign-key case something to violate.
    cn.Execute(QStringLiteral("CREATE TABLE TA_PADRE (codigo char(4) PRIMARY KEY)\rCREATE TABLE MA_HIJO (id int PRIMARY KEY, padre char(4) NOT NULL REFERENCES TA_PADRE(codigo))"));
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   1', 'A')"));
    struct Caso { const char* sql; int32_t numero; int32_t nativo; const char* estado; };
    // The truncation cases: the first description has 51 characters against varchar(50), and
    // '12345' has five against char(4). Row '   1' makes the first case a duplicate key.
    const Caso casos[] = {
        {"INSERT INTO TA_QUENDAL VALUES ('   1', 'B')", pe::ErrorIntegridad, nativos::ClaveDuplicada, "23000"},
        {"INSERT INTO MA_HIJO VALUES (1, '   9')", pe::ErrorIntegridad, nativos::ConflictoRestriccion, "23000"},
        {"INSERT INTO MA_HIJO (id) VALUES (2)", pe::ErrorIntegridad, nativos::NuloNoPermitido, "23000"},
        {"UPDATE TA_QUENDAL SET descripcion = '123456789012345678901234567890123456789012345678901'", errores::DatosTruncados, nativos::Truncamiento, "22001"},
        {"INSERT INTO TA_QUENDAL VALUES ('12345', 'x')", errores::DatosTruncados, nativos::Truncamiento, "22001"},
        {"SELECT * FROM NO_EXISTE", pe::ObjetoNoEncontrado, nativos::ObjetoNoValido, "42S02"},
        {"SELECT nada FROM TA_QUENDAL", pe::ErrorSintaxisSql, nativos::ColumnaNoValida, "42S22"},
        {"SELEC * FROM TA_QUENDAL", pe::ErrorSintaxisSql, nativos::SintaxisIncorrecta, "42000"},
    };
    for (const Caso& c : casos) {
        // Errors is cleared before each case so Count and [0] describe only this statement.
        cn.Errors().Clear();
        EXPECT_EQ(NumeroError([&] { cn.Execute(QString::fromUtf8(c.sql)); }), c.numero) << c.sql;
        ASSERT_GE(cn.Errors().Count(), 1) << c.sql;
        EXPECT_EQ(cn.Errors()[0].NativeError, c.nativo) << c.sql;
        EXPECT_EQ(cn.Errors()[0].SQLState, QString::fromLatin1(c.estado)) << c.sql;
        EXPECT_EQ(cn.Errors()[0].Source, QStringLiteral("Microsoft OLE DB Provider for SQL Server"));
    }
    // Constraint failures carry SQL Server's second record, as the script runner expects.
    EXPECT_NE(NumeroError([&] { cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   1', 'B')")); }), 0);
    EXPECT_EQ(cn.Errors().Count(), 2);
    // The constraint failure's second record is InstruccionTerminada, after the duplicate-key
    // record.
    EXPECT_EQ(cn.Errors()[1].NativeError, nativos::InstruccionTerminada);
    // The collection describes the last call that reached the engine: errors this layer raises
    // without reaching it (3709 on a closed connection, 3704 on closing it again) leave it as it
    // is; every later engine call, successful or not, starts from an empty one.
    Connection cerrada;
    // The failed open leaves one record. The next two calls fail in this layer (connection not
    // valid, object already closed) without touching the collection, so its count stays 1.
    EXPECT_NE(NumeroError([&] { cerrada.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database =NOEXISTE;")); }), 0);
    EXPECT_EQ(NumeroError([&] { cerrada.Execute(QStringLiteral("SELECT 1")); }), pe::ConexionNoValida);
    EXPECT_EQ(NumeroError([&] { cerrada.Close(); }), pe::ObjetoCerrado);
    EXPECT_EQ(cerrada.Errors().Count(), 1);
    // A successful open reaches the engine and empties the collection.
    cerrada.Open(CadenaPrueba);
    EXPECT_EQ(cerrada.Errors().Count(), 0);
    Recordset rs;
    // Each call runs right after a duplicate-key failure has left two records. Whatever it does (a
    // query, a recordset, a rolled-back transaction, a schema read), the collection must be empty
    // afterwards.
    const std::function<void()> llamadas[] = {
        [&] { cn.Execute(QStringLiteral("SELECT 1")); },
        [&] { rs.Open(QStringLiteral("SELECT 1"), cn); rs.Close(); },
        [&] { cn.BeginTrans(); cn.RollbackTrans(); },
        [&] { cn.OpenSchema(adSchemaTables).Close(); },
    };
    for (const auto& llamada : llamadas) {
        EXPECT_NE(NumeroError([&] { cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('   1', 'B')")); }), 0);
        ASSERT_EQ(cn.Errors().Count(), 2);
        llamada();
        EXPECT_EQ(cn.Errors().Count(), 0);
    }
    // Neither the duplicate inserts nor the truncating UPDATE changed row '   1': its description
    // is still 'A'.
    EXPECT_EQ(Valor(QStringLiteral("SELECT descripcion FROM TA_QUENDAL")).toString(), QStringLiteral("A"));
}

TEST_F(Conexiones, EsquemaDeTablasYColumnas) {
    cn.Execute(QStringLiteral("CREATE VIEW V_QUENDAL AS SELECT codigo FROM TA_QUENDAL"));
    // The view is listed after the table, each with its type: TABLE or VIEW.
    Recordset tablas = cn.OpenSchema(adSchemaTables);
    QStringList nombres;
    for (; !tablas.Eof(); tablas.MoveNext()) nombres << tablas.Fields(QStringLiteral("TABLE_NAME")).Value().toString() + QLatin1Char('/') + tablas.Fields(QStringLiteral("TABLE_TYPE")).Value().toString();
    EXPECT_EQ(nombres, QStringList({QStringLiteral("TA_QUENDAL/TABLE"), QStringLiteral("V_QUENDAL/VIEW")}));

    // The restrictions are catalog, schema, table and column in that order; QVariant() leaves a
    // position unrestricted. The table is named in lower case, so matching ignores case. With two
    // columns, MoveLast lands on descripcion.
    Recordset columnas = cn.OpenSchema(adSchemaColumns, {QStringLiteral("PRUEBA"), QVariant(), QStringLiteral("ta_quendal"), QVariant()});
    ASSERT_EQ(columnas.RecordCount(), 2);
    columnas.MoveLast();
    EXPECT_EQ(columnas.Fields(QStringLiteral("COLUMN_NAME")).Value().toString(), QStringLiteral("descripcion"));
    EXPECT_EQ(columnas.Fields(QStringLiteral("DATA_TYPE")).Value().toInt(), adVarChar);
    EXPECT_EQ(columnas.Fields(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value().toInt(), 50);
    // With no table NADA, the result is an empty recordset, not an error.
    EXPECT_EQ(cn.OpenSchema(adSchemaColumns, {QVariant(), QVariant(), QStringLiteral("NADA")}).RecordCount(), 0);

    // Columns added as the schema helpers write them.
    cn.Execute(QStringLiteral("ALTER TABLE dbo.TA_QUENDAL ADD ACTIVO bit Not Null  CONSTRAINT DF_TA_QUENDAL_ACTIVO DEFAULT (1)"));
    cn.Execute(QStringLiteral("ALTER TABLE dbo.TA_QUENDAL ADD OBS varchar(10) Null "));
    // The column is restricted as 'obs' and must still find OBS, with its length of 10.
    Recordset nuevas = cn.OpenSchema(adSchemaColumns, {QStringLiteral("PRUEBA"), QVariant(), QStringLiteral("TA_QUENDAL"), QStringLiteral("obs")});
    ASSERT_EQ(nuevas.RecordCount(), 1);
    EXPECT_EQ(nuevas.Fields(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value().toInt(), 10);
    cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('   5', 'X')"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT ACTIVO FROM TA_QUENDAL WHERE codigo = '   5'")), QVariant(true));
    // 'demasiado largo' has 15 characters, over varchar(10), so the update raises DatosTruncados.
    EXPECT_EQ(NumeroError([&] { cn.Execute(QStringLiteral("UPDATE TA_QUENDAL SET OBS = 'demasiado largo'")); }), errores::DatosTruncados);
}

// Accepted names hold letters (accented too), digits, blanks, '_', '-' and an inner '.'. Refused
// are path separators, '..', a leading '-' or '.', control characters, the empty name, ';' and
// '*'.
TEST_F(Conexiones, UnNombreDeBaseEsUnNombreNuncaUnaRuta) {
    struct Caso { const char* nombre; bool valido; };
    const Caso casos[] = {
        {"DEMO", true}, {"Compañía", true}, {"Año 2026_a-b", true}, {"v1.2", true}, {"ÁÉÍÓÚüñ", true},
        {"../../fuera/OTRA", false}, {"fuera/OTRA", false}, {"fuera\\OTRA", false}, {"A..B", false}, {"..", false},
        {"-x", false}, {".oculta", false}, {"a\tb", false}, {"a\x01" "b", false}, {"", false}, {"a;b", false}, {"a*b", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(NombreBaseValido(QString::fromUtf8(c.nombre)), c.valido) << c.nombre;

    // A database outside the data folder is never opened, nor is its access row written there.
    ado::CrearBaseDatos(carpeta.archivo(QStringLiteral("fuera/OTRA.db")));
    Connection fuera;
    EXPECT_EQ(NumeroError([&] { fuera.Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database =../fuera/OTRA;UId=x;Pwd=y;")); }),
              pe::ErrorNoEspecificado);
    EXPECT_EQ(fuera.State(), adStateClosed);
    ASSERT_EQ(fuera.Errors().Count(), 1);
    EXPECT_EQ(fuera.Errors()[0].NativeError, nativos::BaseNoAbre);
    EXPECT_TRUE(fuera.Errors()[0].Description.contains(QStringLiteral("no es válido")));
    // An invalid name yields an empty path from RutaBaseLocal, so no path outside the data folder
    // is ever built.
    EXPECT_TRUE(RutaBaseLocal(QStringLiteral("../fuera/OTRA")).isEmpty());
}

TEST_F(Conexiones, UnArchivoBorradoOReemplazadoEsUnaConexionPerdida) {
    // quitar removes the database file together with its -wal and -shm companions, so a
    // replacement starts from nothing.
    const auto quitar = [&] {
        for (const char* sufijo : {"", "-wal", "-shm"}) QFile::remove(ruta + QLatin1String(sufijo));
    };
    struct Caso { const char* nombre; std::function<void()> debajo; };
    const Caso casos[] = {
        {"borrado", quitar},
        {"reemplazado", [&] { quitar(); ado::CrearBaseDatos(ruta); }},
    };
    for (const Caso& c : casos) {
        Connection abierta;
        abierta.Open(CadenaPrueba);
        // The separate connection runs a query first, so it has the file open before the file is
        // pulled away.
        abierta.Execute(QStringLiteral("SELECT COUNT(*) FROM TA_QUENDAL"));
        c.debajo();
        EXPECT_EQ(NumeroError([&] { abierta.Execute(QStringLiteral("INSERT INTO TA_QUENDAL VALUES ('  60', 'X')")); }), pe::ErrorNoEspecificado)
            << c.nombre;
        ASSERT_GE(abierta.Errors().Count(), 1) << c.nombre;
        // A vanished or swapped file reports native ErrorGeneralRed, the same as a lost server
        // connection.
        EXPECT_EQ(abierta.Errors()[0].NativeError, nativos::ErrorGeneralRed) << c.nombre;
        // BeginTrans also fails: the connection does not carry on against the new file.
        EXPECT_EQ(NumeroError([&] { abierta.BeginTrans(); }), pe::ErrorNoEspecificado) << c.nombre;
        // Recreated for the next case.
        cn.Close();
        quitar();
        ado::CrearBaseDatos(ruta);
        cn.Open(CadenaPrueba);
        cn.Execute(QStringLiteral("CREATE TABLE TA_QUENDAL (codigo char(4) NOT NULL PRIMARY KEY, descripcion varchar(50) NULL)"));
    }
}
