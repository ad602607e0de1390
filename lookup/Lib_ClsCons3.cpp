/*
 * Builds the SELECT statement for a lookup from a table name, a mask entry or a given statement,
 * shows the list or tree window through MostrarModal, and copies the choice back into the object's
 * public fields ValorDevuelto, Valores and Cantidades. One instance is installed process-wide with
 * InstalarConsulta and handed out by gConsulta; the destructor uninstalls it only while it is
 * still the installed one. The constructor reads the stock levels and the LIKE setting once, and
 * ConsultaSearch passes them to every list window. The pickers CheckOpciones, MenuOpciones and
 * ConsultaDesdeArchivo share one helper that fills the list window from strings instead of the
 * database.
 */
#include "lookup/Lib_ClsCons3.h"

#include "platform/ArchivosAnsi.h"
#include "shell/Configuracion.h"
#include "db/DB_Dll.h"
#include "platform/Dialogos.h"
#include "platform/EjecutorPasos.h"
#include "platform/ErrorEjecucion.h"
#include "platform/Geometria.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/ModeloConsulta.h"
#include "ado/Recordset.h"
#include "shell/Sesiones.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <memory>

using plataforma::ContieneSinMayusculas;
using plataforma::IgualesSinMayusculas;
using inicio::LeerConfiguracion;
using inicio::SesionDB;
using ayuda::Utilidades;

namespace consultas {

namespace {

// The installed lookup object. It is not owned here; the destructor resets it when that object
// goes.
Lib_ClsCons3* gInstalada = nullptr;

// A blank or missing setting gives the integer 0. Otherwise the trimmed text itself is kept, not
// converted to a number.
QVariant NivelDeStock(const QString& clave) {
    const QString valor = LeerConfiguracion(clave).trimmed();
    return valor.isEmpty() ? QVariant(0) : QVariant(valor);
}

bool EsUna(const QString& texto, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres) {
        if (IgualesSinMayusculas(texto, QLatin1String(n))) return true;
    }
    return false;
}

// The columns of the table composed into a list, last column first; the search column follows
// the description-like names, else the first column taken.
QString ComponerCampos(const QString& sql, QString& CampoBusqueda) {
    // Reads one row with "select top 1 * from " + sql, so sql must be a table or view name. Each
    // column is put in front of the list: columns Codigo, Descripcion give "Descripcion,Codigo,",
    // and the caller chops the trailing comma.
    QString campos;
    ado::Recordset rs;
    plataforma::EjecutarContinuando({
        [&] { SesionDB().AbrirRecordset(QStringLiteral("select top 1 * from ") + sql, rs); },
        [&] {
            bool ninguno = true;
            // Only these two views list their ID and timestamp columns, and there such a column
            // also becomes the search column.
            const bool conId = EsUna(sql, {"v_mv_mutuales", "V_MV_TROPA_STOCK"});
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const QString nombre = rs.Fields(i).Name();
                // Skipped columns do not clear ninguno, so the first column actually taken still
                // becomes the search column.
                if (EsUna(nombre, {"ID", "FECHAHORA_MODIFICACION", "FECHAHORA_GRABACION"})) {
                    if (!conId) continue;
                    CampoBusqueda = nombre;
                } else if (EsUna(nombre, {"DESCRIPCION", "NOMBRE", "DETALLE"})) {
                    CampoBusqueda = nombre;
                } else if (ninguno) {
                    CampoBusqueda = nombre;
                }
                ninguno = false;
                campos = nombre + QLatin1Char(',') + campos;
            }
        },
        [&] { SesionDB().CierraRecordset(rs); },
    });
    return campos;
}

int AnchoPantalla() {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    // With no primary screen, 1 << 20 twips stands in as the width, so no width gets capped by it.
    return pantalla ? plataforma::Twips(pantalla->availableGeometry().width()) : 1 << 20;
}

}  // namespace

Lib_ClsCons3& gConsulta() {
    // Raises the runtime error before any dereference, so callers never receive a reference to
    // nothing.
    if (!gInstalada) plataforma::Lanzar(plataforma::errores::ObjetoCerrado, QString(), QStringLiteral("Lib_ClsCons3"));
    return *gInstalada;
}

// Passing nullptr uninstalls. The pointer is not owned.
void InstalarConsulta(Lib_ClsCons3* consulta) { gInstalada = consulta; }

Lib_ClsCons3* ConsultaInstalada() { return gInstalada; }

// Windows are shown with exec by default. Replacing MostrarModal changes how every lookup and
// picker window is shown.
Lib_ClsCons3::Lib_ClsCons3() : MostrarModal([](QDialog& ventana) { ventana.exec(); }) {
    plataforma::EjecutarContinuando({
        [&] { MuestraStock = LeerConfiguracion(QStringLiteral("MostrarStockenConsultas")); },
        [&] { StkNivel1 = NivelDeStock(QStringLiteral("Stk_Nivel1")); },
        [&] { StkNivel2 = NivelDeStock(QStringLiteral("Stk_Nivel2")); },
        [&] { StkNivel3 = NivelDeStock(QStringLiteral("Stk_Nivel3")); },
        [&] { StkNivel4 = NivelDeStock(QStringLiteral("Stk_Nivel4")); },
        [&] { UsaConsultaLike = IgualesSinMayusculas(LeerConfiguracion(QStringLiteral("UsaConsultaLike")), QStringLiteral("SI")); },
    });
}

Lib_ClsCons3::~Lib_ClsCons3() {
    // Only clears the global when it still points here, so destroying a second, never-installed
    // object leaves the installed one in place.
    if (gInstalada == this) gInstalada = nullptr;
}

void Lib_ClsCons3::ConsultaSearch(QString sql, QStringList* CmpsDevueltosLlamador, QString& Clave, QString& CampoBusqueda, QString& Where,
                                  QString& SentenciaOpcional, bool& TreeView, QString& ValoresDefault) {
    const Utilidades u;
    QString sentencia;
    // Emptied first, so UltimaSentencia stays empty when the mask check below returns without
    // showing a window.
    ultimaSentencia_.clear();

    const QString dondeLimpio = Where.trimmed();
    // Only a filter of two or more characters that does not already start with "(" is wrapped:
    // "a=1 or b=2" becomes " (a=1 or b=2) ".
    if (dondeLimpio.size() > 1 && !dondeLimpio.startsWith(QLatin1Char('('))) Where = QStringLiteral(" (") + Where + QStringLiteral(") ");

    int TopConsArt = 0;
    plataforma::EjecutarContinuando({[&] { TopConsArt = static_cast<int>(plataforma::Val(LeerConfiguracion(QStringLiteral("TopConsArt")))); }});
    // A missing setting or one that reads as zero gives 1000 rows.
    if (TopConsArt == 0) TopConsArt = 1000;
    const QString top = QStringLiteral("SELECT TOP ") + QString::number(TopConsArt) + QLatin1Char(' ');

    // A caller's optional statement is used whole. Three views have fixed columns and search
    // columns; any other table has its columns read from the database.
    auto sentenciaPorDefecto = [&] {
        if (!SentenciaOpcional.isEmpty()) {
            sentencia = SentenciaOpcional;
            return;
        }
        QString campos;
        if (EsUna(sql, {"V_TA_Unidad"})) {
            campos = QStringLiteral("Descripcion,IdUnidad,");
            CampoBusqueda = QStringLiteral("IdUnidad");
        } else if (EsUna(sql, {"V_TA_DEPOSITO"})) {
            campos = QStringLiteral("Descripcion,Unidad,IdDeposito,");
            CampoBusqueda = QStringLiteral("IdDeposito");
        } else if (EsUna(sql, {"V_TA_STATUS"})) {
            campos = QStringLiteral("Descripcion,Tipo,CodigoEstado,");
            CampoBusqueda = QStringLiteral("CodigoEstado");
        } else {
            campos = ComponerCampos(sql, CampoBusqueda);
        }
        // An empty column list becomes " * "; otherwise the trailing comma is dropped.
        if (campos.trimmed().isEmpty()) campos = QStringLiteral(" * ");
        else campos.chop(1);
        const QString filtro = QStringLiteral(" ") + Where;
        sentencia = top + campos + QStringLiteral(" FROM ") + sql;
        if (!filtro.trimmed().isEmpty()) sentencia += QStringLiteral(" WHERE ");
        // For "V_TA_Unidad" with no filter this gives "SELECT TOP 1000 Descripcion,IdUnidad FROM
        // V_TA_Unidad  ORDER BY IdUnidad".
        sentencia += filtro + QStringLiteral(" ORDER BY ") + CampoBusqueda;
    };

    // Any subject containing "select", with case ignored, is taken as a complete statement.
    const bool esSentencia = ContieneSinMayusculas(sql, QStringLiteral("SELECT"));
    if (!esSentencia && gUsarMascarasConsultas) {
        // With masks enabled but no mask file, the bare subject itself is used as the statement.
        if (!QFileInfo(gRutaMascaraConsultas).isFile()) {
            sentencia = sql;
        } else if (const auto mascara = BuscarMascara(gRutaMascaraConsultas, sql)) {
            QString tabla = mascara->Tabla;
            // Mask columns are stored separated by "|": "|A|B|" becomes "A,B" once the outer
            // commas are removed.
            QString campos = u.Reemplazar(mascara->Campos, QStringLiteral("|"), QStringLiteral(",")).trimmed();
            if (campos.startsWith(QLatin1Char(','))) campos.remove(0, 1);
            if (campos.endsWith(QLatin1Char(','))) campos.chop(1);
            if (campos.trimmed().isEmpty()) campos = QStringLiteral("*");
            // Without a search column from the caller, the mask's first column is used. A
            // single-column mask (or "*") has no comma, so the lookup is refused.
            if (CampoBusqueda.isEmpty()) {
                const qsizetype coma = campos.indexOf(QLatin1Char(','));
                if (coma < 0) {
                    plataforma::MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"), plataforma::estilo::vbInformation,
                                       QStringLiteral("Aviso al operador"));
                    // Nothing was chosen: no earlier lookup's result may reach the caller.
                    ValorDevuelto = QString();
                    Valores.clear();
                    CampoDevuelto.clear();
                    if (CmpsDevueltosLlamador) CmpsDevueltosLlamador->clear();
                    return;
                }
                CampoBusqueda = campos.left(coma);
            }
            QString filtro = mascara->Filtro;
            // The mask's own filter wins; the caller's filter is used only when the mask has none.
            if (filtro.trimmed().isEmpty() && !Where.trimmed().isEmpty()) filtro = Where;
            if (EsUna(tabla, {"VT_PROVEEDORES", "VT_CLIENTES"}) && filtro.trimmed().isEmpty()) filtro = QStringLiteral("Dada_De_Baja = 0");
            if (EsUna(tabla, {"V_MA_ARTICULOS"})) {
                tabla = QStringLiteral("VT_MA_ARTICULOS");
                if (filtro.trimmed().isEmpty()) filtro = QStringLiteral("SUSPENDIDO = 0");
            }
            // Adds the with(nolock) table hint either way; the two branches differ only in
            // spacing.
            sentencia = top + campos + QStringLiteral(" FROM ") + tabla +
                        (CampoBusqueda.isEmpty() ? QStringLiteral(" with(nolock) ") : QStringLiteral("  with(nolock) "));
            if (!filtro.trimmed().isEmpty()) sentencia += QStringLiteral(" WHERE ");
            sentencia += filtro;
            if (!CampoBusqueda.isEmpty()) sentencia += QStringLiteral(" ORDER BY ") + CampoBusqueda;
        } else {
            // A subject with no mask entry gets the default statement.
            sentenciaPorDefecto();
        }
    } else if (!esSentencia) {
        sentenciaPorDefecto();
    } else {
        sentencia = sql;
        // The view name is replaced anywhere in the statement, with case ignored.
        if (ContieneSinMayusculas(sentencia, QStringLiteral("V_MA_ARTICULOS"))) {
            sentencia = u.ReemplazarTexto(sentencia, QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("VT_MA_ARTICULOS"));
        }
        if (!Where.trimmed().isEmpty()) {
            // A filter that does not already contain "where" gets one put in front: " (a=1) " is
            // appended as " WHERE  (a=1) ".
            if (!ContieneSinMayusculas(Where, QStringLiteral("WHERE"))) Where = QStringLiteral(" WHERE ") + Where;
            sentencia += Where;
        }
    }
    // Recorded before the window opens, so it is available even when the window fails to load.
    ultimaSentencia_ = sentencia;

    // Checks carries over into the window's check boxes and is reset after each lookup, so it
    // holds for one lookup only.
    if (TreeView) {
        auto arbol = std::make_unique<Lib_FrmCons3Tree>(QApplication::activeWindow());
        arbol->sql = sentencia;
        arbol->CampoDevuelto = CampoDevuelto;
        arbol->CheckBoxes = Checks;
        Valores.clear();
        arbol->Form_Load();
        MostrarModal(*arbol);
        ValorDevuelto = arbol->ValorDevuelto;
        Valores = arbol->Valores.value_or(QVariantList());
        Checks = false;
        arbol->Form_Unload();
    } else {
        auto lista = std::make_unique<Lib_FrmCons3>(QApplication::activeWindow());
        lista->StkNivel1 = StkNivel1;
        lista->StkNivel2 = StkNivel2;
        lista->StkNivel3 = StkNivel3;
        lista->StkNivel4 = StkNivel4;
        lista->MuestraStock = MuestraStock;
        lista->CfgUsaConsultaLIKE = UsaConsultaLike;
        // The window sorts by its first column itself only when the statement brings no ORDER BY.
        lista->OrdenarPorLwv = !ContieneSinMayusculas(sentencia, QStringLiteral("ORDER BY"));
        // The caller's key text becomes the window's initial search text.
        lista->FiltroInicial = Clave;
        lista->CampoBusqueda = CampoBusqueda;
        // The connection string is taken from the session once, then kept in this object for later
        // lookups.
        if (gConnString.isEmpty()) {
            plataforma::EjecutarContinuando({[&] { gConnString = SesionDB().gConnString; }});
        }
        lista->sql = sentencia;
        lista->gConnString = gConnString;
        lista->CampoDevuelto = CampoDevuelto;
        lista->CheckBoxes = Checks;
        lista->UsaCantidades = UsaCantidades;
        lista->ValoresDefault = ValoresDefault;
        Valores.clear();
        Cantidades.clear();
        // The caller's column names are copied in, so their values come back in Valores in that
        // order.
        if (CmpsDevueltosLlamador) lista->CmpsDevueltos = *CmpsDevueltosLlamador;
        lista->Form_Load();
        MostrarModal(*lista);
        Checks = false;
        Valores = lista->Valores.value_or(QVariantList());
        Cantidades = lista->Cantidades.value_or(QVariantList());
        ValorDevuelto = lista->ValorDevuelto;
        lista->CampoDevuelto.clear();
        lista->Form_Unload();
    }

    // Cleared after every lookup that showed a window, so each caller must set them again before
    // the next one.
    CampoDevuelto.clear();
    if (CmpsDevueltosLlamador) CmpsDevueltosLlamador->clear();
}

namespace {

// The pickers' shared steps: the window with one column headed by the title, filled with rows.
std::unique_ptr<Lib_FrmCons3> VentanaDeOpciones(const QString& Titulo, bool marcas, const QStringList& filas, qsizetype largoMayor) {
    // With no statement, Form_Load only places the window, so the rows come from the strings.
    // CampoDevuelto equals the title, which is the only header, so accepting reads that column.
    auto ventana = std::make_unique<Lib_FrmCons3>(QApplication::activeWindow());
    ventana->setWindowTitle(Titulo);
    ventana->CmdNueva->hide();
    ventana->OrdenarPorLwv = true;
    ventana->sql.clear();
    ventana->gConnString.clear();
    ventana->CampoDevuelto = Titulo;
    ventana->CheckBoxes = marcas;
    ventana->Form_Load();
    // Set here because Form_Load returns before setting the marks when there is no statement.
    ventana->Modelo->FijarMarcas(marcas);
    ventana->LlenarLista(Titulo, filas);
    const int pantalla = AnchoPantalla();
    // 120 twips per character of the longest text, capped at the screen width: 30 characters give
    // 3600 twips.
    const int ancho = static_cast<int>(largoMayor) * 120;
    ventana->resize(plataforma::Pixeles(ancho >= pantalla ? pantalla : ancho), ventana->height());
    // The single column fills the visible width, and never less than one pixel.
    ventana->ListView1->setColumnWidth(0, std::max(1, ventana->ListView1->viewport()->width()));
    return ventana;
}

}  // namespace

// Each option's first character is a flag ('1' means checked) and the rest is the shown text:
// "1Rojo" shows "Rojo" checked. The flag character counts in the width.
void Lib_ClsCons3::CheckOpciones(const QString& Titulo, const QStringList& Opc) {
    QStringList filas;
    qsizetype largo = Titulo.size();
    for (const QString& opcion : Opc) {
        filas << opcion.mid(1);
        largo = std::max(largo, opcion.size());
    }
    auto ventana = VentanaDeOpciones(Titulo, true, filas, largo);
    // Marks are set by item order before the list is sorted.
    for (int i = 0; i < Opc.size(); ++i) ventana->Modelo->Marcar(i, Opc[i].startsWith(QLatin1Char('1')));
    ventana->Modelo->sort(0, Qt::AscendingOrder);
    MostrarModal(*ventana);
    // The checked rows' texts, or an empty list when the window gives none.
    Valores = ventana->Valores.value_or(QVariantList());
    ventana->Form_Unload();
}

QString Lib_ClsCons3::MenuOpciones(const QString& Titulo, const QStringList& Opc) {
    qsizetype largo = Titulo.size();
    // Options are shown as given, with no flag character.
    for (const QString& opcion : Opc) largo = std::max(largo, opcion.size());
    auto ventana = VentanaDeOpciones(Titulo, false, Opc, largo);
    ventana->Modelo->sort(0, Qt::AscendingOrder);
    MostrarModal(*ventana);
    const QString elegido = ventana->ValorDevuelto.toString();
    ventana->Form_Unload();
    return elegido;
}

QString Lib_ClsCons3::ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString&) {
    // A missing file is reported and gives an empty result without opening a window.
    if (!QFileInfo(QueArchivo).isFile()) {
        plataforma::MsgBox(QStringLiteral("No existe el archivo ") + QueArchivo + QStringLiteral(" que desea consultar consulta "),
                           plataforma::estilo::vbOKOnly);
        return QString();
    }
    // Each line of the file is one row. An unreadable file gives an empty list.
    const QStringList lineas = plataforma::LeerLineasAnsi(QueArchivo).value_or(QStringList());
    qsizetype largo = Titulo.size();
    for (const QString& linea : lineas) largo = std::max(largo, linea.size());
    auto ventana = VentanaDeOpciones(Titulo, false, lineas, largo);
    ventana->Modelo->sort(0, Qt::AscendingOrder);
    MostrarModal(*ventana);
    const QString elegido = ventana->ValorDevuelto.toString();
    ventana->Form_Unload();
    return elegido;
}

}  // namespace consultas
