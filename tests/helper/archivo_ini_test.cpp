// The INI reader: sections and keys without case, comments, quotes, Windows-1252, missing pieces.
#include "helper/ArchivoIni.h"
#include "tests/support/CarpetaDePrueba.h"

#include <gtest/gtest.h>

using ayuda::ArchivoIni;

TEST(ArchivoIni, LecturaComoEnWindows) {
    CarpetaDePrueba carpeta;
    // Lines end in CR LF except the last four, and the file name is written here in one case and
    // read below in others.
    carpeta.escribir("VELMORA.ini",
                     "; comentario\r\n"
                     "clave=fuera de seccion\r\n"
                     "[PC01|JUAN]\r\n"
                     "FlatToolbars = 0 \r\n"
                     ";FlatToolbars=5\r\n"
                     "Estilo=\"  2 \"\r\n"
                     "[pc01|juanBaseDeDatos]\r\n"
                     "Servidor=SRV01\\INST\r\n"
                     "DbName=Compa\xF1\xED" "a\r\n"
                     "Vacia=\r\n"
                     "Servidor=repetida\n"
                     "[Otra]\n"
                     "Servidor=otra\n");
    const ArchivoIni ini;
    struct Caso { const char* seccion; const char* clave; const char* esperado; };
    const Caso casos[] = {
        {"PC01|JUAN", "flattoolbars", "0"},
        {"PC01|JUAN", "Estilo", "  2 "},
        {"PC01|JUANBASEDEDATOS", "servidor", "SRV01\\INST"},
        {"PC01|JUANBaseDeDatos", "DbName", "Compañía"},
        {"PC01|JUANBaseDeDatos", "Vacia", ""},
        {"PC01|JUANBaseDeDatos", "Usuario", "defecto"},
        {"NoExiste", "Servidor", "defecto"},
        {"", "clave", "defecto"},
    };
    for (const Caso& c : casos) {
        // Section and key names match whatever their case, and the ';' line does not override
        // FlatToolbars. Blanks around an unquoted value are trimmed, while a quoted one keeps its
        // inner blanks. The Windows-1252 bytes come back as Compañía, an empty value is empty
        // rather than the default, and the first Servidor in the section wins over the later
        // repeat. A key before any section is not found, even under an empty section name.
        EXPECT_EQ(ini.LeerIni("Velmora.INI", c.seccion, c.clave, "defecto"), QString::fromUtf8(c.esperado)) << c.seccion << " " << c.clave;
    }
    // A section whose lines end in LF alone is read too.
    EXPECT_EQ(ini.LeerIni("velmora.ini", "Otra", "Servidor", ""), "otra");
}

TEST(ArchivoIni, SinArchivoDaElDefecto) {
    CarpetaDePrueba carpeta;
    // The folder holds no INI file, so the fourth argument comes back.
    EXPECT_EQ(ArchivoIni().LeerIni("Velmora.INI", "X", "FlatToolbars", "1"), "1");
}

TEST(ArchivoIni, UnaFifoOUnaCarpetaConSuNombreEsComoSiFaltara) {
    for (const auto clase : CarpetaDePrueba::NoArchivos) {
        CarpetaDePrueba carpeta;
        carpeta.crearNoArchivo("Velmora.INI", clase);
        EXPECT_EQ(ArchivoIni().LeerIni("Velmora.INI", "X", "FlatToolbars", "1"), "1") << static_cast<int>(clase);
    }
}
