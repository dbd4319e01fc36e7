#!/usr/bin/env bash
# Runs one test program on an X server of its own, so that tests moving the pointer or
# grabbing the keyboard never meet. The server picks a free display itself (-displayfd).
#
#   run_under_xvfb.sh [--window-manager] PROGRAM [ARGS...]
#
# With --window-manager, openbox manages the server's windows before the program starts, so
# that stacking, focus and decorations behave as on a desktop.
set -u
window_manager=0
if [ "${1:-}" = "--window-manager" ]; then
  window_manager=1
  shift
fi
dir=$(mktemp -d)
wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# wait_for TEST FILE TRIES: waits up to TRIES x 50 ms for `[ TEST FILE ]` to hold.
wait_for() {
  for _ in $(seq 1 "$3"); do
    [ "$1" "$2" ] && return 0
    sleep 0.05
  done
  [ "$1" "$2" ]
}
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
if ! wait_for -s "$dir/display" 100; then
  echo "run_under_xvfb: Xvfb did not start" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$dir/display")"
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GTK_THEME=Adwaita
if [ "$window_manager" = 1 ]; then
  # openbox runs its start-up command once it manages the screen.
  openbox --sm-disable --startup "touch $dir/wm-ready" >"$dir/wm.log" 2>&1 &
  wm=$!
  if ! wait_for -e "$dir/wm-ready" 200; then
    echo "run_under_xvfb: the window manager did not start" >&2
    cat "$dir/wm.log" >&2
    exit 1
  fi
fi
"$@"
exit $?
