// The window's recordset: opening it, loading the found record into the boxes, and inserting,
// updating or deleting the record on screen through the recordset's own operations.
#include "maintenance/FRMTA_QUENDAL.h"

#include "helper/AyudaFormulario.h"
#include "ado/Connection.h"
#include "ado/Constantes.h"
#include "platform/EjecutorPasos.h"
#include "maintenance/RutinasRegistro.h"
#include "shell/Sesiones.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

#include <QApplication>
#include <QLineEdit>
#include <utility>

using inicio::SesionDB;
using ayuda::AyudaFormulario;
using ayuda::Utilidades;

namespace mantenimiento {

void FRMTA_QUENDAL::AbrirRecordset(const QString& tabla) {
    plataforma::EjecutarPasos(
        {[&] {
            SesionDB().AbrirRecordset(QStringLiteral("SELECT * FROM ") + tabla, Registro, &SesionDB().gCnn(), ado::adOpenDynamic,
                                      ado::adLockOptimistic, ado::adCmdUnspecified, true);
        }},
        [](const plataforma::ErrorEjecucion& error) {
            return plataforma::RespuestaDesdeCodigo(Utilidades().MostrarError(error, QVariant(), QStringLiteral("AbrirRecordset")));
        });
}

void FRMTA_QUENDAL::CargarRegistro() {
    Modificacion = true;
    plataforma::EjecutarContinuando({[this] { GuardarLeido(); }, [this] { AyudaFormulario().CargarCampos(AyudaFormulario::Cajas(this), Registro); }});
}

// Puts Registro on the stored row whose code is the one on screen, compared as the code check
// compares it (trimmed, without case).
bool FRMTA_QUENDAL::BuscarRegistro() {
    const QString codigo = txtFields[0]->text().trimmed();
    if (Registro.RecordCount() > 0) Registro.MoveFirst();
    for (; !Registro.Eof(); Registro.MoveNext()) {
        if (plataforma::IgualesSinMayusculas(Registro.Fields(QStringLiteral("codigo")).Value().toString().trimmed(), codigo)) return true;
    }
    return false;
}

void FRMTA_QUENDAL::PosicionarRegistro() {
    if (BuscarRegistro()) return;
    plataforma::Lanzar(ado::errores::FilaNoEncontrada,
                       QStringLiteral("No se encuentra la fila para actualizar. Algunos valores pueden haber cambiado desde la última lectura."));
}

void FRMTA_QUENDAL::GrabarRegistro() {
    // A save may wait for another program's write lock: the busy pointer shows the wait.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool EnEdicion = false;
    bool conexionPerdida = false;
    bool releer = false;
    bool releidaPorCambio = false;
    bool borrando = false;
    QString campo;
    HayError = false;
    // What a repeated step needs first. After a lost connection it would fail for ever on the
    // dead one, and the lost reply may hide a row the failed attempt stored: the connection is
    // reopened, a save checks the code again (a row it finds turns the insert into an update)
    // and the table is read again on the new connection, as it is after a row changed under us.
    auto prepararRepeticion = [&] {
        if (conexionPerdida) {
            SesionDB().ReintentaConectar();
            if (!SesionDB().gOpenFlag) plataforma::Lanzar(plataforma::errores::ErrorNoEspecificado, QString::fromUtf8(ado::TextoErrorRed));
            conexionPerdida = false;
            releer = true;
            if (!Baja) {
                const bool valido = Datosvalidos();
                HayError = true;
                if (!valido) return plataforma::Flujo::Terminar;
            }
        }
        if (std::exchange(releer, false)) {
            SesionDB().CierraRecordset(Registro);
            AbrirRecordset(QStringLiteral("TA_QUENDAL"));
        }
        return plataforma::Flujo::Siguiente;
    };
    const std::vector<plataforma::Paso> pasos = {
        [&] { SesionDB().CierraRecordset(Registro); },
        [&] { AbrirRecordset(QStringLiteral("TA_QUENDAL")); },
        [&] {
            if (!Baja) return plataforma::Flujo::Siguiente;
            const bool trasConexionPerdida = conexionPerdida;
            if (prepararRepeticion() == plataforma::Flujo::Terminar) return plataforma::Flujo::Terminar;
            // The lost reply may hide a delete the server did: the record already gone is the
            // delete done, not a row changed by someone else.
            if (trasConexionPerdida && !BuscarRegistro()) {
                Inicializa();
                return plataforma::Flujo::Terminar;
            }
            PosicionarRegistro();
            OlvidarLeidoDeOtroCodigo();
            const QStringList cambios = CambiosAjenos(false);
            if (!cambios.isEmpty()) {
                if (!ConfirmarSobreCambios(cambios, true)) {
                    HayError = true;
                    return plataforma::Flujo::Terminar;
                }
                AceptarGuardado();
            }
            // The delete compares every column with the row just read: a change since then fails
            // it, and the row is read and checked again.
            borrando = true;
            Registro.Delete();
            borrando = false;
            Inicializa();
            return plataforma::Flujo::Terminar;
        },
        // The add or change is one step: a failure cancels the pending row, so repeating the
        // step starts it again from the new row or the positioning, never from half of it.
        [&] {
            campo.clear();
            if (prepararRepeticion() == plataforma::Flujo::Terminar) return plataforma::Flujo::Terminar;
            OlvidarLeidoDeOtroCodigo();
            // The row shown is gone (the code check found it no more, or it went since): storing
            // it again is the operator's choice, never a silent insert.
            if (Modificacion && !leido_.empty() && !BuscarRegistro()) {
                Nuevo = true;
                Modificacion = false;
            }
            if (Nuevo && !leido_.empty()) {
                if (!ConfirmarRegrabar()) {
                    HayError = true;
                    return plataforma::Flujo::Terminar;
                }
                leido_.clear();
            }
            if (Nuevo) {
                EnEdicion = true;
                Registro.AddNew();
            } else if (Modificacion) {
                PosicionarRegistro();
                EnEdicion = true;
            } else {
                return plataforma::Flujo::Siguiente;
            }
            for (QLineEdit* caja : AyudaFormulario::Cajas(this)) {
                campo = caja->property("DataField").toString();
                AsignarCampo(Registro, campo, caja->text());
            }
            // The update compares the columns it writes with the row just read: a change since
            // then fails it, and the row is read and checked again.
            if (!Nuevo) {
                const QStringList cambios = CambiosAjenos(true);
                if (!cambios.isEmpty()) {
                    if (!ConfirmarSobreCambios(cambios, false)) {
                        EnEdicion = false;
                        Registro.CancelUpdate();
                        HayError = true;
                        return plataforma::Flujo::Terminar;
                    }
                    AceptarGuardado();
                }
            }
            Registro.Update();
            EnEdicion = false;
            Registro.Close();
            return plataforma::Flujo::Siguiente;
        },
    };
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion& error) {
        Utilidades().RestaurarPuntero(0);
        const bool yaHabiaFallado = HayError;
        HayError = true;
        const ado::Errors& errores = SesionDB().gCnn().Errors();
        if (errores.Count() > 0 && errores.Item(0).NativeError == ado::nativos::ErrorGeneralRed) conexionPerdida = true;
        const bool actualizando = EnEdicion;
        if (EnEdicion) {
            EnEdicion = false;
            try {
                Registro.CancelUpdate();
            } catch (const plataforma::ErrorRuntime&) {
            }
        }
        // Another operator's change committed between this save's read and its write (a server
        // that reads without waiting for the other's lock): the row is read again and the step
        // repeated once, where the change read is checked against what the operator was shown.
        const bool borrandoFila = std::exchange(borrando, false);
        if (error.Number == ado::errores::FilaNoEncontrada && ((actualizando && Modificacion) || borrandoFila) && !std::exchange(releidaPorCambio, true)) {
            HayError = yaHabiaFallado;
            releer = true;
            return plataforma::Respuesta::Reintentar;
        }
        return plataforma::RespuestaDesdeCodigo(ErroresADO(error, campo));
    });
    Utilidades().RestaurarPuntero(0);
}

}  // namespace mantenimiento
