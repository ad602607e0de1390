/*
 * Maps a table or view name to the columns a lookup shows, its key column and an optional second
 * returned column, then runs the lookup through the shared lookup object. ReglasConsulta tries
 * exact names (case ignored) in a fixed order first, then prefix families such as TA_ and MA_, and
 * last one exact rule that overrides whatever came before. DefinirConsulta applies those rules,
 * then either takes the mask-file path (consultas.cvx exists in the application folder and the
 * executable is not one of the three listed) or, only when Consultar is set, a plain statement
 * path. In both paths the chosen key value replaces CampoClave on return.
 */
#include "lookup/DefinirConsulta.h"

#include "platform/Carpetas.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

#include <QFileInfo>
#include <initializer_list>

using plataforma::IgualesSinMayusculas;
using ayuda::Utilidades;

namespace consultas {

namespace {

// True when tabla equals any of the names with case ignored. An empty list gives false.
bool EsUna(const QString& tabla, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres) {
        if (IgualesSinMayusculas(tabla, QLatin1String(n))) return true;
    }
    return false;
}

// Case is ignored, so "ma_clientes" counts as starting with "MA_".
bool EmpiezaCon(const QString& tabla, const char* prefijo) { return tabla.startsWith(QLatin1String(prefijo), Qt::CaseInsensitive); }

// "ID" + the name after its prefix as the caller wrote it, with one final "S" (either case) dropped.
QString ClaveDerivada(const QString& tabla, bool quitarS = true) {
    // Only the first matching prefix is removed. A name with none keeps its full text, so "Cosas"
    // gives "IDCosa".
    static const char* const kPrefijos[] = {"V_TA_", "P_TA_", "P_MA_", "TA_", "V_MA_", "MA_"};
    QString resto = tabla;
    for (const char* p : kPrefijos) {
        if (EmpiezaCon(tabla, p)) {
            // The rest keeps the caller's case. "V_TA_Rubros" leaves "Rubros", which gives
            // "IDRubro"; "V_TA_Deposito" has no final S and gives "IDDeposito".
            resto = tabla.mid(qsizetype(qstrlen(p)));
            break;
        }
    }
    // Only one trailing S goes. With quitarS false, "P_TA_Areas" gives "IDAreas".
    if (quitarS && resto.endsWith(QLatin1Char('S'), Qt::CaseInsensitive)) resto.chop(1);
    return QStringLiteral("ID") + resto;
}

// All three outputs are written together, so a rule that names no extra column sets CampoExtra to
// empty rather than leaving the caller's value.
void Fijar(QString& mostrar, QString& clave, QString& extra, const QString& m, const QString& c, const QString& e) {
    mostrar = m;
    clave = c;
    extra = e;
}

}  // namespace

// Every test uses the copy t, so renaming Tabla in one rule does not change which later rule,
// including the final postal-code rule, applies.
void ReglasConsulta(QString& Tabla, QString& CamposMostrar, QString& CampoClave, QString& CampoExtra) {
    const QString t = Tabla;
    // The first six characters, upper-cased, pick a family inside the MA_ branch: "MA_Proveedores"
    // gives "MA_PRO".
    const QString seis = t.left(6).toUpper();
    // With no third argument the extra column is the empty string.
    auto fijar = [&](const char* m, const QString& c, const char* e = "") {
        Fijar(CamposMostrar, CampoClave, CampoExtra, QLatin1String(m), c, QLatin1String(e));
    };
    auto lit = [](const char* s) { return QString::fromLatin1(s); };

    // The chain is first-match. Exact names are listed before the prefix families, so a name such
    // as "TA_COMPROBANTES" never reaches the generic TA_ rule.
    if (EsUna(t, {"vt_proveedores", "vt_clientes"})) {
        fijar("Razon_Social", lit("Codigo"));
    } else if (EsUna(t, {"TA_COMPROBANTES", "V_TA_Cpte"})) {
        fijar("Descripcion", lit("Codigo"));
        // The caller's Tabla is replaced by the view name, and the lookup then runs against that
        // view.
        Tabla = QStringLiteral("VT_TA_Cpte");
    } else if (EsUna(t, {"V_TA_PERCEPCION"})) {
        fijar("DESCRIPCION", lit("IDPERCEPCION"));
    } else if (EsUna(t, {"V_TA_RETENCIONES"})) {
        fijar("DESCRIPCION", lit("IDRETENCION"));
    } else if (EsUna(t, {"V_TA_UNIDADNEGOCIO"})) {
        fijar("DESCRIPCION", lit("CODIGO"));
    } else if (EsUna(t, {"V_ta_PoliticaPrecios"})) {
        fijar("Descripcion", lit("codigo"));
    } else if (EsUna(t, {"V_TA_CATEGORIAARTICULO"})) {
        fijar("DESCRIPCION", lit("idcategoria"));
    } else if (EsUna(t, {"V_TA_Cajas", "V_TA_Bancos", "V_TA_MotivoVta", "V_TA_MotivoCpra", "V_TA_Deposito", "V_TA_Tecnicos",
                         "V_TA_Tareas", "V_TA_Unidad", "V_TA_TipoArticulo", "V_TA_Rubros", "V_TA_MotivoStock", "V_TA_CPRA_VTA",
                         "V_TA_CATEGORIA", "V_TA_DESTINO", "V_TA_ORIGEN"})) {
        // Most of these names follow the derived key: "V_TA_Bancos" gives "IDBanco" and
        // "V_TA_MotivoVta" gives "IDMotivoVta".
        QString clave = ClaveDerivada(t);
        // Three names whose key does not follow the derivation get fixed keys instead.
        if (EsUna(t, {"V_TA_CPRA_VTA"})) clave = lit("IDCOND_CPRA_VTA");
        else if (EsUna(t, {"V_TA_TipoArticulo"})) clave = lit("IDTIPO");
        else if (EsUna(t, {"V_TA_Cajas"})) clave = lit("IDCajas");
        // Only the technicians view shows NOMBRE. Every other name in this group shows
        // DESCRIPCION.
        fijar(EsUna(t, {"V_TA_Tecnicos"}) ? "NOMBRE" : "DESCRIPCION", clave);
    } else if (EsUna(t, {"P_TA_NIVELESTUDIO", "P_TA_CONOCIMIENTOS", "P_TA_Categorizacion", "P_TA_CentroMedico", "P_TA_FormasDePago",
                         "P_MA_Empresas", "P_TA_ZONARESIDENCIA", "P_TA_ObraSocial", "P_TA_MotivoEgreso", "P_TA_Grupos",
                         "P_TA_EstadoBusqueda", "P_TA_Areas", "P_TA_IDIOMAS", "P_TA_TITULOs", "P_TA_ESTADOPOSTULANTE",
                         "P_TA_Parentesco", "P_TA_EstadoCivil"})) {
        // "P_MA_Empresas" gives key "IDEmpresa" shown by NombreEmpresa. "P_TA_TITULOs" gives
        // "IDTITULO". "P_TA_Areas" keeps its S as "IDAreas".
        fijar(EsUna(t, {"P_MA_Empresas"}) ? "NombreEmpresa" : "Descripcion", ClaveDerivada(t, !EsUna(t, {"P_TA_Areas"})));
    } else if (EsUna(t, {"P_SINDICATOS"})) {
        fijar("Descripcion", lit("IdSindicato"));
    } else if (EsUna(t, {"P_TA_Funciones"})) {
        // The final S is kept here: "P_TA_Funciones" gives "IDFunciones".
        fijar("DESCRIPCION", ClaveDerivada(t, false));
    } else if (EsUna(t, {"TA_Categoria", "TA_Deposito", "TA_MotivoStock", "TA_TipoArticulo", "TA_Rubros"})) {
        // "TA_Categoria" gives "IDCategoria" and "TA_Rubros" gives "IDRubro". The article type
        // table uses the fixed key IDTIPO.
        fijar("DESCRIPCION", EsUna(t, {"TA_TipoArticulo"}) ? lit("IDTIPO") : ClaveDerivada(t));
    } else if (EsUna(t, {"P_MA_Clientes"})) {
        fijar("RAZON_SOCIAL", lit("IDCLIENTE"));
    } else if (EsUna(t, {"TA_Cpte"})) {
        fijar("DESCRIPCION", lit("CODIGO"), "DESCRIPCION");
    } else if (EsUna(t, {"V_TA_VENDEDORES"})) {
        fijar("NOMBRE", lit("idvendedor"), "NOMBRE");
    } else if (EsUna(t, {"V_MA_ARTICULOS", "MA_ARTICULOS"})) {
        // Both names derive "IDARTICULO", because the S of "ARTICULOS" is dropped after the prefix
        // is removed.
        fijar("DESCRIPCION", ClaveDerivada(t), "DESCRIPCION");
    } else if (EsUna(t, {"V_MV_COTIZAR"})) {
        fijar("COT_OBSERVACIONES", lit("IDARTICULO"), "COT_OBSERVACIONES");
    } else if (EsUna(t, {"MA_MODELOS"})) {
        fijar("NOMBRE", lit("NOMBRE"), "NOMBRE");
    } else if (EsUna(t, {"MA_CHOFERES"})) {
        fijar("APELLIDO", lit("CODIGO"), "NOMBRES");
    } else if (EsUna(t, {"MA_DESTINATARIOS"})) {
        fijar("NOMBRE", lit("CODIGO"), "NOMBRE");
    } else if (EsUna(t, {"MA_VEHICULOS"})) {
        // Several display columns are passed as one comma list, which lands unchanged in the
        // select list.
        fijar("PATENTE,TIPO_VEHICULO,MODELO,TIPO", lit("PATENTE"), "MODELO");
    } else if (EsUna(t, {"MV_EJERCICIOS"})) {
        fijar("DESCRIPCION", lit("PERIODO"), "DESCRIPCION");
    } else if (EsUna(t, {"TA_USUARIOS"})) {
        fijar("NOMBRE", lit("NOMBRE"));
    } else if (EmpiezaCon(t, "TA_")) {
        fijar("DESCRIPCION", lit("CODIGO"), "DESCRIPCION");
    } else if (EmpiezaCon(t, "MA_")) {
        // MA_ names are split by their first six letters; any MA_ name outside these families
        // falls to the Descripcion rule.
        if (seis == QLatin1String("MA_PRO") || seis == QLatin1String("MA_VEN") || seis == QLatin1String("MA_TRA") ||
            seis == QLatin1String("MA_CON") || seis == QLatin1String("MA_AGE")) {
            fijar("Razon_Social", lit("Codigo"), "Razon_Social");
        } else if (seis == QLatin1String("MA_CLI")) {
            fijar("Razon_Social", lit("Codigo"), "Codigo_sucursal");
        } else {
            fijar("Descripcion", lit("Codigo"), "Descripcion");
        }
    } else if (EmpiezaCon(t, "[MA") && seis == QLatin1String("[MA_CA")) {
        fijar("nombre", lit("Codigo"), "nombre");
    } else if (EmpiezaCon(t, "MV_") && seis == QLatin1String("MV_PRO")) {
        // A name that matches no rule leaves all three outputs as the caller passed them.
        fijar("ASUNTO", lit("ID"), "ASUNTO");
    }

    // This test runs after the chain. "ta_codigospostales" first takes the generic TA_ rule and is
    // then overwritten here.
    if (IgualesSinMayusculas(t, QStringLiteral("ta_codigospostales"))) fijar("LOCALIDAD", lit("cp"), "LOCALIDAD");
}

void DefinirConsulta(QString& Tabla, QString& CamposMostrar, QString& CampoClave, QString& CampoExtra, bool& Consultar,
                     QString& Condicion) {
    // The rules run first, so the statement below uses their columns and any renamed Tabla.
    ReglasConsulta(Tabla, CamposMostrar, CampoClave, CampoExtra);
    // gConsulta raises an error when no lookup object is installed.
    Lib_ClsCons3& consulta = gConsulta();
    const QString archivoMascaras = plataforma::RutaEnCarpeta(Utilidades().CarpetaConBarra(plataforma::CarpetaAplicacion()),
                                                              QStringLiteral("consultas.cvx"));
    const QString programa = plataforma::NombreEjecutable();
    // The executable name is compared with case ignored. These three programs skip the mask-file
    // path even when the file exists.
    const bool programaSinMascaras = EsUna(programa, {"lombar", "tolca", "dudoruv"});
    // On this path the table name is the lookup's subject and the built statement goes in as the
    // optional statement. For "vt_clientes" that statement is "select Razon_Social,Codigo from
    // vt_clientes " followed by Condicion.
    if (QFileInfo(archivoMascaras).isFile() && !programaSinMascaras) {
        QString sentencia = QStringLiteral("select ") + CamposMostrar + QLatin1Char(',') + CampoClave + QStringLiteral(" from ") + Tabla +
                            QLatin1Char(' ') + Condicion;
        // ConsultaSearch clears both CampoDevuelto and the column collection after the window
        // closes, so they are set afresh for each lookup.
        consulta.CampoDevuelto = CampoClave;
        // The extra column is added to the object's own collection, so its value comes back as the
        // first of Valores.
        if (!CampoExtra.isEmpty()) consulta.CmpsDevueltos.append(CampoExtra);
        QString clave, busqueda, valores;
        bool arbol = false;
        consulta.ConsultaSearch(Tabla, &consulta.CmpsDevueltos, clave, busqueda, Condicion, sentencia, arbol, valores);
        // A non-empty choice replaces the column names with the chosen values. A cancelled lookup
        // empties both.
        if (!consulta.ValorDevuelto.toString().isEmpty()) {
            CampoClave = consulta.ValorDevuelto.toString();
            if (!consulta.Valores.isEmpty()) CampoExtra = consulta.Valores.first().toString();
        } else {
            CampoClave.clear();
            CampoExtra.clear();
        }
    } else if (Consultar) {
        // Empty display columns become " * ", giving "select  * ,Codigo from ...".
        if (CamposMostrar.trimmed().isEmpty()) CamposMostrar = QStringLiteral(" * ");
        consulta.CampoDevuelto = CampoClave;
        QString clave, busqueda, donde, opcional, valores;
        bool arbol = false;
        // No collection is passed, so this path never changes CampoExtra.
        consulta.ConsultaSearch(QStringLiteral("select ") + CamposMostrar + QLatin1Char(',') + CampoClave + QStringLiteral(" from ") + Tabla +
                                    QLatin1Char(' ') + Condicion,
                                nullptr, clave, busqueda, donde, opcional, arbol, valores);
        const QString valor = consulta.ValorDevuelto.toString();
        // An empty result, for instance a cancel, leaves CampoClave empty. When neither path runs,
        // CampoClave keeps the key column name the rules gave.
        CampoClave = valor.isEmpty() ? QString() : valor;
    }
}

}  // namespace consultas
