/*
 * Sets the look shared by the suite's windows: the program icon, the per-user skin style sheet,
 * and a box's background colour. Each step that may fail runs through EjecutarContinuando, so a
 * failed step does not stop the ones after it. A skin is chosen by reading a style number from
 * velmora.ini under a section made from the system user and the database name. The sheet comes
 * from the first resource folder that holds that file.
 */
#include "maintenance/AparienciaVentana.h"

#include "helper/ArchivoIni.h"
#include "platform/Apariencia.h"
#include "platform/Carpetas.h"
#include "db/DB_Dll.h"
#include "platform/EjecutorPasos.h"
#include "shell/EstadoAplicacion.h"
#include "platform/Geometria.h"
#include "platform/Procesos.h"
#include "helper/Sistema.h"
#include "platform/Texto.h"

#include <QFile>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <cmath>

using inicio::Estado;
using ayuda::ArchivoIni;
using ayuda::Sistema;

namespace mantenimiento {

namespace {

QIcon IconoPrograma() {
    const QString ruta = plataforma::RutaRecurso(QStringLiteral("corvex.png"));
    // When the resource is missing, the icon is null, and the caller then falls back to corvex.ico
    // in the working folder.
    return ruta.isEmpty() ? QIcon() : QIcon(QPixmap::fromImage(plataforma::LeerImagen(ruta)));
}

}  // namespace

void AsignarIcono(QWidget* ventana) {
    if (!ventana) return;
    plataforma::EjecutarContinuando({
        [&] {
            ventana->setWindowIcon(IconoPrograma());
            if (ventana->windowIcon().isNull() && QFileInfo::exists(QStringLiteral("corvex.ico"))) ventana->setWindowIcon(QIcon(QStringLiteral("corvex.ico")));
            // The dialogs and boxes the window opens (the access dialog first) carry it too.
            if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(ventana->windowIcon());
        },
        [&] { return plataforma::IgualesSinMayusculas(QLatin1String(ventana->metaObject()->className()), QStringLiteral("FRMMDI")) ? plataforma::Flujo::Terminar : plataforma::Flujo::Siguiente; },
        [&] { Sistema().PrepararVentana(ventana); },
        [&] {
            for (const char* nombre : {"UtilCx1", "TBarRep1", "Util0011"}) {
                QObject* control = ventana->findChild<QObject*>(QLatin1String(nombre));
                // A control gets the flat-toolbar setting only if it has a StyleBar property.
                if (control && control->metaObject()->indexOfProperty("StyleBar") >= 0) control->setProperty("StyleBar", Estado().gFlatToolbars);
            }
        },
        [] { plataforma::ProcesarEventosPendientes(); },
    });
}

QString ArchivoDeSkin(int estilo) {
    switch (estilo) {
        // Style numbers 1 to 4 name their own sheets, and any other number, 0 included, gives the
        // Office2007 sheet.
        case 1: return QStringLiteral("Styles/Vista.qss");
        case 2: return QStringLiteral("Styles/WinXP.Luna.qss");
        case 3: return QStringLiteral("Styles/WinXP.Royale.qss");
        case 4: return QStringLiteral("Styles/iTunes/Normalitunes.qss");
        default: return QStringLiteral("Styles/Office2007.qss");
    }
}

QStringList CarpetasDeSkins() { return plataforma::CarpetasDeRecursos(); }

QString AplicarSkin(QWidget* ventana) {
    QString aplicada;
    if (!ventana) return aplicada;
    // If reading the ini step fails, the style stays at 4, the same value the ini read uses as its
    // default.
    int estilo = 4;
    plataforma::EjecutarContinuando({
        [&] {
            const QString base = DB_Dll::Principal() ? DB_Dll::Principal()->gDBName : QString();
            // For example, system user "oper" and database "ventas" give the section
            // "OPER_VENTASStyles".
            const QString seccion = Sistema().NombreUsuarioSistema().toUpper() + QLatin1Char('_') + base.toUpper() + QStringLiteral("Styles");
            // The ini text is read as a number and rounded, so "2.6" gives style 3.
            estilo = static_cast<int>(std::lround(plataforma::Val(ArchivoIni().LeerIni(QStringLiteral("velmora.ini"), seccion, QStringLiteral("Styles"), QStringLiteral("4")))));
        },
        [&] {
            for (const QString& carpeta : CarpetasDeSkins()) {
                // The first folder where the sheet opens wins. When none has it, the window keeps
                // its sheet and the result is empty.
                QFile hoja(plataforma::RutaEnCarpeta(carpeta, ArchivoDeSkin(estilo)));
                if (!hoja.open(QIODevice::ReadOnly)) continue;
                ventana->setStyleSheet(QString::fromUtf8(hoja.readAll()));
                aplicada = hoja.fileName();
                return;
            }
        },
    });
    return aplicada;
}

void AsignarColorFondo(QWidget* caja, uint32_t color) {
    if (!caja) return;
    // The colour is stored as a property so ColorFondo can read it back. Setting the style sheet
    // replaces any sheet already on this box.
    caja->setProperty("BackColor", static_cast<qulonglong>(color));
    // Only while enabled: a disabled box keeps the disabled look of the skin or the platform.
    caja->setStyleSheet(QStringLiteral("%1:enabled { background-color: rgb(%2, %3, %4); }")
                            .arg(QString::fromLatin1(caja->metaObject()->className()))
                            .arg(plataforma::RojoVB(color))
                            .arg(plataforma::VerdeVB(color))
                            .arg(plataforma::AzulVB(color)));
}

uint32_t ColorFondo(const QWidget* caja) {
    const QVariant valor = caja ? caja->property("BackColor") : QVariant();
    // A box with no colour stored, or no box at all, reads as 0xFFFFFF.
    return valor.isValid() ? static_cast<uint32_t>(valor.toULongLong()) : 0xFFFFFFu;
}

}  // namespace mantenimiento
