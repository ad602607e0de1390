// Choosing, finding and cutting the icon strips.
#include "toolbar/IconosUtilCx.h"

#include "platform/Apariencia.h"
#include "helper/ArchivoIni.h"
#include "toolbar/BotonesUtilCx.h"
#include "platform/Carpetas.h"
#include "toolbar/DibujoIconos.h"
#include "helper/Sistema.h"

#include <QFileInfo>
#include <QPixmap>
#include <QStyle>

using ayuda::ArchivoIni;
using ayuda::Sistema;

namespace barra {

namespace iconos_utilcx {

QString ArchivoDeEstilo(const QString& estilo) {
    if (estilo == QLatin1String("1")) return QStringLiteral("ABM2021B.bmp");
    if (estilo == QLatin1String("2")) return QStringLiteral("ABM2021M.bmp");
    if (estilo == QLatin1String("3")) return QStringLiteral("ABM2021V.bmp");
    if (estilo == QLatin1String("4")) return QStringLiteral("ABM2021i.bmp");
    return QStringLiteral("ABM2021.bmp");
}

QString EstiloDelUsuario() {
    // The section name is built from the operating-system user in upper case, so each operator on
    // a machine can have a different strip. When the key is absent, "1" comes back, and
    // ArchivoDeEstilo turns that into ABM2021B.bmp.
    return ArchivoIni().LeerIni(QStringLiteral("velmora.ini"), Sistema().NombreUsuarioSistema().toUpper() + QLatin1String("Styles"),
                                QStringLiteral("Styles"), QStringLiteral("1"));
}

QList<QIcon> CortarTira(const QImage& tira) {
    // A strip narrower than Cantidad pixels would give icons zero pixels wide, so it counts as no
    // strip, and CargarIconos tries the next folder.
    if (tira.isNull() || tira.width() < botones_utilcx::Cantidad) return {};
    // This is integer division. For example, a 260-pixel strip cut into 8 gives 32-pixel icons,
    // and the last 4 columns are never used.
    const int ancho = tira.width() / botones_utilcx::Cantidad;
    QImage conAlfa = tira.convertToFormat(QImage::Format_ARGB32);
    // The alpha byte is forced to full before comparing, so a pixel matches the key colour
    // whatever alpha the conversion gave it. Each matching pixel becomes 0, which is fully
    // transparent.
    for (int y = 0; y < conAlfa.height(); ++y) {
        auto* linea = reinterpret_cast<QRgb*>(conAlfa.scanLine(y));
        for (int x = 0; x < conAlfa.width(); ++x)
            if ((linea[x] | 0xFF000000) == dibujo_iconos::ColorTransparente) linea[x] = 0;
    }
    QList<QIcon> iconos;
    for (int i = 0; i < botones_utilcx::Cantidad; ++i) iconos << QIcon(QPixmap::fromImage(conAlfa.copy(i * ancho, 0, ancho, conAlfa.height())));
    return iconos;
}

QList<QIcon> IconosEstandar(const QStyle* estilo) {
    // In button order: new, delete, report, lookup, spreadsheet, cancel, save, close.
    static constexpr QStyle::StandardPixmap Estandar[botones_utilcx::Cantidad] = {
        QStyle::SP_FileIcon, QStyle::SP_TrashIcon, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView,
        QStyle::SP_FileDialogListView, QStyle::SP_DialogCancelButton, QStyle::SP_DialogSaveButton, QStyle::SP_DialogCloseButton};
    QList<QIcon> iconos;
    // Without a style, every entry is a null QIcon, so the list still holds one entry per button.
    for (QStyle::StandardPixmap sp : Estandar) iconos << (estilo ? estilo->standardIcon(sp) : QIcon());
    return iconos;
}

Iconos CargarIconos(const QString& archivo, const QStringList& carpetas, const QStyle* estilo) {
    // A file that exists but does not load, or is too narrow to cut, does not stop the search. The
    // first folder that yields icons wins.
    for (const QString& carpeta : carpetas) {
        const QString ruta = plataforma::RutaEnCarpeta(carpeta, archivo);
        if (!QFileInfo::exists(ruta)) continue;
        QList<QIcon> iconos = CortarTira(plataforma::LeerImagen(ruta));
        if (!iconos.isEmpty()) return {iconos, ruta};
    }
    // The empty path is what UtilCx::RutaIconos reports when the theme's icons stand in.
    return {IconosEstandar(estilo), QString()};
}

QStringList CarpetasDeTiras() { return plataforma::CarpetasDeRecursos(); }

}  // namespace iconos_utilcx

}  // namespace barra
