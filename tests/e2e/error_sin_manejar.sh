#!/usr/bin/env bash
# A damaged index makes the window's load fail with an error no routine handles: the runtime's
# box titled with the program's name, one line in the temp folder's CXERR.LOG, exit status 1.
set -euo pipefail
TA_QUENDAL=$1 VELMORA_DB=$2
source "$(dirname "$0")/comun.sh"
crear_demo
base="$VELMORA_HOME/datos/DEMO.db"
pagina=$(sqlite3 "$base" 'PRAGMA page_size')
raiz=$(sqlite3 "$base" "SELECT rootpage FROM sqlite_master WHERE type='index' AND tbl_name='TA_QUENDAL' LIMIT 1")
head -c "$pagina" /dev/zero | tr '\0' A | dd of="$base" bs="$pagina" seek=$((raiz - 1)) conv=notrunc status=none
export temp=1 tmp="$VELMORA_HOME/tmp"
mkdir -p "$tmp"
"$TA_QUENDAL" "$COMANDO_DEMO" 2>"$VELMORA_HOME/stderr" &
pid=$!
caja=$(activar_ventana "Ta_Quendal" $pid)
xdotool key Return
estado=0
wait $pid || estado=$?
[ "$estado" = 1 ] || { echo "salida $estado, se esperaba 1" >&2; cat "$VELMORA_HOME/stderr" >&2; exit 1; }
lineas=$(grep -c "Rutina:  Mensaje Se ha producido el error '" "$tmp/CXERR.LOG" || true)
[ "$lineas" = 1 ] || { echo "CXERR.LOG sin la línea del error" >&2; cat "$tmp/CXERR.LOG" >&2 || true; exit 1; }
! grep -q terminate "$VELMORA_HOME/stderr" || { echo "terminó abortando" >&2; exit 1; }
echo "error sin manejar: caja, registro y salida 1"
