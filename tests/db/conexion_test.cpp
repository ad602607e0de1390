// Opening the connection: the strings built, the parameter dialog, the administrator check,
// the connection error box, an already open connection and reopening.
#include "tests/support/BlancosDeIntrusion.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/db/SesionDePrueba.h"

#include "platform/Carpetas.h"
#include "db/ElectorArchivo.h"
#include "ado/proveedor.h"
#include "tests/support/MotorQueFalla.h"

using basedatos::ParametrosConexion;

// A server ending in "#" yields the OraOLEDB string and leaves gExtended out. Any other server
// gives SQLOLEDB with "Database =", spaced as written, and gExtended appended. A non-blank given
// string is kept as is, and a blank one is built. The Jet provider set before each open never
// appears in a server string.
TEST(CadenaConexion, ArmadaSegunServidor) {
    const struct {
        const char* caso;
        QString servidor, extendido, cadenaDada, esperada;
    } casos[] = {
        {"oracle sin extras", "ORA#", "Timeout=5;", "", "Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=VENTAS;Password=VENTAS;"},
        {"sql server con instancia", "SRV\\INST", "App=Ta;", "",
         "PROVIDER=SQLOLEDB;Server=SRV\\INST;Database =VENTAS;UId=VENTAS;Pwd=VENTAS;App=Ta;"},
        {"cadena dada sin cambios", "SRV", "", "DSN=VENTAS;UID=x;", "DSN=VENTAS;UID=x;"},
        {"cadena en blanco se arma", "SRV", "", "   ", "PROVIDER=SQLOLEDB;Server=SRV;Database =VENTAS;UId=VENTAS;Pwd=VENTAS;"},
    };
    CarpetaDePrueba carpeta;
    for (const auto& c : casos) {
        DB_Dll db;
        db.gServidor = c.servidor;
        db.gExtended = c.extendido;
        db.gDBName = db.gUsuario = db.gUserPassWord = QStringLiteral("VENTAS");
        db.gProveedor = DB_Dll::pJETOLEDB40();  // never written into a server string
        db.OpenServerADODB(false, ado::adUseClient, c.cadenaDada, true, false);
        EXPECT_EQ(db.gConnString, c.esperada) << c.caso;
        EXPECT_FALSE(db.gOpenFlag) << c.caso;  // no such server here: a silent failure
    }
    // With nothing set, opening falls back to SQLOLEDB as the provider.
    DB_Dll vacio;
    vacio.OpenServerADODB(false, ado::adUseClient, QString(), true, false);
    EXPECT_EQ(vacio.gProveedor, "SQLOLEDB");
}

// A name that would add keys to the string fails as the server refuses a log-in, with the native
// number its field gives and the number SQL Server's provider raises for it (0x80004005 for a
// server or database it cannot reach, 0x80040E4D for a user it refuses), before any string is
// built; the password is a value and goes quoted.
TEST(CadenaConexion, UnNombreHostilEsUnInicioDeSesionRechazado) {
    CarpetaDePrueba carpeta;
    // A real DEMO database exists, so only the rejected name can keep each attempt from
    // connecting.
    ado::CrearBaseDatos(ado::RutaBaseLocal(QStringLiteral("DEMO")));
    BlancosDeIntrusion blancos;
    // Each rejected name is tried twice, with no given string and with one built beforehand. The
    // error box must appear, carrying the native code, and the scripted vbNo stops any retry.
    const auto probar = [&](const QString& servidor, const QString& base, const QString& usuario, int nativo, int32_t numero, const char* caso) {
        for (const bool dada : {false, true}) {
            DialogosGuionados guion;
            guion.esperaConTexto(QStringLiteral("Codigo Nativo: %1\r").arg(nativo), plataforma::respuesta::vbNo);
            DB_Dll db;
            db.gServidor = servidor;
            db.gDBName = base;
            db.gUsuario = usuario;
            db.gUserPassWord = QStringLiteral("DEMO");
            // A string built beforehand (the Oracle start) is not opened under such names either.
            const QString cadena = dada ? QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database=DEMO;") : QString();
            db.OpenServerADODB(false, ado::adUseClient, cadena, true, true);
            EXPECT_FALSE(db.gOpenFlag) << caso;
            EXPECT_EQ(db.gCnn().State(), ado::adStateClosed) << caso;
            // Only the no-string path can check that nothing was built into gConnString.
            if (!dada) {
                EXPECT_TRUE(db.gConnString.isEmpty()) << caso;
            }
            EXPECT_TRUE(guion.completo()) << caso;
            // The box's text carries the provider-level number that belongs to the native code.
            EXPECT_TRUE(guion.vistos().join(QString()).contains(QStringLiteral("Numero de Error: %1\r").arg(numero))) << caso;
            EXPECT_TRUE(blancos.intactos()) << caso;
        }
    };
    const QString local = QStringLiteral("(localdb)"), demo = QStringLiteral("DEMO");
    namespace pe = plataforma::errores;
    // The three positions map to 4060 for the database, 17 for the server and 18456 (with
    // InicioSesionRechazado) for the user.
    for (const auto& [clave, nombre] : blancos.nombres(demo)) probar(local, nombre, demo, 4060, pe::ErrorNoEspecificado, clave);
    for (const auto& [clave, nombre] : blancos.nombres(local)) probar(nombre, demo, demo, 17, pe::ErrorNoEspecificado, clave);
    for (const auto& [clave, nombre] : blancos.nombres(demo)) probar(local, demo, nombre, 18456, ado::errores::InicioSesionRechazado, clave);

    // A password holding ";" and key text still opens the server. It is written double-quoted as
    // one Pwd value, so its text adds no Provider or Data Source key, as the exact gConnString
    // shows.
    DB_Dll db;
    db.gServidor = local;
    db.gDBName = db.gUsuario = demo;
    db.gUserPassWord = QStringLiteral("x;PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + blancos.archivoFuera();
    db.OpenServerADODB(false, ado::adUseClient, QString(), false, false);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gConnString, QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database =DEMO;UId=DEMO;Pwd=\"") + db.gUserPassWord + QStringLiteral("\";"));
    db.gCnn().Execute(QStringLiteral("CREATE TABLE TA_QUENDAL (codigo varchar(4))"));
    EXPECT_TRUE(blancos.intactos());
}

// The local file chooser takes a path, but not one that would end the string.
TEST(CadenaConexion, UnaRutaLocalConPuntoYComaSeRechaza) {
    CarpetaDePrueba carpeta;
    BlancosDeIntrusion blancos;
    DialogosGuionados guion;
    // The box must contain 'no admite ";"' and is answered OK. With no file chooser installed, the
    // open then stops with the connection closed.
    guion.esperaConTexto(QStringLiteral("no admite \";\""), plataforma::respuesta::vbOK);
    DB_Dll db;
    db.gProveedor = DB_Dll::pJETOLEDB40();
    db.gDBName = carpeta.archivo(QStringLiteral("a.db;Data Source=")) + blancos.archivoFuera();
    db.OpenLocalADODB(QString(), QStringLiteral("User Id"), QStringLiteral("Password"));  // no chooser installed: gives up
    EXPECT_EQ(db.gCnn().State(), ado::adStateClosed);
    EXPECT_TRUE(guion.completo());
    EXPECT_TRUE(blancos.intactos());
}

TEST(DialogoConexion, CanceladoNoAbreNada) {
    CarpetaDePrueba carpeta;
    // With no dialog installed, a request for the dialog behaves as a cancel and nothing opens.
    DB_Dll sinDialogo;  // none installed: a cancelled dialog
    sinDialogo.OpenServerADODB(true);
    EXPECT_FALSE(sinDialogo.gOpenFlag);

    // The boxes are filled from gDBName, gServidor, gNombreUsuarioSesion and gUsuarioClave, with
    // platform 0. The scripted cancel then leaves the connection closed.
    DialogoConexionGuionado dialogo;
    dialogo.respuestas = {std::nullopt};
    DB_Dll db;
    db.gDBName = QStringLiteral("EMPRESA");
    db.gServidor = QStringLiteral("(localdb)");
    db.gNombreUsuarioSesion = QStringLiteral("MARTA");
    db.gUsuarioClave = QStringLiteral("secreto");
    db.OpenServerADODB(true);
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn().State(), ado::adStateClosed);
    ASSERT_EQ(dialogo.mostrados.size(), 1u);
    const ParametrosConexion& cajas = dialogo.mostrados[0];
    EXPECT_EQ(cajas.baseDatos, "EMPRESA");
    EXPECT_EQ(cajas.servidor, "(localdb)");
    EXPECT_EQ(cajas.usuario, "MARTA");
    EXPECT_EQ(cajas.clave, "secreto");
    EXPECT_EQ(cajas.plataforma, 0);
}

TEST(DialogoConexion, OracleAgregaUnaSolaAlmohadilla) {
    CarpetaDePrueba carpeta;
    // Platform 1 means Oracle. "#" is appended only when the server lacks it, so both SRV and SRV#
    // end as SRV#. User and password end up as VENTAS, not the x and y typed in the answer.
    for (const QString& servidor : {QStringLiteral("SRV"), QStringLiteral("SRV#")}) {
        DialogoConexionGuionado dialogo;
        dialogo.respuestas = {ParametrosConexion{"VENTAS", servidor, "x", "y", 1}};
        DB_Dll db;
        db.OpenServerADODB(true, ado::adUseClient, QString(), true, false);
        EXPECT_EQ(db.gServidor, "SRV#");
        EXPECT_EQ(db.gProveedor, "OraOLEDB.Oracle.1");
        EXPECT_EQ(db.gUsuario, "VENTAS");
        EXPECT_EQ(db.gUserPassWord, "VENTAS");
        EXPECT_EQ(db.gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=VENTAS;Password=VENTAS;");
    }
}

// A row counts as administrator when its value is 1 after blanks are trimmed, so ' 1 ' counts.
// '0', '', '2' and NULL do not, and a failed check resets a true gEsAdmin to false. A name with
// quotes is matched as data, so "x' OR '1'='1" finds no row. When either of the last two flags is
// false, gEsAdmin ends true even for CERO.
TEST_F(SesionDePrueba, Administrador) {
    Ejecutar("INSERT INTO TA_USUARIOS VALUES ('ADMIN', '1')\r\nINSERT INTO TA_USUARIOS VALUES ('O''Higgins', ' 1 ')\r\n"
             "INSERT INTO TA_USUARIOS VALUES ('CERO', '0')\r\nINSERT INTO TA_USUARIOS VALUES ('VACIO', '')\r\n"
             "INSERT INTO TA_USUARIOS VALUES ('DOS', '2')\r\nINSERT INTO TA_USUARIOS VALUES ('NULO', NULL)");
    const struct {
        QString usuario;
        bool validaAdmin, muestraError, antes, esperado;
    } casos[] = {
        {"ADMIN", true, true, false, true},     {"O'Higgins", true, true, false, true}, {"CERO", true, true, true, false},
        {"VACIO", true, true, true, false},     {"DOS", true, true, true, false},       {"NULO", true, true, true, false},
        {"x' OR '1'='1", true, true, true, false}, {"CERO", false, true, false, true},  {"CERO", true, false, false, true},
    };
    for (const auto& c : casos) {
        db.gNombreUsuarioSesion = c.usuario;
        db.gEsAdmin = c.antes;
        db.OpenServerADODB(false, ado::adUseClient, QString(), c.validaAdmin, c.muestraError);  // already open: reopened
        EXPECT_TRUE(db.gOpenFlag) << c.usuario.toStdString();
        EXPECT_EQ(db.gCnn().State(), ado::adStateOpen);
        EXPECT_EQ(db.gEsAdmin, c.esperado) << c.usuario.toStdString();
    }
}

// OTRA has no TA_USUARIOS table. Installing it as main shows that opening then leaves gEsAdmin as
// it was, in both directions. The fixture's destructor uninstalls it.
TEST_F(SesionDePrueba, SinTablaDeUsuariosNoCambiaAdministrador) {
    ado::CrearBaseDatos(ado::RutaBaseLocal("OTRA"));
    DB_Dll otra;
    otra.gServidor = QStringLiteral("(localdb)");
    otra.gDBName = otra.gUsuario = otra.gUserPassWord = QStringLiteral("OTRA");
    DB_Dll::InstalarPrincipal(&otra);
    for (const bool antes : {false, true}) {
        otra.gEsAdmin = antes;
        otra.OpenServerADODB();
        EXPECT_TRUE(otra.gOpenFlag);
        EXPECT_EQ(otra.gEsAdmin, antes);
    }
}

TEST_F(SesionDePrueba, CajaDeErrorDeConexion) {
    Ejecutar("INSERT INTO TA_USUARIOS VALUES ('ADMIN', '1')");
    // The whole box text is checked exactly, \r and \r\n included. A missing database gives SQL
    // state 42000, number -2147467259 and native code 4060.
    const QString texto =
        " Estado de Sql: 42000\rNumero de Error: -2147467259\rDescripcion: No se puede abrir la base de datos \"NOEXISTE\" solicitada por "
        "el inicio de sesión. Error de inicio de sesión.\rCodigo Nativo: 4060\r\r\nNombre de Proceso: " +
        plataforma::NombreEjecutable() +
        "\r\r\n\r\n1. Verifique el Usuario, contraseña y base de datos\r\n2. Verifique el nombre del servidor, quizas necesite agregarle "
        "el nombre de la instancia, por ejemplo : (localdb)\\ZENTOPOL\r\n3. Verifique si el inicio de sesion para el usuario EMPRESA "
        "existe\r\n\r\n\r\n - Desea Intentarlo Nuevamente??? ";
    for (const int respuesta : {plataforma::respuesta::vbYes, plataforma::respuesta::vbNo}) {
        DialogosGuionados guion;
        // vbYes answers with a reachable EMPRESA through the connection dialog, so the retry
        // opens. The fixture's ADMIN row then makes gEsAdmin true. vbNo leaves the connection
        // closed and gEsAdmin false.
        guion.espera(" Error de Conexion a Base de Datos", texto, 20, respuesta);
        DialogoConexionGuionado dialogo;
        if (respuesta == plataforma::respuesta::vbYes) dialogo.respuestas = {ParametrosConexion{"EMPRESA", "(localdb)", "", "", 0}};
        DB_Dll otra;
        otra.gServidor = QStringLiteral("(localdb)");
        otra.gDBName = otra.gUsuario = otra.gUserPassWord = QStringLiteral("NOEXISTE");
        otra.gNombreUsuarioSesion = QStringLiteral("ADMIN");
        otra.OpenServerADODB();
        EXPECT_EQ(otra.gOpenFlag, respuesta == plataforma::respuesta::vbYes);
        EXPECT_EQ(otra.gCnn().State() == ado::adStateOpen, respuesta == plataforma::respuesta::vbYes);
        EXPECT_EQ(otra.gEsAdmin, respuesta == plataforma::respuesta::vbYes);
    }
}

TEST_F(SesionDePrueba, ReintentaConectar) {
    // Reconnecting with the connection already closed still reopens it, and the command timeout
    // becomes 90.
    db.gCnn().Close();
    db.ReintentaConectar();  // nothing to close: still reopened
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn().CommandTimeout(), 90);
    // The guion expects no box, so the failed reconnect while the server is down must stay silent.
    // It recovers once the failure is switched off.
    DialogosGuionados guion;  // the server's absence is not reported here
    pruebas::Fallos().ServidorCaido(true);
    db.ReintentaConectar();
    EXPECT_FALSE(db.gOpenFlag);
    pruebas::Fallos().ServidorCaido(false);
    db.ReintentaConectar();
    EXPECT_TRUE(db.gOpenFlag);
}

namespace {

// Answers each file request with the next scripted path (nullopt = cancelled).
struct ElectorGuionado : basedatos::ElectorArchivo {
    ElectorGuionado() { basedatos::InstalarElectorArchivo(this); }
    ~ElectorGuionado() override { basedatos::InstalarElectorArchivo(nullptr); }
    // Checks the chooser's title and filter on every request. An empty script acts as a cancel.
    std::optional<QString> ElegirArchivo(const QString& titulo, const QString& filtro) override {
        EXPECT_EQ(titulo, "Buscar Base de Datos");
        EXPECT_EQ(filtro, "Base de Datos de Microsoft Access |*.MDB");
        if (respuestas.empty()) return std::nullopt;
        const auto r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    std::deque<std::optional<QString>> respuestas;
};

}  // namespace

TEST_F(SesionDePrueba, BaseDeArchivo) {
    const QString ruta = ado::RutaBaseLocal("EMPRESA");
    const struct {
        const char* caso;
        std::deque<std::optional<QString>> elegidos;
        bool abierta;
    } casos[] = {
        {"sin archivo elegido", {}, false},
        {"elegido", {ruta}, true},
        {"inexistente: se elige otra vez", {carpeta.archivo("no.mdb"), ruta}, true},
        {"inexistente y cancelado", {carpeta.archivo("no.mdb"), std::nullopt}, false},
    };
    // Each case uses a fresh chooser and a fresh Jet-provider connection. A missing file asks
    // again, and every scripted answer must be consumed.
    for (const auto& c : casos) {
        ElectorGuionado elector;
        elector.respuestas = c.elegidos;
        DB_Dll local;
        local.gProveedor = DB_Dll::pJETOLEDB40();
        local.OpenLocalADODB();
        EXPECT_EQ(local.gCnn().State() == ado::adStateOpen, c.abierta) << c.caso;
        EXPECT_TRUE(elector.respuestas.empty()) << c.caso;
        if (c.abierta) {
            // The built string has "Data Source =" with a blank, and empty User Id and Password.
            // The opened file is the fixture's EMPRESA database, which has TA_QUENDAL.
            EXPECT_EQ(local.gConnString, "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + ruta + ";User Id=;Password=;") << c.caso;
            EXPECT_TRUE(local.ExisteTablaDB("TA_QUENDAL")) << c.caso;
        }
    }
}
