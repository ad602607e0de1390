/*
 * Builds the runtime error exception, gives the Spanish descriptions for known error numbers, maps
 * any standard exception to a runtime error, and raises errors after filling an empty description
 * and source.
 */
#include "platform/ErrorEjecucion.h"

#include "platform/Carpetas.h"

#include <new>

namespace plataforma {

ErrorRuntime::ErrorRuntime(ErrorEjecucion error) : error_(std::move(error)) {
    // The what() text is kept as a member std::string so its c_str pointer lives as long as the
    // exception; error 5 with its table text gives "5: Llamada a procedimiento o argumento no
    // válido".
    texto_ = QStringLiteral("%1: %2").arg(error_.Number).arg(error_.Description).toStdString();
}

QString DescripcionError(int32_t numero) {
    switch (numero) {
        case errores::ArgumentoNoValido: return QStringLiteral("Llamada a procedimiento o argumento no válido");
        case errores::Desbordamiento: return QStringLiteral("Desbordamiento");
        case errores::MemoriaInsuficiente: return QStringLiteral("Memoria insuficiente");
        case errores::SubindiceFueraDeIntervalo: return QStringLiteral("Subíndice fuera del intervalo");
        case errores::TiposNoCoinciden: return QStringLiteral("No coinciden los tipos");
        case errores::ArchivoNoEncontrado: return QStringLiteral("No se ha encontrado el archivo");
        case errores::PermisoDenegado: return QStringLiteral("Permiso denegado");
        case errores::RutaNoEncontrada: return QStringLiteral("No se ha encontrado la ruta de acceso");
        case errores::VariableDeObjetoNoEstablecida: return QStringLiteral("Variable de objeto o bloque With no establecida");
        case errores::SeRequiereUnObjeto: return QStringLiteral("Se requiere un objeto");
        case errores::ClaveYaAsociada: return QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");
        case errores::ObjetoCerrado: return QStringLiteral("No se permite realizar la operación si el objeto está cerrado.");
        case errores::ObjetoAbierto: return QStringLiteral("No se permite realizar la operación si el objeto está abierto.");
        case errores::ContextoNoValido: return QStringLiteral("No se permite realizar la operación en este contexto.");
        case errores::ConexionNoValida: return QStringLiteral("La conexión no se puede usar para realizar esta operación. Está cerrada o no es válida en este contexto.");
        case errores::ElementoNoEncontrado: return QStringLiteral("No se encontró el elemento en la colección que corresponde con el nombre o el ordinal pedido.");
        case errores::ConversionNoValida: return QStringLiteral("La aplicación usa un valor de tipo incorrecto para la operación actual.");
        // Unknown numbers give an empty text, which Lanzar then stores unchanged as the
        // description.
        default: return QString();
    }
}

ErrorEjecucion ErrorDeExcepcion(const std::exception& excepcion) {
    // Checked in this order: a runtime error keeps its own number, description and source, and
    // only the other two cases take the executable's name as source.
    if (const auto* error = dynamic_cast<const ErrorRuntime*>(&excepcion)) return error->error();
    if (dynamic_cast<const std::bad_alloc*>(&excepcion))
        return {errores::MemoriaInsuficiente, DescripcionError(errores::MemoriaInsuficiente), NombreEjecutable()};
    // Any other exception becomes the unspecified error carrying its what() text, read in the
    // local 8-bit encoding.
    return {errores::ErrorNoEspecificado, QString::fromLocal8Bit(excepcion.what()), NombreEjecutable()};
}

void Lanzar(int32_t numero, const QString& descripcion, const QString& origen) {
    ErrorEjecucion e;
    e.Number = numero;
    // An explicit description always wins; Lanzar(errores::Desbordamiento) alone gets
    // "Desbordamiento" and the executable's name as source.
    e.Description = descripcion.isEmpty() ? DescripcionError(numero) : descripcion;
    e.Source = origen.isEmpty() ? NombreEjecutable() : origen;
    throw ErrorRuntime(std::move(e));
}

}  // namespace plataforma
