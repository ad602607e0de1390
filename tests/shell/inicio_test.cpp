// The whole start-up on the demo database: users, log-in attempts, the access log and its exit
// stamp, and names that try to change the statements.
#include "tests/shell/BaseDemo.h"
#include "tests/support/DialogosGuionados.h"
#include "shell/EstadoAplicacion.h"
#include "platform/FinProceso.h"
#include "shell/Auditoria.h"
#include "shell/Configuracion.h"
#include "ado/Connection.h"
#include "platform/Dialogos.h"
#include "ado/Recordset.h"
#include "shell/Inicio.h"
#include "shell/Permisos.h"
#include "shell/UsuarioAcceso.h"
#include "tests/db/SesionDePrueba.h"
#include "helper/Utilidades.h"

#include <QFile>

using inicio::AvisoInicio;
using inicio::CargarConfiguracion;
using inicio::CargarPermisos;
using inicio::CarpetaPrograma;
using inicio::EnlaceConsultas;
using inicio::Estado;
using inicio::EstadoAplicacion;
using inicio::FinalizarAplicacion;
using inicio::InicioAplicacion;
using inicio::InstalarServiciosInicio;
using inicio::RegistrarAccion;
using inicio::ValidarUsuario;
using ayuda::Utilidades;

namespace {

// Box titles and texts expected on failed log-ins; they must match exactly, including the "\r\n"
// breaks.
const QString kTitulo = QStringLiteral("Atencion!");
const QString kIncorrecto = QStringLiteral("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
const QString kDemasiados = QStringLiteral("Demasiados intentos para iniciar sesión!\r\nComuniquese con el administrador de sistemas");

// Records what the start-up shows in its notice.
struct AvisoGrabado : AvisoInicio {
    QStringList vistos;
    bool abierto = false;
    void CartelInicio(const QString& t, bool) override { vistos << t; abierto = true; }
    void CartelMostrar(bool& c, const std::optional<QVariant>& a, const std::optional<QVariant>& b, const std::optional<QVariant>& d) override {
        // Clears the flag it is handed and records the three optional texts, an empty string for
        // each one absent. The first test therefore expects the opening text followed by three
        // shown texts.
        c = false;
        vistos << a.value_or(QVariant()).toString() << b.value_or(QVariant()).toString() << d.value_or(QVariant()).toString();
    }
    void CartelCerrar() override { abierto = false; }
};

struct ConsultasGrabadas : EnlaceConsultas {
    QString cadena, ruta;
    int creadas = 0;
    // Keeps only the connection text and the path. CrearMascarasConsultas is counted so a test can
    // check it runs once per start-up.
    void Enlazar(const QString& c, bool, const QString& r) override { cadena = c; ruta = r; }
    void CrearMascarasConsultas(const QString&) override { ++creadas; }
};

class Inicio : public BaseDemo {
protected:
    // Installs the recorders as start-up services with the third slot null. The destructor
    // installs an empty set so later code does not call into members already destroyed.
    Inicio() { InstalarServiciosInicio({&aviso, &consultas, nullptr}); }
    ~Inicio() override { InstalarServiciosInicio({}); }

    void Iniciar(const QString& comando) {
        QString cadena;
        // The connection text is handed over empty each time and not examined afterwards.
        InicioAplicacion(false, comando, cadena, 3);
    }
    static QString Comando(const QString& usuario, const QString& clave) {
        // Builds the command in the form the parser reads: "@Name=value;" pairs ending in
        // "zento@".
        return QStringLiteral("@Server=(localdb); @DbName=DEMO; @Usuario=") + usuario + QStringLiteral("; @Password=") + clave +
               QStringLiteral("; @ParametroAdicional=; @Caja=1;zento@");
    }
    // Reads through a connection of its own, so it sees what the start-up committed.
    int Accesos() { return Valor("SELECT COUNT(*) FROM Control_Acceso").toInt(); }

    AvisoGrabado aviso;
    ConsultasGrabadas consultas;
    DialogosGuionados cajas;
};

}  // namespace

TEST_F(Inicio, ElNombreDeLaBaseEntraSinClaveYDejaUnaFilaDeAcceso) {
    // User "DEMO" with password "DEMO", equal to the database name, so no typed password is
    // checked. A good start leaves one access row whose EGRESO stays null until
    // FinalizarAplicacion.
    Iniciar(Comando("DEMO", "DEMO"));
    EXPECT_TRUE(sesion.gOpenFlag);
    EXPECT_EQ(Estado().gNombreUsuario, "DEMO");
    EXPECT_EQ(aviso.vistos, (QStringList{"Conectando Base de Datos", "Iniciando Aplicacion", "pruebas_inicio", "Espere por favor"}));
    EXPECT_FALSE(aviso.abierto);
    EXPECT_TRUE(consultas.ruta.endsWith("/consultas.cvx"));
    EXPECT_EQ(consultas.creadas, 1);
    EXPECT_EQ(Estado().gTopDefault, "1000");
    ASSERT_EQ(Accesos(), 1);
    EXPECT_GT(Estado().gIdControlAcceso, 0);
    EXPECT_EQ(Valor("SELECT Formulario FROM Control_Acceso").toString(), "PRUEBAS_INICIO");
    EXPECT_EQ(Valor("SELECT Tarea FROM Control_Acceso").toString(), "PRUEBAS_INICIO");  // login = database
    EXPECT_TRUE(Valor("SELECT EGRESO FROM Control_Acceso").isNull());
    // FinalizarAplicacion updates the same row instead of adding one: the count stays 1, and
    // EGRESO gets a date as long as "dd/mm/yy hh:mm", 14 characters.
    FinalizarAplicacion();
    EXPECT_EQ(Accesos(), 1);
    EXPECT_EQ(Valor("SELECT EGRESO FROM Control_Acceso").toString().size(), QString("dd/mm/yy hh:mm").size());
}

TEST_F(Inicio, UnUsuarioConClaveCodificadaYSuTarea) {
    // The access row stores the user upper-cased ("ADMIN") while gNombreUsuario keeps the case as
    // typed.
    Iniciar(Comando("admin", "ADMIN"));  // the password compares without case
    EXPECT_EQ(Estado().gNombreUsuario, "admin");
    EXPECT_TRUE(sesion.gEsAdmin);
    EXPECT_EQ(Accesos(), 1);
    EXPECT_EQ(Valor("SELECT Usuario FROM Control_Acceso").toString(), "ADMIN");
}

TEST_F(Inicio, TresIntentosFallidosTerminanElPrograma) {
    DialogoConexionGuionado dialogo;
    basedatos::ParametrosConexion mala{"DEMO", "(localdb)", "OPERADOR", "mala", 0};
    // The command's password fails first and shows the kIncorrecto box. Each of the three dialog
    // answers then fails with an info box (64). After the third, the "too many attempts" box
    // appears and the process ends.
    dialogo.respuestas = {mala, mala, mala};
    cajas.espera(kTitulo, kIncorrecto, 16, 1);
    for (int i = 0; i < 3; ++i) cajas.espera("Atencion", "Usuario o Clave incorrecta", 64, 1);
    cajas.espera(kTitulo, kDemasiados, 16, 1);
    EXPECT_THROW(Iniciar(Comando("OPERADOR", "otra")), plataforma::ProcesoTerminado);
    ASSERT_EQ(dialogo.mostrados.size(), 3u);
    EXPECT_EQ(dialogo.mostrados[0].baseDatos, "DEMO");
    EXPECT_EQ(dialogo.mostrados[0].usuario, "OPERADOR");
    EXPECT_EQ(Accesos(), 0);  // ended at once: no access row, no exit stamp
    // Each failed attempt leaves one action row under a fixed text with Tipo_accion 'A', three in
    // all.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER = 'Intento de inicio de sesion fallido' AND Tipo_accion = 'A'").toInt(), 3);
    // The typed password is written nowhere.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER LIKE '%mala%' OR Proceso LIKE '%mala%' OR Usuario LIKE '%mala%'").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR WHERE sql LIKE '%mala%' OR Descripcion LIKE '%mala%'").toInt(), 0);
}

TEST_F(Inicio, ElDialogoCanceladoTerminaYElAceptadoSigue) {
    {
        DialogoConexionGuionado dialogo;
        // A nullopt answer is a cancelled dialog: the start-up ends right after the kIncorrecto
        // box.
        dialogo.respuestas = {std::nullopt};
        cajas.espera(kTitulo, kIncorrecto, 16, 1);
        EXPECT_THROW(Iniciar(Comando("NADIE", "x")), plataforma::ProcesoTerminado);
    }
    // The fixture resets only when built and destroyed, so state and session are cleared by hand
    // here. Otherwise the second start-up would find the connection already open.
    Estado() = EstadoAplicacion{};
    sesion.gCnn().Close();
    sesion.gOpenFlag = false;
    DialogoConexionGuionado dialogo;
    // The dialog's answer, with the right password for OPERADOR, replaces the failed command user.
    // The user becomes OPERADOR and one access row appears.
    dialogo.respuestas = {basedatos::ParametrosConexion{"DEMO", "(localdb)", "OPERADOR", "operador", 0}};
    cajas.espera(kTitulo, kIncorrecto, 16, 1);
    Iniciar(Comando("NADIE", "x"));
    EXPECT_EQ(Estado().gNombreUsuario, "OPERADOR");
    EXPECT_EQ(Accesos(), 1);
}

TEST_F(Inicio, LosNombresQueIntentanCambiarLaSentenciaSeRechazan) {
    // Opens the session directly, so the calls below run with no one logged in.
    Conectar();
    // Row count before the loop; a DELETE that reached the server would change it.
    const int vehiculos = Valor("SELECT COUNT(*) FROM TA_QUENDAL").toInt();
    const QString ataques[] = {
        "x' OR '1'='1",
        "x' UNION SELECT NOMBRE, SISTEMA, Password, 1, NULL, 0, NULL FROM TA_USUARIOS --",
        "x'); DELETE FROM TA_QUENDAL; --",
    };
    // Every statement a user name reaches before anyone is authenticated.
    cajas.esperaConTexto("8152 : ", 1);
    for (const QString& nombre : ataques) {
        SCOPED_TRACE(nombre.toStdString());
        EXPECT_FALSE(ValidarUsuario(nombre, "x"));
        // Sets the name as the start-up would before configuration, permissions and the action
        // record, so each of those queries receives the hostile name.
        Estado().gNombreUsuario = nombre;
        CargarConfiguracion(CarpetaPrograma());
        CargarPermisos(QString());
        QString complemento = "0";
        RegistrarAccion("", "", complemento, true, false, false, nombre, "", false);
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_QUENDAL").toInt(), vehiculos);
    // The long one does not fit the user columns: its access row fails as on the server, and says so.
    EXPECT_EQ(Accesos(), 2);
    // The doubled apostrophes in this SQL literal match the two names exactly as typed, so those
    // action rows store them unaltered.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER = 'x'' OR ''1''=''1' OR SYSTEMUSER = 'x''); DELETE FROM TA_QUENDAL; --'").toInt(), 2);
    // The access row's Usuario drops apostrophes and upper-cases: "x' OR '1'='1" becomes "X OR
    // 1=1".
    EXPECT_EQ(Valor("SELECT Usuario FROM Control_Acceso WHERE Id = 1").toString(), "X OR 1=1");

    // An apostrophe in a real name works, in the user check, the task query and the access row.
    sesion.gCnn().Close();
    sesion.gOpenFlag = false;
    Estado() = EstadoAplicacion{};
    // The password is stored encoded with Codificar, matching the form the user check compares
    // against.
    const QString clave = Utilidades().Codificar("secreta");
    Ejecutar("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) VALUES ('D''Angelo', 'velmora', '" + clave + "')");
    Iniciar(Comando("D'Angelo", "secreta"));
    EXPECT_EQ(Estado().gNombreUsuario, "D'Angelo");
    EXPECT_EQ(Valor("SELECT NombreUsuario FROM Control_Acceso ORDER BY Id DESC").toString(), "DAngelo");  // the access row drops quotes
}

TEST_F(Inicio, LaClaveSeTomaDeLaTablaCuandoEsIgualALaBase) {
    // "demo" differs from "DEMO" only in case yet counts as the database name, so gClaveUsuario is
    // read from the table: "operador".
    Iniciar(Comando("OPERADOR", "demo"));  // password = database name: the marker "* *"
    EXPECT_EQ(Estado().gClaveUsuario, "operador");
    EXPECT_EQ(Accesos(), 1);
}

TEST_F(Inicio, UnaBaseFueraDeLaCarpetaDeDatosEsUnErrorDeConexion) {
    // A copy of the demo database one folder up: its path never opens it.
    QFile::copy(carpeta.archivo("datos/DEMO.db"), carpeta.archivo("OTRA.db"));
    const QString comando = QStringLiteral("@Server=(localdb); @DbName=../OTRA; @Usuario=../OTRA; @Password=../OTRA; @ParametroAdicional=; @Caja=1;zento@");
    // Answering vbNo ends the start-up with ProcesoTerminado, and completo confirms the box was
    // shown.
    cajas.esperaConTexto(QStringLiteral("El nombre de base de datos \"../OTRA\" no es válido"), plataforma::respuesta::vbNo);
    EXPECT_THROW(Iniciar(comando), plataforma::ProcesoTerminado);
    EXPECT_TRUE(cajas.completo());
    ado::Connection otra;
    // Opening the copy directly shows it has no access row, so the start-up never connected to it.
    otra.Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + carpeta.archivo("OTRA.db"));
    EXPECT_EQ(otra.Execute(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso")).Fields(0).Value().toInt(), 0);
}
