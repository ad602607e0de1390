#!/usr/bin/env bash
# F5 from the code box: the start-up has written consultas.cvx, the lookup list opens, "gru" and
# Down reach the row GRUA, Enter loads code 12 into the window; the description edited there is
# saved with F2. With SCREENSHOT_DIR set, the list is photographed on the way.
set -euo pipefail
TA_QUENDAL=$1 VELMORA_DB=$2
source "$(dirname "$0")/comun.sh"
crear_demo
"$TA_QUENDAL" "$COMANDO_DEMO" &
pid=$!
ventana=$(activar_ventana "Tipos de Vehiculos" $pid)
sleep 0.3
mascaras=$(find "$VELMORA_HOME" -maxdepth 1 -iname consultas.cvx)
[ "$(stat -c %s "$mascaras")" = $((11 * 1202)) ] || { echo "consultas.cvx sin sus once registros" >&2; exit 1; }
xdotool key F5
lista=$(esperar_ventana "Consulta..." $pid)
sleep 0.3
xdotool type --delay 40 gru
sleep 0.2
if [ -n "${SCREENSHOT_DIR:-}" ]; then scrot -o "$SCREENSHOT_DIR/lista.png"; fi
xdotool key Down
xdotool key Return
sleep 0.3
xdotool key End
xdotool type --delay 30 " PLUMA"
xdotool key F2
sleep 0.3
xdotool key Escape
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "el programa no se cerró" >&2; exit 1; fi
fila=$(sql "SELECT descripcion FROM TA_QUENDAL WHERE hex(codigo) = hex('  12')")
[ "$fila" = "GRUA PLUMA" ] || { echo "fila inesperada: '$fila' (lista $lista)" >&2; exit 1; }
echo "GRUA elegida con F5 y grabada como '$fila'"
