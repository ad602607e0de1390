// The statements ConsultaSearch builds, byte for byte: the mask path, the default statement with
// its fixed names and its composition over the table's columns, the statement path, the row
// limit and the condition wrapping; and the clean-up after every lookup.
#include "tests/lookup/BaseConsultas.h"
#include "lookup/MascaraConsulta.h"
#include "platform/ArchivosAnsi.h"
#include "platform/Carpetas.h"

#include <QFile>

using consultas::CrearMascarasConsultas;
using consultas::MascaraConsulta;

namespace {

class Sentencias : public BaseConsultas {
protected:
    // Builds the tables and the view the cases read, and points the mask path at the test folder.
    // It then writes a one-column mask for T_UNA as record 12 of a file of kLargo-byte records.
    Sentencias() {
        Ejecutar(QStringLiteral("CREATE TABLE T_COMPUESTA (ID int NULL, CODIGO char(4) NULL, DESCRIPCION varchar(50) NULL, PRECIO decimal(18,2) NULL)"));
        Ejecutar(QStringLiteral("CREATE VIEW v_mv_mutuales AS SELECT ID, CODIGO, DESCRIPCION, PRECIO FROM T_COMPUESTA"));
        Ejecutar(QStringLiteral("CREATE TABLE T_UNA (DESCRIPCION varchar(50) NULL)"));
        Ejecutar(QStringLiteral("CREATE TABLE T_SOLO_ID (ID int NULL, FECHAHORA_GRABACION varchar(20) NULL)"));
        Consulta().gRutaMascaraConsultas = carpeta.archivo(QStringLiteral("consultas.cvx"));
        CrearMascarasConsultas();
        MascaraConsulta una;
        una.Nombre = QStringLiteral("UNA");
        una.Tabla = QStringLiteral("T_UNA");
        una.Campos = QStringLiteral("|DESCRIPCION|");
        plataforma::ArchivoRegistros(Consulta().gRutaMascaraConsultas, MascaraConsulta::kLargo).escribir(12, una.Bytes());
    }

    // mascaras switches gUsarMascarasConsultas; busquedaFinal is the search column ConsultaSearch
    // leaves in busqueda.
    struct Caso {
        bool mascaras;
        const char* sql;
        const char* busqueda;
        const char* donde;
        const char* opcional;
        const char* esperada;
        const char* busquedaFinal;
    };

    // Runs ConsultaSearch with busqueda as both input and output, and returns the statement it
    // last built.
    QString Construir(const Caso& c, QString* busquedaFinal = nullptr) {
        Consulta().gUsarMascarasConsultas = c.mascaras;
        QString clave, busqueda = QString::fromLatin1(c.busqueda), donde = QString::fromLatin1(c.donde),
                        opcional = QString::fromLatin1(c.opcional), valores;
        bool arbol = false;
        Consulta().ConsultaSearch(QString::fromLatin1(c.sql), nullptr, clave, busqueda, donde, opcional, arbol, valores);
        if (busquedaFinal) *busquedaFinal = busqueda;
        return Consulta().UltimaSentencia();
    }
};

TEST_F(Sentencias, ComoLasArmaLaConsulta) {
    // Without masks, T_COMPUESTA lists PRECIO,DESCRIPCION,CODIGO, leaving out ID, while the view
    // over it includes ID. T_SOLO_ID falls back to "*". A condition already in parentheses is not
    // wrapped again.
    const Caso casos[] = {
        {true, "V_MA_ARTICULOS", "", "", "", "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION", "DESCRIPCION"},
        {true, "vt_clientes", "", "", "", "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL", "RAZON_SOCIAL"},
        {true, "V_TA_Tareas", "", "Descripcion like 'A%'", "", "SELECT TOP 1000 Descripcion,IdTarea FROM V_TA_Tareas  with(nolock)  WHERE  (Descripcion like 'A%')  ORDER BY Descripcion", "Descripcion"},
        {true, "T_UNA", "DESCRIPCION", "", "", "SELECT TOP 1000 DESCRIPCION FROM T_UNA  with(nolock)  ORDER BY DESCRIPCION", "DESCRIPCION"},
        {true, "TA_QUENDAL", "", "", "select descripcion,codigo from TA_QUENDAL ", "select descripcion,codigo from TA_QUENDAL ", ""},
        {false, "V_TA_Unidad", "", "", "", "SELECT TOP 1000 Descripcion,IdUnidad FROM V_TA_Unidad  ORDER BY IdUnidad", "IdUnidad"},
        {false, "T_COMPUESTA", "", "", "", "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM T_COMPUESTA  ORDER BY DESCRIPCION", "DESCRIPCION"},
        {false, "v_mv_mutuales", "", "", "", "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO,ID FROM v_mv_mutuales  ORDER BY DESCRIPCION", "DESCRIPCION"},
        {false, "T_COMPUESTA", "", "(CODIGO > '1')", "", "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM T_COMPUESTA WHERE  (CODIGO > '1') ORDER BY DESCRIPCION", "DESCRIPCION"},
        {false, "T_SOLO_ID", "ID", "", "", "SELECT TOP 1000  *  FROM T_SOLO_ID  ORDER BY ID", "ID"},
        {false, "select * from V_MA_ARTICULOS", "", "SUSPENDIDO = 0", "", "select * from VT_MA_ARTICULOS WHERE  (SUSPENDIDO = 0) ", ""},
        {false, "select * from TA_QUENDAL", "", "(codigo > '')", "", "select * from TA_QUENDAL WHERE (codigo > '')", ""},
    };
    for (const Caso& c : casos) {
        QString busqueda;
        EXPECT_EQ(Construir(c, &busqueda), QString::fromLatin1(c.esperada)) << c.sql << " / " << c.donde;
        EXPECT_EQ(busqueda, QString::fromLatin1(c.busquedaFinal)) << c.sql;
    }
}

TEST_F(Sentencias, LimiteDeFilasDeLaConfiguracion) {
    const Caso caso{false, "V_TA_Unidad", "", "", "", "", ""};
    // A positive TopConsArt is used; 0, empty or non-numeric fall back to 1000.
    for (const auto& [valor, esperado] : {std::pair{"250", "250"}, std::pair{"0", "1000"}, std::pair{"", "1000"}, std::pair{"abc", "1000"}}) {
        // The old key is deleted first, so each round has exactly one TopConsArt row.
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'TopConsArt'"));
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, Grupo) VALUES ('TopConsArt', '%1', 'GENERAL')").arg(QLatin1String(valor)));
        EXPECT_TRUE(Construir(caso).startsWith(QStringLiteral("SELECT TOP %1 Descripcion").arg(QLatin1String(esperado)))) << valor;
    }
}

TEST_F(Sentencias, SinArchivoDeMascarasLaVentanaRecibeElNombre) {
    QFile::remove(Consulta().gRutaMascaraConsultas);
    // Without the mask file the bare name goes to the window as its statement, and the database
    // rejects it.
    cajas.esperaConTexto(QStringLiteral("near \"V_TA_DEPOSITO\""), 3);  // a bare name is no statement
    EXPECT_EQ(Construir({true, "V_TA_DEPOSITO", "", "", "", "", ""}), QStringLiteral("V_TA_DEPOSITO"));
}

TEST_F(Sentencias, MascaraDeUnaColumnaSinBusquedaAvisaYNoMuestraVentana) {
    // A one-column mask with no search column shows this notice instead of a window.
    cajas.espera(QStringLiteral("Aviso al operador"), QStringLiteral("Debe configurar la consulta para esta tabla"), 64, 1);
    Consulta().ValorDevuelto = QStringLiteral("de antes");
    Construir({true, "T_UNA", "", "", "", "", ""});
    // No statement is recorded and the earlier ValorDevuelto is cleared.
    EXPECT_TRUE(sentencias.isEmpty());
    EXPECT_EQ(Consulta().ValorDevuelto.toString(), QString());
}

TEST_F(Sentencias, TrasLaConsultaQuedanVaciosElCampoYLaColeccion) {
    QStringList columnas{QStringLiteral("descripcion")};
    Consulta().CampoDevuelto = QStringLiteral("codigo");
    QString clave, busqueda, donde, opcional, valores;
    bool arbol = false;
    // Runs on the lookup dialog when it shows. Down moves to the first row and Return accepts it.
    AlMostrar([](QDialog&) {
        Pulsar(Qt::Key_Down);
        Pulsar(Qt::Key_Return);
    });
    Consulta().ConsultaSearch(QStringLiteral("select descripcion, codigo from TA_QUENDAL order by codigo"), &columnas, clave, busqueda,
                              donde, opcional, arbol, valores);
    // Row 1 returns codigo "1". Valores gets its descripcion, the column asked for in columnas.
    EXPECT_EQ(Consulta().ValorDevuelto.toString(), QStringLiteral("1"));
    EXPECT_EQ(Consulta().Valores, QVariantList{QStringLiteral("CAMION")});
    // After the lookup, CampoDevuelto, the columns list and Checks are all reset.
    EXPECT_TRUE(Consulta().CampoDevuelto.isEmpty());
    EXPECT_TRUE(columnas.isEmpty());
    EXPECT_FALSE(Consulta().Checks);
}

}  // namespace

namespace {

class Opciones : public BaseConsultas {};

TEST_F(Opciones, ListasDeOpcionesMarcadasDeMenuYDeArchivo) {
    AlMostrar([](QDialog&) {
        Pulsar(Qt::Key_Down);
        Pulsar(Qt::Key_Return);
    });
    // A leading 1 or 0 marks an option or leaves it unmarked; the returned values drop that digit.
    Consulta().CheckOpciones(QStringLiteral("Columnas"), {QStringLiteral("1UNO"), QStringLiteral("0DOS")});
    EXPECT_EQ(Consulta().Valores, QVariantList{QStringLiteral("UNO")});
    // Down then Return on the menu returns "A".
    EXPECT_EQ(Consulta().MenuOpciones(QStringLiteral("Elija"), {QStringLiteral("B"), QStringLiteral("A")}), QStringLiteral("A"));

    carpeta.escribir(QStringLiteral("lineas.txt"), "PRIMERA\r\nSEGUNDA\r\n");
    // The file's lines become the options; Down and Return return the first, PRIMERA.
    EXPECT_EQ(Consulta().ConsultaDesdeArchivo(QStringLiteral("Lineas"), carpeta.archivo(QStringLiteral("lineas.txt"))), QStringLiteral("PRIMERA"));
    const QString falta = carpeta.archivo(QStringLiteral("falta.txt"));
    // A missing file shows this message titled with the program name, and the call returns an
    // empty string.
    cajas.espera(plataforma::NombreEjecutable(), QStringLiteral("No existe el archivo ") + falta + QStringLiteral(" que desea consultar consulta "), 0, 1);
    EXPECT_EQ(Consulta().ConsultaDesdeArchivo(QStringLiteral("Lineas"), falta), QString());
}

}  // namespace
