/*
 * Reads and writes rows of the configuration table through the shared database sessions and fills
 * the program-wide state record from them. Every read goes through leerClave: LeerConfiguracion
 * uses the main session and the table named in the state record, and LeerConfiguracionEstadisticas
 * uses the statistics session. GrabarConfiguracion writes only through the statistics session and
 * leaves a row alone when it already matches. CargarConfiguracion reads its keys in a fixed order
 * and then calls DatosEmpresa, which needs the business unit set a few steps earlier.
 * FechaServidor falls back on a key only once gUtilizarFechaDia has been loaded.
 */
#include "shell/Configuracion.h"

#include "platform/Carpetas.h"
#include "platform/EjecutorPasos.h"
#include "shell/EstadoAplicacion.h"
#include "db/FechaRegional.h"
#include "shell/MensajeError.h"
#include "shell/Sesiones.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

#include <QLocale>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

using plataforma::IgualesSinMayusculas;
using ayuda::Utilidades;

namespace inicio {

namespace {

// One key read on `sesion`'s connection from `tabla`; `rutina` labels the error box.
QString leerClave(DB_Dll& sesion, const QString& tabla, const QString& Clave, QString& ValorAux, const QString& rutina) {
    // The steps run in order and share `rs` and `resultado`; the handler below decides whether a
    // failing step lets the next one run.
    const Utilidades u;
    const QString clave = Clave.trimmed();
    QString resultado;
    ado::Recordset rs;
    const auto fin = plataforma::EjecutarPasos(
        {
            [&] {
                QString sentencia = QStringLiteral("SELECT VALOR, valoraux FROM ") + tabla + QStringLiteral(" with(nolock)  WHERE CLAVE = ") +
                                    DB_Dll::SQLValue(clave);
                // For the two date keys the whole statement, table name and quoted value included,
                // is sent in upper case.
                if (IgualesSinMayusculas(clave, QStringLiteral("[FECHA HASTA]")) || IgualesSinMayusculas(clave, QStringLiteral("[FECHA DESDE]"))) {
                    sentencia = sentencia.toUpper();
                }
                sesion.AbrirRecordset(sentencia, rs, &sesion.gCnn(), ado::adOpenForwardOnly, ado::adLockReadOnly);
            },
            [&] {
                // A missing key yields a single blank rather than an empty text, so callers that
                // test for a blank value must trim first.
                if (rs.Eof()) {
                    resultado = QStringLiteral(" ");
                    ValorAux.clear();
                } else {
                    resultado = u.ValorCampo(rs.Fields(0).Value()).toString();
                    ValorAux = u.ValorCampo(rs.Fields(1).Value()).toString();
                }
            },
            [&] { sesion.CierraRecordset(rs); },
            [&] { if (IgualesSinMayusculas(clave, QStringLiteral("THEME")) && resultado.trimmed().isEmpty()) resultado = QStringLiteral("1"); },
        },
        [&](const plataforma::ErrorEjecucion& e) {
            // A dialog answer of 5 lets the next step run; any other answer stops the remaining
            // steps.
            return MensajeError(e, std::nullopt, rutina) == 5 ? plataforma::Respuesta::Seguir : plataforma::Respuesta::Salir;
        });
    // When the steps stopped early, the recordset is closed here if still open and an empty text
    // is returned instead of a partial result.
    if (!fin.completo) {
        if (rs.State() != ado::adStateClosed) rs.Close();
        return QString();
    }
    return resultado;
}

// True when the row already holds what GrabarConfiguracion would write. Only texts and integers
// are compared, as the column stores them: any other value (or a Null) is written again.
// `valorAux` is empty when the call leaves that column as it is.
bool FilaConValores(ado::Recordset& rs, const QString& grupo, const QString& clave, const QVariant& valor, bool politica,
                    const std::optional<QString>& valorAux) {
    // A column matches only when it is a non-null string equal to the text; a numeric column
    // holding the same digits does not match.
    auto textoIgual = [&](const char* columna, const QString& texto) {
        const QVariant actual = rs.Fields(QLatin1String(columna)).Value();
        return !actual.isNull() && actual.typeId() == QMetaType::QString && actual.toString() == texto;
    };
    const int tipo = valor.typeId();
    // Example: a double 1.5 returns false at once, so the row is rewritten even if it already
    // holds that value.
    if (tipo != QMetaType::QString && tipo != QMetaType::Int && tipo != QMetaType::LongLong) return false;
    // PoliticaNegocio must be non-null and equal as a bool; a Null policy always forces a write.
    const QVariant politicaActual = rs.Fields(QStringLiteral("PoliticaNegocio")).Value();
    return textoIgual("Grupo", grupo) && textoIgual("Clave", clave) && textoIgual("Valor", valor.toString()) &&
           (!valorAux || textoIgual("ValorAux", *valorAux)) && !politicaActual.isNull() && politicaActual.toBool() == politica;
}

// Matches "SI" in any case; every other text, including a blank or missing key, is false.
bool reglaSi(const QString& valor) { return IgualesSinMayusculas(valor, QStringLiteral("SI")); }
// Trims first, so "" and the " " of a missing key give false, while any text except "NO" (in any
// case), such as "X", gives true.
bool reglaNoEsNo(const QString& valor) {
    const QString v = valor.trimmed();
    return !v.isEmpty() && !IgualesSinMayusculas(v, QStringLiteral("NO"));
}

// The ten sales-type programs of the suite whose decimals come from "CantidadDecimalesMerkal".
constexpr const char* kProgramasDeVentas[] = {
    "VENTAS", "VENTAS2", "PUNTOVENTA", "COMANDAS", "REMITOS", "ORDENESTRABAJO", "PRESUPUESTOS", "INFORMESDIFERIDOS",
    "FACTURACIONAUTOMATICA", "PEDIDOS",
};

}  // namespace

// Compares the name against each of the ten entries without regard to case; the first match
// returns true.
bool EsProgramaDeVentas(const QString& ejecutable) {
    for (const char* p : kProgramasDeVentas) {
        if (IgualesSinMayusculas(ejecutable, QString::fromLatin1(p))) return true;
    }
    return false;
}

// Returns an empty text, not " ", when the main session is closed, so callers cannot tell that
// apart from a failed read.
QString LeerConfiguracion(const QString& Clave, QString& ValorAux) {
    DB_Dll& sesion = SesionDB();
    if (!sesion.gOpenFlag) return QString();
    EstadoAplicacion& estado = Estado();
    // A blank table name is replaced for good in the state record, so later reads use it as well.
    if (estado.gTablaConfiguracion.trimmed().isEmpty()) estado.gTablaConfiguracion = QStringLiteral("TA_CONFIGURACION");
    return leerClave(sesion, estado.gTablaConfiguracion, Clave, ValorAux, QStringLiteral("Cfg"));
}

// Reads the same key and discards its ValorAux.
QString LeerConfiguracion(const QString& Clave) {
    QString aux;
    return LeerConfiguracion(Clave, aux);
}

// The statistics read always uses the fixed table, whatever gTablaConfiguracion holds.
QString LeerConfiguracionEstadisticas(const QString& Clave, QString& ValorAux) {
    return leerClave(SesionEstadisticas(), QStringLiteral("TA_CONFIGURACION"), Clave, ValorAux, QStringLiteral("CfgCX"));
}

void GrabarConfiguracion(const QString& Clave, const QVariant& Valor, const QString& ValorAux, bool PoliticaNegocio, const QString& Grupo,
                         bool Recortar) {
    const Utilidades u;
    ado::Recordset rs;
    // With Recortar the value becomes trimmed text: an integer 0 is compared and stored as the
    // string "0", and the integer branch of FilaConValores is reached only when Recortar is false.
    const QVariant valor = u.ValorCampo(Recortar ? QVariant(Valor.toString().trimmed()) : Valor);
    plataforma::EjecutarContinuando({
        [&] {
            DB_Dll& sesion = SesionEstadisticas();
            // Opened as dynamic with optimistic locking so that the row found can be edited or a
            // new one added.
            sesion.AbrirRecordset(QStringLiteral("SELECT * FROM ") + QStringLiteral("TA_CONFIGURACION") +
                                      QStringLiteral(" with(nolock)  WHERE CLAVE = ") + DB_Dll::SQLValue(Clave),
                                  rs, &sesion.gCnn(), ado::adOpenDynamic, ado::adLockOptimistic);
        },
        // The start-up stores a time-out of 0 each time it reads one: a row that already holds
        // every value is left alone, so that no start writes (and syncs) the statistics database
        // for nothing.
        [&] {
            // The key is compared trimmed and in upper case, as it is stored below; an empty
            // ValorAux is passed as no value, so that column is not compared.
            if (rs.Eof() || !FilaConValores(rs, Grupo, Clave.trimmed().toUpper(), valor, PoliticaNegocio,
                                            ValorAux.isEmpty() ? std::nullopt : std::optional<QString>(ValorAux.trimmed())))
                return plataforma::Flujo::Siguiente;
            SesionEstadisticas().CierraRecordset(rs);
            return plataforma::Flujo::Terminar;
        },
        [&] {
            // With no row a new one is added; otherwise the cursor returns to the first row, which
            // the comparison step may have moved past.
            if (rs.Eof()) rs.AddNew();
            else rs.MoveFirst();
        },
        [&] { rs.Fields(QStringLiteral("Grupo")) = u.ValorCampo(Grupo); },
        [&] { rs.Fields(QStringLiteral("Clave")) = u.ValorCampo(Clave.trimmed().toUpper()); },
        [&] { rs.Fields(QStringLiteral("Valor")) = valor; },
        [&] { rs.Fields(QStringLiteral("PoliticaNegocio")) = PoliticaNegocio; },
        [&] { if (!ValorAux.isEmpty()) rs.Fields(QStringLiteral("ValorAux")) = u.ValorCampo(ValorAux.trimmed()); },
        [&] { rs.Update(); },
        [&] { SesionEstadisticas().CierraRecordset(rs); },
    });
}

// Reads the business unit's row first, then fills each field still empty from the company-wide
// keys, and finally copies the tax condition into the state record.
DatosDeEmpresa DatosEmpresa(const QString& UNegocio) {
    const Utilidades u;
    EstadoAplicacion& estado = Estado();
    DatosDeEmpresa d;
    ado::Recordset rs;
    bool existe = false;
    const QString unidad = UNegocio.trimmed();
    auto vacio = [](const QString& t) { return t.isEmpty(); };
    plataforma::EjecutarContinuando({
        [&] {
            // An empty unit skips the lookup, so `existe` stays false and every field comes from
            // the company-wide keys.
            if (UNegocio.isEmpty()) return plataforma::Flujo::Siguiente;
            existe = SesionDB().ExisteEnTabla(QStringLiteral("v_ta_unidadNegocio"), u.FormatearCodigo(UNegocio, 4), QStringLiteral("codigo"), &rs, 8);
            return plataforma::Flujo::Siguiente;
        },
        [&] {
            if (!existe) return;
            d.RazonSocial = u.ValorCampo(rs.Fields(QStringLiteral("razon_social")).Value()).toString();
            d.Cuit = u.ValorCampo(rs.Fields(QStringLiteral("Cuit")).Value()).toString();
        },
        [&] {
            if (!existe) return;
            // A unit with a Cuit uses keys ending in the trimmed unit: unit "   1" reads
            // "INICIO_ACTIVIDADES_UN_1". Trimming turns the " " of a missing key into "", which
            // the fallbacks below then fill.
            if (!d.Cuit.isEmpty()) {
                d.InicioActividades = LeerConfiguracion(QStringLiteral("INICIO_ACTIVIDADES_UN_") + unidad).trimmed();
                d.IngresosBrutos = LeerConfiguracion(QStringLiteral("INGRESOS_BRUTOS_UN_") + unidad).trimmed();
                d.CondicionIva = LeerConfiguracion(QStringLiteral("CONDICIONIVA_UN_") + unidad).trimmed();
                d.Domicilio = LeerConfiguracion(QStringLiteral("DOMICILIO_UN_") + unidad).trimmed();
            } else {
                // Without a Cuit, every unit field, the name included, is cleared so that the
                // fallbacks below take the company-wide values.
                d.InicioActividades.clear();
                d.IngresosBrutos.clear();
                d.CondicionIva.clear();
                d.Domicilio.clear();
                d.RazonSocial.clear();
            }
        },
        [&] { if (existe) d.PuntoVenta = u.ValorCampo(rs.Fields(QStringLiteral("PDV")).Value()).toString().trimmed(); },
        [&] { if (rs.State() != ado::adStateClosed) SesionDB().CierraRecordset(rs); },
        [&] { if (vacio(d.RazonSocial)) d.RazonSocial = LeerConfiguracion(QStringLiteral("NOMBRE")); },
        [&] { if (vacio(d.Cuit)) d.Cuit = LeerConfiguracion(QStringLiteral("cuit")); },
        [&] { if (vacio(d.CondicionIva)) d.CondicionIva = LeerConfiguracion(QStringLiteral("CONDIVAEMPRESA")); },
        [&] { if (vacio(d.InicioActividades)) d.InicioActividades = LeerConfiguracion(QStringLiteral("INICIOACTIVIDADES")).trimmed(); },
        [&] { if (vacio(d.IngresosBrutos)) d.IngresosBrutos = LeerConfiguracion(QStringLiteral("NROINGRESOSBRUTOS")).trimmed(); },
        [&] {
            // Each missing part yields " ", so an address with no keys at all is made of blanks
            // only.
            if (vacio(d.Domicilio)) {
                d.Domicilio = LeerConfiguracion(QStringLiteral("CALLE")) + QLatin1Char(' ') + LeerConfiguracion(QStringLiteral("NUMERO")) +
                              QStringLiteral("  ") + LeerConfiguracion(QStringLiteral("PISO")) + QLatin1Char(' ') +
                              LeerConfiguracion(QStringLiteral("Departamento"));
            }
        },
        [&] {
            // Runs in every case, so gCondIvaEmpresa holds whatever integer ValorEntero gives for
            // the final text, which CargarConfiguracion turns into 1 when it is 0.
            estado.gCondicionIva = d.CondicionIva;
            estado.gCondIvaEmpresa = static_cast<int16_t>(u.ValorEntero(d.CondicionIva));
        },
    });
    return d;
}

// Asks the server for its clock and, failing that, uses the configured operation date, then the
// local clock.
QDateTime FechaServidor() {
    QDateTime resultado;
    ado::Recordset rs;
    plataforma::EjecutarContinuando({
        [&] { SesionDB().AbrirRecordset(QStringLiteral("select  getDate() as fecha"), rs); },
        [&] {
            if (!rs.Eof()) {
                const QDateTime fecha = rs.Fields(QStringLiteral("fecha")).Value().toDateTime();
                // Formatting to whole seconds and parsing back drops the milliseconds:
                // 10:15:30.750 becomes 10:15:30.
                const QString texto = QLocale::c().toString(fecha, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                resultado = QLocale::c().toDateTime(texto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            }
        },
        [&] {
            if (resultado.isValid()) return;
            // gUtilizarFechaDia is false until CargarConfiguracion has run, so an earlier call
            // skips this fallback.
            if (Estado().gUtilizarFechaDia) {
                if (const auto fecha = basedatos::FechaRegional(LeerConfiguracion(QStringLiteral("FECHAOPERHASTA")))) {
                    // The stored date is read as a date only and is given midnight as its time.
                    resultado = QDateTime(*fecha, QTime(0, 0));
                }
            }
        },
        [&] { if (rs.State() != ado::adStateClosed) SesionDB().CierraRecordset(rs); },
    });
    // A failed query and an unreadable key both end here, so the result is always a valid date and
    // time.
    if (!resultado.isValid()) resultado = QDateTime::currentDateTime();
    return resultado;
}

// Fills the state record key by key; each step runs even if an earlier one failed, and the order
// matters where a step reads a field set above it.
void CargarConfiguracion(const QString& CarpetaPrograma) {
    const Utilidades u;
    EstadoAplicacion& e = Estado();
    auto leer = [](const char* clave) { return LeerConfiguracion(QString::fromLatin1(clave)); };
    auto texto = [&](const char* clave) { return leer(clave).trimmed(); };
    // The stored number is rounded to the nearest integer, so "255.6" gives 256.
    auto color = [&](const char* clave) { return static_cast<uint32_t>(std::llround(u.ValorNumerico(leer(clave)))); };
    // Amounts are kept in ten-thousandths: "12.5" becomes 125000.
    auto dinero = [&](const char* clave) { return static_cast<int64_t>(std::llround(u.ValorNumerico(texto(clave)) * 10000.0)); };
    ado::Recordset rs;
    plataforma::EjecutarContinuando({
        [&] { std::srand(static_cast<unsigned>(std::time(nullptr))); },
        [&] { e.gTablaConfiguracion = QStringLiteral("ta_configuracion"); },
        [&] { e.gMostrarStockenConsultas = reglaSi(u.ValorCampo(leer("MostrarStockenConsultas")).toString()); },
        [&] { e.gTituloClientes = texto("TituloClientes"); },
        [&] { e.gTituloProveedores = texto("TituloProveedores"); },
        [&] { e.gArchivoTareas = CarpetaPrograma + QStringLiteral("CXDOCTareas.cvx"); },
        [&] { e.gExigeClaveConsultaLike = reglaSi(leer("EXIGECLAVECONSULTALIKEARTICULOS")); },
        [&] { e.gUsaConsultaLike = reglaSi(leer("UsaConsultaLike")); },
        [&] { e.gCantidadDecimales = leer("CantidadDecimales"); },
        [&] {
            e.gConfidencialidad = reglaSi(leer("SS_CONFIDENCIALIDAD"));
            SesionDB().gConfidencialidad = e.gConfidencialidad;  // the database object rewrites synonyms with it
        },
        [&] {
            // Sales programs replace the plain setting only when the other key is above zero; a
            // missing key reads as " " and leaves the plain one.
            if (EsProgramaDeVentas(plataforma::NombreEjecutable()) && u.ValorNumerico(leer("CantidadDecimalesMerkal")) > 0) {
                e.gCantidadDecimales = leer("CantidadDecimalesMerkal");
            }
        },
        [&] { e.gUsaMultiplesMonedas = reglaSi(leer("UsaMultilesMonedas")); },
        [&] { e.gUsaFacturaProforma = reglaSi(leer("UsaFacturaProforma")); },
        [&] { e.gUsaCentroCosto = reglaSi(leer("USACCOSTO")); },
        [&] { e.gUsaStockKg = reglaSi(leer("USA_STK_STOCK_UDKG")); },
        [&] {
            // The user's row supplies the unit, the proforma permission and the price classes;
            // each reading step checks Eof on its own.
            SesionDB().AbrirRecordset(QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ") + DB_Dll::SQLValue(e.gNombreUsuario), rs);
        },
        [&] { if (!rs.Eof()) e.gUNegocio = u.ValorCampo(rs.Fields(QStringLiteral("UNegocio")).Value()).toString(); },
        [&] { if (!rs.Eof() && e.gUsaFacturaProforma) e.gUsaFacturaProforma = rs.Fields(QStringLiteral("verproforma")).Value().toBool(); },
        [&] {
            if (!rs.Eof()) e.gClasePUsa = u.QuitarCaracteres(u.ValorCampo(rs.Fields(QStringLiteral("clasepusa")).Value()).toString().trimmed(), QStringLiteral(","));
        },
        [&] { if (rs.State() != ado::adStateClosed) SesionDB().CierraRecordset(rs); },
        [&] { if (e.gUNegocio.isEmpty()) e.gUNegocio = QStringLiteral("   1"); },
        [&] { e.gUnidadM3 = texto("UNIDADDEMEDIDA_M3"); },
        [&] { e.gUnidadBL = texto("UNIDADDEMEDIDA_BL"); },
        [&] { e.gUnidadKG = texto("UNIDADDEMEDIDA_KG"); },
        [&] { e.gPeriodo = static_cast<int16_t>(plataforma::Val(leer("PERIODO"))); },
        [&] { e.gRazonSocialPorUneg = reglaSi(texto("RazonSocialPorUneg")); },
        [&] { e.gValidaCodigoBarra = reglaSi(texto("VALIDACODIGOBARRA")); },
        [&] {
            e.gColorFondo = color("CFondo");
            // A zero from a missing or unreadable key is replaced by 0xFFFF00, so the background
            // is never left at 0.
            if (e.gColorFondo == 0) e.gColorFondo = 0xFFFF00;
        },
        [&] { e.gColorLetra = color("CLetra"); },
        [&] { e.gModuloOrdenDeTrabajo = !IgualesSinMayusculas(texto("ModuloOrdenDeTrabajo"), QStringLiteral("NO")); },
        [&] { e.gModificaPrecioVenta = reglaNoEsNo(leer("V_ModificaCPrecio")); },
        [&] { e.gModificaPrecioCompra = reglaNoEsNo(leer("C_ModificaCPrecio")); },
        [&] { e.gMaderera = reglaNoEsNo(leer("MADERERA")); },
        [&] { e.gMadTiras = texto("MAD_TIRAS"); },
        [&] { e.gMadP2 = texto("MAD_P2"); },
        [&] { e.gMadML = texto("MAD_ML"); },
        [&] { e.gMadM2 = texto("MAD_M2"); },
        [&] { e.gMadHojas = texto("MAD_HOJAS"); },
        [&] { e.gMadMLP2 = texto("MAD_ML_P2"); },
        [&] { e.gMadM2P2 = texto("MAD_M2_P2"); },
        [&] { e.gMadMLM2 = texto("MAD_ML_M2"); },
        [&] { e.gCuentaCtroDist = texto("CuentaCtroDist"); },
        [&] { e.gMaxDto = dinero("MaxDto"); },
        [&] { e.gMaxDtoProforma = dinero("MaxDtoProforma"); },
        [&] { e.gPideClaveStockNeg = reglaNoEsNo(leer("PideClave_StockNeg")); },
        [&] { e.gPideClaveMarkUpBase = reglaNoEsNo(leer("PideClave_MarkUpBase")); },
        [&] { e.gPideClaveLimiteCredito = reglaNoEsNo(leer("PideClave_LimiteCredito")); },
        [&] { e.gBloqueoActivo = reglaSi(leer("SS_BloqueoActivo")); },
        [&] { e.gUtilizarFechaDia = reglaSi(leer("UTILIZARFECHADIA")); },
        [&] { e.gAsignaLoteIng = reglaSi(leer("AsignacionAutomaticaDeLoteING")); },
        [&] { e.gAsignaLoteIngOP = reglaSi(leer("AsignacionAutomaticaDeLoteINGOP")); },
        [&] { DatosEmpresa(e.gUNegocio); },
        [&] { if (e.gCondIvaEmpresa == 0) e.gCondIvaEmpresa = 1; },
        [&] {
            e.gTopDefault = leer("Top_Default");
            // A blank or missing key falls back to "1000".
            if (e.gTopDefault.trimmed().isEmpty()) e.gTopDefault = QStringLiteral("1000");
        },
    });
}

}  // namespace inicio
