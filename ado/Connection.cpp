// The Connection: provider resolution on Open, batches, transactions, schema rowsets, raising.
#include "ado/Connection.h"

#include "platform/ErrorEjecucion.h"
#include "ado/FabricaMotores.h"
#include "ado/NombreBase.h"
#include "ado/Nucleo.h"
#include "ado/Recordset.h"
#include "ado/proveedor.h"

namespace ado {

using plataforma::errores::ConexionNoValida;

// ---- Nucleo -----------------------------------------------------------------------------------

void Nucleo::lanzar(std::vector<Error> registros) {
    // The raised error carries only the first record's number, description and source, so
    // `registros` must hold at least one record. Errors is replaced before raising, so a caller
    // that catches the runtime error finds every record there.
    errores.Reemplazar(registros);
    const Error& e = registros.front();
    plataforma::Lanzar(e.Number, e.Description, e.Source);
}

// Engine calls go through here. A closed connection raises ConexionNoValida under the connection's
// current source. Errors is cleared only once the engine is known to be open, so a call that then
// succeeds leaves it empty.
Motor& Nucleo::motorAbierto() {
    if (!motor) plataforma::Lanzar(ConexionNoValida, QString(), origen);
    errores.Clear();
    return *motor;
}

// ---- Connection -------------------------------------------------------------------------------

Connection::Connection() : nucleo_(std::make_shared<Nucleo>()) {
    nucleo_->origen = QStringLiteral("ADODB.Connection");
}

Connection::~Connection() = default;

int Connection::State() const { return nucleo_->motor ? adStateOpen : adStateClosed; }

void Connection::Open(const QString& connectionString, const QString&, const QString&, int) {
    // A second Open is refused before Errors is touched, so the records of an earlier failure
    // survive it.
    if (nucleo_->motor) plataforma::Lanzar(plataforma::errores::ObjetoAbierto, QString(), nucleo_->origen);
    nucleo_->errores.Clear();
    // A non-empty argument replaces the stored string and stays after Close, so a later Open()
    // with no argument reopens the same target.
    if (!connectionString.isEmpty()) connectionString_ = connectionString;
    Destino destino = ResolverProveedor(connectionString_);
    destino.tiempoEspera = commandTimeout_;
    // The source switches to the resolved provider's before anything can fail, so the refusal
    // below and any later failure carry the provider's name.
    nucleo_->origen = destino.origenErrores;
    // A refused string raises here without any engine being created. A refusal with no number of
    // its own falls back to ErrorNoEspecificado, under SQL state IM002.
    if (!destino.rechazo.isEmpty()) {
        const int32_t numero = destino.numeroRechazo ? destino.numeroRechazo : plataforma::errores::ErrorNoEspecificado;
        nucleo_->lanzar({Error{numero, destino.rechazo, destino.origenErrores, QStringLiteral("IM002"), 0}});
    }
    try {
        // The engine reaches nucleo_ only after every on-connect statement has run. If one of them
        // fails, the local engine is destroyed and State stays closed.
        std::unique_ptr<Motor> motor = AbrirMotor(destino);
        for (const QString& sentencia : motor->datos().alConectar) {
            int64_t afectados = 0;
            motor->ejecutar(sentencia, afectados);
        }
        nucleo_->motor = std::move(motor);
    } catch (const FalloMotor& f) {
        nucleo_->lanzar(f);
    }
    // This line is reached only on success, because lanzar raises. baseDatos_ likewise changes
    // only when the open succeeded.
    nucleo_->motor->fijarTiempoEspera(commandTimeout_);
    baseDatos_ = destino.baseDatos;
}

void Connection::ComprobarNombres(const QString& servidor, const QString& baseDatos, const QString& usuario) {
    // A refused name goes through lanzar, so it lands in Errors and is raised just as a failed
    // Open would be.
    if (const std::optional<Error> rechazo = NombreRechazado(servidor, baseDatos, usuario, nucleo_->origen)) nucleo_->lanzar({*rechazo});
}

void Connection::Close() {
    if (!nucleo_->motor) plataforma::Lanzar(plataforma::errores::ObjetoCerrado, QString(), nucleo_->origen);
    // Closing an already closed connection raises ObjetoCerrado instead of doing nothing.
    nucleo_->motor.reset();  // an open transaction is rolled back by the engine
}

Recordset Connection::Execute(const QString& commandText, int64_t* recordsAffected, int) {
    Motor& motor = nucleo_->motorAbierto();
    int64_t afectados = 0;
    std::unique_ptr<Resultado> filas;
    try {
        filas = motor.ejecutar(commandText, afectados);
    } catch (const FalloMotor& f) {
        // The count is written even on failure, covering the statements that ran before the
        // failing one. For example, two one-row inserts followed by a failing statement report 2.
        if (recordsAffected) *recordsAffected = afectados;
        nucleo_->lanzar(f);
    }
    if (recordsAffected) *recordsAffected = afectados;
    Recordset rs;
    // When no statement returned rows, the recordset stays default-constructed, which is a closed
    // one.
    if (filas) rs.abrirConResultado(nucleo_, std::move(filas), commandText);
    return rs;
}

bool Connection::ExecuteEnBloques(const QString& commandText, const std::function<void(const Resultado&)>& bloque, int64_t* recordsAffected,
                                  size_t filasPorBloque) {
    Motor& motor = nucleo_->motorAbierto();
    int64_t afectados = 0;
    std::unique_ptr<Resultado> filas;
    try {
        // The consumer is armed before the batch runs, so the engine streams the first result's
        // rows into `bloque` as it reads them. It is disarmed on both paths so that a later
        // Execute keeps its rows again.
        motor.vaciarProximoResultado(bloque, filasPorBloque);
        filas = motor.ejecutar(commandText, afectados);
        motor.vaciarProximoResultado(nullptr, 0);  // a batch that read no rows leaves none armed
        // Hands over the rows still pending, including the last and possibly empty block.
        if (filas) filas->entregarResto();
    } catch (const FalloMotor& f) {
        motor.vaciarProximoResultado(nullptr, 0);
        if (recordsAffected) *recordsAffected = afectados;
        nucleo_->lanzar(f);
    }
    if (recordsAffected) *recordsAffected = afectados;
    // The result is true only when some statement produced a result set, which is when `bloque`
    // was used.
    return filas != nullptr;
}

void Connection::ExecuteNativoPorFilas(const QString& sql, const std::vector<std::vector<QVariant>>& filas) {
    Motor& motor = nucleo_->motorAbierto();
    try {
        motor.ejecutarNativoPorFilas(sql, filas);
    } catch (const FalloMotor& f) {
        nucleo_->lanzar(f);
    }
}

std::vector<QString> Connection::ClavePrimaria(const QString& tabla) {
    Motor& motor = nucleo_->motorAbierto();
    try {
        // Only the key columns of the table's description are returned. The catch never falls
        // through, because lanzar raises.
        return motor.describirTabla(tabla).clave;
    } catch (const FalloMotor& f) {
        nucleo_->lanzar(f);
    }
}

const DatosMotor& Connection::DatosDelMotor() { return nucleo_->motorAbierto().datos(); }

int Connection::BeginTrans() {
    Motor& motor = nucleo_->motorAbierto();
    try {
        motor.iniciarTransaccion();
    } catch (const FalloMotor& f) {
        nucleo_->lanzar(f);
    }
    // The level is read after a successful BEGIN: the first BeginTrans returns 1 and a nested one
    // returns 2.
    return motor.nivelTransaccion();
}

void Connection::CommitTrans() {
    Motor& motor = nucleo_->motorAbierto();
    try {
        motor.confirmarTransaccion();
    } catch (const FalloMotor& f) {
        nucleo_->lanzar(f);
    }
}

void Connection::RollbackTrans() {
    Motor& motor = nucleo_->motorAbierto();
    try {
        motor.deshacerTransaccion();
    } catch (const FalloMotor& f) {
        nucleo_->lanzar(f);
    }
}

Recordset Connection::OpenSchema(int schema, const QVariantList& restrictions) {
    Motor& motor = nucleo_->motorAbierto();
    // Index 2 is the table and index 3 the column. Entries past the end of the list become empty
    // strings, which match everything. Values are trimmed, so " T " restricts to T.
    auto restriccion = [&](int i) { return i < restrictions.size() ? restrictions[i].toString().trimmed() : QString(); };
    std::unique_ptr<Resultado> filas;
    try {
        // Only the tables and columns rowsets are served; any other schema raises
        // ArgumentosNoValidos under the engine's source.
        if (schema != adSchemaTables && schema != adSchemaColumns)
            plataforma::Lanzar(ado::errores::ArgumentosNoValidos, QString(), motor.datos().origenErrores);
        filas = EsquemaSinMayusculas(motor, schema == adSchemaColumns, restriccion(2), restriccion(3));
    } catch (const FalloMotor& f) {
        nucleo_->lanzar(f);
    }
    Recordset rs;
    // Unlike Execute, a schema query always yields an open recordset.
    rs.abrirConResultado(nucleo_, std::move(filas), QString());
    return rs;
}

void Connection::setCommandTimeout(int segundos) {
    commandTimeout_ = segundos;
    // The timeout is stored even when closed and applied at the next Open. An open engine gets it
    // at once.
    if (nucleo_->motor) nucleo_->motor->fijarTiempoEspera(segundos);
}

QString Connection::DefaultDatabase() const { return baseDatos_; }

// One file holds one database: naming it again is accepted, and the name is what the
// connection reports; the file does not change.
void Connection::setDefaultDatabase(const QString& nombre) { baseDatos_ = nombre; }

void Connection::setConnectionString(const QString& cadena) {
    // The string is refused while open, so the string in use and the stored one cannot differ.
    if (nucleo_->motor) plataforma::Lanzar(plataforma::errores::ObjetoAbierto, QString(), nucleo_->origen);
    connectionString_ = cadena;
}

QString Connection::Provider() const {
    // When closed, the stored string is resolved again on each call, without opening anything.
    return nucleo_->motor ? nucleo_->motor->datos().proveedor : ResolverProveedor(connectionString_).proveedor;
}

bool Connection::CortaTextoLargo() const { return nucleo_->motor && nucleo_->motor->datos().cortaTextoLargo; }

ado::Errors& Connection::Errors() { return nucleo_->errores; }
const ado::Errors& Connection::Errors() const { return nucleo_->errores; }

}  // namespace ado
