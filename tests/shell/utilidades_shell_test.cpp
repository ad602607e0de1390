// Format texts and the readable-file test.
#include "tests/support/CarpetaDePrueba.h"
#include "platform/Regional.h"
#include "shell/UtilidadesShell.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using inicio::ExisteArchivo;
using inicio::FormatoFecha;
using inicio::FormatoFechaHora;
using inicio::FormatoHora;

// Both the combined format and the date format plus the time format are expected to render 1
// December 2026 09:07 as "01/12/26 09:07".
TEST(UtilidadesShell, FormatosDeLosRegistros) {
    const QDateTime momento(QDate(2026, 12, 1), QTime(9, 7));
    EXPECT_EQ(plataforma::FormatearFecha(momento, FormatoFechaHora()), "01/12/26 09:07");
    EXPECT_EQ(plataforma::FormatearFecha(momento, FormatoFecha() + " " + FormatoHora()), "01/12/26 09:07");
}

// Only an existing, readable, regular file counts. A path wrapped in double quotes is accepted as
// the file it names, while a missing path, a folder and an empty text give false.
TEST(UtilidadesShell, ExisteArchivo) {
    CarpetaDePrueba carpeta;
    carpeta.escribir("a b.txt", "x");
    carpeta.escribir("cerrado.txt", "x");
    // With only the owner's write permission left, the file cannot be read.
    QFile::setPermissions(carpeta.archivo("cerrado.txt"), QFileDevice::WriteOwner);
    QDir().mkpath(carpeta.archivo("carpeta"));
    EXPECT_TRUE(ExisteArchivo(carpeta.archivo("a b.txt")));
    EXPECT_TRUE(ExisteArchivo("\"" + carpeta.archivo("a b.txt") + "\""));
    EXPECT_FALSE(ExisteArchivo(carpeta.archivo("falta.txt")));
    EXPECT_FALSE(ExisteArchivo(carpeta.archivo("carpeta")));
    EXPECT_FALSE(ExisteArchivo(""));
    // consultas.cvx as a FIFO or a device: no file, and no wait for a writer that never comes.
    carpeta.crearNoArchivo("consultas.cvx", CarpetaDePrueba::NoArchivo::Fifo);
    carpeta.crearNoArchivo("CONSULTASLEN.CVX", CarpetaDePrueba::NoArchivo::Dispositivo);
    EXPECT_FALSE(ExisteArchivo(carpeta.archivo("consultas.cvx")));
    EXPECT_FALSE(ExisteArchivo(carpeta.archivo("CONSULTASLEN.CVX")));
    // The root user can read any file regardless of permissions, so the unreadable case is checked
    // only for other users.
    if (geteuid() != 0) {  // root reads anything
        EXPECT_FALSE(ExisteArchivo(carpeta.archivo("cerrado.txt")));
    }
}
