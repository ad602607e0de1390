# Bounded waits for the end-to-end scripts: a wait polls for the event it waits on and gives up
# with a message naming it once its bound passes, so that a missing event fails the test instead
# of hanging it until ctest's timeout.

# esperar_que SECONDS WHAT COMMAND...: returns as soon as COMMAND succeeds; after SECONDS, says
# which event did not come and fails. COMMAND answers 1 for "not yet" and 2 or more for "never"
# (the program it waits on has ended), which fails at once.
esperar_que() {
  local limite=$1 que=$2 estado
  shift 2
  local fin=$((${EPOCHREALTIME/[.,]/} + limite * 1000000))
  while true; do
    estado=0
    "$@" || estado=$?
    [ "$estado" = 0 ] && return 0
    [ "$estado" -ge 2 ] && return "$estado"
    if [ "${EPOCHREALTIME/[.,]/}" -ge "$fin" ]; then
      echo "no ocurrió en ${limite}s: $que" >&2
      return 1
    fi
    sleep 0.05
  done
}
