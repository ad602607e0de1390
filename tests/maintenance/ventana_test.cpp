// The window driven from the keyboard on the demo database: the two states, every action word,
// new, changed and deleted records, validation messages, the duplicate key, keys and focus.
#include "maintenance/AparienciaVentana.h"
#include "ado/Connection.h"
#include "platform/Dialogos.h"
#include "shell/EstadoAplicacion.h"
#include "platform/FinProceso.h"
#include "platform/Geometria.h"
#include "toolbar/UtilCx.h"
#include "tests/maintenance/VentanaDemo.h"
#include "tests/support/MotorQueFalla.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <QProcess>
#include <sqlite3.h>
#include <thread>

using namespace plataforma::estilo;
using mantenimiento::ColorFondo;
using mantenimiento::FRMTA_QUENDAL;
namespace respuesta = plataforma::respuesta;

namespace {

const QString kAviso = QStringLiteral("Aviso al operador...");
const QString kSinCodigo = QStringLiteral(" Debe informar el Codigo!");
const QString kSinDescripcion = QStringLiteral(" Debe informar la Descripciónl! ");

class Ventana : public VentanaDemo {
protected:
    QLineEdit* codigo() const { return v->txtFields[0]; }
    QLineEdit* descripcion() const { return v->txtFields[1]; }
    // Types a code over the proposed one and confirms it.
    void Codigo(const QString& texto) {
        codigo()->selectAll();
        Escribir(texto);
        Pulsar(Qt::Key_Return);
    }
    void Descripcion(const QString& texto) {
        descripcion()->selectAll();
        Escribir(texto);
    }
    // Another operator's program, a process of its own on the same database file.
    void OtroOperador(const QString& sentencia) {
        QProcess otro;
        otro.start(QStringLiteral(VELMORA_DB_PROGRAMA), {QStringLiteral("sql"), QStringLiteral("--servidor"), QStringLiteral("(localdb)"),
                                                         QStringLiteral("--base"), QStringLiteral("DEMO"), sentencia});
        ASSERT_TRUE(otro.waitForFinished(30000));
        ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().constData();
    }
};

}  // namespace

TEST_F(Ventana, AbreEnEntradaDeCodigoConElSiguienteCodigoSeleccionado) {
    Abrir();
    EXPECT_EQ(v->windowTitle(), "Tipos de Vehiculos");
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_EQ(codigo()->text(), "13");
    EXPECT_EQ(codigo()->selectedText(), "13");
    EXPECT_EQ(QApplication::focusWidget(), codigo());
    EXPECT_EQ(ColorFondo(codigo()), 0xFFFF00u);
    EXPECT_EQ(descripcion()->text(), "");
    EXPECT_EQ(v->TablaActiva, "TA_QUENDAL");
    EXPECT_FALSE(v->Nuevo || v->Modificacion || v->Baja);
    EXPECT_EQ(consulta.cadena, sesion.gConnString);
    EXPECT_FALSE(v->windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());  // the access dialog and the boxes carry it too
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM Control_Acceso").toInt(), 1);
    // Layout in twips at 15 per pixel; the two hidden captions exist and are never seen.
    EXPECT_EQ(v->size(), QSize(plataforma::Pixeles(6705), plataforma::Pixeles(1950)));
    EXPECT_EQ(codigo()->geometry(), QRect(96, 16, 73, 19));
    EXPECT_EQ(descripcion()->geometry(), QRect(96, 37, 337, 19));
    EXPECT_EQ(v->FrmDatos->geometry(), QRect(1, 58, 441, 70));
    EXPECT_EQ(codigo()->maxLength(), 4);
    EXPECT_EQ(descripcion()->maxLength(), 50);
    EXPECT_EQ(v->lblLabels[6]->text(), "Código:");
    EXPECT_EQ(v->lblLabels[8]->text(), "Descripcion:");
    for (int i : {10, 3}) {
        ASSERT_NE(v->lblLabels[i], nullptr);
        EXPECT_TRUE(v->lblLabels[i]->visibleRegion().isEmpty()) << i;
    }
    EXPECT_EQ(v->lblLabels[10]->text(), "Sistema");
    EXPECT_EQ(v->lblLabels[3]->text(), "Fotografia");
}

TEST_F(Ventana, EnUnaTablaVaciaProponeUno) {
    Ejecutar("DELETE FROM TA_QUENDAL");
    Abrir();
    EXPECT_EQ(codigo()->text(), "1");
    EXPECT_EQ(codigo()->selectedText(), "1");
}

TEST_F(Ventana, CodigoNuevoSeGrabaAlineadoALaDerecha) {
    Abrir();
    Pulsar(Qt::Key_Return);  // the proposed 13
    EXPECT_TRUE(EnEdicionDeDetalle());
    EXPECT_TRUE(v->Nuevo);
    EXPECT_FALSE(v->Modificacion);
    EXPECT_EQ(QApplication::focusWidget(), descripcion());
    EXPECT_EQ(ColorFondo(descripcion()), 0xFFFF00u);
    EXPECT_EQ(ColorFondo(codigo()), 0xFFFFFFu);
    Escribir("  Furgoneta  ");
    Pulsar(Qt::Key_F2);
    EXPECT_EQ(Filas(), 13);
    EXPECT_EQ(Valor("SELECT descripcion FROM TA_QUENDAL WHERE codigo = '  13'").toString(), "Furgoneta");
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_EQ(codigo()->text(), "14");
    EXPECT_EQ(codigo()->selectedText(), "14");
    EXPECT_EQ(QApplication::focusWidget(), codigo());
}

TEST_F(Ventana, CodigoExistenteCargaYActualizaSoloEsaFila) {
    Abrir();
    const QStringList antes = Tabla();
    Codigo("7");
    EXPECT_TRUE(EnEdicionDeDetalle());
    EXPECT_TRUE(v->Modificacion);
    EXPECT_FALSE(v->Nuevo);
    EXPECT_EQ(descripcion()->text(), "FURGON");
    // A second Enter on the last box stays there and never reloads the record over the edit.
    Descripcion("FURGON GRANDE");
    Pulsar(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), descripcion());
    EXPECT_EQ(descripcion()->text(), "FURGON GRANDE");
    Pulsar(Qt::Key_F2);
    EXPECT_TRUE(EnEntradaDeCodigo());
    QStringList esperado = antes;
    esperado.replace(esperado.indexOf("   7|FURGON"), "   7|FURGON GRANDE");
    EXPECT_EQ(Tabla(), esperado);
}

TEST_F(Ventana, BorrarPreguntaConNoPorDefecto) {
    struct Caso {
        int respuesta;
        bool borrada;
    };
    for (const Caso& caso : {Caso{respuesta::vbNo, false}, Caso{respuesta::vbYes, true}}) {
        SCOPED_TRACE(caso.respuesta);
        if (!v) Abrir();
        Codigo("3");
        ASSERT_TRUE(EnEdicionDeDetalle());
        cajas.espera("Atención!", "Confirma la baja de este registro?", vbYesNo + vbExclamation + vbDefaultButton2, caso.respuesta);
        Pulsar(Qt::Key_F10);
        EXPECT_TRUE(cajas.completo());
        if (caso.borrada) {
            EXPECT_FALSE(Columna("3").isValid());
            EXPECT_EQ(Filas(), 11);
            EXPECT_TRUE(EnEntradaDeCodigo());
            EXPECT_EQ(QApplication::focusWidget(), codigo());
        } else {
            EXPECT_EQ(Columna("3").toString(), "AUTOMOVIL");
            EXPECT_EQ(Filas(), 12);
            EXPECT_TRUE(EnEdicionDeDetalle());
            EXPECT_TRUE(v->Modificacion);
            EXPECT_FALSE(v->Baja);
            EXPECT_EQ(descripcion()->text(), "AUTOMOVIL");
            Pulsar(Qt::Key_Escape);
        }
    }
}

TEST_F(Ventana, NuevoEscYTeclasSinAccion) {
    Abrir();
    // F4 and F6 change nothing in either state.
    for (Qt::Key tecla : {Qt::Key_F4, Qt::Key_F6}) {
        Pulsar(tecla);
        EXPECT_TRUE(EnEntradaDeCodigo());
        EXPECT_EQ(codigo()->text(), "13");
    }
    Codigo("5");
    for (Qt::Key tecla : {Qt::Key_F4, Qt::Key_F6, Qt::Key_F3}) {
        Pulsar(tecla);
        EXPECT_TRUE(EnEdicionDeDetalle()) << tecla;
        EXPECT_EQ(descripcion()->text(), "ACOPLADO");
    }
    // Esc in detail editing cancels: the edit is dropped and a code is proposed again.
    Descripcion("CAMBIADO");
    Pulsar(Qt::Key_Escape);
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_EQ(codigo()->text(), "13");
    EXPECT_EQ(codigo()->selectedText(), "13");
    EXPECT_EQ(Columna("5").toString(), "ACOPLADO");
    // F3 proposes the next code afresh.
    codigo()->setText("99");
    Pulsar(Qt::Key_F3);
    EXPECT_TRUE(v->Nuevo);
    EXPECT_EQ(codigo()->text(), "13");
    EXPECT_EQ(codigo()->selectedText(), "13");
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_TRUE(v->isVisible());
}

TEST_F(Ventana, EscEnEntradaDeCodigoCierraYSellaElEgreso) {
    Abrir();
    EXPECT_TRUE(Valor("SELECT EGRESO FROM Control_Acceso").isNull());
    Pulsar(Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(Valor("SELECT EGRESO FROM Control_Acceso").isNull());
    EXPECT_EQ(sesion.gCnn().State(), 0);
}

TEST_F(Ventana, ConsultaSoloDondeLaCajaTieneTag) {
    Abrir();
    QSignalSpy pedidas(v.get(), &FRMTA_QUENDAL::consultaPedida);
    EXPECT_TRUE(v->UtilCx1->ConsultaEnabled());
    Pulsar(Qt::Key_F5);
    ASSERT_EQ(pedidas.size(), 1);
    EXPECT_EQ(pedidas.at(0).at(0).toString(), "ta_quendal");
    QTest::mouseClick(codigo(), Qt::RightButton);
    EXPECT_EQ(pedidas.size(), 2);
    Codigo("2");
    ASSERT_EQ(QApplication::focusWidget(), descripcion());
    EXPECT_FALSE(v->UtilCx1->ConsultaEnabled());
    Pulsar(Qt::Key_F5);
    QTest::mouseClick(descripcion(), Qt::RightButton);
    EXPECT_EQ(v->IndiceActual, 1);
    v->UtilCx1_click("CONSULTAR");  // the button, were it enabled
    EXPECT_EQ(pedidas.size(), 2);
    QTest::mouseClick(codigo(), Qt::RightButton);
    EXPECT_EQ(pedidas.size(), 3);
    EXPECT_EQ(v->IndiceActual, 0);
}

TEST_F(Ventana, CodigoYDescripcionEnBlanco) {
    Abrir();
    cajas.espera(kAviso, kSinCodigo, vbInformation, respuesta::vbOK);
    Codigo("   ");
    EXPECT_TRUE(cajas.completo());
    EXPECT_TRUE(v->HayError);
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_EQ(QApplication::focusWidget(), codigo());

    Codigo("40");
    ASSERT_TRUE(EnEdicionDeDetalle());
    Escribir("   ");
    cajas.espera(kAviso, kSinDescripcion, vbInformation, respuesta::vbOK);
    Pulsar(Qt::Key_Return);
    cajas.espera(kAviso, kSinDescripcion, vbInformation, respuesta::vbOK);
    Pulsar(Qt::Key_F2);
    EXPECT_TRUE(cajas.completo());
    EXPECT_FALSE(Columna("40").isValid());
    EXPECT_TRUE(EnEdicionDeDetalle());
    EXPECT_EQ(QApplication::focusWidget(), descripcion());
    // The code emptied in detail editing stops the save at the code, which takes the focus.
    codigo()->setFocus();
    codigo()->clear();
    Pulsar(Qt::Key_Tab);
    Descripcion("ALGO");
    cajas.espera(kAviso, kSinCodigo, vbInformation, respuesta::vbOK);
    Pulsar(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), codigo());
    EXPECT_EQ(Filas(), 12);
}

TEST_F(Ventana, ComillasYAcentosSeGuardanComoSeEscribieron) {
    Abrir();
    Codigo("A'1");
    const QString texto = QStringLiteral("D'Angelo \"Ñandú\" camión; --");
    Escribir(texto);
    Pulsar(Qt::Key_F2);
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_EQ(Valor("SELECT descripcion FROM TA_QUENDAL WHERE codigo = ' A''1'").toString(), texto);
    EXPECT_EQ(Filas(), 13);
    // Read back through the code check, as typed.
    Codigo("a'1");
    EXPECT_TRUE(v->Modificacion);
    EXPECT_EQ(descripcion()->text(), texto);
}

TEST_F(Ventana, ClaveDuplicadaDejaLaEdicionConLoEscrito) {
    Ejecutar("CREATE UNIQUE INDEX UQ_TA_QUENDAL_DESCRIPCION ON TA_QUENDAL (descripcion)");
    Abrir();
    Codigo("20");
    Escribir("CAMION");
    const QString texto = QStringLiteral(
        "Descripcion del Error: 2627 - Infracción de la restricción PRIMARY KEY o UNIQUE KEY 'TA_QUENDAL.descripcion'. No se puede insertar una "
        "clave duplicada en el objeto 'dbo.TA_QUENDAL'.\r\n\r\nLa grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente");
    cajas.espera("Clave Duplicada", texto, vbCritical, respuesta::vbOK);
    Pulsar(Qt::Key_F2);
    EXPECT_TRUE(cajas.completo());
    EXPECT_TRUE(v->HayError);
    EXPECT_TRUE(EnEdicionDeDetalle());
    EXPECT_EQ(codigo()->text(), "20");
    EXPECT_EQ(descripcion()->text(), "CAMION");
    EXPECT_EQ(Filas(), 12);
    EXPECT_EQ(sesion.gCnn().Errors().Count(), 0);
    // Corrected, the same record saves.
    Descripcion("CAMION LIVIANO");
    Pulsar(Qt::Key_F2);
    EXPECT_EQ(Columna("20").toString(), "CAMION LIVIANO");
    EXPECT_TRUE(EnEntradaDeCodigo());
}

TEST_F(Ventana, CodigoAgregadoPorOtroSeActualizaAlGrabar) {
    Abrir();
    Codigo("50");
    ASSERT_TRUE(v->Nuevo);
    Ejecutar("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('  50', 'DE OTRO PUESTO')");
    Escribir("NUESTRA");
    Pulsar(Qt::Key_F2);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_QUENDAL WHERE codigo = '  50'").toInt(), 1);
    EXPECT_EQ(Columna("50").toString(), "NUESTRA");
    EXPECT_TRUE(EnEntradaDeCodigo());
}

TEST_F(Ventana, TablaDeTeclasDeLaBarraSegunElEstado) {
    Abrir();
    QSignalSpy palabras(v->UtilCx1, &barra::UtilCx::click);
    auto raised = [&](Qt::Key tecla) {
        palabras.clear();
        Pulsar(tecla);
        return palabras.isEmpty() ? QString() : palabras.at(0).at(0).toString();
    };
    // Code entry: F2 and F10 raise nothing, F3 proposes, F5 looks up.
    EXPECT_EQ(raised(Qt::Key_F2), "");
    EXPECT_EQ(raised(Qt::Key_F10), "");
    EXPECT_EQ(raised(Qt::Key_F3), "NUEVO");
    EXPECT_EQ(raised(Qt::Key_F5), "CONSULTAR");
    EXPECT_EQ(raised(Qt::Key_F4), "REPORTE");
    EXPECT_EQ(raised(Qt::Key_F6), "PLANILLA");
    Codigo("9");
    // Detail editing: F3 raises nothing, Esc cancels rather than closes.
    EXPECT_EQ(raised(Qt::Key_F3), "");
    EXPECT_EQ(raised(Qt::Key_Escape), "CANCELAR");
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_TRUE(v->isVisible());
}

TEST_F(Ventana, ColoresDeFocoYCajaDeMensaje) {
    Abrir();
    Pulsar(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), descripcion());
    // A message box taking the activation is no loss of focus, nor is coming back from it.
    QFocusEvent salida(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(descripcion(), &salida);
    EXPECT_EQ(ColorFondo(descripcion()), 0xFFFF00u);
    QFocusEvent entrada(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    v->IndiceActual = 0;
    QApplication::sendEvent(descripcion(), &entrada);
    EXPECT_EQ(v->IndiceActual, 0);
    // Clicking back into the code box moves the colours.
    QTest::mouseClick(codigo(), Qt::LeftButton);
    EXPECT_EQ(ColorFondo(codigo()), 0xFFFF00u);
    EXPECT_EQ(ColorFondo(descripcion()), 0xFFFFFFu);
    EXPECT_EQ(v->IndiceActual, 0);
}

TEST_F(Ventana, LargoMaximoYSeleccionAlEscribir) {
    Abrir();
    Escribir("12345");
    EXPECT_EQ(codigo()->text(), "1234");  // the proposed code was selected: typing replaced it
    codigo()->setSelection(1, 2);
    Escribir("x");
    EXPECT_EQ(codigo()->text(), "1x4");
    Pulsar(Qt::Key_Backspace);
    EXPECT_EQ(codigo()->text(), "14");
    Pulsar(Qt::Key_A, Qt::ControlModifier);  // the box's own commands still work
    EXPECT_EQ(codigo()->selectedText(), "14");
}

TEST_F(Ventana, UnReintentoQueSaleBienGrabaUnaVezYSigueEnEdicion) {
    Abrir();
    Codigo("60");
    Escribir("REPETIDA");
    pruebas::Fallos().ErrorRed(pruebas::Operacion::Actualizar, 1);
    cajas.esperaConTexto("Error general de red", respuesta::vbRetry);
    Pulsar(Qt::Key_F2);
    EXPECT_TRUE(cajas.completo());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_QUENDAL WHERE codigo = '  60'").toInt(), 1);
    EXPECT_EQ(Columna("60").toString(), "REPETIDA");
    EXPECT_TRUE(v->HayError);
    EXPECT_TRUE(EnEdicionDeDetalle());
    // Saved again, the record is now found and updated; nothing is doubled.
    Pulsar(Qt::Key_F2);
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM TA_QUENDAL WHERE codigo = '  60'").toInt(), 1);
}

TEST_F(Ventana, TrasCerrarNoSeAtiendenMasTeclas) {
    Abrir();
    Escribir("7");
    // Esc and Enter typed ahead: the close waits for the loop, the Enter is not acted on.
    QTest::keyClick(codigo(), Qt::Key_Escape);
    QTest::keyClick(codigo(), Qt::Key_Return);
    EXPECT_TRUE(EnEntradaDeCodigo());
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(descripcion()->text(), "");
    QTest::qWait(20);
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(Valor("SELECT EGRESO FROM Control_Acceso").isNull());
}

TEST_F(Ventana, UnCodigoQueNoCabeNoSePropone) {
    Ejecutar("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('9999', 'ULTIMO')");
    Abrir();
    EXPECT_EQ(codigo()->text(), "");  // "10000" cut to four characters would be code 1000's
    EXPECT_TRUE(EnEntradaDeCodigo());
}

TEST_F(Ventana, UnaBaseBorradaBajoLaVentanaNoDaPorGrabadoNada) {
    Abrir();
    Codigo("60");
    Descripcion("PERDIDA");
    const QString ruta = carpeta.archivo("datos/DEMO.db");
    for (const char* sufijo : {"", "-wal", "-shm"}) QFile::remove(ruta + QLatin1String(sufijo));
    // A lost connection: reconnecting finds no database, and the operator closes the program.
    cajas.esperaConTexto("Se perdio la conexion con la base de datos DEMO", respuesta::vbYes);
    cajas.esperaConTexto("Se perdio la conexion con la base de datos DEMO", respuesta::vbNo);
    EXPECT_THROW(Pulsar(Qt::Key_F2), plataforma::ProcesoTerminado);
    EXPECT_TRUE(cajas.completo());
    // Never back in code entry as if saved; the typed values are still on screen.
    EXPECT_TRUE(EnEdicionDeDetalle());
    EXPECT_EQ(descripcion()->text(), "PERDIDA");
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(Ventana, MientrasEsperaElBloqueoDeOtroProgramaMuestraElPunteroOcupado) {
    Abrir();
    Codigo("61");
    Descripcion("ESPERADA");
    // Another program holds the write lock until the window shows the busy pointer (5 s at most).
    std::atomic<bool> bloqueada{false};
    std::atomic<bool> punteroVisto{false};
    std::thread otroPrograma([&] {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(carpeta.archivo("datos/DEMO.db")).constData(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        bloqueada = true;
        for (int i = 0; i < 500 && !punteroVisto; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            punteroVisto = QApplication::overrideCursor() != nullptr;
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    while (!bloqueada) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Pulsar(Qt::Key_F2);
    otroPrograma.join();
    EXPECT_TRUE(punteroVisto);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Columna("61").toString(), "ESPERADA");
    EXPECT_TRUE(EnEntradaDeCodigo());
}

TEST_F(Ventana, LoPegadoPasaElMismoFiltroQueLoTecleado) {
    struct Caso { QString pegado; QString esperado; };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const Caso casos[] = {
        {QStringLiteral(" x\ty"), QStringLiteral(" xy")},
        {QStringLiteral("a\rb\nc\x1B" "d\x7F" "e\x01" "f"), QStringLiteral("abcdef")},
        {QStringLiteral("a") + emoji.repeated(30), QStringLiteral("a")},   // never ends in half a character
        {QStringLiteral("AB") + emoji.repeated(30) + QStringLiteral("TAIL"), QStringLiteral("ABTAIL")},  // filtered before the limit
        {QStringLiteral("x").repeated(49) + QStringLiteral("\t\tYZ"), QStringLiteral("x").repeated(49) + QStringLiteral("Y")},
        {QStringLiteral("Ñandú e\u0301 €"), QStringLiteral("Ñandú é €")},  // the accent composed with its letter
        {QStringLiteral("ok 漢字"), QStringLiteral("ok ")},                 // no Windows-1252 column holds them
    };
    Abrir();
    for (const Caso& c : casos) {
        Codigo("70");
        descripcion()->selectAll();
        QApplication::clipboard()->setText(c.pegado);
        Pulsar(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(descripcion()->text(), c.esperado) << c.pegado.toStdString();
        Pulsar(Qt::Key_F2);
        EXPECT_EQ(Columna("70").toString(), c.esperado.trimmed()) << c.pegado.toStdString();  // saved trimmed, as typed text is
    }
    // Inside the key too: the pasted tab never reaches the code.
    codigo()->selectAll();
    QApplication::clipboard()->setText(QStringLiteral(" x\ty"));
    Pulsar(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(codigo()->text(), " xy");
    codigo()->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("\r\n\r\n77"));
    Pulsar(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(codigo()->text(), "77");
    EXPECT_EQ(codigo()->maxLength(), 4);
}

// Another operator changes or deletes the row between our read (the code check) and our save or
// delete: a box names what changed and nothing is written unasked; "No" keeps what was typed.
TEST_F(Ventana, UnCambioAjenoEntreLaLecturaYLaGrabacionSePregunta) {
    const QString CAMBIADO = QStringLiteral("Otro usuario modificó este registro:\r\n   descripcion: DEL OTRO\r\n\r\n");
    struct Caso {
        const char* codigo;
        const char* otro;     // what the other operator does after our read ("%1": the stored code)
        Qt::Key tecla;        // F2 saves, F10 deletes
        int respuesta;        // to the box about the other's change
        const char* guardado; // the stored description afterwards; empty: no row
    };
    const Caso casos[] = {
        {"81", "UPDATE TA_QUENDAL SET descripcion = 'DEL OTRO' WHERE codigo = '%1'", Qt::Key_F2, respuesta::vbNo, "DEL OTRO"},
        {"82", "UPDATE TA_QUENDAL SET descripcion = 'DEL OTRO' WHERE codigo = '%1'", Qt::Key_F2, respuesta::vbYes, "NUESTRA"},
        {"83", "DELETE FROM TA_QUENDAL WHERE codigo = '%1'", Qt::Key_F2, respuesta::vbNo, ""},
        {"84", "DELETE FROM TA_QUENDAL WHERE codigo = '%1'", Qt::Key_F2, respuesta::vbYes, "NUESTRA"},
        {"85", "UPDATE TA_QUENDAL SET descripcion = 'DEL OTRO' WHERE codigo = '%1'", Qt::Key_F10, respuesta::vbNo, "DEL OTRO"},
        {"86", "UPDATE TA_QUENDAL SET descripcion = 'DEL OTRO' WHERE codigo = '%1'", Qt::Key_F10, respuesta::vbYes, ""},
    };
    Abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString almacenado = QStringLiteral("  ") + QLatin1String(c.codigo);
        Ejecutar(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('%1', 'ORIGINAL')").arg(almacenado));
        Codigo(QString::fromLatin1(c.codigo));
        ASSERT_TRUE(v->Modificacion);
        const bool borra = c.tecla == Qt::Key_F10;
        if (!borra) Descripcion(QStringLiteral("NUESTRA"));
        OtroOperador(QString::fromLatin1(c.otro).arg(almacenado));
        if (borra) cajas.espera("Atención!", "Confirma la baja de este registro?", -1, respuesta::vbYes);
        if (QLatin1String(c.otro).startsWith(QLatin1String("DELETE"))) {
            cajas.espera("Registro borrado", "El registro fue borrado por otro usuario. ¿Desea grabarlo nuevamente?", 292, c.respuesta);
        } else {
            cajas.espera("Registro modificado", CAMBIADO + (borra ? "¿Desea borrarlo de todos modos?" : "¿Desea grabar sus datos de todos modos?"), 292,
                         c.respuesta);
        }
        Pulsar(c.tecla);
        EXPECT_TRUE(cajas.completo());
        const QVariant guardado = Columna(QString::fromLatin1(c.codigo));
        if (*c.guardado) {
            EXPECT_EQ(guardado.toString(), QLatin1String(c.guardado));
        } else {
            EXPECT_FALSE(guardado.isValid());
        }
        if (c.respuesta == respuesta::vbNo) {
            // Nothing written, and what was typed is still there to save or look at again.
            EXPECT_TRUE(EnEdicionDeDetalle());
            if (!borra) {
                EXPECT_EQ(descripcion()->text(), "NUESTRA");
            }
            Pulsar(Qt::Key_Escape);
        }
        ASSERT_TRUE(EnEntradaDeCodigo());
    }
}
