#!/usr/bin/env bash
# Keeps the machine as busy as three other builds do: three Release builds of a checkout, four
# jobs each, rebuilt from clean over and over until this script is stopped (Ctrl-C, or a kill of
# its process group). Run it beside a benchmark to measure under load:
#
#   scripts/busy_machine.sh [CHECKOUT] &   ...benchmarks...   kill %1
#
# CHECKOUT defaults to this tree; its three build folders go under a temporary folder that is
# removed at the end.
set -euo pipefail

source_dir=$(cd "${1:-$(dirname "$0")/..}" && pwd)
work=$(mktemp -d)
# Stops every process this script started, the compilers of the builds included.
stop_tree() {
  local child
  for child in $(pgrep -P "$1"); do stop_tree "$child"; done
  kill -TERM "$1" 2>/dev/null || true
}
stop() {
  trap - EXIT INT TERM
  local child
  for child in $(pgrep -P $$); do stop_tree "$child"; done
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM

for i in 1 2 3; do
  cmake -S "$source_dir" -B "$work/build$i" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
done
for i in 1 2 3; do
  (
    while true; do
      ninja -C "$work/build$i" clean >/dev/null 2>&1 || true
      ninja -C "$work/build$i" -j4 >/dev/null 2>&1 || true
    done
  ) &
done
wait
