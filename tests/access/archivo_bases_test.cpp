// BASES.TXT: the line format, appending after an unterminated line, reading fields across lines.
#include "access/ArchivoBases.h"
#include "tests/support/CarpetaDePrueba.h"
#include "platform/ErrorEjecucion.h"
#include "helper/Utilidades.h"

#include <gtest/gtest.h>

using acceso::GrabarConexion;
using acceso::LeerConexiones;
using acceso::NombreConexion;
using acceso::RutaArchivoBases;
using ayuda::Utilidades;

// The folder starts without BASES.TXT, so this first record creates the file, and the second write
// checks how an append handles a last line that has no CRLF.
TEST(ArchivoBases, PrimerRegistroYLineaSinFinal) {
    CarpetaDePrueba carpeta;
    EXPECT_TRUE(LeerConexiones(RutaArchivoBases()).empty());
    const QString nombre = NombreConexion(" Almacen ", "srv01:1433");
    // The name is trimmed and upper-cased, and the ":port" part of the server is dropped: "
    // Almacen " with "srv01:1433" gives "ALMACEN / SRV01".
    EXPECT_EQ(nombre, "ALMACEN / SRV01");
    GrabarConexion(nombre, "Almacen", "Almacen", "Almacen", "srv01:1433");
    const QByteArray codificada = Utilidades().Codificar("Almacen").toLatin1();
    // A record is one CRLF-ended line of name, database, user, encoded password and server; only
    // the password field is stored encoded.
    EXPECT_EQ(carpeta.leer("BASES.TXT"), "ALMACEN / SRV01,Almacen,Almacen," + codificada + ",srv01:1433\r\n");

    carpeta.escribir("BASES.TXT", "A / S,A,A,x,S");  // someone left the last line unterminated
    // Because the last line has no ending, the CRLF is added first so the new record starts a line
    // of its own, as checked below.
    GrabarConexion("B / T", "b", "b", "b", "t");
    const auto registros = LeerConexiones(RutaArchivoBases());
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(registros[1].nombre, "B / T");
    // The password reads back in its stored form; decoding returns the "b" that was written.
    EXPECT_EQ(Utilidades().Decodificar(registros[1].clave), "b");
    EXPECT_TRUE(carpeta.leer("BASES.TXT").startsWith("A / S,A,A,x,S\r\nB / T,"));
}

TEST(ArchivoBases, LecturaComoLaEntradaSecuencial) {
    CarpetaDePrueba carpeta;
    carpeta.escribir("BASES.TXT",
                     " \"VENTAS / SRV\" , Ventas ,Ventas,cod, \"srv,1\" \r\n"
                     "\r\n"
                     ",blanco,b,c,d\r\n"
                     "CORTA / X,Corta\r\n"
                     "u,c,\r\n"
                     "SE\xD1OR / Y,Se\xF1or,s,c,y");
    const auto r = LeerConexiones(RutaArchivoBases());
    // The six lines give four records. The blank line is skipped, and ",blanco" becomes a record
    // with an empty name. "CORTA / X,Corta" takes user "u" and password "c" from the next line,
    // leaving the server empty. The unterminated last line is still read.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].nombre, "VENTAS / SRV");
    EXPECT_EQ(r[0].base, "Ventas");
    EXPECT_EQ(r[0].servidor, "srv,1");
    EXPECT_EQ(r[1].nombre, "");  // a blank name: the dialog does not list it
    // A short line is completed by the next one.
    EXPECT_EQ(r[2].nombre, "CORTA / X");
    EXPECT_EQ(r[2].usuario, "u");
    EXPECT_EQ(r[2].servidor, "");
    EXPECT_EQ(r[3].nombre, "SEÑOR / Y");
    EXPECT_EQ(r[3].base, "Señor");
}

// The file must never be read or written through a FIFO or folder of that name: reading gives
// nothing and writing must raise.
TEST(ArchivoBases, UnaFifoOUnaCarpetaConSuNombreNoSeLeeNiSeEscribe) {
    for (const auto clase : CarpetaDePrueba::NoArchivos) {
        CarpetaDePrueba carpeta;
        carpeta.crearNoArchivo("BASES.TXT", clase);
        EXPECT_TRUE(LeerConexiones(RutaArchivoBases()).empty()) << static_cast<int>(clase);
        try {
            GrabarConexion("B / T", "b", "b", "b", "t");
            ADD_FAILURE() << "se escribió en " << static_cast<int>(clase);
        } catch (const plataforma::ErrorRuntime& e) {
            EXPECT_EQ(e.numero(), plataforma::errores::PermisoDenegado);
        }
    }
}
