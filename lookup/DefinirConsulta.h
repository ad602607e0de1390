// The lookup definitions compiled into the program: per table or view, the description columns,
// the key column and a second returned column; and the lookup run with them.
#pragma once

#include <QString>

namespace consultas {

// Fills the definition of `Tabla` (which may be rewritten) and, unless the caller only wants the
// definition, runs the lookup through gConsulta: CampoClave and CampoExtra receive the chosen values.
void DefinirConsulta(QString& Tabla, QString& CamposMostrar, QString& CampoClave, QString& CampoExtra, bool& Consultar,
                     QString& Condicion);

// The definition only, as the rules give it (no lookup, no file looked at).
void ReglasConsulta(QString& Tabla, QString& CamposMostrar, QString& CampoClave, QString& CampoExtra);

}  // namespace consultas
