// Files of the suite: Windows-1252 with CR LF, names found without case, fixed-length records,
// the application folder and environment variables.
#include "platform/ArchivosAnsi.h"
#include "tests/support/CarpetaDePrueba.h"
#include "platform/Carpetas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace plataforma;

TEST(ArchivosAnsi, Windows1252IdaYVuelta) {
    // Every character exists in Windows-1252 and takes one byte, so the encoded size equals the
    // string length.
    const QString texto = QStringLiteral("Ñandú €uro “comillas” – Æ ÿ");
    const QByteArray bytes = CodificarAnsi(texto);
    EXPECT_EQ(bytes.size(), texto.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(0)), 0xD1);
    // Index 6 is '€', after "Ñandú" and the space.
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(6)), 0x80);
    EXPECT_EQ(DecodificarAnsi(bytes), texto);
    // A character outside the code page is written as '?'.
    EXPECT_EQ(CodificarAnsi(QStringLiteral("漢")), QByteArray("?"));
}

TEST(ArchivosAnsi, LineasConCrLfYSinFinal) {
    CarpetaDePrueba carpeta;
    // The file mixes CR LF and bare LF line endings, and its last line has no terminator. The byte
    // 0xF3 decodes to ó.
    carpeta.escribir("a.txt", QByteArray("uno\r\nd\xF3s\nTres"));
    const auto lineas = LeerLineasAnsi(carpeta.archivo("a.txt"));
    ASSERT_TRUE(lineas);
    EXPECT_EQ(*lineas, (QStringList{"uno", "dós", "Tres"}));
    // A file that does not exist gives an empty result, not an empty list.
    EXPECT_FALSE(LeerLineasAnsi(carpeta.archivo("falta.txt")));

    ASSERT_TRUE(EscribirLineasAnsi(carpeta.archivo("b.txt"), {"Peña", ""}));
    ASSERT_TRUE(AgregarLineaAnsi(carpeta.archivo("b.txt"), "fin"));
    // Each line is written with CR LF, the empty line included, and the append adds one more
    // terminated line.
    EXPECT_EQ(carpeta.leer("b.txt"), QByteArray("Pe\xF1" "a\r\n\r\nfin\r\n"));
}

TEST(ArchivosAnsi, TextoEnteroYTopeDeBytes) {
    CarpetaDePrueba carpeta;
    carpeta.escribir("a.txt", QByteArray("uno\r\n\x80\rdos"));
    // The whole text keeps its line endings, even the lone CR, and only decodes the bytes.
    EXPECT_EQ(LeerTextoAnsi(carpeta.archivo("a.txt")), QStringLiteral("uno\r\n€\rdos"));
    EXPECT_FALSE(LeerTextoAnsi(carpeta.archivo("falta.txt")));
    // A file of exactly the bound is read; one byte more is refused.
    EXPECT_EQ(LeerArchivoComun(carpeta.archivo("a.txt"), 10), QByteArray("uno\r\n\x80\rdos"));
    EXPECT_FALSE(LeerArchivoComun(carpeta.archivo("a.txt"), 9));
    carpeta.escribir("vacio.txt", QByteArray());
    // An empty file with a bound of 0 reads as an empty array, not as a failure.
    EXPECT_EQ(LeerArchivoComun(carpeta.archivo("vacio.txt"), 0), QByteArray());
}

TEST(ArchivosAnsi, RegistrosDeLargoFijo) {
    CarpetaDePrueba carpeta;
    ArchivoRegistros archivo(carpeta.archivo("r.dat"), 8);
    // A file that does not exist holds zero records.
    EXPECT_EQ(archivo.cantidad(), 0);
    ASSERT_TRUE(archivo.escribir(2, "dos"));
    // Records are numbered from 1. Record 2 is written first, so record 1 is filled in before it.
    ASSERT_TRUE(archivo.escribir(1, "unounouno"));
    EXPECT_EQ(archivo.cantidad(), 2);
    // Text longer than the record length is cut to 8 bytes, and shorter text is padded with
    // spaces.
    EXPECT_EQ(*archivo.leer(1), QByteArray("unounoun"));
    EXPECT_EQ(*archivo.leer(2), QByteArray("dos     "));
    // Reading past the last record gives an empty result.
    EXPECT_FALSE(archivo.leer(3));
}

TEST(Carpetas, ArchivosSinImportarMayusculas) {
    CarpetaDePrueba carpeta;
    carpeta.escribir("Velmora.INI", "x");
    carpeta.escribir("styles/Azul.qss", "y");
    // The test folder serves as the application folder, as the CarpetaAplicacion check confirms.
    // The name is matched against the stored "Velmora.INI" ignoring case.
    EXPECT_EQ(RutaAplicacion("velmora.ini"), carpeta.archivo("Velmora.INI"));
    // A backslash separator is accepted, and each path component is matched ignoring case.
    EXPECT_EQ(RutaAplicacion("Styles\\AZUL.qss"), carpeta.archivo("styles/Azul.qss"));
    // A file that does not exist keeps the spelling it is asked with.
    EXPECT_EQ(RutaAplicacion("CONSULTAS.CVX"), carpeta.archivo("CONSULTAS.CVX"));
    EXPECT_EQ(CarpetaAplicacion(), QDir(carpeta.ruta()).absolutePath());
}

TEST(Carpetas, VariablesDeEntornoSinMayusculas) {
    qputenv("VELMORA_Prueba_Var", "valor");
    // The variable name is matched ignoring case, and an absent variable gives an empty string.
    EXPECT_EQ(VariableEntorno("velmora_prueba_var"), "valor");
    EXPECT_EQ(VariableEntorno("no_existe_nunca_xyz"), "");
    qunsetenv("VELMORA_Prueba_Var");
    EXPECT_EQ(NombreEjecutable(), "pruebas_platform");
    EXPECT_FALSE(NombreEquipo().isEmpty());
    EXPECT_FALSE(NombreUsuarioSistema().isEmpty());
}

// A copy of this program in <prefix>/bin, started with a HOME of its own, prints its application
// folder and its resource folders (child mode below): only an installed layout, a share/velmora
// beside its bin/, sends the files to the user's folder, even though bin/ can be written.
TEST(Carpetas, UnProgramaInstaladoGuardaSusArchivosPorUsuario) {
    for (const bool instalado : {false, true}) {
        CarpetaDePrueba carpeta;
        const QString bin = carpeta.ruta() + QStringLiteral("/usr/bin");
        const QString datos = carpeta.ruta() + QStringLiteral("/usr/share/velmora");
        const QString casa = carpeta.ruta() + QStringLiteral("/casa");
        ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(casa));
        if (instalado) {
            ASSERT_TRUE(QDir().mkpath(datos));
        }
        // The running test binary is copied into the fake bin folder, so the child computes its
        // folders from that location.
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), bin + QStringLiteral("/pruebas_platform")));
        QProcess p;
        // The environment starts empty and gets only PATH, HOME and the child flag, so the answers
        // depend on the fake HOME and layout alone.
        QProcessEnvironment env;
        env.insert("PATH", qEnvironmentVariable("PATH"));
        env.insert("HOME", casa);
        env.insert("VELMORA_CARPETAS_HIJO", "1");
        p.setProcessEnvironment(env);
        p.start(bin + QStringLiteral("/pruebas_platform"), {});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The child prints two lines: the application folder, then the resource folders joined
        // with ';'.
        ASSERT_EQ(lineas.size(), 2);
        const QString porUsuario = casa + QStringLiteral("/.local/share/velmora");
        EXPECT_EQ(lineas[0], instalado ? porUsuario : bin) << instalado;
        // When installed, the resource folders come in this order: the user's folder, bin, then
        // share/velmora. Otherwise bin is the only one.
        const QStringList recursos = instalado ? QStringList{porUsuario, bin, datos} : QStringList{bin};
        EXPECT_EQ(lineas[1], recursos.join(QLatin1Char(';'))) << instalado;
    }
}

// Runs during static initialization, before any test. With the flag set it prints and leaves
// through _Exit, which skips the test runner and static destructors. _Exit need not flush stdio,
// hence the explicit fflush.
const bool kHijoQueDiceSusCarpetas = [] {
    if (qEnvironmentVariable("VELMORA_CARPETAS_HIJO").isEmpty()) return false;
    std::printf("%s\n%s\n", qPrintable(CarpetaAplicacion()), qPrintable(CarpetasDeRecursos().join(QLatin1Char(';'))));
    std::fflush(stdout);
    std::_Exit(0);
}();

TEST(ArchivosAnsi, DosProcesosAgregandoDejanLineasEnteras) {
    CarpetaDePrueba carpeta;
    const QString ruta = carpeta.archivo("CXERR.LOG");
    const QString linea = QString(300, QLatin1Char('x'));
    // Two shells append through this same program (re-invoked in a child mode below).
    QList<QProcess*> hijos;
    // Both children start before either is waited on, so their appends overlap in time.
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        p->setProgram(QCoreApplication::applicationFilePath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMORA_LINEA_RUTA", ruta);
        env.insert("VELMORA_LINEA_CARACTER", i == 0 ? "a" : "b");
        p->setProcessEnvironment(env);
        p->start();
        hijos.append(p);
    }
    for (QProcess* p : hijos) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
        delete p;
    }
    const auto lineas = LeerLineasAnsi(ruta);
    ASSERT_TRUE(lineas);
    // 2 children × 500 lines each gives 1000. Every line must be 300 copies of one letter, so no
    // append interleaved inside another's line.
    EXPECT_EQ(lineas->size(), 1000);
    for (const QString& l : *lineas) {
        ASSERT_EQ(l.size(), 300);
        ASSERT_TRUE(l == QString(300, 'a') || l == QString(300, 'b')) << l.toStdString();
    }
}

// Started again as a child by the test above, the program appends its lines and ends before any
// test runs, so no test of its own shows up (skipped) in every run.
const bool kHijoQueAgrega = [] {
    const QString ruta = qEnvironmentVariable("VELMORA_LINEA_RUTA");
    if (ruta.isEmpty()) return false;
    const QString linea(300, qEnvironmentVariable("VELMORA_LINEA_CARACTER").at(0));
    for (int i = 0; i < 500; ++i) {
        // Exit code 1 on a failed append is what makes the parent's exit-code check fail.
        if (!AgregarLineaAnsi(ruta, linea)) std::_Exit(1);
    }
    std::_Exit(0);
}();

TEST(ArchivosAnsi, UnaFifoUnDispositivoOUnaCarpetaNoSonArchivos) {
    // Each pass puts one kind of non-file at the log path; n identifies the failing kind in
    // messages.
    for (const auto clase : CarpetaDePrueba::NoArchivos) {
        CarpetaDePrueba carpeta;
        const QString ruta = carpeta.archivo("CXERR.LOG");
        carpeta.crearNoArchivo("CXERR.LOG", clase);
        const int n = static_cast<int>(clase);
        EXPECT_FALSE(EscribirLineasAnsi(ruta, {"x"})) << n;
        EXPECT_FALSE(AgregarLineaAnsi(ruta, "x")) << n;
        EXPECT_FALSE(CrearSiFalta(ruta)) << n;
        EXPECT_FALSE(LeerLineasAnsi(ruta)) << n;
        EXPECT_FALSE(LeerTextoAnsi(ruta)) << n;
        EXPECT_FALSE(LeerArchivoComun(ruta, 16)) << n;
        // A const ArchivoRegistros on a non-file reports zero records and cannot read record 1.
        const ArchivoRegistros registros(ruta, 8);
        EXPECT_EQ(registros.cantidad(), 0) << n;
        EXPECT_FALSE(registros.leer(1)) << n;
        EXPECT_FALSE(ArchivoRegistros(ruta, 8).escribir(1, "x")) << n;
        // Still what it was: no write replaced it.
        EXPECT_FALSE(QFileInfo(ruta).isFile()) << n;
    }
}
