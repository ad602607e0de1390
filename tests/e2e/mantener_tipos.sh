#!/usr/bin/env bash
# An operator's session from the keyboard: a new code over the proposed one, Enter, a
# description, F2 to save and Esc to leave; the row is in TA_QUENDAL, right-aligned, and the
# access row has its exit stamp.
set -euo pipefail
TA_QUENDAL=$1 VELMORA_DB=$2
source "$(dirname "$0")/comun.sh"
crear_demo
"$TA_QUENDAL" "$COMANDO_DEMO" &
pid=$!
ventana=$(activar_ventana "Tipos de Vehiculos" $pid)
# The proposed code is selected: typing replaces it.
xdotool type --delay 40 30
xdotool key Return
xdotool type --delay 30 "GRUA PLUMA"
xdotool key F2
esperar_fila "SELECT quote(codigo) || '|' || quote(descripcion) FROM TA_QUENDAL WHERE hex(codigo) = hex('  30')" "'  30'|'GRUA PLUMA'"
xdotool key Escape
esperar_fin $pid "Esc en la entrada de código"
[ "$(sql 'SELECT COUNT(*) FROM TA_QUENDAL NOT INDEXED')" = 13 ] || { echo "cantidad de filas inesperada" >&2; exit 1; }
egreso=$(sql 'SELECT EGRESO FROM Control_Acceso')
[ -n "$egreso" ] || { echo "sin egreso" >&2; exit 1; }
echo "tipo 30 grabado y egreso $egreso"
