// The icon strips: the INI style choosing the file, where the file is found, the theme's icons
// when it cannot be loaded, and our own drawn strips.
#include "platform/Carpetas.h"
#include "tests/support/CarpetaDePrueba.h"
#include "toolbar/DibujoIconos.h"
#include "toolbar/IconosUtilCx.h"
#include "toolbar/UtilCx.h"

#include <QApplication>
#include <QBuffer>
#include <QStyle>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace barra::iconos_utilcx;
using barra::UtilCx;

namespace {

// Ini("XStyles", "3") gives "[XStyles]\r\nStyles=3\r\n": one section with its Styles key and CRLF
// line ends.
QByteArray Ini(const QString& seccion, const QByteArray& valor) {
    return "[" + seccion.toLatin1() + "]\r\nStyles=" + valor + "\r\n";
}

// The system user's name in upper case followed by Styles: the section these tests write for the
// current user.
QString SeccionDelUsuario() { return plataforma::NombreUsuarioSistema().toUpper() + "Styles"; }

// Encodes the image as BMP file bytes in memory, to be written into a test folder or read back.
QByteArray Bmp(const QImage& imagen) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "BMP");
    return bytes;
}

// A strip of eight plain icons of one colour, the last pixel of each left transparent.
QImage TiraLisa(QRgb color, int lado = 16) {
    // RGB32 carries no alpha; the marked corner is expected to come out transparent only once the
    // strip is cut into icons, as the alpha check at (15, 15) requires.
    QImage tira(lado * 8, lado, QImage::Format_RGB32);
    tira.fill(color);
    for (int i = 0; i < 8; ++i) tira.setPixel(i * lado + lado - 1, lado - 1, barra::dibujo_iconos::ColorTransparente);
    return tira;
}

// Renders the icon at its first available size and reads one pixel; value(0) yields an empty size
// when the icon lists none.
QRgb PixelDeIcono(const QIcon& icono, int x, int y) { return icono.pixmap(icono.availableSizes().value(0)).toImage().pixel(x, y); }

}  // namespace

TEST(IconosUtilCx, ArchivoSegunElEstiloDelIni) {
    struct Caso {
        const char* que;
        QByteArray ini;  // empty: no INI file
        const char* archivo;
    };
    const QString seccion = SeccionDelUsuario();
    // Only the exact values 1 to 4 choose the B, M, V and i strips; a missing INI, key or user
    // section gives the B strip, and any other value, quoted "2 " and "02" included, gives the
    // plain strip; the section name matches whatever its case.
    const Caso casos[] = {
        {"sin INI", {}, "ABM2021B.bmp"},
        {"sin la clave", Ini(seccion, {}).replace("Styles=", "Otra="), "ABM2021B.bmp"},
        {"1", Ini(seccion, "1"), "ABM2021B.bmp"},
        {"2", Ini(seccion, "2"), "ABM2021M.bmp"},
        {"3", Ini(seccion, "3"), "ABM2021V.bmp"},
        {"4", Ini(seccion, "4"), "ABM2021i.bmp"},
        {"0", Ini(seccion, "0"), "ABM2021.bmp"},
        {"5", Ini(seccion, "5"), "ABM2021.bmp"},
        {"vacio", Ini(seccion, ""), "ABM2021.bmp"},
        {"\"2 \" con blanco", Ini(seccion, "\"2 \""), "ABM2021.bmp"},
        {"02", Ini(seccion, "02"), "ABM2021.bmp"},
        {"seccion en minusculas", Ini(seccion.toLower(), "3"), "ABM2021V.bmp"},
        {"seccion de otro usuario", Ini("OTRO_USUARIOStyles", "3"), "ABM2021B.bmp"},
    };
    for (const Caso& c : casos) {
        // A fresh folder for each case, so one case's INI never reaches the next.
        CarpetaDePrueba carpeta;
        if (!c.ini.isEmpty()) carpeta.escribir("Velmora.INI", c.ini);
        EXPECT_EQ(ArchivoDeEstilo(EstiloDelUsuario()), c.archivo) << c.que;
    }
    // ArchivoDeEstilo trims no blanks itself, on either side.
    EXPECT_EQ(ArchivoDeEstilo("2 "), "ABM2021.bmp");
    EXPECT_EQ(ArchivoDeEstilo(" 1"), "ABM2021.bmp");
}

TEST(IconosUtilCx, LaBarraTomaLaTiraDeLaCarpetaDeAplicacion) {
    CarpetaDePrueba carpeta;
    // Both the INI and the strip are written in lower case to show that the lookup ignores case.
    carpeta.escribir("velmora.ini", Ini(SeccionDelUsuario(), "3"));
    carpeta.escribir("abm2021v.BMP", Bmp(TiraLisa(qRgb(0, 128, 0))));  // found whatever its case
    UtilCx utilcx;
    // The path comes back with the file's name as it is spelt in the folder, not as the style
    // names it.
    EXPECT_EQ(utilcx.RutaIconos(), carpeta.archivo("abm2021v.BMP"));
    const QIcon icono = utilcx.BotonDe(barra::botones_utilcx::Cerrar)->icon();
    EXPECT_EQ(PixelDeIcono(icono, 0, 0), qRgb(0, 128, 0));
    EXPECT_EQ(qAlpha(PixelDeIcono(icono, 15, 15)), 0);

    // Without the file beside the data, the strip drawn into the program's folder is used.
    QFile::remove(carpeta.archivo("abm2021v.BMP"));
    // The strip is looked up again only here, so its removal is noticed now.
    utilcx.ActualizarBotones();
    EXPECT_EQ(utilcx.RutaIconos(), plataforma::CarpetaEjecutable() + "/ABM2021V.bmp");
}

TEST(IconosUtilCx, IconosDelTemaSiLaTiraNoCarga) {
    CarpetaDePrueba carpeta;
    // Four folders: unreadable bytes, an image too narrow for eight columns, a valid strip, and a
    // PNG under a BMP name.
    carpeta.escribir("rota/ABM2021B.bmp", "no es un bmp");
    carpeta.escribir("estrecha/ABM2021B.bmp", Bmp(QImage(7, 16, QImage::Format_RGB32)));
    carpeta.escribir("buena/ABM2021B.bmp", Bmp(TiraLisa(qRgb(1, 2, 3))));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    TiraLisa(qRgb(1, 2, 3)).save(&buffer, "PNG");
    carpeta.escribir("png/ABM2021B.bmp", png);  // the name says BMP, the content is read anyway
    struct Caso {
        const char* que;
        QStringList carpetas;
        QString ruta;
    };
    // Folders are tried in order; ruta names the file that loaded, and an empty ruta means the
    // theme's icons were used.
    const Caso casos[] = {
        {"ninguna carpeta la tiene", {carpeta.archivo("vacia"), carpeta.archivo("otra")}, {}},
        {"archivo ilegible", {carpeta.archivo("rota")}, {}},
        {"menos de ocho columnas", {carpeta.archivo("estrecha")}, {}},
        {"la siguiente carpeta vale", {carpeta.archivo("rota"), carpeta.archivo("buena")}, carpeta.archivo("buena/ABM2021B.bmp")},
        {"otro formato con nombre de bmp", {carpeta.archivo("png")}, carpeta.archivo("png/ABM2021B.bmp")},
    };
    const QStyle* estilo = QApplication::style();
    for (const Caso& c : casos) {
        const Iconos iconos = CargarIconos("ABM2021B.bmp", c.carpetas, estilo);
        EXPECT_EQ(iconos.ruta, c.ruta) << c.que;
        // Eight icons come back in every case, whether a strip loaded or not.
        ASSERT_EQ(iconos.iconos.size(), 8) << c.que;
        for (const QIcon& icono : iconos.iconos) EXPECT_FALSE(icono.isNull()) << c.que;
        if (c.ruta.isEmpty()) {
            // Without a strip, the icon at index 6 is the style's save icon, compared at 16
            // pixels.
            EXPECT_EQ(iconos.iconos[6].pixmap(16).toImage(), estilo->standardIcon(QStyle::SP_DialogSaveButton).pixmap(16).toImage()) << c.que;
        }
    }
}

TEST(DibujoIconos, CincoTirasDeOchoIconos) {
    const QStringList archivos = barra::dibujo_iconos::ArchivosTiras();
    // The plain strip first, then the B, M, V and i strips that styles 1 to 4 choose.
    ASSERT_EQ(archivos, (QStringList{"ABM2021.bmp", "ABM2021B.bmp", "ABM2021M.bmp", "ABM2021V.bmp", "ABM2021i.bmp"}));
    QList<QImage> tiras;
    for (const QString& archivo : archivos) {
        QImage leida;
        // Each drawn strip goes through BMP and back, so the checks see what a written file would
        // hold.
        ASSERT_TRUE(leida.loadFromData(Bmp(barra::dibujo_iconos::DibujarTira(archivo)), "BMP"));
        // 256 by 32: eight icons 32 pixels square, side by side.
        EXPECT_EQ(leida.size(), QSize(256, 32)) << archivo.toStdString();
        const QList<QIcon> iconos = CortarTira(leida);
        ASSERT_EQ(iconos.size(), 8);
        QList<QImage> imagenes;
        for (const QIcon& icono : iconos) {
            // ARGB32 so that qAlpha reads the alpha each icon really carries.
            const QImage imagen = icono.pixmap(32).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(imagen.size(), QSize(32, 32));
            EXPECT_EQ(qAlpha(imagen.pixel(0, 31)), 0) << archivo.toStdString();  // every icon leaves its corner clear
            int tinta = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) tinta += qAlpha(imagen.pixel(x, y)) == 255;
            // An icon needs more than 100 fully opaque pixels of its 1024 to count as drawn.
            EXPECT_GT(tinta, 100) << archivo.toStdString();
            // No icon may repeat within a strip, and no strip may repeat another.
            EXPECT_FALSE(imagenes.contains(imagen)) << archivo.toStdString();
            imagenes << imagen;
        }
        EXPECT_FALSE(tiras.contains(leida)) << archivo.toStdString();
        tiras << leida;
    }
}
