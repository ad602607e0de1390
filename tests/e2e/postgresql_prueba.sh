#!/usr/bin/env bash
# scripts/postgresql-prueba removes only a folder its iniciar made: every other folder given to
# detener is refused with a message and a failure, and left as it was; iniciar takes no folder
# that already holds something. Usage: postgresql_prueba.sh SCRIPT
set -euo pipefail
control=$1
campo=$(mktemp -d)
trap 'rm -rf "$campo"' EXIT
mkdir "$campo/ajena" "$campo/falsa" "$campo/llena"
touch "$campo/ajena/dato" "$campo/llena/dato"
echo "otra cosa" >"$campo/falsa/.postgresql-prueba"
ln -s / "$campo/raiz"
fallos=0
# rechaza ACTION FOLDER: the call fails, says why, and the folder keeps what it had.
rechaza() {
  local antes despues estado=0 mensaje
  antes=$(ls -A "$2" 2>/dev/null || true)
  mensaje=$("$control" "$1" "$2" 2>&1 >/dev/null) || estado=$?
  despues=$(ls -A "$2" 2>/dev/null || true)
  if [ "$estado" = 0 ] || [ -z "$mensaje" ] || [ "$antes" != "$despues" ]; then
    echo "$1 '$2' no fue rechazada (salida $estado, '$mensaje')" >&2
    fallos=$((fallos + 1))
  fi
}
rechaza detener /
rechaza detener ""
rechaza detener "$campo/ajena"
rechaza detener "$campo/falsa"
rechaza detener "$campo/raiz"
rechaza detener "$campo/no_existe"
rechaza iniciar "$campo/llena"
[ -e "$campo/ajena/dato" ] && [ -e "$campo/llena/dato" ] || { echo "se borró una carpeta ajena" >&2; exit 1; }
[ "$fallos" = 0 ] || exit 1
echo "carpetas ajenas rechazadas"
