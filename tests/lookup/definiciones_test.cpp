// The lookup definitions by table name, the mask file's bytes and the two lookup paths of
// DefinirConsulta on the demo database.
#include "platform/ArchivosAnsi.h"
#include "tests/lookup/BaseConsultas.h"
#include "lookup/DefinirConsulta.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/MascaraConsulta.h"

#include <QComboBox>
#include <QFile>
#include <QTableView>

using consultas::BuscarMascara;
using consultas::CrearMascarasConsultas;
using consultas::DefinirConsulta;
using consultas::Lib_FrmCons3;
using consultas::ReglasConsulta;

namespace {

// One expected outcome of ReglasConsulta: the values it should leave in its four in-out arguments
// for a given table name.
struct Regla {
    const char* tabla;
    const char* mostrar;
    const char* clave;
    const char* extra;
    const char* tablaFinal;  // nullptr: unchanged
};

// Lower-case names such as vt_clientes and ta_quendal still get their rules. Bracketed, MV_ and
// unknown names keep the starting m, k and x, so no rule touched them. An empty extra means the
// rule clears it.
TEST(DefinirConsulta, ReglasPorNombre) {
    const Regla casos[] = {
        {"vt_clientes", "Razon_Social", "Codigo", "", nullptr},
        {"TA_COMPROBANTES", "Descripcion", "Codigo", "", "VT_TA_Cpte"},
        {"v_ta_bancos", "DESCRIPCION", "IDbanco", "", nullptr},
        {"V_TA_Cajas", "DESCRIPCION", "IDCajas", "", nullptr},
        {"V_TA_Tecnicos", "NOMBRE", "IDTecnico", "", nullptr},
        {"V_TA_CPRA_VTA", "DESCRIPCION", "IDCOND_CPRA_VTA", "", nullptr},
        {"V_TA_TipoArticulo", "DESCRIPCION", "IDTIPO", "", nullptr},
        {"P_TA_Areas", "Descripcion", "IDAreas", "", nullptr},
        {"P_TA_Grupos", "Descripcion", "IDGrupo", "", nullptr},
        {"P_MA_Empresas", "NombreEmpresa", "IDEmpresa", "", nullptr},
        {"P_TA_Funciones", "DESCRIPCION", "IDFunciones", "", nullptr},
        {"TA_Rubros", "DESCRIPCION", "IDRubro", "", nullptr},
        {"TA_TipoArticulo", "DESCRIPCION", "IDTIPO", "", nullptr},
        {"V_MA_ARTICULOS", "DESCRIPCION", "IDARTICULO", "DESCRIPCION", nullptr},
        {"MA_VEHICULOS", "PATENTE,TIPO_VEHICULO,MODELO,TIPO", "PATENTE", "MODELO", nullptr},
        {"TA_USUARIOS", "NOMBRE", "NOMBRE", "", nullptr},
        {"ta_quendal", "DESCRIPCION", "CODIGO", "DESCRIPCION", nullptr},
        {"ta_codigospostales", "LOCALIDAD", "cp", "LOCALIDAD", nullptr},
        {"MA_CLIENTES", "Razon_Social", "Codigo", "Codigo_sucursal", nullptr},
        {"ma_provincias", "Razon_Social", "Codigo", "Razon_Social", nullptr},
        {"ma_zonas", "Descripcion", "Codigo", "Descripcion", nullptr},
        {"[MA_CAMPOS]", "nombre", "Codigo", "nombre", nullptr},
        {"MV_PROYECTOS", "ASUNTO", "ID", "ASUNTO", nullptr},
        {"[MA_OTRA]", "m", "k", "x", nullptr},
        {"MV_OTRA", "m", "k", "x", nullptr},
        {"CUALQUIERA", "m", "k", "x", nullptr},
    };
    for (const Regla& c : casos) {
        // Every case starts from the same m, k and x, so a changed value shows which outputs the
        // rule wrote.
        QString tabla = QString::fromLatin1(c.tabla), mostrar = QStringLiteral("m"), clave = QStringLiteral("k"), extra = QStringLiteral("x");
        ReglasConsulta(tabla, mostrar, clave, extra);
        EXPECT_EQ(mostrar, QString::fromLatin1(c.mostrar)) << c.tabla;
        EXPECT_EQ(clave, QString::fromLatin1(c.clave)) << c.tabla;
        EXPECT_EQ(extra, QString::fromLatin1(c.extra)) << c.tabla;
        EXPECT_EQ(tabla, QString::fromLatin1(c.tablaFinal ? c.tablaFinal : c.tabla)) << c.tabla;
    }
}

class Mascaras : public BaseConsultas {};

// Records are 1202 bytes: 100 for the name, 100 for the table, 500 for the fields, 500 blank, then
// CRLF. Writing starts at the last whole record of the old file. For 2500 bytes that is
// 2500/1202*1202 = 2404, so the 96 trailing bytes are overwritten and the size is 2404 + 11*1202 =
// 15626.
TEST_F(Mascaras, OnceRegistrosDe1202BytesTrasElUltimoEntero) {
    for (const int previo : {0, 2404, 2500}) {
        const QString ruta = carpeta.archivo(QStringLiteral("consultas.cvx"));
        QFile::remove(ruta);
        if (previo > 0) carpeta.escribir(QStringLiteral("consultas.cvx"), QByteArray(previo, 'z'));
        // Consulta() creates the lookup object, and the path is set before CrearMascarasConsultas,
        // which writes to it.
        Consulta().gRutaMascaraConsultas = ruta;
        CrearMascarasConsultas();
        const QByteArray bytes = carpeta.leer(QStringLiteral("consultas.cvx"));
        const int inicio = previo / 1202 * 1202;
        ASSERT_EQ(bytes.size(), inicio + 11 * 1202) << previo;
        const QByteArray primero = bytes.mid(inicio, 1202);
        EXPECT_EQ(primero.left(100), QByteArray("ARTICULOS").leftJustified(100, ' '));
        EXPECT_EQ(primero.mid(100, 100), QByteArray("V_MA_ARTICULOS").leftJustified(100, ' '));
        EXPECT_EQ(primero.mid(200, 500), QByteArray("|DESCRIPCION|IDARTICULO|").leftJustified(500, ' '));
        EXPECT_EQ(primero.mid(700, 500), QByteArray(500, ' '));
        EXPECT_EQ(primero.mid(1200, 2), QByteArray("\r\n"));
        // The ninth record's table is stored with two trailing spaces before the padding.
        EXPECT_EQ(bytes.mid(inicio + 8 * 1202 + 100, 100), QByteArray("V_TA_Tareas  ").leftJustified(100, ' '));
        EXPECT_EQ(bytes.right(2), QByteArray("\r\n"));
    }
    // Readers trim the stored name before comparing, without case.
    const auto tareas = BuscarMascara(carpeta.archivo(QStringLiteral("consultas.cvx")), QStringLiteral("v_ta_tareas"));
    // ASSERT stops the test before a missing result is dereferenced.
    ASSERT_TRUE(tareas);
    EXPECT_EQ(tareas->Tabla, QStringLiteral("V_TA_Tareas"));
    // The fields are compared trimmed because they are padded to 500 bytes.
    EXPECT_EQ(tareas->Campos.trimmed(), QStringLiteral("|Descripcion|IdTarea|"));
}

class Definir : public BaseConsultas {
protected:
    // The lookup object is created up front so DefinirConsulta finds it, and tests can set its
    // flags before calling.
    Definir() { Consulta(); }
    // Enter on the row whose first column starts with `texto`, typed in the first search box.
    void ElegirCon(const QString& texto) {
        // The scripted window is the list window. The typed text selects the matching row, Down
        // moves into the list, and Return accepts it.
        AlMostrar([texto](QDialog& v) {
            auto& lista = static_cast<Lib_FrmCons3&>(v);
            lista.CmbSearch[0]->setFocus();
            Escribir(texto);
            Pulsar(Qt::Key_Down);
            Pulsar(Qt::Key_Return);
        });
    }
};

// With masks, the statement takes its columns from the vendors' record, adds TOP 1000 and
// with(nolock), and sorts by the first column. The chosen row's key, 1, goes to clave and its name
// to extra. The lookup object's returned-field settings are left empty afterwards.
TEST_F(Definir, ConArchivoDeMascarasDevuelveClaveYSegundaColumna) {
    Consulta().gUsarMascarasConsultas = true;
    Consulta().gRutaMascaraConsultas = carpeta.archivo(QStringLiteral("consultas.cvx"));
    CrearMascarasConsultas();
    ElegirCon(QStringLiteral("carl"));
    QString tabla = QStringLiteral("V_TA_VENDEDORES"), mostrar, clave, extra, condicion;
    bool consultar = true;
    DefinirConsulta(tabla, mostrar, clave, extra, consultar, condicion);
    EXPECT_EQ(sentencias, QStringList{QStringLiteral("SELECT TOP 1000 NOMBRE,IDVENDEDOR FROM V_TA_VENDEDORES  with(nolock)  ORDER BY NOMBRE ")});
    EXPECT_EQ(clave, QStringLiteral("1"));
    EXPECT_EQ(extra, QStringLiteral("CARLOS GOMEZ"));
    EXPECT_TRUE(Consulta().CampoDevuelto.isEmpty());
    EXPECT_TRUE(Consulta().CmpsDevueltos.isEmpty());

    // After Escape, clave and extra, cleared beforehand, are not written again.
    AlMostrar([](QDialog&) { Pulsar(Qt::Key_Escape); });
    clave.clear();
    extra.clear();
    DefinirConsulta(tabla, mostrar, clave, extra, consultar, condicion);
    EXPECT_TRUE(clave.isEmpty());
    EXPECT_TRUE(extra.isEmpty());
}

// On the plain path, the statement comes from the ta_quendal rule's columns, with no TOP or
// nolock.
TEST_F(Definir, SinArchivoConsultaLaSentenciaSimpleOSoloDefine) {
    AlMostrar([](QDialog&) { Pulsar(Qt::Key_Escape); });
    QString tabla = QStringLiteral("TA_QUENDAL"), mostrar, clave, extra, condicion;
    bool consultar = true;
    DefinirConsulta(tabla, mostrar, clave, extra, consultar, condicion);
    EXPECT_EQ(sentencias, QStringList{QStringLiteral("select DESCRIPCION,CODIGO from TA_QUENDAL  ")});
    EXPECT_TRUE(clave.isEmpty());
    EXPECT_EQ(extra, QStringLiteral("DESCRIPCION"));  // the plain path keeps the column's name

    // With consultar false, no window is shown (still one statement), and clave receives the key
    // column's name instead of a value.
    consultar = false;
    DefinirConsulta(tabla, mostrar, clave, extra, consultar, condicion);
    EXPECT_EQ(sentencias.size(), 1);
    EXPECT_EQ(clave, QStringLiteral("CODIGO"));
}

}  // namespace
