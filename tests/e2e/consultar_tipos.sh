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
mascaras_completas() { [ "$(find "$VELMORA_HOME" -maxdepth 1 -iname consultas.cvx -size $((11 * 1202))c)" ]; }
esperar_que 10 "consultas.cvx con sus once registros" mascaras_completas
xdotool key F5
lista=$(activar_ventana "Consulta..." $pid)
xdotool type --delay 40 gru
if [ -n "${SCREENSHOT_DIR:-}" ]; then scrot -o "$SCREENSHOT_DIR/lista.png"; fi
xdotool key Down
xdotool key Return
esperar_foco "$ventana" "'Tipos de Vehiculos' tras la consulta"
xdotool key End
xdotool type --delay 30 " PLUMA"
xdotool key F2
esperar_fila "SELECT descripcion FROM TA_QUENDAL WHERE hex(codigo) = hex('  12')" "GRUA PLUMA"
xdotool key Escape
esperar_fin $pid Esc
echo "GRUA elegida con F5 (lista $lista) y grabada como 'GRUA PLUMA'"
