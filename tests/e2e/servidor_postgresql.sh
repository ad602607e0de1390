#!/usr/bin/env bash
# The program on the test command's PostgreSQL server (VELMORA_PG_DSN; skipped with 77 without
# one), started as the README says: velmora-db crear on the data source, then the command text
# naming it. A new code typed with its description and saved with F2 is on the server, read back
# with velmora-db sql; F5's lookup lists the server's rows and the one chosen there is edited and saved.
set -euo pipefail
TA_QUENDAL=$1 VELMORA_DB=$2
[ -n "${VELMORA_PG_DSN:-}" ] || { echo "sin servidor PostgreSQL (./scripts/test lo inicia)"; exit 77; }
source "$(dirname "$0")/comun.sh"
BASE=E2E_PG
servidor_sql() { "$VELMORA_DB" sql --servidor "$VELMORA_PG_DSN" --base "$1" "$2"; }
esperar_fila_servidor() {
  responde_servidor() { [ "$(servidor_sql $BASE "$1" 2>/dev/null)" = "$2" ]; }
  esperar_que 10 "'$2' en el servidor ($1)" responde_servidor "$1" "$2"
}
borrar_base() { servidor_sql postgres "DROP DATABASE IF EXISTS e2e_pg WITH (FORCE)" >/dev/null; }
trap 'kill $(jobs -p) 2>/dev/null || true; borrar_base || true; rm -rf "$VELMORA_HOME"' EXIT
borrar_base
"$VELMORA_DB" crear --servidor "$VELMORA_PG_DSN" --base $BASE --demo >/dev/null
"$TA_QUENDAL" "@Server=$VELMORA_PG_DSN; @DbName=$BASE; @Usuario=$BASE; @Password=$BASE; @ParametroAdicional=; @Caja=1;zento@" &
pid=$!
ventana=$(activar_ventana "Tipos de Vehiculos" $pid)
xdotool type --delay 40 30
xdotool key Return
xdotool type --delay 30 "VOLQUETE"
xdotool key F2
esperar_fila_servidor "SELECT codigo, descripcion FROM TA_QUENDAL WHERE codigo = '  30'" "$(printf 'codigo\tdescripcion\n  30\tVOLQUETE')"
# F5 from the code box: the list comes from the server; "vol" and Down reach the new row.
xdotool key F5
activar_ventana "Consulta..." $pid >/dev/null
xdotool type --delay 40 vol
xdotool key Down
xdotool key Return
esperar_foco "$ventana" "'Tipos de Vehiculos' tras la consulta"
xdotool key End
xdotool type --delay 30 " GRANDE"
xdotool key F2
esperar_fila_servidor "SELECT descripcion FROM TA_QUENDAL WHERE LTRIM(RTRIM(codigo)) = '30'" "$(printf 'descripcion\nVOLQUETE GRANDE')"
xdotool key Escape
esperar_fin $pid Esc
filas=$(servidor_sql $BASE "SELECT COUNT(*) AS filas FROM TA_QUENDAL with(nolock)")
[ "$filas" = "$(printf 'filas\n13')" ] || { echo "cantidad inesperada: '$filas'" >&2; exit 1; }
egreso=$(servidor_sql $BASE "SELECT COUNT(*) AS n FROM Control_Acceso WHERE EGRESO <> ''")
[ "$egreso" = "$(printf 'n\n1')" ] || { echo "sin egreso en Control_Acceso: '$egreso'" >&2; exit 1; }
echo "tipo 30 grabado en el servidor $VELMORA_PG_DSN, elegido con F5 y grabado como VOLQUETE GRANDE"
