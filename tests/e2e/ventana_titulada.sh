#!/usr/bin/env bash
# Started on the demo database, the program logs the access, opens its titled window, and
# stamps the exit when the window closes.
set -euo pipefail
TA_QUENDAL=$1 VELMORA_DB=$2
source "$(dirname "$0")/comun.sh"
crear_demo
"$TA_QUENDAL" "$COMANDO_DEMO" &
pid=$!
# Activated through the window manager, whose alt+F4 closes it: with the focus there, the manager
# is handling keys.
ventana=$(activar_ventana "Tipos de Vehiculos" $pid)
[ "$(sql 'SELECT COUNT(*) FROM Control_Acceso')" = 1 ] || { echo "sin fila de acceso" >&2; exit 1; }
xdotool key --clearmodifiers alt+F4
esperar_fin $pid "cerrar su ventana"
egreso=$(sql 'SELECT EGRESO FROM Control_Acceso')
[ -n "$egreso" ] || { echo "sin egreso" >&2; exit 1; }
echo "acceso registrado y egreso $egreso"
