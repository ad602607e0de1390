#!/usr/bin/env bash
# A machine's first use: no BASES.TXT and a wrong password. The operator types the right one in
# "Control de Acceso", walks to "Conectar" with Enter and presses it with Enter; the connection is
# registered, the main window opens and the access row belongs to that user.
set -euo pipefail
TA_QUENDAL=$1 VELMORA_DB=$2
source "$(dirname "$0")/comun.sh"
crear_demo
"$TA_QUENDAL" "@Server=(localdb); @DbName=DEMO; @Usuario=OPERADOR; @Password=mala; @ParametroAdicional=; @Caja=1;zento@" &
pid=$!
aviso=$(activar_ventana "Atencion!" $pid)
xdotool key Return
dialogo=$(activar_ventana "Control de Acceso" $pid)
# The user box has the focus: Enter to the password box, which holds the wrong password.
xdotool key Return ctrl+a
xdotool type --delay 30 operador
xdotool key Return Return Return Return
esperar_ventana "Tipos de Vehiculos" $pid >/dev/null
[ -f "$VELMORA_HOME/BASES.TXT" ] || { echo "la conexion no se registro" >&2; exit 1; }
[ "$(sql 'SELECT COUNT(*) FROM Control_Acceso')" = 1 ] || { echo "sin fila de acceso" >&2; exit 1; }
[ "$(sql 'SELECT Usuario FROM Control_Acceso')" = OPERADOR ] || { echo "usuario equivocado" >&2; exit 1; }
echo "primer uso conectado"
