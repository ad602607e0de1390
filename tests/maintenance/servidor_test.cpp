// The maintenance window on a demo database that velmora-db crear made on the test command's
// PostgreSQL server: the code check without case, a new code saved once, F5's lookup there,
// lost connections and replies during a save, two operators on the same code.
#include "platform/Carpetas.h"
#include "ado/Connection.h"
#include "tools/CrearBase.h"
#include "platform/DialogosQt.h"
#include "shell/EstadoAplicacion.h"
#include "lookup/Lib_ClsCons3.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MascaraConsulta.h"
#include "tests/support/MotorQueFalla.h"
#include "tests/support/ProxyQueCorta.h"
#include "ado/Recordset.h"
#include "tests/support/ServidorPostgresql.h"
#include "tests/maintenance/VentanaDemo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>

using inicio::Estado;
using consultas::CrearMascarasConsultas;
using consultas::InstalarConsulta;
using consultas::Lib_ClsCons3;
using consultas::Lib_FrmCons3;

namespace {

const char* const kBase = "DEMO_VENTANA";

// The program's own message boxes, answered from the keyboard as an operator does: each box that
// opens gets the next keys of the list, typed to the button that has the focus. A box beyond the
// list fails the test and is answered with Esc and then Enter; one the keys leave open fails it
// and is closed.
class CajasConTeclas final : public plataforma::ServicioDialogos {
public:
    explicit CajasConTeclas(QList<QList<Qt::Key>> teclas) : teclas_(std::move(teclas)), anterior_(&plataforma::Dialogos()) {
        plataforma::InstalarDialogos(this);
    }
    ~CajasConTeclas() override { plataforma::InstalarDialogos(anterior_); }
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        vistos << titulo + QLatin1Char('|') + texto;
        if (antesDeResponder) antesDeResponder(static_cast<int>(vistos.size()));
        QList<Qt::Key> teclas{Qt::Key_Escape, Qt::Key_Return};
        if (teclas_.isEmpty()) ADD_FAILURE() << "caja no esperada: " << vistos.last().toStdString();
        else teclas = teclas_.takeFirst();
        QTimer::singleShot(0, [teclas] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) return;
            QApplication::setActiveWindow(caja);
            for (const Qt::Key tecla : teclas) {
                if (QApplication::activeModalWidget() != caja) break;
                QWidget* foco = QApplication::focusWidget();
                QTest::keyClick(foco ? foco : caja, tecla);
            }
            // Keys that answer nothing would leave the test waiting for ever.
            QTimer::singleShot(10000, caja, [caja] {
                ADD_FAILURE() << "la caja sigue abierta";
                caja->buttons().first()->click();
            });
        });
        return qt_.MsgBox(texto, estilo, titulo);
    }
    QString InputBox(const QString& texto, const QString& titulo, const QString& defecto) override { return qt_.InputBox(texto, titulo, defecto); }
    bool completo() const { return teclas_.isEmpty(); }
    QStringList vistos;
    // Runs with the number of the box (from 1) before the box is shown.
    std::function<void(int)> antesDeResponder;

private:
    plataforma::DialogosQt qt_;
    QList<QList<Qt::Key>> teclas_;
    plataforma::ServicioDialogos* anterior_ = nullptr;
};

// Each test runs twice: through psqlODBC as it is, and as through a driver that names no base
// table or column of its results (FreeTDS on SQL Server), which the window's writes must not need.
class VentanaServidor : public VentanaDemo, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (dsn.isEmpty()) GTEST_SKIP() << "sin servidor PostgreSQL (./scripts/test lo inicia)";
        pruebas::SimularSinColumnasBase(GetParam());
        ado::Connection mantenimiento;
        mantenimiento.Open(QStringLiteral("DSN=%1;DATABASE=postgres;").arg(dsn));
        mantenimiento.Execute(QStringLiteral("DROP DATABASE IF EXISTS demo_ventana WITH (FORCE)"));
        velmoradb::OpcionesCrear opciones;
        opciones.servidor = dsn;
        opciones.base = QLatin1String(kBase);
        opciones.demo = true;
        ASSERT_EQ(velmoradb::CrearBase(opciones), 0);
    }
    // A test that failed with the server stopped leaves it running for the next ones.
    void TearDown() override {
        pruebas::SimularSinColumnasBase(false);
        if (HasFailure() && !dsn.isEmpty()) pruebas::ServidorPostgresql("arrancar");
        VentanaDemo::TearDown();
    }
    // The start-up's connection to the server (through `cadena` when given), then the window as
    // the program opens it.
    void AbrirEnServidor(const QString& cadena = QString()) {
        sesion.gServidor = dsn;
        sesion.gDBName = sesion.gUsuario = sesion.gUserPassWord = QLatin1String(kBase);
        sesion.OpenServerADODB(false, 3, cadena, false, false);
        ASSERT_TRUE(sesion.gOpenFlag);
        // A demo user of TA_USUARIOS, found there without case.
        Estado().gNombreUsuario = QStringLiteral("admin");
        Estado().gClaveUsuario = QStringLiteral("ADMIN");
        MostrarVentana();
    }
    // A backend of the demo database waiting on a lock, asked every 100 ms for up to 30 s
    // through a connection of its own; null when none came to wait.
    QVariant ProcesoQueEsperaUnBloqueo() const {
        ado::Connection vigia;
        vigia.Open(CadenaAdministrador());
        for (int i = 0; i < 300; ++i) {
            const QVariant proceso = vigia.Execute(QStringLiteral("SELECT MAX(pid) FROM pg_stat_activity WHERE datname = 'demo_ventana' "
                                                                 "AND wait_event_type = 'Lock'"))
                                         .Fields(0)
                                         .Value();
            if (!ado::EsNulo(proceso)) return proceso;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return QVariant();
    }
    QString Cadena() const { return velmoradb::CadenaConexion(dsn, QLatin1String(kBase)); }
    // The rows of TA_QUENDAL as "codigo|descripcion" read through a connection of its own.
    QStringList Filas(const QString& donde = QString()) {
        ado::Connection cn;
        cn.Open(Cadena());
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT codigo, descripcion FROM TA_QUENDAL ") + donde + QStringLiteral(" ORDER BY codigo"), cn);
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext()) filas << rs.Fields(0).Value().toString() + QLatin1Char('|') + rs.Fields(1).Value().toString();
        return filas;
    }
    void Codigo(const QString& texto) {
        v->txtFields[0]->selectAll();
        Escribir(texto);
        Pulsar(Qt::Key_Return);
    }
    // The data source's own log-in (an administrator's) on the demo database.
    QString CadenaAdministrador() const { return QStringLiteral("DSN=%1;DATABASE=demo_ventana;").arg(dsn); }
    void Descripcion(const QString& texto) {
        v->txtFields[1]->selectAll();
        Escribir(texto);
    }
    // The demo database's convention log-in through the data source, on another port.
    QString CadenaPorPuerto(int puerto) const {
        return QStringLiteral("DSN=%1;Port=%2;DATABASE=demo_ventana;UID=demo_ventana;PWD=%3;").arg(dsn).arg(puerto).arg(QLatin1String(kBase));
    }
    const QString dsn = qEnvironmentVariable("VELMORA_PG_DSN");
};

TEST_P(VentanaServidor, ElCodigoSeEncuentraEnOtraLetraYUnoNuevoSeGrabaUnaVez) {
    AbrirEnServidor();
    ASSERT_FALSE(HasFatalFailure());
    // A stored code typed in another letter case loads that record.
    {
        ado::Connection cn;
        cn.Open(Cadena());
        cn.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  AB', 'ACOPLADO')"));
    }
    Codigo(QStringLiteral("ab"));
    EXPECT_TRUE(EnEdicionDeDetalle());
    EXPECT_TRUE(v->Modificacion);
    EXPECT_EQ(v->txtFields[1]->text(), QStringLiteral("ACOPLADO"));
    Pulsar(Qt::Key_Escape);
    ASSERT_TRUE(EnEntradaDeCodigo());

    // A new code is saved as one row, right-aligned.
    Codigo(QStringLiteral("40"));
    EXPECT_TRUE(v->Nuevo);
    v->txtFields[1]->selectAll();
    Escribir(QStringLiteral("Camión"));
    Pulsar(Qt::Key_F2);
    EXPECT_TRUE(cajas.completo());
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '  40'")), QStringList{QStringLiteral("  40|Camión")});
}

TEST_P(VentanaServidor, F5ListaLosTiposDeVehiculoDelServidor) {
    AbrirEnServidor();
    ASSERT_FALSE(HasFatalFailure());
    Lib_ClsCons3 objeto;
    InstalarConsulta(&objeto);
    objeto.gRutaMascaraConsultas = carpeta.archivo(QStringLiteral("consultas.cvx"));
    CrearMascarasConsultas();
    QStringList listados;
    int filasListadas = 0;
    objeto.MostrarModal = [&](QDialog& ventana) {
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        if (!QTest::qWaitForWindowActive(&ventana)) ADD_FAILURE() << "la consulta no se activó";
        const auto& consulta3 = static_cast<Lib_FrmCons3&>(ventana);
        listados << consulta3.sql;
        filasListadas = consulta3.ListView1->model()->rowCount();
        Escribir(QStringLiteral("gru"));
        Pulsar(Qt::Key_Down);
        Pulsar(Qt::Key_Return);
        ventana.hide();
    };
    Pulsar(Qt::Key_F5);
    InstalarConsulta(nullptr);
    EXPECT_EQ(listados.size(), 1);
    EXPECT_EQ(filasListadas, 12);
    EXPECT_EQ(v->txtFields[0]->text(), QStringLiteral("  12"));
    EXPECT_EQ(v->txtFields[1]->text(), QStringLiteral("GRUA"));
    EXPECT_TRUE(EnEdicionDeDetalle());
}

// The window's backend killed between the code check and F2: the values typed stay on screen,
// no half-written row, and the save ends with exactly one row.
TEST_P(VentanaServidor, GrabarConElProcesoDelServidorTerminadoDejaUnaSolaFila) {
    AbrirEnServidor();
    ASSERT_FALSE(HasFatalFailure());
    Codigo(QStringLiteral("41"));
    ASSERT_TRUE(v->Nuevo);
    Descripcion(QStringLiteral("Tractor"));
    ado::Connection administrador;
    administrador.Open(CadenaAdministrador());
    const QVariant proceso = sesion.gCnn().Execute(QStringLiteral("SELECT pg_backend_pid()")).Fields(0).Value();
    administrador.Execute(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(proceso.toInt()));
    Pulsar(Qt::Key_F2);
    if (!EnEntradaDeCodigo()) {  // the save failed: what was typed is still there for another F2
        EXPECT_EQ(v->txtFields[0]->text().trimmed(), QStringLiteral("41"));
        EXPECT_EQ(v->txtFields[1]->text(), QStringLiteral("Tractor"));
        EXPECT_TRUE(Filas(QStringLiteral("WHERE codigo = '  41'")).isEmpty());
        Pulsar(Qt::Key_F2);
    }
    EXPECT_TRUE(EnEntradaDeCodigo()) << cajas.vistos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '  41'")), QStringList{QStringLiteral("  41|Tractor")});
}

// The server stops before the code check: after the lost-connection box's "Sí" (the server back)
// the record loads and what the operator types next goes into the description, not the code.
TEST_P(VentanaServidor, TrasLaCajaDeConexionPerdidaSeEscribeEnLaDescripcion) {
    AbrirEnServidor();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(pruebas::ServidorPostgresql("parar"));
    {
        CajasConTeclas teclas(QList<QList<Qt::Key>>{{Qt::Key_S}});
        teclas.antesDeResponder = [](int) { EXPECT_TRUE(pruebas::ServidorPostgresql("arrancar")); };
        Codigo(QStringLiteral("1"));
        QApplication::setActiveWindow(v.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
        ASSERT_EQ(teclas.vistos.size(), 1);
        EXPECT_TRUE(teclas.vistos[0].contains(QLatin1String("Se perdio la conexion"))) << teclas.vistos[0].toStdString();
    }
    ASSERT_TRUE(EnEdicionDeDetalle());
    EXPECT_EQ(QApplication::focusWidget(), v->txtFields[1]);
    Escribir(QStringLiteral("X"));
    EXPECT_EQ(v->txtFields[0]->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(v->txtFields[1]->text(), QStringLiteral("X"));
}

// Another operator stored the same new code before the save: the save's code check finds it and
// the save updates that row.
TEST_P(VentanaServidor, UnCodigoQueOtroGraboAntesSeActualiza) {
    AbrirEnServidor();
    ASSERT_FALSE(HasFatalFailure());
    Codigo(QStringLiteral("50"));
    ASSERT_TRUE(v->Nuevo);
    ado::Connection otro;
    otro.Open(Cadena());
    otro.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  50', 'DE OTRO PUESTO')"));
    Descripcion(QStringLiteral("NUESTRA"));
    Pulsar(Qt::Key_F2);
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '  50'")), QStringList{QStringLiteral("  50|NUESTRA")});
}

// A true race: the other operator's insert is not yet committed when the save's code check runs,
// so both pass it; ours waits on the key and fails once the other commits. One row remains, ours
// sees "Clave Duplicada" and keeps what was typed.
TEST_P(VentanaServidor, EnUnaCarreraQuedaUnaFilaYElOtroVeClaveDuplicada) {
    AbrirEnServidor();
    ASSERT_FALSE(HasFatalFailure());
    Codigo(QStringLiteral("51"));
    ASSERT_TRUE(v->Nuevo);
    ado::Connection otro;
    otro.Open(Cadena());
    otro.BeginTrans();
    otro.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  51', 'DE OTRO PUESTO')"));
    // The other operator commits once our insert waits on its key (or after 30 s, failing below).
    std::thread confirmar([&] {
        ProcesoQueEsperaUnBloqueo();
        otro.CommitTrans();
    });
    Descripcion(QStringLiteral("NUESTRA"));
    cajas.esperaConTexto(QStringLiteral("La grabacion se ha cancelado"), plataforma::respuesta::vbOK);
    Pulsar(Qt::Key_F2);
    confirmar.join();
    EXPECT_TRUE(cajas.completo());
    ASSERT_FALSE(cajas.vistos().isEmpty());
    EXPECT_TRUE(cajas.vistos().last().startsWith(QStringLiteral("Clave Duplicada|"))) << cajas.vistos().last().toStdString();
    EXPECT_TRUE(EnEdicionDeDetalle());
    EXPECT_EQ(v->txtFields[0]->text().trimmed(), QStringLiteral("51"));
    EXPECT_EQ(v->txtFields[1]->text(), QStringLiteral("NUESTRA"));
    EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '  51'")), QStringList{QStringLiteral("  51|DE OTRO PUESTO")});
}


// The backend killed while the save's insert is in flight (it waits on a table lock another
// operator holds): the values typed stay on screen, nothing is half-written, and the save ends
// with exactly one row.
TEST_P(VentanaServidor, ElProcesoTerminadoDuranteLaInsercionNoDejaMediaFila) {
    AbrirEnServidor();
    ASSERT_FALSE(HasFatalFailure());
    Codigo(QStringLiteral("42"));
    ASSERT_TRUE(v->Nuevo);
    Descripcion(QStringLiteral("Grúa pluma"));
    ado::Connection otro;
    otro.Open(CadenaAdministrador());
    otro.BeginTrans();
    otro.Execute(QStringLiteral("LOCK TABLE TA_QUENDAL IN SHARE MODE"));
    std::thread terminar([&] {
        const QVariant proceso = ProcesoQueEsperaUnBloqueo();
        if (!ado::EsNulo(proceso)) {
            ado::Connection administrador;
            administrador.Open(CadenaAdministrador());
            administrador.Execute(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(proceso.toInt()));
        }
        otro.RollbackTrans();
    });
    // The lost connection reaches the save's error box as the general network error.
    cajas.esperaConTexto(QStringLiteral("Error general de red"), plataforma::respuesta::vbAbort);
    Pulsar(Qt::Key_F2);
    terminar.join();
    EXPECT_TRUE(cajas.completo());
    EXPECT_TRUE(EnEdicionDeDetalle());
    EXPECT_EQ(v->txtFields[0]->text().trimmed(), QStringLiteral("42"));
    EXPECT_EQ(v->txtFields[1]->text(), QStringLiteral("Grúa pluma"));
    EXPECT_TRUE(Filas(QStringLiteral("WHERE codigo = '  42'")).isEmpty());
    // One more F2 reconnects and saves exactly one row, without a box.
    Pulsar(Qt::Key_F2);
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '  42'")), QStringList{QStringLiteral("  42|Grúa pluma")});
}

// The server commits the save's INSERT and the connection is lost before its reply arrives.
// Answering the network-error box with Reintentar, or with Anular and then another F2, saves
// again after reconnecting: the row the first attempt stored is updated, never stored twice nor
// refused as a duplicate key. With the server stopped meanwhile, Reintentar fails again with the
// same box, and works once the server is back.
TEST_P(VentanaServidor, RespuestaPerdidaTrasGuardarSeRepiteSinDuplicar) {
    pruebas::ProxyQueCorta proxy(qEnvironmentVariableIntValue("VELMORA_PG_PUERTO"));
    AbrirEnServidor(CadenaPorPuerto(proxy.puerto()));
    ASSERT_FALSE(HasFatalFailure());
    struct Caso {
        const char* codigo;
        QList<QList<Qt::Key>> respuestas;  // one per box of the save: R Reintentar, A Anular
        bool otroF2;
        bool servidorParado;  // stopped before the first answer, started before the second
    };
    const Caso casos[] = {{"43", {{Qt::Key_R}}, false, false}, {"44", {{Qt::Key_A}}, true, false}, {"45", {{Qt::Key_R}, {Qt::Key_R}}, false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString codigo = QString::fromLatin1(c.codigo);
        Codigo(codigo);
        ASSERT_TRUE(v->Nuevo);
        Descripcion(QStringLiteral("Volquete ") + codigo);
        proxy.CortarTrasProximoInsert();
        const int cortes = proxy.cortes();
        {
            CajasConTeclas teclas(c.respuestas);
            if (c.servidorParado) teclas.antesDeResponder = [](int caja) { EXPECT_TRUE(pruebas::ServidorPostgresql(caja == 1 ? "parar" : "arrancar")); };
            Pulsar(Qt::Key_F2);
            // The box closed: the window is the active one again, as the desktop leaves it.
            QApplication::setActiveWindow(v.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
            EXPECT_EQ(proxy.cortes(), cortes + 1);
            EXPECT_TRUE(proxy.confirmada());
            ASSERT_EQ(teclas.vistos.size(), c.respuestas.size()) << teclas.vistos.join(QLatin1Char('\n')).toStdString();
            for (const QString& visto : teclas.vistos) EXPECT_TRUE(visto.contains(QLatin1String("Error general de red"))) << visto.toStdString();
            // A save that failed, even when a repeat then succeeded, keeps the values on screen.
            EXPECT_TRUE(EnEdicionDeDetalle());
            EXPECT_EQ(v->txtFields[0]->text().trimmed(), codigo);
            EXPECT_EQ(v->txtFields[1]->text(), QStringLiteral("Volquete ") + codigo);
            if (c.otroF2) Pulsar(Qt::Key_F2);
        }
        EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '  %1'").arg(codigo)), QStringList{QStringLiteral("  %1|Volquete %1").arg(codigo)});
        // Back to code entry (Esc there would close the window).
        if (EnEdicionDeDetalle()) Pulsar(Qt::Key_Escape);
        ASSERT_TRUE(EnEntradaDeCodigo());
    }
    EXPECT_TRUE(cajas.completo());
}

// F10 whose reply is lost after the server deleted the row: "Reintentar" reconnects, finds the
// record gone, and that is the delete done: no "No se encuentra la fila" box, back to code entry.
TEST_P(VentanaServidor, RespuestaPerdidaTrasBorrarNoLoDaPorCambiado) {
    pruebas::ProxyQueCorta proxy(qEnvironmentVariableIntValue("VELMORA_PG_PUERTO"));
    AbrirEnServidor(CadenaPorPuerto(proxy.puerto()));
    ASSERT_FALSE(HasFatalFailure());
    Codigo(QStringLiteral("12"));
    ASSERT_TRUE(v->Modificacion);
    proxy.CortarTrasProximoDelete();
    {
        CajasConTeclas teclas({{Qt::Key_S}, {Qt::Key_R}});
        Pulsar(Qt::Key_F10);
        QApplication::setActiveWindow(v.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
        EXPECT_EQ(proxy.cortes(), 1);
        EXPECT_TRUE(proxy.confirmada());
        EXPECT_TRUE(teclas.completo());
        ASSERT_EQ(teclas.vistos.size(), 2) << teclas.vistos.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(teclas.vistos[1].contains(QLatin1String("Error general de red"))) << teclas.vistos[1].toStdString();
    }
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_TRUE(Filas(QStringLiteral("WHERE codigo = '  12'")).isEmpty());
    EXPECT_TRUE(cajas.completo());
}

// The other operator changes or deletes the row between our read and our save or delete, through
// a connection of its own: a box, and nothing written unasked.
TEST_P(VentanaServidor, UnCambioAjenoEntreLaLecturaYLaGrabacionSePregunta) {
    AbrirEnServidor();
    ASSERT_FALSE(HasFatalFailure());
    ado::Connection otro;
    otro.Open(Cadena());
    const struct {
        const char* codigo;
        const char* otro;
        Qt::Key tecla;
        int respuesta;
        QStringList guardado;
    } casos[] = {
        {"81", "UPDATE TA_QUENDAL SET descripcion = 'DEL OTRO' WHERE codigo = '%1'", Qt::Key_F2, plataforma::respuesta::vbNo, {"  81|DEL OTRO"}},
        {"82", "UPDATE TA_QUENDAL SET descripcion = 'DEL OTRO' WHERE codigo = '%1'", Qt::Key_F2, plataforma::respuesta::vbYes, {"  82|NUESTRA"}},
        {"83", "DELETE FROM TA_QUENDAL WHERE codigo = '%1'", Qt::Key_F2, plataforma::respuesta::vbNo, {}},
        {"84", "DELETE FROM TA_QUENDAL WHERE codigo = '%1'", Qt::Key_F2, plataforma::respuesta::vbYes, {"  84|NUESTRA"}},
        {"85", "UPDATE TA_QUENDAL SET descripcion = 'DEL OTRO' WHERE codigo = '%1'", Qt::Key_F10, plataforma::respuesta::vbNo, {"  85|DEL OTRO"}},
        {"86", "UPDATE TA_QUENDAL SET descripcion = 'DEL OTRO' WHERE codigo = '%1'", Qt::Key_F10, plataforma::respuesta::vbYes, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString almacenado = QStringLiteral("  ") + QLatin1String(c.codigo);
        otro.Execute(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('%1', 'ORIGINAL')").arg(almacenado));
        Codigo(QString::fromLatin1(c.codigo));
        ASSERT_TRUE(v->Modificacion);
        const bool borra = c.tecla == Qt::Key_F10;
        if (!borra) Descripcion(QStringLiteral("NUESTRA"));
        otro.Execute(QString::fromLatin1(c.otro).arg(almacenado));
        if (borra) cajas.esperaConTexto(QStringLiteral("Confirma la baja"), plataforma::respuesta::vbYes);
        cajas.esperaConTexto(QLatin1String(c.otro).startsWith(QLatin1String("DELETE")) ? QStringLiteral("fue borrado por otro usuario")
                                                                                         : QStringLiteral("descripcion: DEL OTRO"),
                             c.respuesta);
        Pulsar(c.tecla);
        EXPECT_TRUE(cajas.completo());
        EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '%1'").arg(almacenado)), c.guardado);
        if (c.respuesta == plataforma::respuesta::vbNo) {
            EXPECT_TRUE(EnEdicionDeDetalle());
            Pulsar(Qt::Key_Escape);
        }
        ASSERT_TRUE(EnEntradaDeCodigo());
    }
}

// Two operators on the same stored code, the other through a connection of its own that saves
// as the window does. Whether the other's save is done before ours starts or still holds the row
// when ours reaches it (ours waits, then finds the row changed), ours never writes over it
// unasked: "No" writes nothing and keeps what was typed, "Sí" on the next F2 writes it.
TEST_P(VentanaServidor, DosOperadoresEnLaMismaFilaNadiePierdeSuCambio) {
    AbrirEnServidor();
    ASSERT_FALSE(HasFatalFailure());
    ado::Connection otro;
    otro.Open(Cadena());
    auto grabaElOtro = [&](const QString& descripcion) {
        ado::Recordset tabla;
        tabla.Open(QStringLiteral("SELECT * FROM TA_QUENDAL"), otro, ado::adOpenDynamic, ado::adLockOptimistic);
        while (!tabla.Eof() && tabla.Fields(QStringLiteral("codigo")).Value().toString() != QLatin1String("  12")) tabla.MoveNext();
        ASSERT_FALSE(tabla.Eof());
        tabla.Fields(QStringLiteral("descripcion")) = descripcion;
        tabla.Update();
    };
    for (const bool retenida : {false, true}) {
        SCOPED_TRACE(retenida ? "la fila retenida por el otro" : "el otro ya grabó");
        Codigo(QStringLiteral("12"));
        ASSERT_TRUE(v->Modificacion);
        const QString suya = retenida ? QStringLiteral("GRUA DEL OTRO, EN CURSO") : QStringLiteral("GRUA DEL OTRO");
        const QString nuestra = retenida ? QStringLiteral("GRUA NUESTRA, DESPUES") : QStringLiteral("GRUA NUESTRA");
        std::thread confirmar;
        if (retenida) {
            // The other's change is not committed until our save waits on the row.
            otro.BeginTrans();
            grabaElOtro(suya);
            confirmar = std::thread([&] {
                ProcesoQueEsperaUnBloqueo();
                otro.CommitTrans();
            });
        } else {
            grabaElOtro(suya);
        }
        Descripcion(nuestra);
        const QString aviso = QStringLiteral("descripcion: ") + suya;
        cajas.esperaConTexto(aviso, plataforma::respuesta::vbNo);
        Pulsar(Qt::Key_F2);
        if (confirmar.joinable()) confirmar.join();
        EXPECT_TRUE(EnEdicionDeDetalle());
        EXPECT_EQ(v->txtFields[1]->text(), nuestra);
        EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '  12'")), QStringList{QStringLiteral("  12|") + suya});
        cajas.esperaConTexto(aviso, plataforma::respuesta::vbYes);
        Pulsar(Qt::Key_F2);
        EXPECT_TRUE(EnEntradaDeCodigo());
        EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '  12'")), QStringList{QStringLiteral("  12|") + nuestra});
        EXPECT_TRUE(cajas.completo());
    }
    // Nothing changed underneath: no box, as before.
    Codigo(QStringLiteral("12"));
    Descripcion(QStringLiteral("GRUA SIN CAMBIOS AJENOS"));
    Pulsar(Qt::Key_F2);
    EXPECT_EQ(Filas(QStringLiteral("WHERE codigo = '  12'")), QStringList{QStringLiteral("  12|GRUA SIN CAMBIOS AJENOS")});
    EXPECT_TRUE(cajas.completo());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Controlador, VentanaServidor, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SinColumnasBase" : "ConColumnasBase"; });
