// The access dialog on the offscreen platform: hints, the Enter chain, registered entries,
// "Conectar", "Registrar" against the demo database, the desktop launcher, and the dialog as the
// database object asks for connection parameters.
#include "access/ArchivoBases.h"
#include "tests/support/BlancosDeIntrusion.h"
#include "tests/shell/BaseDemo.h"
#include "access/DialogoAcceso.h"
#include "tests/support/DialogosGuionados.h"
#include "access/ElectorArchivoDialogo.h"
#include "shell/Inicio.h"
#include "shell/Permisos.h"
#include "ado/proveedor.h"
#include "shell/EstadoAplicacion.h"
#include "shell/Sesiones.h"
#include "helper/Utilidades.h"
#include "access/frmAcceso.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using inicio::CargarPermisos;
using inicio::Estado;
using inicio::FinalizarAplicacion;
using inicio::InicioAplicacion;
using inicio::InstalarServiciosInicio;
using acceso::DialogoAcceso;
using acceso::ElectorArchivoDialogo;
using acceso::GrabarConexion;
using acceso::LeerConexiones;
using acceso::RutaArchivoBases;
using acceso::frmAcceso;
using ayuda::Utilidades;

namespace {

// Runs `accion` on the access dialog once it is the open modal window; the start-up processes
// pending events before it shows the dialog, so a timer of its own may fire too early.
void alMostrarseElDialogo(std::function<void(frmAcceso*)> accion) {
    QTimer::singleShot(10, [accion] {
        auto* v = qobject_cast<frmAcceso*>(QApplication::activeModalWidget());
        if (!v) {
            alMostrarseElDialogo(accion);
            return;
        }
        QApplication::setActiveWindow(v);
        accion(v);
    });
}

class Acceso : public BaseDemo {
protected:
    void Mostrar(frmAcceso& v) {
        v.show();
        QApplication::setActiveWindow(&v);
        QApplication::processEvents();
    }
    DialogosGuionados cajas;
};

}  // namespace

TEST_F(Acceso, PistasYCadenaDeEnter) {
    frmAcceso v;
    EXPECT_EQ(v.windowTitle(), "Control de Acceso");
    EXPECT_EQ(v.size(), QSize(579, 313));
    EXPECT_EQ(v.CboPlataformaDB->count(), 2);
    EXPECT_EQ(v.CboPlataformaDB->itemText(1), "ORACLE");
    EXPECT_EQ(v.TxtPuerto->text(), "1433");
    Mostrar(v);
    EXPECT_EQ(v.TxtDbName->text(), "ingrese el nombre de la base de datos");
    EXPECT_EQ(v.TxtServidor->text(), "ingrese el nombre del servidor e instancia");
    v.TxtUserId->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(v.TxtUserId->text(), "Ingrese el usuario");
    EXPECT_EQ(v.TxtUserId->selectedText(), "Ingrese el usuario");
    QTest::keyClicks(v.TxtUserId, "ana");
    EXPECT_EQ(v.TxtUserId->text(), "ana");  // typing replaced the hint

    QTest::keyClick(v.TxtUserId, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.TxtUserPassword);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.TxtDbName);
    QApplication::processEvents();
    EXPECT_EQ(v.TxtDbName->selectedText(), "ingrese el nombre de la base de datos");  // selected whatever brought the focus
    QTest::keyClicks(v.TxtDbName, "DEMO");
    QTest::keyClick(v.TxtDbName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.TxtServidor);
    QTest::keyClick(v.TxtServidor, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.bcAceptar);  // the focus, not a click
    EXPECT_FALSE(v.Aceptar);
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(v.testAttribute(Qt::WA_KeyboardFocusChange));  // its focus frame shows

    // Emptying a box brings its hint back, selected.
    v.TxtDbName->clear();
    EXPECT_EQ(v.TxtDbName->text(), "ingrese el nombre de la base de datos");

    // A selected hint shows its beginning however the box got the focus.
    for (Qt::FocusReason razon : {Qt::TabFocusReason, Qt::MouseFocusReason, Qt::OtherFocusReason}) {
        v.bcCancelar->setFocus();
        v.TxtServidor->setFocus(razon);
        QApplication::processEvents();
        EXPECT_EQ(v.TxtServidor->selectedText(), "ingrese el nombre del servidor e instancia") << razon;
        EXPECT_EQ(v.TxtServidor->cursorPosition(), 0) << razon;
    }

    // The password box shows one "*" per character.
    v.TxtUserPassword->setText("clave");
    EXPECT_EQ(v.TxtUserPassword->displayText(), "*****");

    // The next Enter on the focused "Conectar" presses it.
    GrabarConexion("OTRA / X", "OTRA", "OTRA", "OTRA", "x");  // the file exists: nothing is registered
    v.bcAceptar->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(v.Aceptar);
    EXPECT_FALSE(v.isVisible());
}

TEST_F(Acceso, EnterYEspacioEnLosBotones) {
    struct Caso { Qt::Key tecla; Qt::KeyboardModifiers modificadores; };
    for (const Caso& c : {Caso{Qt::Key_Return, Qt::NoModifier}, Caso{Qt::Key_Enter, Qt::KeypadModifier}, Caso{Qt::Key_Space, Qt::NoModifier}}) {
        frmAcceso v;
        Mostrar(v);
        v.bcCancelar->setFocus();
        QTest::keyClick(v.bcCancelar, c.tecla, c.modificadores);
        EXPECT_FALSE(v.isVisible()) << c.tecla;
        EXPECT_FALSE(v.Aceptar);
    }
    // Enter in a box that has no next box presses no button.
    frmAcceso v;
    Mostrar(v);
    v.TxtPuerto->setFocus();
    QTest::keyClick(v.TxtPuerto, Qt::Key_Return);
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.Aceptar);
}

TEST_F(Acceso, ConectarSinTocarGuardaLaPistaComoUsuario) {
    GrabarConexion("OTRA / X", "OTRA", "OTRA", "OTRA", "x");  // the file exists: nothing is registered
    frmAcceso v;
    Mostrar(v);
    v.TxtUserId->setFocus();
    QApplication::processEvents();
    v.bcAceptar_Click();
    EXPECT_TRUE(v.Aceptar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Estado().gNombreUsuario, "Ingrese el usuario");
    EXPECT_EQ(Estado().gClaveUsuario, "");
}

TEST_F(Acceso, ElegirUnaConexionRegistrada) {
    GrabarConexion("ALMACEN / SRV01", "Almacen", "Almacen", "Almacen", "srv01:1433");
    GrabarConexion("DEMO / (LOCALDB)", "DEMO", "DEMO", "DEMO", "(localdb)");
    frmAcceso v;
    ASSERT_EQ(v.lstBases->count(), 2);
    EXPECT_EQ(v.lstBases->currentRow(), 0);
    Mostrar(v);
    v.TxtUserId->setText("x");
    v.TxtUserPassword->setText("y");
    QTest::mouseClick(v.lstBases->viewport(), Qt::LeftButton, {}, v.lstBases->visualItemRect(v.lstBases->item(0)).center());
    EXPECT_EQ(v.TxtServidor->text(), "SRV01");
    EXPECT_EQ(v.TxtPuerto->text(), "1433");
    EXPECT_EQ(v.TxtDbName->text(), "Almacen");
    EXPECT_EQ(v.TxtUserId->text(), "");  // emptied; its hint comes back when it gets the focus
    EXPECT_EQ(v.TxtUserPassword->text(), "");

    // A double click accepts at once with the entry's database and server.
    const QPoint segunda = v.lstBases->visualItemRect(v.lstBases->item(1)).center();
    QTest::mouseClick(v.lstBases->viewport(), Qt::LeftButton, {}, segunda);
    QTest::mouseDClick(v.lstBases->viewport(), Qt::LeftButton, {}, segunda);
    EXPECT_TRUE(v.Aceptar);
    EXPECT_EQ(v.TxtDbName->text(), "DEMO");
    EXPECT_EQ(v.TxtServidor->text(), "(localdb)");
}

TEST_F(Acceso, RegistrarPruebaLaConexionYEscribeElArchivo) {
    // The first "Conectar" on a machine without BASES.TXT tests and registers the connection.
    frmAcceso v;
    EXPECT_EQ(v.lstBases->count(), 0);
    v.TxtDbName->setText("demo");
    v.TxtServidor->setText(" (localdb) ");
    v.bcAceptar_Click();
    const auto registros = LeerConexiones(RutaArchivoBases());
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].nombre, "DEMO / (LOCALDB)");
    EXPECT_EQ(registros[0].base, "demo");
    EXPECT_EQ(Utilidades().Decodificar(registros[0].clave), "demo");
    EXPECT_EQ(v.lstBases->count(), 1);
    EXPECT_EQ(sesion.gCnn().State(), 0);  // the test connection is closed again

    // The same database and server again: "ya existe", nothing changes.
    frmAcceso otra;
    otra.TxtDbName->setText("DEMO");
    otra.TxtServidor->setText("(LOCALDB)");
    cajas.espera("Atencion", "La conexion que intenta registrar ya existe ", 64, 1);
    otra.CmdRegistrar_Click();
    EXPECT_EQ(LeerConexiones(RutaArchivoBases()).size(), 1u);
}

TEST_F(Acceso, RegistrarUnaBaseQueNoExiste) {
    // With the main session closed, and open as it always is when the start-up shows the dialog.
    for (bool abierta : {false, true}) {
        SCOPED_TRACE(abierta);
        if (abierta) Conectar();
        frmAcceso v;
        v.TxtDbName->setText("NOEXISTE");
        v.TxtServidor->setText("(localdb)");
        v.TxtUserId->setText("NOEXISTE");
        cajas.esperaConTexto("Desea Intentarlo Nuevamente", 7)
            .espera("AVISO AL OPERADOR", "NO SE PUDO CONECTAR AL SERVIDOR (localdb) VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO", 64, 1);
        v.CmdRegistrar_Click();
        EXPECT_TRUE(cajas.completo());
        EXPECT_FALSE(QFile::exists(RutaArchivoBases()));
        EXPECT_FALSE(sesion.gOpenFlag);
    }
}

TEST_F(Acceso, RegistrarUnNombreQueReescribiriaLaCadena) {
    BlancosDeIntrusion blancos;
    const auto probar = [&](const QString& servidor, const QString& base, const QString& usuario, int nativo, const char* caso) {
        SCOPED_TRACE(caso);
        frmAcceso v;
        v.TxtServidor->setText(servidor);
        v.TxtDbName->setText(base);
        v.TxtUserId->setText(usuario);
        cajas.esperaConTexto(QStringLiteral("Codigo Nativo: %1\r").arg(nativo), 7).esperaConTexto("NO SE PUDO CONECTAR AL SERVIDOR", 1);
        v.CmdRegistrar_Click();
        EXPECT_TRUE(cajas.completo());
        EXPECT_FALSE(QFile::exists(RutaArchivoBases()));
        EXPECT_FALSE(sesion.gOpenFlag);
        EXPECT_TRUE(blancos.intactos());
    };
    const QString local = QStringLiteral("(localdb)"), demo = QStringLiteral("DEMO");
    for (const auto& [clave, nombre] : blancos.nombres(demo)) probar(local, nombre, demo, 4060, clave);
    for (const auto& [clave, nombre] : blancos.nombres(local)) probar(nombre, demo, demo, 17, clave);
    // The typed user is tried only once the convention log-in (the database's name) failed.
    for (const auto& [clave, nombre] : blancos.nombres(demo)) probar(local, QStringLiteral("NOEXISTE"), nombre, 18456, clave);
}

TEST_F(Acceso, UnFalloYaAtendidoNoSeInformaDeNuevo) {
    // A failed test open leaves its record; after reconnecting, the access-row script succeeds.
    Conectar();
    EXPECT_FALSE(frmAcceso::ExisteBaseDeDatos("(localdb)", "OTRA", "OTRA", "OTRA", "SQLOLEDB"));
    ASSERT_GE(sesion.gCnn().Errors().Count(), 1);
    sesion.OpenServerADODB(false, 3, QString(), true, true);
    ASSERT_EQ(sesion.gCnn().State(), ado::adStateOpen);
    Estado().gNombreUsuario = "OPERADOR";
    CargarPermisos(QString());
    EXPECT_GT(Estado().gIdControlAcceso, 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario = 'OPERADOR'").toInt(), 1);
}

TEST_F(Acceso, PrimerUsoDeLaMaquinaConLaClaveCorrectaEnElDialogo) {
    // No BASES.TXT, a wrong password; the operator types the right one and goes to "Conectar"
    // with Enter, which registers the connection (closing the session) and logs in.
    DialogoAcceso dialogo;
    basedatos::InstalarDialogoConexion(&dialogo);
    InstalarServiciosInicio({});
    cajas.espera("Atencion!", "El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente", 16, 1);
    alMostrarseElDialogo([](frmAcceso* v) {
        v->TxtUserPassword->setFocus();
        v->TxtUserPassword->selectAll();
        QTest::keyClicks(v->TxtUserPassword, "operador");
        for (int i = 0; i < 4 && v->isVisible(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QString cadena;
    InicioAplicacion(false, "@Server=(localdb); @DbName=DEMO; @Usuario=OPERADOR; @Password=mala; @Caja=1;zento@", cadena, 3);
    basedatos::InstalarDialogoConexion(nullptr);
    EXPECT_EQ(LeerConexiones(RutaArchivoBases()).size(), 1u);
    EXPECT_EQ(Estado().gNombreUsuario, "OPERADOR");
    EXPECT_EQ(sesion.gCnn().State(), ado::adStateOpen);
    EXPECT_EQ(sesion.gDBName, "DEMO");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario = 'OPERADOR'").toInt(), 1);
    FinalizarAplicacion();
    EXPECT_FALSE(Valor("SELECT EGRESO FROM Control_Acceso").isNull());
}

TEST_F(Acceso, ConBasesTxtYUnRegistrarFallidoEnElMismoDialogo) {
    GrabarConexion("DEMO / (LOCALDB)", "DEMO", "DEMO", "DEMO", "(localdb)");
    DialogoAcceso dialogo;
    basedatos::InstalarDialogoConexion(&dialogo);
    InstalarServiciosInicio({});
    cajas.espera("Atencion!", "El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente", 16, 1)
        .esperaConTexto("Desea Intentarlo Nuevamente", 7)
        .espera("AVISO AL OPERADOR", "NO SE PUDO CONECTAR AL SERVIDOR (localdb) VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO", 64, 1);
    alMostrarseElDialogo([](frmAcceso* v) {
        v->TxtDbName->setText("NOEXISTE");
        v->CmdRegistrar->click();
        v->TxtDbName->setText("DEMO");
        v->TxtUserPassword->setText("operador");
        v->bcAceptar->click();
    });
    QString cadena;
    InicioAplicacion(false, "@Server=(localdb); @DbName=DEMO; @Usuario=OPERADOR; @Password=mala; @Caja=1;zento@", cadena, 3);
    basedatos::InstalarDialogoConexion(nullptr);
    EXPECT_EQ(LeerConexiones(RutaArchivoBases()).size(), 1u);
    EXPECT_EQ(sesion.gDBName, "DEMO");
    EXPECT_EQ(sesion.gUsuario, "DEMO");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Control_Acceso WHERE Usuario = 'OPERADOR'").toInt(), 1);
}

TEST_F(Acceso, ElegirElArchivoDeUnaBaseLocal) {
    ElectorArchivoDialogo elector;
    basedatos::InstalarElectorArchivo(&elector);
    const QString archivo = ado::RutaBaseLocal("DEMO");
    QTimer::singleShot(0, [archivo] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        EXPECT_EQ(dialogo->windowTitle(), "Buscar Base de Datos");
        dialogo->selectFile(archivo);
        static_cast<QDialog*>(dialogo)->accept();  // public on QDialog, protected on QFileDialog
    });
    sesion.gProveedor = sesion.pJETOLEDB40();
    sesion.OpenLocalADODB();
    basedatos::InstalarElectorArchivo(nullptr);
    EXPECT_EQ(sesion.gDBName, archivo);
    EXPECT_EQ(sesion.gCnn().State(), ado::adStateOpen);
}

TEST_F(Acceso, ElDialogoQuePideLosParametrosDeConexion) {
    DialogoAcceso dialogo;
    basedatos::InstalarDialogoConexion(&dialogo);
    GrabarConexion("DEMO / (LOCALDB)", "DEMO", "DEMO", "DEMO", "(localdb)");
    // Oracle chosen: "#" is appended once; the connection then fails on this machine (no Oracle).
    auto elegir = [](int plataforma, bool aceptar) {
        QTimer::singleShot(0, [=] {
            auto* v = qobject_cast<frmAcceso*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            v->TxtDbName->setText("XE");
            v->TxtServidor->setText("ORCL#");
            v->CboPlataformaDB->setCurrentIndex(plataforma);
            if (aceptar) v->bcAceptar->click();
            else v->bcCancelar->click();
        });
    };
    elegir(1, false);
    sesion.OpenServerADODB(true, 3, QString(), false, false);
    EXPECT_FALSE(sesion.gOpenFlag);  // cancelled: nothing opened

    elegir(1, true);
    sesion.OpenServerADODB(true, 3, QString(), false, false);
    EXPECT_EQ(sesion.gServidor, "ORCL#");
    EXPECT_EQ(sesion.gProveedor, "OraOLEDB.Oracle.1");
    EXPECT_TRUE(sesion.gConnString.startsWith("Provider=OraOLEDB.Oracle.1;Data Source=XE;"));
    basedatos::InstalarDialogoConexion(nullptr);
}

TEST_F(Acceso, AccesoDirectoEnElEscritorio) {
    const QString escritorio = carpeta.archivo("Escritorio");
    ASSERT_TRUE(frmAcceso::CrearAccesoDirecto(escritorio));
    ASSERT_TRUE(frmAcceso::CrearAccesoDirecto(escritorio));  // replaced, not duplicated
    const QByteArray entrada = carpeta.leer("Escritorio/pruebas_access.desktop");
    EXPECT_TRUE(entrada.startsWith("[Desktop Entry]\nType=Application\n"));
    EXPECT_TRUE(entrada.contains("/pruebas_access\"\n"));
    EXPECT_EQ(QDir(escritorio).entryList(QDir::Files).size(), 1);
}

TEST_F(Acceso, UnaLineaEnormeDeBasesTxtNoSeLista) {
    // An entry name of a megabyte is no connection any program wrote; laid out in the list it
    // froze the dialog for as long as its text took to measure.
    carpeta.escribir("BASES.TXT", QByteArray(1024 * 1024, 'A') + ",b,c,d,e\r\nDEMO / (LOCALDB),DEMO,DEMO,x,(localdb)\r\n");
    frmAcceso v;
    ASSERT_EQ(v.lstBases->count(), 1);
    EXPECT_EQ(v.lstBases->item(0)->text(), "DEMO / (LOCALDB)");
}
