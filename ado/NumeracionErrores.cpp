// The one table from SQL state and native number to the raised error number.
#include "ado/NumeracionErrores.h"

#include "ado/Constantes.h"
#include "platform/ErrorEjecucion.h"

#include <algorithm>

namespace ado {

namespace {

namespace pe = plataforma::errores;

// SQL Server's native numbers, which the engines report or map their own failures onto. They
// decide first: a length check failing (PostgreSQL's 23514) is the truncation 8152, a log-in
// time-out (HYT00 at connect) the unreachable server 17.
struct PorNativo {
    int32_t nativo;
    int32_t numero;
};
constexpr PorNativo Nativos[] = {
    {nativos::ErrorGeneralRed, pe::ErrorNoEspecificado},
    {nativos::ServidorNoExiste, pe::ErrorNoEspecificado},
    {nativos::BaseNoAbre, pe::ErrorNoEspecificado},
    {nativos::InicioSesionFallido, errores::InicioSesionRechazado},
    {229, errores::SinPermiso},   // SELECT/INSERT/... permission denied on an object
    {230, errores::SinPermiso},   // ... on a column
    {262, errores::SinPermiso},   // CREATE ... permission denied in the database
    {nativos::ClaveDuplicada, pe::ErrorIntegridad},
    {2601, pe::ErrorIntegridad},       // duplicate key in a unique index
    {nativos::ConflictoRestriccion, pe::ErrorIntegridad},
    {nativos::NuloNoPermitido, pe::ErrorIntegridad},
    {nativos::Truncamiento, errores::DatosTruncados},
    {nativos::ObjetoNoValido, pe::ObjetoNoEncontrado},
    {nativos::ColumnaNoValida, pe::ErrorSintaxisSql},
    {nativos::SintaxisIncorrecta, pe::ErrorSintaxisSql},
    {nativos::BloqueoAgotado, errores::TiempoAgotado},
};

// SQL states (a class when two characters) of the records whose native number is the driver's own.
struct PorEstado {
    const char* estado;
    int32_t numero;
};
constexpr PorEstado Estados[] = {
    {"08", pe::ErrorNoEspecificado},
    {"28", errores::InicioSesionRechazado},
    {"42501", errores::SinPermiso},
    {"HYT00", errores::TiempoAgotado},  // the query time-out
    {"HYT01", errores::TiempoAgotado},
    {"57014", errores::TiempoAgotado},  // PostgreSQL's statement cancelled by its time-out
    {"22001", errores::DatosTruncados},
    {"23", pe::ErrorIntegridad},
    {"42S02", pe::ObjetoNoEncontrado},
    {"42P01", pe::ObjetoNoEncontrado},
};

bool EsAviso(const Error& e) { return e.SQLState.startsWith(QLatin1String("01")); }

}  // namespace

int32_t NumeroDeError(const QString& estado, int32_t nativo) {
    for (const PorNativo& n : Nativos)
        if (n.nativo == nativo) return n.numero;
    for (const PorEstado& e : Estados) {
        const QLatin1String clave(e.estado);
        if (clave.size() == 2 ? estado.startsWith(clave) : estado == clave) return e.numero;
    }
    return pe::ErrorSintaxisSql;
}

std::vector<Error> NumerarFallo(std::vector<Error> registros) {
    if (registros.empty()) return registros;
    const auto decide = std::find_if(registros.begin(), registros.end(), [](const Error& e) { return !EsAviso(e); });
    const Error& e = decide == registros.end() ? registros.front() : *decide;
    const int32_t numero = NumeroDeError(e.SQLState, e.NativeError);
    for (Error& r : registros) r.Number = numero;
    return registros;
}

std::vector<Error> NumerarApertura(std::vector<Error> registros) {
    registros = NumerarFallo(std::move(registros));
    for (Error& r : registros)
        if (r.Number != errores::InicioSesionRechazado) r.Number = pe::ErrorNoEspecificado;
    return registros;
}

}  // namespace ado
