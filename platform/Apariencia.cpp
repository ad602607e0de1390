/*
 * Supplies the shared application font, reads shipped images, and converts colours between QColor
 * and a packed 32-bit value.
 */
#include "platform/Apariencia.h"

#include "platform/Geometria.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>

namespace plataforma {

QFont FuenteAplicacion() {
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setPixelSize(11);
    return fuente;
}

QFont FuenteAplicacion(int puntos, bool negrita) {
    QFont fuente = FuenteAplicacion();
    // Points become pixels at 96 dpi, reduced by 3 %: 12 points give 15.52, which rounds to 16 px.
    fuente.setPixelSize(qRound(puntos * 96.0 / 72.0 * 0.97));
    fuente.setBold(negrita);
    return fuente;
}

void PrepararAplicacion() {
    FijarConfiguracionRegional();
    QApplication::setFont(FuenteAplicacion());
}

QImage LeerImagen(const QString& ruta) {
    QImageReader lector(ruta, QFileInfo(ruta).suffix().toLatin1());
    lector.setAutoDetectImageFormat(false);
    QImage imagen = lector.read();
    // A read by the suffix's format that yields nothing falls back to QImage's own detection by
    // content.
    return imagen.isNull() ? QImage(ruta) : imagen;
}

QColor ColorDesdeVB(uint32_t color) { return QColor(RojoVB(color), VerdeVB(color), AzulVB(color)); }

uint32_t ColorAVB(const QColor& color) { return ColorVB(color.red(), color.green(), color.blue()); }

}  // namespace plataforma
