// The object's connection: opening it on SQL Server or Oracle (asking for the parameters when
// told to), the administrator check, reopening it after a lost connection, and file databases.
#include "db/DB_Dll.h"

#include "platform/Carpetas.h"
#include "platform/Dialogos.h"
#include "db/DialogoConexion.h"
#include "platform/EjecutorPasos.h"
#include "db/ElectorArchivo.h"
#include "platform/FinProceso.h"
#include "ado/NombreBase.h"
#include "platform/Texto.h"
#include "ado/proveedor.h"

using plataforma::Flujo;
using plataforma::Respuesta;

namespace {

namespace estilo = plataforma::estilo;
namespace pe = plataforma::errores;

// The session that principal() hands out. InstalarPrincipal sets it, and the destructor clears it
// when that object goes away, so principal() then falls back to the calling object instead of
// reaching a destroyed one.
DB_Dll* gPrincipal = nullptr;
// Installed by the caller and only stored here. While this is null, PedirParametros refuses the
// parameters and OpenLocalADODB gets no file to open.
basedatos::DialogoConexion* gDialogoConexion = nullptr;
basedatos::ElectorArchivo* gElectorArchivo = nullptr;

// CR and CRLF separate the lines of the message box texts built below.
const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");

}  // namespace

// Each installer only stores the pointer; the object stays owned by whoever installed it.
void basedatos::InstalarDialogoConexion(DialogoConexion* dialogo) { gDialogoConexion = dialogo; }
basedatos::DialogoConexion* basedatos::DialogoConexionInstalado() { return gDialogoConexion; }
void basedatos::InstalarElectorArchivo(ElectorArchivo* elector) { gElectorArchivo = elector; }
basedatos::ElectorArchivo* basedatos::ElectorArchivoInstalado() { return gElectorArchivo; }

DB_Dll::DB_Dll() = default;

DB_Dll::~DB_Dll() {
    // Only the installed principal clears the global; destroying any other session leaves it as it
    // is.
    if (gPrincipal == this) gPrincipal = nullptr;
}

void DB_Dll::InstalarPrincipal(DB_Dll* principal) { gPrincipal = principal; }
DB_Dll* DB_Dll::Principal() { return gPrincipal; }
// Every admin lookup, connection-error hint and lost-connection box reads from this session.
// Without an installed principal, each object is its own principal.
DB_Dll& DB_Dll::principal() { return gPrincipal ? *gPrincipal : *this; }

// The connection is created on first use and kept for the object's life, so every later call
// reaches the same connection.
ado::Connection& DB_Dll::gCnn() {
    if (!cnn_) cnn_ = std::make_unique<ado::Connection>();
    return *cnn_;
}

// The names are checked before the string is built, so a name that would rewrite the string never
// reaches it. A '#' anywhere in gServidor selects Oracle: "SRV#" gives an Oracle string built only
// from gDBName, gUsuario and the password, without gServidor or gExtended. The password always
// passes through ValorCadenaConexion.
void DB_Dll::ArmarCadenaConexion() {
    gCnn().ComprobarNombres(gServidor, gDBName, gUsuario);
    const QString clave = ado::ValorCadenaConexion(gUserPassWord);
    if (gServidor.contains(QLatin1Char('#'))) {
        gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + gDBName + QStringLiteral(";User Id=") + gUsuario +
                      QStringLiteral(";Password=") + clave + QStringLiteral(";");
    } else {
        gConnString = QStringLiteral("PROVIDER=") + pSQLOLEDB() + QStringLiteral(";") + QStringLiteral("Server=") + gServidor +
                      QStringLiteral(";") + QStringLiteral("Database =") + gDBName + QStringLiteral(";") + QStringLiteral("UId=") +
                      gUsuario + QStringLiteral(";") + QStringLiteral("Pwd=") + clave + QStringLiteral(";") + gExtended;
    }
}

bool DB_Dll::PedirParametros() {
    // The dialog opens filled with the current database, server, session user and password, with
    // platform 0.
    basedatos::ParametrosConexion valores{gDBName, gServidor, gNombreUsuarioSesion, gUsuarioClave, 0};
    const bool aceptado = gDialogoConexion && gDialogoConexion->PedirConexion(valores);
    // A missing dialog counts as a refusal: gOpenFlag goes false and the caller stops.
    if (!aceptado) {
        gOpenFlag = false;
        return false;
    }
    gOpenFlag = true;
    gDBName = valores.baseDatos;
    gServidor = valores.servidor;
    // The suite's logins carry the database's name as login and password.
    gUsuario = valores.baseDatos;
    gUserPassWord = valores.baseDatos;
    // Any platform above 0 means Oracle. The '#' is added once so ArmarCadenaConexion takes its
    // Oracle branch: server "SRV" becomes "SRV#", and "SRV#" stays as it is.
    if (valores.plataforma > 0) {
        gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
        if (!gServidor.contains(QLatin1Char('#'))) gServidor += QLatin1Char('#');
    } else {
        gProveedor = QStringLiteral("SQLOLEDB");
    }
    return true;
}

// The steps run through EjecutarPasos. A step returns Terminar to end the sequence early. The
// handler below chooses between Reintentar and Salir.
void DB_Dll::OpenServerADODB(bool PideParametrosSQL, int lCursor, const QString& ConnString, bool ValidaAdmin, bool MuestraError) {
    ado::Connection& cn = gCnn();
    bool reabierta = false;  // an already open connection is closed and reopened once per call
    bool armar = false;      // the string is built from the fields right before the open that uses it
    auto cerrarParaReabrir = [&] {
        reabierta = true;
        try {
            cn.Close();
        } catch (const plataforma::ErrorRuntime&) {
        }
    };
    const std::vector<plataforma::Paso> pasos = {
        [&] {
            gOpenFlag = true;
            if (gProveedor.isEmpty()) gProveedor = QStringLiteral("SQLOLEDB");
        },
        [&] {
            // Only a blank ConnString builds the string from the fields; any other text is used
            // exactly as given.
            if (ConnString.trimmed().isEmpty()) armar = true;
            else gConnString = ConnString;
        },
        [&] {
            if (!PideParametrosSQL) return Flujo::Siguiente;
            // A refused dialog ends the open with gOpenFlag already false.
            if (!PedirParametros()) return Flujo::Terminar;
            armar = true;
            return Flujo::Siguiente;
        },
        [&] {
            cn.setCursorLocation(lCursor);
            // A name that would rewrite the string fails here as a refused log-in, before the
            // string exists.
            if (armar) ArmarCadenaConexion();
            else cn.ComprobarNombres(gServidor, gDBName, gUsuario);
            // Cleared so that a retry caused only by "already open" reopens with the same string
            // instead of rebuilding it.
            armar = false;
            cn.Open(gConnString, QString(), QString(), -1);
        },
        [&] {
            // Without admin validation, the user is taken as administrator and the default
            // database is never set.
            if (ValidaAdmin) return Flujo::Siguiente;
            gEsAdmin = true;
            return Flujo::Terminar;
        },
        [&] {
            // A blank database name ends the sequence here, leaving gEsAdmin as it was.
            if (gDBName.trimmed().isEmpty()) return Flujo::Terminar;
            cn.setDefaultDatabase(gDBName);
            return Flujo::Siguiente;
        },
        [&] {
            // The users table is looked up in the principal session. Without it, gEsAdmin keeps
            // its current value.
            if (!principal().ExisteTablaDB(QStringLiteral("TA_USUARIOS"))) return;
            if (!MuestraError) {
                gEsAdmin = true;
                return;
            }
            // Text lookup (type 8) of the session user by "nombre", trimmed, with errors shown.
            // The user is an administrator only when the value reads as 1.
            const QVariant administrador = DatosTabla(QStringLiteral("ta_usuarios"), gNombreUsuarioSesion, QStringLiteral("Administrador"),
                                                      QStringLiteral("nombre"), 8, QString(), true, false);
            gEsAdmin = plataforma::Val(administrador.toString()) == 1;
        },
    };
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion& error) {
        ado::Errors& errores = cn.Errors();
        // "Already open" is the object's own error, never the server's: records left in Errors
        // by an earlier failure must not turn it into a connection error box.
        if (error.Number == pe::ObjetoAbierto && !reabierta) {
            // The first "already open" closes the connection and tries again. reabierta makes sure
            // this happens only once per call, so a second one falls through to the message below.
            cerrarParaReabrir();
            return Respuesta::Reintentar;
        }
        // In silent mode, every other failure ends the open with gOpenFlag false and no box.
        if (!MuestraError) {
            gOpenFlag = false;
            return Respuesta::Salir;
        }
        // With no server record to show, or a repeated "already open", only the error's own
        // description is shown.
        if (errores.Count() == 0 || error.Number == pe::ObjetoAbierto) {
            plataforma::MsgBox(error.Description);
            return Respuesta::Salir;
        }
        // The first server error supplies the details. The hints name the principal session's
        // server and user, not necessarily this object's.
        const ado::Error primero = errores.Item(0);
        DB_Dll& sesion = principal();
        const QString texto =
            QStringLiteral(" Estado de Sql: ") + primero.SQLState + CR + QStringLiteral("Numero de Error: ") + QString::number(primero.Number) + CR +
            QStringLiteral("Descripcion: ") + primero.Description + CR + QStringLiteral("Codigo Nativo: ") + QString::number(primero.NativeError) +
            CR + CRLF + QStringLiteral("Nombre de Proceso: ") + plataforma::NombreEjecutable() + CR + CRLF + CRLF +
            QStringLiteral("1. Verifique el Usuario, contraseña y base de datos") + CRLF +
            QStringLiteral("2. Verifique el nombre del servidor, quizas necesite agregarle el nombre de la instancia, por ejemplo : ") +
            sesion.gServidor + QStringLiteral("\\ZENTOPOL") + CRLF + QStringLiteral("3. Verifique si el inicio de sesion para el usuario ") +
            sesion.gUsuario + QStringLiteral(" existe") + CRLF + CRLF + CRLF + QStringLiteral(" - Desea Intentarlo Nuevamente??? ");
        if (plataforma::MsgBox(texto, estilo::vbYesNo + estilo::vbCritical, QStringLiteral(" Error de Conexion a Base de Datos")) !=
            plataforma::respuesta::vbYes) {
            gOpenFlag = false;
            return Respuesta::Salir;
        }
        // Old records are cleared so the next failure shows its own. Fresh parameters are asked
        // for, and armar rebuilds the string from them before the retry.
        errores.Clear();
        if (!PedirParametros()) return Respuesta::Salir;
        armar = true;
        return Respuesta::Reintentar;
    });
}

// Sets gOpenFlag false first, so any failing step leaves it false. It then reopens with the
// connection's current string, passing the principal session's user and password, under a
// 90-second command timeout.
void DB_Dll::ReintentaConectar() {
    ado::Connection& cn = gCnn();
    const std::vector<plataforma::Paso> pasos = {
        [&] { gOpenFlag = false; },
        [&] { cn.setCommandTimeout(90); },
        [&] { cn.Close(); },
        [&] { cn.Open(cn.ConnectionString(), principal().gUsuario, principal().gUserPassWord, -1); },
        // An open the operator chose to skip leaves the connection closed: the flag says so.
        [&] { gOpenFlag = cn.State() == ado::adStateOpen; },
    };
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion& error) {
        // "Object closed" lets the sequence go on, for example when Close finds the connection
        // already closed.
        if (error.Number == pe::ObjetoCerrado) return Respuesta::Seguir;
        gOpenFlag = false;
        // An unspecified error ends quietly. Every other error goes to TratamientoErrores, whose
        // code decides what happens next.
        if (error.Number == pe::ErrorNoEspecificado) return Respuesta::Salir;
        return plataforma::RespuestaDesdeCodigo(TratamientoErrores(error, std::nullopt, QStringLiteral("AbrirRecordset")));
    });
}

// contador belongs to the caller and carries over between calls. One reconnection that works still
// returns false once the count reaches 3: with contador 2, success makes it 3, and the caller is
// told to stop retrying.
bool DB_Dll::RecuperarConexion(int16_t& contador) {
    ReintentaConectar();
    if (gOpenFlag) return ++contador < 3;
    // After a first failure, it tries again until contador reaches 3; with contador 0 that is
    // three more attempts.
    while (contador < 3) {
        ReintentaConectar();
        if (gOpenFlag) return true;
        ++contador;
    }
    for (;;) {
        DB_Dll& sesion = principal();
        const QString texto = CRLF + CRLF + CRLF + QStringLiteral("Se perdio la conexion con la base de datos ") + sesion.gDBName + CRLF +
                              QStringLiteral(" Servidor ") + sesion.gServidor + CRLF + CRLF +
                              QStringLiteral("Elija SI para reintentar conectarse") + CRLF + QStringLiteral("Elija NO para cerrar la aplicacion") +
                              CRLF + CRLF + CRLF;
        // From here on the operator decides: No ends the process, and Yes tries again for as long
        // as the operator keeps choosing it.
        if (plataforma::MsgBox(texto, estilo::vbYesNo + estilo::vbCritical, QStringLiteral("AVISO AL OPERADOR")) != plataforma::respuesta::vbYes)
            plataforma::TerminarProceso();
        ReintentaConectar();
        if (gOpenFlag) return true;
    }
}

void DB_Dll::OpenLocalADODB(const QString& ConnString, const QString& CadenaID, const QString& CadenaPWD) {
    ado::Connection& cn = gCnn();
    // The stored password is offered once per call; after that the operator is asked.
    bool claveGuardadaProbada = false;
    auto elegirArchivo = [&] {
        const auto elegido = gElectorArchivo ? gElectorArchivo->ElegirArchivo(QStringLiteral("Buscar Base de Datos"),
                                                                             QStringLiteral("Base de Datos de Microsoft Access |*.MDB"))
                                             : std::nullopt;
        // A cancelled choice leaves gDBName empty, and the caller gives up.
        gDBName = elegido.value_or(QString());
        return elegido.has_value();
    };
    for (;;) {
        if (gDBName.trimmed().isEmpty() && !elegirArchivo()) return;
        // The path goes into the string as it is: a ";" would end it and add keys of its own.
        if (gDBName.contains(QLatin1Char(';'))) {
            plataforma::MsgBox(QStringLiteral("La ruta de la base de datos \"%1\" no es válida: no admite \";\".").arg(gDBName), estilo::vbCritical);
            if (!elegirArchivo()) return;
            continue;
        }
        // A user name that fails the connection check ends the open with the check's own message.
        if (!ado::NombreConexionValido(gUsuario)) {
            plataforma::MsgBox(ado::ErrorNombreConexion(ado::CampoConexion::Usuario, gUsuario, QString()).Description, estilo::vbCritical);
            return;
        }
        // A non-empty ConnString wins. Otherwise the string uses the caller's key names, for
        // example CadenaID "User ID" giving "User ID=<user>;", and ends with gExtended.
        const QString cadena = !ConnString.isEmpty()
                                   ? ConnString
                                   : QStringLiteral("PROVIDER=") + gProveedor + QStringLiteral(";") + QStringLiteral("Data Source =") + gDBName +
                                         QStringLiteral(";") + CadenaID + QStringLiteral("=") + gUsuario + QStringLiteral(";") + CadenaPWD +
                                         QStringLiteral("=") + ado::ValorCadenaConexion(gUserPassWord) + QStringLiteral(";") + gExtended;
        try {
            cn.Open(cadena, QString(), QString(), -1);
            // gConnString changes only after a successful open.
            gConnString = cadena;
            return;
        } catch (const plataforma::ErrorRuntime& e) {
            const QString estado = cn.Errors().Count() > 0 ? cn.Errors().Item(0).SQLState : QString();
            // These states lead to choosing another file and trying again.
            if (estado == QLatin1String("3024") || estado == QLatin1String("3051") || estado == QLatin1String("3044")) {
                if (!elegirArchivo()) return;
                continue;
            }
            if (estado == QLatin1String("3031")) {
                // When gIgnoraPassWord holds true, the stored password is put into gExtended and
                // tried once before the operator is asked.
                if (gIgnoraPassWord.toBool() && !claveGuardadaProbada) {
                    claveGuardadaProbada = true;
                    gExtended = QStringLiteral("Jet OLEDB:Database Password=") + ado::ValorCadenaConexion(gUserPassWord) + QStringLiteral(";");
                    continue;
                }
                // The typed password replaces gExtended and the open is tried again with it.
                const QString clave = plataforma::InputBox(QStringLiteral("ingrese el password:"), QStringLiteral("Password Access"));
                // A cancelled prompt gives up instead of asking for ever.
                if (clave.isEmpty()) return;
                gExtended = QStringLiteral(" Jet OLEDB:Database Password=") + ado::ValorCadenaConexion(clave) + QStringLiteral(";");
                continue;
            }
            // Any other failure is shown with its number and ends the open.
            plataforma::MsgBox(QString::number(e.numero()) + QStringLiteral("  ") + e.error().Description, estilo::vbCritical);
            return;
        }
    }
}
