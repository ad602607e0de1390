// The database object's error box: title, text, answers and the log beside the program or in
// the file named by ArchivoErrores.
#include "tests/support/CarpetaDePrueba.h"
#include "db/DB_Dll.h"
#include "tests/support/DialogosGuionados.h"

#include <gtest/gtest.h>

// Each of the four answers returns from TratamientoErrores and adds one line to CXERR.LOG in the
// test folder. An error number of zero returns 0, shows no box and writes no line.
// setArchivoErrores sends later lines to another file, and an empty name sends them back to
// CXERR.LOG.
TEST(TratamientoErrores, CajaYRegistro) {
    CarpetaDePrueba carpeta;
    DB_Dll db;
    const plataforma::ErrorEjecucion error{3219, " Operación no permitida ", "ADODB.Recordset"};
    const QString texto = "Ha ocurrido el Siguiente Error (3219) Operación no permitida";
    // The box's expected style follows the buttons argument: 18 when none is passed, otherwise the
    // value given (4, 0). The log line ends with the answer's word: 4 Reintentar, 3 Abortar, 7 No,
    // 5 Ignorar, and 1 nothing. The title carries " - " and the routine only when a routine is
    // named.
    const struct {
        QString rutina;
        std::optional<int> botones;
        int estilo, respuesta;
        QString titulo, finLinea;
    } casos[] = {
        {"CierraRecordset", std::nullopt, 18, 4, "ADODB.Recordset - CierraRecordset Aviso al operador!!! - 5 ",
         " Rutina: - CierraRecordset Mensaje " + texto + " Respondió : Reintentar"},
        {"", std::nullopt, 18, 3, "ADODB.Recordset Aviso al operador!!! - 5 ", " Rutina:  Mensaje " + texto + " Respondió : Abortar"},
        {"", 4, 4, 7, "ADODB.Recordset Aviso al operador!!! - 5 ", " Respondió : No"},
        {"", 0, 0, 1, "ADODB.Recordset Aviso al operador!!! - 5 ", " Respondió : "},
    };
    DialogosGuionados guion;
    for (const auto& c : casos) {
        guion.espera(c.titulo, texto, c.estilo, c.respuesta);
        EXPECT_EQ(db.TratamientoErrores(error, c.botones, c.rutina), c.respuesta);
    }
    // The log is read as Latin-1 and cut at CRLF. Every line ends with CRLF, so four lines give
    // five pieces, the last one empty.
    const QStringList lineas = QString::fromLatin1(carpeta.leer("CXERR.LOG")).split("\r\n");
    ASSERT_EQ(lineas.size(), 5);
    for (size_t i = 0; i < std::size(casos); ++i) EXPECT_TRUE(lineas[i].endsWith(casos[i].finLinea)) << lineas[i].toStdString();

    // Nothing is expected in the guion here, so any box would have no scripted answer.
    EXPECT_EQ(db.TratamientoErrores({0, "", ""}), 0);  // no box, no line
    db.setArchivoErrores(carpeta.archivo("otro.log"));
    guion.espera("ADODB.Recordset Aviso al operador!!! - 5 ", texto, 18, 5);
    db.TratamientoErrores(error);
    EXPECT_TRUE(carpeta.leer("otro.log").endsWith("Respondi\xF3 : Ignorar\r\n"));
    db.setArchivoErrores(QString());
    guion.espera("ADODB.Recordset Aviso al operador!!! - 5 ", texto, 18, 5);
    // This line goes back to CXERR.LOG as its fifth line, so the split now gives six pieces.
    db.TratamientoErrores(error);
    EXPECT_EQ(QString::fromLatin1(carpeta.leer("CXERR.LOG")).split("\r\n").size(), 6);
}
