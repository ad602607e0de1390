// Skins and focus colours: the sheet the INI names, and the focus colour winning over it.
#include "maintenance/AparienciaVentana.h"
#include "tests/support/CarpetaDePrueba.h"
#include "db/DB_Dll.h"
#include "helper/Sistema.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using mantenimiento::AplicarSkin;
using mantenimiento::ArchivoDeSkin;
using mantenimiento::AsignarColorFondo;
using mantenimiento::ColorFondo;
using ayuda::Sistema;

// Numbers 1 to 4 each name their own sheet, and 0 and 7, outside that range, both give the
// Office2007 sheet.
TEST(Skins, ArchivoPorNumero) {
    const std::pair<int, const char*> casos[] = {{1, "Styles/Vista.qss"}, {2, "Styles/WinXP.Luna.qss"}, {3, "Styles/WinXP.Royale.qss"},
                                                 {4, "Styles/iTunes/Normalitunes.qss"}, {0, "Styles/Office2007.qss"}, {7, "Styles/Office2007.qss"}};
    for (auto [numero, archivo] : casos) EXPECT_EQ(ArchivoDeSkin(numero), archivo) << numero;
}

TEST(Skins, ElIniEligeLaHojaYElColorDeFocoLaSupera) {
    CarpetaDePrueba carpeta;
    DB_Dll sesion;
    sesion.gDBName = "demo";
    // The session is installed before AplicarSkin reads it. The INI section is the upper-cased
    // system user plus "_DEMOStyles", for example "OPERADOR_DEMOStyles".
    DB_Dll::InstalarPrincipal(&sesion);
    const QString seccion = Sistema().NombreUsuarioSistema().toUpper() + "_DEMOStyles";
    carpeta.escribir("Velmora.INI", ("[" + seccion + "]\r\nStyles=2.4\r\n").toUtf8());
    // The file on disk differs in case from the "Styles/WinXP.Luna.qss" the table gives for 2. The
    // check below expects the on-disk spelling, so the lookup ignores case.
    carpeta.escribir("styles/winxp.luna.QSS", "QLineEdit { background-color: #ff0000; } QLineEdit:focus { background-color: #00ff00; }");

    QWidget ventana;
    auto* caja = new QLineEdit(&ventana);
    caja->setGeometry(10, 10, 100, 22);
    const QString aplicada = AplicarSkin(&ventana);
    EXPECT_TRUE(aplicada.endsWith("styles/winxp.luna.QSS")) << aplicada.toStdString();
    EXPECT_TRUE(ventana.styleSheet().contains("#ff0000"));
    ventana.show();
    caja->setFocus();
    QApplication::setActiveWindow(&ventana);
    QApplication::processEvents();
    // Samples a pixel 5 px inside the right edge at half height, where the empty box shows only
    // its background.
    auto fondo = [&] { return caja->grab().toImage().pixelColor(caja->width() - 5, caja->height() / 2); };
    EXPECT_EQ(fondo(), QColor(0x00, 0xff, 0x00));
    // 0xFFFF00 is read with its low byte as red: red 00, green FF, blue FF, so the box turns cyan.
    // ColorFondo gives back the same number, and the assigned colour wins over the sheet's focus
    // green.
    AsignarColorFondo(caja, 0xFFFF00);
    EXPECT_EQ(fondo(), QColor(0x00, 0xff, 0xff));
    EXPECT_EQ(ColorFondo(caja), 0xFFFF00u);
    AsignarColorFondo(caja, 0xFFFFFF);
    EXPECT_EQ(fondo(), QColor(0xff, 0xff, 0xff));

    // A disabled box looks like any disabled box of the skin, whatever colour it had enabled.
    auto* testigo = new QLineEdit(&ventana);
    testigo->setGeometry(10, 40, 100, 22);
    testigo->setEnabled(false);
    testigo->show();
    caja->setEnabled(false);
    QApplication::processEvents();
    const QColor deshabilitada = testigo->grab().toImage().pixelColor(testigo->width() - 5, testigo->height() / 2);
    EXPECT_EQ(fondo(), deshabilitada);
    caja->setEnabled(true);
    // Re-enabling brings back the white assigned above, so disabling hides the colour without
    // losing it.
    EXPECT_EQ(fondo(), QColor(0xff, 0xff, 0xff));
    // Uninstalls the session so later tests don't find it.
    DB_Dll::InstalarPrincipal(nullptr);
}
