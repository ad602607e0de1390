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
# On a machine just started the manager may take its keys a moment after it gave the focus: an
# alt+F4 it did not see is pressed again, a bounded number of times.
terminado() { ! kill -0 "$1" 2>/dev/null; }
for intento in 1 2 3 4 5; do
  xdotool key --clearmodifiers alt+F4
  esperar_que 2 "el fin del programa tras alt+F4 ($intento)" terminado $pid 2>/dev/null && break
done
esperar_fin $pid "cerrar su ventana"
egreso=$(sql 'SELECT EGRESO FROM Control_Acceso')
[ -n "$egreso" ] || { echo "sin egreso" >&2; exit 1; }
echo "acceso registrado y egreso $egreso"
