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
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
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
  for _ in $(seq 1 200); do
    [ -e "$dir/wm-ready" ] && break
    sleep 0.05
  done
  if [ ! -e "$dir/wm-ready" ]; then
    echo "run_under_xvfb: the window manager did not start" >&2
    cat "$dir/wm.log" >&2
    exit 1
  fi
fi
"$@"
exit $?
