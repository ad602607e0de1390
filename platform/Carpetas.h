// Where the program's files live and what the machine is called: the application folder, the
// executable's name, the suite's files found whatever the case of their names, environment
// variables read without case, computer and user names.
#pragma once

#include <QString>
#include <QStringList>

namespace plataforma {

// The executable's folder when it is writable and not an installed layout (a build or a portable
// folder), else the per-user data folder; the environment variable VELMORA_HOME overrides both.
// An installed program never writes beside itself, even when run by root. No trailing "/".
QString CarpetaAplicacion();
// The folder of the executable itself (resources installed beside it), no trailing "/".
QString CarpetaEjecutable();
// The shared data of an installed program, <prefix>/share/velmora beside <prefix>/bin; empty when
// the executable is not in such a layout.
QString CarpetaDatosInstalados();
// Where the files the program reads but never writes (skins, toolbar strips, its icon) are looked
// for, in this order and without repeats: the application folder, the executable's folder and the
// installed data folder.
QStringList CarpetasDeRecursos();
// The file `nombre` in the first of those folders that holds it (names found without case); empty
// when none does.
QString RutaRecurso(const QString& nombre);
// The executable's name without folder or extension ("Ta_Quendal").
QString NombreEjecutable();

// The path of the file `nombre` in `carpeta`: the existing file whose name matches without case,
// or, when none exists, the path with `nombre` spelled as given (so a new file keeps the
// spelling of its first creation). `nombre` may hold sub-folders ("Styles/x.qss").
QString RutaEnCarpeta(const QString& carpeta, const QString& nombre);
// The same inside the application folder.
QString RutaAplicacion(const QString& nombre);

// An environment variable found by name without case ("temp" finds TEMP); empty when unset.
QString VariableEntorno(const QString& nombre);

QString NombreEquipo();
QString NombreUsuarioSistema();

}  // namespace plataforma
