// The error row in AUX_ERR of the main session.
#include "shell/RegistrarError.h"
#include "tests/db/SesionDePrueba.h"

#include "platform/Carpetas.h"
#include "shell/EstadoAplicacion.h"
#include "helper/Sistema.h"

#include <QRegularExpression>

using inicio::Estado;
using inicio::RegistrarError;
using ayuda::Sistema;

// An empty process name is expected to be replaced by the executable's name and written back into
// the argument, while a non-empty one is left as passed. The 300-character description is expected
// to be cut to its first 250, and the apostrophe in the user name must reach the Usuario column
// unchanged.
TEST_F(SesionDePrueba, RegistrarError) {
    Estado().gNombreUsuario = QStringLiteral("O'Higgins");
    QString proceso;
    RegistrarError("UPDATE T SET A = 'x'", proceso, -2147217900, QString(300, QLatin1Char('d')));
    EXPECT_EQ(proceso, plataforma::NombreEjecutable());
    QString otro = QStringLiteral("GActualizarDatoScript");
    RegistrarError("DROP TABLE X", otro, 208, "falta");
    EXPECT_EQ(otro, "GActualizarDatoScript");

    ado::Recordset rs;
    rs.Open("SELECT Proceso, FECHA, Error, Descripcion, sql, PC, Usuario FROM AUX_ERR ORDER BY Id", db.gCnn());
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields("Proceso").Value(), plataforma::NombreEjecutable());
    // Only the shape of FECHA is checked (two-digit day, month and year, then hours and minutes),
    // because the time of the run is not fixed.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$").match(rs.Fields("FECHA").Value().toString()).hasMatch());
    EXPECT_EQ(rs.Fields("Error").Value().toInt(), -2147217900);
    EXPECT_EQ(rs.Fields("Descripcion").Value().toString(), QString(250, QLatin1Char('d')));
    EXPECT_EQ(rs.Fields("sql").Value(), "UPDATE T SET A = 'x'");
    EXPECT_EQ(rs.Fields("PC").Value(), Sistema().NombreEquipo());
    EXPECT_EQ(rs.Fields("Usuario").Value(), "O'Higgins");
    // Rows are read in Id order, so this is the second call's row, and exactly two rows are
    // expected.
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("Proceso").Value(), "GActualizarDatoScript");
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Clears the user name set at the start so it does not carry over into what runs next on the
    // same state.
    Estado().gNombreUsuario.clear();
}
