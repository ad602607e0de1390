/*
 * Checks the application user against TA_USUARIOS, asks again for the log-in up to three times
 * through the connection dialog, and writes and later closes the access row in Control_Acceso.
 * AgregarCampo and ArmarSentencia build statement text into a field list and a statement list that
 * EjecutarScript runs as one transaction. EscribirFilaAcceso takes that path and then stores the
 * row's identity in the state record, so that RegistrarEgreso can later stamp the exit time on the
 * same row.
 */
#include "shell/UsuarioAcceso.h"

#include "shell/Auditoria.h"
#include "platform/Carpetas.h"
#include "db/DialogoConexion.h"
#include "platform/Dialogos.h"
#include "platform/EjecutorPasos.h"
#include "shell/EstadoAplicacion.h"
#include "platform/FinProceso.h"
#include "platform/Regional.h"
#include "shell/ScriptActualizacion.h"
#include "shell/Sesiones.h"
#include "helper/Sistema.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"
#include "shell/UtilidadesShell.h"

using plataforma::IgualesSinMayusculas;
using ayuda::Sistema;
using ayuda::Utilidades;

namespace inicio {

QStringList SistemasAceptados() {
    // The LOMBAR executable accepts only users of its own system; any other executable accepts
    // both listed systems.
    if (IgualesSinMayusculas(plataforma::NombreEjecutable(), QStringLiteral("LOMBAR"))) return {QStringLiteral("LOMBAR")};
    return {QStringLiteral("velmora"), QStringLiteral("ZENTO")};
}

bool ValidarUsuario(const QString& Nombre, const QString& Clave) {
    DB_Dll& sesion = SesionDB();
    // A user whose name matches the database name is accepted with no query and no password check.
    if (IgualesSinMayusculas(Nombre, sesion.gDBName)) {
        Estado().gNombreUsuario = Nombre;
        return true;
    }
    QStringList sistemas;
    for (const QString& s : SistemasAceptados()) sistemas << QStringLiteral("SISTEMA = ") + DB_Dll::SQLValue(s);
    // The name is trimmed in the query, but gNombreUsuario keeps it as given.
    const QString sentencia = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = ") + DB_Dll::SQLValue(Nombre.trimmed()) +
                              QStringLiteral(" AND (") + sistemas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    ado::Recordset rs;
    sesion.AbrirRecordset(sentencia, rs);
    if (rs.Eof()) {
        sesion.CierraRecordset(rs);
        return false;
    }
    const Utilidades u;
    // The name is stored before the password is compared, so a wrong password still leaves it in
    // the state record.
    Estado().gNombreUsuario = Nombre;
    const QString guardada = u.Decodificar(u.ValorCampo(rs.Fields(QStringLiteral("Password")).Value()).toString());
    // The stored password is decoded first and compared without regard to case.
    const bool aceptado = IgualesSinMayusculas(guardada, Clave);
    sesion.CierraRecordset(rs);
    return aceptado;
}

namespace {

// What identifies the main session's connection, as the log-in attempts keep it around the dialog.
struct SesionGuardada {
    QString servidor, base, usuario, clave, cadena, proveedor;
};

SesionGuardada GuardarSesion(const DB_Dll& sesion) {
    return {sesion.gServidor, sesion.gDBName, sesion.gUsuario, sesion.gUserPassWord, sesion.gConnString, sesion.gProveedor};
}

// Puts the kept connection back and, when the dialog left it closed, reopens it without asking
// (its errors are shown); a session that cannot be reopened ends the program as the start-up does.
void RestaurarSesion(DB_Dll& sesion, const SesionGuardada& guardada) {
    sesion.gServidor = guardada.servidor;
    sesion.gDBName = guardada.base;
    sesion.gUsuario = guardada.usuario;
    sesion.gUserPassWord = guardada.clave;
    sesion.gConnString = guardada.cadena;
    sesion.gProveedor = guardada.proveedor;
    // A session that is still open is left as it is; only its fields are put back.
    if (sesion.gCnn().State() != ado::adStateClosed) return;
    sesion.OpenServerADODB(false, ado::adUseClient, guardada.cadena, true, true);
    if (!sesion.gOpenFlag) plataforma::TerminarProceso();
}

}  // namespace

ResultadoIngreso IntentosIngreso(QString& servidor, QString& base) {
    using namespace plataforma::estilo;
    EstadoAplicacion& estado = Estado();
    DB_Dll& sesion = SesionDB();
    plataforma::MsgBox(QStringLiteral("El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente"), vbOKOnly + vbCritical,
                       QStringLiteral("Atencion!"));
    for (int intento = 0; intento < 3; ++intento) {
        // The dialog's "Registrar" (also run by the first "Conectar" on a machine) closes the
        // session and may leave the typed connection in it: the session is put back afterwards.
        const SesionGuardada guardada = GuardarSesion(sesion);
        // The dialog opens filled with the current session's database and server and with the
        // state's user and password.
        basedatos::ParametrosConexion valores{sesion.gDBName, sesion.gServidor, estado.gNombreUsuario, estado.gClaveUsuario, 0};
        basedatos::DialogoConexion* dialogo = basedatos::DialogoConexionInstalado();
        // No installed dialog, or a cancelled one, ends the program.
        if (!dialogo || !dialogo->PedirConexion(valores)) plataforma::TerminarProceso();
        estado.gNombreUsuario = valores.usuario;
        estado.gClaveUsuario = valores.clave;
        // The session is restored before validation so that the user query runs on the original
        // connection, not on whatever the dialog left.
        RestaurarSesion(sesion, guardada);
        if (ValidarUsuario(estado.gNombreUsuario, estado.gClaveUsuario)) {
            // The same database and server, compared without case, keep this session; any other
            // pair goes back to the caller through servidor and base.
            if (IgualesSinMayusculas(valores.baseDatos, guardada.base) && IgualesSinMayusculas(valores.servidor, guardada.servidor)) {
                return ResultadoIngreso::Aceptado;
            }
            servidor = valores.servidor;
            base = valores.baseDatos;
            return ResultadoIngreso::OtraConexion;
        }
        plataforma::MsgBox(QStringLiteral("Usuario o Clave incorrecta"), vbOKOnly + vbInformation, QStringLiteral("Atencion"));
        QString complemento = QStringLiteral("0");
        // Each failed attempt writes an audit action with complemento "0".
        RegistrarAccion(QString(), QString(), complemento, true, false, false, QStringLiteral("Intento de inicio de sesion fallido"), QString(), false);
    }
    plataforma::MsgBox(QStringLiteral("Demasiados intentos para iniciar sesión!\r\nComuniquese con el administrador de sistemas"),
                       vbOKOnly + vbCritical, QStringLiteral("Atencion!"));
    plataforma::TerminarProceso();
}

void AgregarCampo(CamposPendientes& lista, const QString& Campo, QString& Valor, const QString& Tipo, bool Reiniciar) {
    if (Reiniciar) lista.clear();
    // The caller's Valor loses its single quotes too, since it is taken by reference.
    Valor.remove(QLatin1Char('\''));
    // "NULL" in any case becomes the unquoted keyword Null; other values go through SQLValue with
    // the given type.
    const QString literal = IgualesSinMayusculas(Valor, QStringLiteral("NULL")) ? QStringLiteral("Null") : DB_Dll::SQLValue(Valor, Tipo);
    lista.emplace_back(Campo, literal);
}

void ArmarSentencia(CamposPendientes& ListaCampos, QStringList& Sentencias, const QString& Tabla, bool EsUpdate, const QString& Where,
                    bool Conservar) {
    QString sentencia;
    if (!EsUpdate) {
        QStringList columnas, valores;
        for (const auto& [c, v] : ListaCampos) {
            columnas << c;
            valores << v;
        }
        // Example: the fields (A,'1') and (B,Null) into table T give "INSERT INTO T (A,B) VALUES
        // ('1',Null)".
        sentencia = QStringLiteral("INSERT INTO ") + Tabla + QLatin1Char(' ') + QLatin1Char('(') + columnas.join(QLatin1Char(',')) +
                    QLatin1Char(')') + QStringLiteral(" VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
    } else {
        QString condicion = Where;
        // Any "WHERE" in the text, in any case and at any position, stops the prefix; "ID = 5"
        // becomes " WHERE ID = 5".
        if (!plataforma::ContieneSinMayusculas(condicion, QStringLiteral("WHERE"))) condicion = QStringLiteral(" WHERE ") + condicion;
        QStringList pares;
        for (const auto& [c, v] : ListaCampos) pares << c + QStringLiteral(" = ") + v;
        sentencia = QStringLiteral("UPDATE ") + Tabla + QStringLiteral(" SET ") + pares.join(QLatin1Char(',')) + QLatin1Char(' ') + condicion;
    }
    // EjecutarScript skips blank statements, so the empty entry after each statement never reaches
    // the batch.
    Sentencias << sentencia << QString();
    if (!Conservar) ListaCampos.clear();
}

void EscribirFilaAcceso(const QString& formulario, const QString& tarea) {
    EstadoAplicacion& estado = Estado();
    const QString ingreso = plataforma::FormatearFecha(QDateTime::currentDateTime(), FormatoFecha() + QLatin1Char(' ') + FormatoHora());
    QStringList sentencias{QString()};
    CamposPendientes campos;
    // All values but the last are trimmed and upper-cased; NombreUsuario is written as the state
    // holds it.
    QString valores[] = {Sistema().NombreEquipo().trimmed().toUpper(), estado.gNombreUsuario.trimmed().toUpper(), formulario.trimmed().toUpper(),
                         tarea.trimmed().toUpper(), ingreso, estado.gNombreUsuario};
    const char* columnas[] = {"Maquina", "Usuario", "Formulario", "Tarea", "Ingreso", "NombreUsuario"};
    // Only the first field resets the list, so the six fields form one INSERT.
    for (int i = 0; i < 6; ++i) AgregarCampo(campos, QString::fromLatin1(columnas[i]), valores[i], QStringLiteral("'"), i == 0);
    ArmarSentencia(campos, sentencias, QStringLiteral("Control_Acceso"), false, QString(), false);
    ResultadoScript resultado;
    EjecutarScript(sentencias, resultado, false, false, true);
    // EjecutarScript has already rolled back, logged and shown a failed insert, and
    // gIdControlAcceso keeps its previous value.
    if (resultado.Fallo) return;
    // The key the database gave this very row: the connection's last identity, read right after
    // the insert on the same connection.
    ado::Recordset rs;
    SesionDB().AbrirRecordset(QStringLiteral("SELECT @@IDENTITY AS Id"), rs);
    // With no row, the previous id stays.
    if (!rs.Eof()) estado.gIdControlAcceso = rs.Fields(0).Value().toInt();
    SesionDB().CierraRecordset(rs);
}

void RegistrarEgreso() {
    const QString egreso = plataforma::FormatearFecha(QDateTime::currentDateTime(), FormatoFecha() + QLatin1Char(' ') + FormatoHora());
    // Only a row with no exit time yet is touched, so a second call leaves the first stamp in
    // place.
    const QString sentencia = QStringLiteral("UPDATE CONTROL_ACCESO ") + QStringLiteral(" SET EGRESO = '") + egreso + QLatin1Char('\'') +
                              QStringLiteral(" WHERE EGRESO IS NULL AND ") + QStringLiteral(" ID = ") + QString::number(Estado().gIdControlAcceso);
    try {
        SesionDB().EjecutaConsultaSQL(sentencia);
    } catch (const plataforma::ErrorRuntime& e) {
        // The failure is shown with its description only and is not raised further.
        plataforma::MsgBox(e.error().Description, plataforma::estilo::vbOKOnly);
    }
}

}  // namespace inicio
