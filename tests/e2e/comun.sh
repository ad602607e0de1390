# Shared by the end-to-end scripts: a fresh application folder with the demo database, and
# bounded waits on what the program does: a window with a title (activated), its exit, a row in
# the database.
source "$(dirname "${BASH_SOURCE[0]}")/esperas.sh"
export VELMORA_HOME=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$VELMORA_HOME"' EXIT
COMANDO_DEMO="@Server=(localdb); @DbName=DEMO; @Usuario=DEMO; @Password=DEMO; @ParametroAdicional=; @Caja=1;zento@"

crear_demo() { "$VELMORA_DB" crear --servidor "(localdb)" --base DEMO --demo >/dev/null; }

# esperar_ventana TITLE PID: the id of the visible window with that exact title.
esperar_ventana() {
  local titulo=$1 pid=$2 id=""
  ventana_visible() {
    id=$(xdotool search --onlyvisible --name "^${titulo}\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && return 0
    kill -0 "$pid" 2>/dev/null || { echo "el programa terminó antes de mostrar '$titulo'" >&2; return 2; }
    return 1
  }
  esperar_que 15 "la ventana '$titulo'" ventana_visible || return 1
  echo "$id"
}

# activar_ventana TITLE PID: waits for that window as above, activates it, waits until it has
# the keyboard focus and prints its id.
activar_ventana() {
  local id
  id=$(esperar_ventana "$1" "$2") || return 1
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  esperar_foco "$id" "'$1'" || return 1
  echo "$id"
}

# esperar_foco ID WHAT: waits until the window ID has the keyboard focus again.
esperar_foco() {
  con_foco() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
  esperar_que 10 "el foco en $2" con_foco "$1"
}

# esperar_fin PID WHAT: waits for the program to end after WHAT.
esperar_fin() {
  termino() { ! kill -0 "$1" 2>/dev/null; }
  esperar_que 10 "el fin del programa tras $2" termino "$1"
}

sql() { sqlite3 "$VELMORA_HOME/datos/DEMO.db" "$1"; }

# esperar_fila QUERY VALUE: polls the demo database until QUERY answers VALUE (a save seen from
# outside, not assumed after a pause).
esperar_fila() {
  responde() { [ "$(sql "$1" 2>/dev/null)" = "$2" ]; }
  esperar_que 10 "'$2' en la base ($1)" responde "$1" "$2"
}
