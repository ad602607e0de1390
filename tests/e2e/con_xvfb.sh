#!/usr/bin/env bash
# Runs a command inside a fresh X server (Xvfb) with a window manager (openbox), so that windows
# get the keyboard focus as on a desktop; stops both afterwards. Usage: con_xvfb.sh COMMAND...
set -euo pipefail
source "$(dirname "$0")/esperas.sh"
detener() { kill "${wm:-}" 2>/dev/null || true; kill "${xvfb:-}" 2>/dev/null || true; wait 2>/dev/null || true; }
trap detener EXIT
# Xvfb chooses a free display itself and writes its number once it accepts clients: no guess
# from lock files that another server could win in the meantime.
canal=$(mktemp -d)
mkfifo "$canal/pantalla"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$canal/pantalla" >/dev/null 2>&1 &
xvfb=$!
pantalla=""
read -r -t 20 pantalla <"$canal/pantalla" || true
rm -rf "$canal"
[ -n "$pantalla" ] && kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb no arrancó (sin número de pantalla en 20s)" >&2; exit 1; }
export DISPLAY=":$pantalla"
openbox >/dev/null 2>&1 &
wm=$!
# A window manager announces itself on the root window; before that, activations are lost.
wm_listo() {
  kill -0 "$wm" 2>/dev/null || { echo "openbox terminó al arrancar" >&2; return 2; }
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || return 1
}
esperar_que 20 "openbox en $DISPLAY" wm_listo
unset QT_QPA_PLATFORM
"$@"
