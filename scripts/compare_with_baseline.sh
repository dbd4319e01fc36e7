#!/usr/bin/env bash
# Measures this tree against an older checkout of the program, side by side in one run: round
# after round, each benchmark runs once in the older build and once in this one, so that both
# meet the same load; the summary gives every figure of both with its ratio, and whether the two
# builds render every frame of a table byte for byte alike.
#
#   scripts/compare_with_baseline.sh [BASELINE_CHECKOUT] [ROUNDS]
#
# BASELINE_CHECKOUT (default: ../baseline beside this tree) is a worktree of the older commit.
# Both are built Release with at most 4 jobs: this tree in build-release/, the older one in
# build-baseline/ from a folder of links to its sources in which bench/compare and bench/support
# are this tree's, so that the programs that drive the whole player are the same in both. Set
# NEW_BUILD or BASE_BUILD to use other build folders. The raw results stay in
# build-baseline/results/. The figures of a busy machine are noisy: read the load averages
# printed beside them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
base_src=$(cd "${1:-$root/../baseline}" && pwd)
rounds=${2:-3}
new_build=${NEW_BUILD:-$root/build-release}
base_build=${BASE_BUILD:-$root/build-baseline}
overlay=$base_build/source
results=$base_build/results
targets=(detection_bench player_effect_bench player_export_bench playback_bench render_digest)

# The older sources, with this tree's bench/compare and bench/support beside its own benchmarks.
make_overlay() {
  rm -rf "$overlay"
  mkdir -p "$overlay/bench"
  for entry in "$base_src"/* "$base_src"/.deps "$base_src"/.clang-format; do
    name=$(basename "$entry")
    case $name in bench | build | build-*) ;; *) ln -s "$entry" "$overlay/$name" ;; esac
  done
  for entry in "$base_src"/bench/*; do ln -s "$entry" "$overlay/bench/$(basename "$entry")"; done
  rm -f "$overlay/bench/CMakeLists.txt"
  ln -s "$root/bench/CMakeLists.txt" "$overlay/bench/CMakeLists.txt"
  ln -s "$root/bench/compare" "$overlay/bench/compare"
  ln -s "$root/bench/support" "$overlay/bench/support"
}

build() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$2" -j 4 --target "${targets[@]}"
}

make_overlay
build "$root" "$new_build"
build "$overlay" "$base_build"
mkdir -p "$results"
rm -f "$results"/*.json "$results"/*.txt

# run BUILD_LABEL BUILD_DIR PROGRAM ROUND [ARGS...]: one benchmark program, its figures as JSON.
run() {
  local label=$1 dir=$2 program=$3 round=$4
  shift 4
  echo "-- round $round, $label: $program (load $(cut -d' ' -f1-3 /proc/loadavg))"
  "$dir/bench/$program" --benchmark_out="$results/$program.$label.$round.json" \
    --benchmark_out_format=json "$@" >"$results/$program.$label.$round.txt" 2>&1 ||
    echo "   $program failed; see $results/$program.$label.$round.txt"
}

# both ROUND PROGRAM [ARGS...]: the program in both builds, the older first in odd rounds.
both() {
  local round=$1
  shift
  if [ $((round % 2)) -eq 1 ]; then
    run old "$base_build" "$1" "$round" "${@:2}"
    run new "$new_build" "$1" "$round" "${@:2}"
  else
    run new "$new_build" "$1" "$round" "${@:2}"
    run old "$base_build" "$1" "$round" "${@:2}"
  fi
}

for round in $(seq 1 "$rounds"); do
  both "$round" player_effect_bench --benchmark_min_time=0.3
  # The older detection benchmark has no thread argument: its session takes the runtime's own
  # count.
  run old "$base_build" detection_bench "$round" --benchmark_min_time=0.5 \
    --benchmark_filter='BM_Detect|BM_SessionRun'
  run new "$new_build" detection_bench "$round" --benchmark_min_time=0.5 \
    --benchmark_filter='BM_Detect/threads:0|BM_DetectAgainstRun|BM_SessionRun/threads:0|BM_ThreadSweep'
  both "$round" player_export_bench --benchmark_filter=MP4
  both "$round" playback_bench
done

echo "-- rendered frames"
"$base_build/tests/render_digest" >"$results/digest.old.txt" 2>/dev/null
"$new_build/tests/render_digest" >"$results/digest.new.txt" 2>/dev/null

python3 "$root/scripts/compare_summary.py" "$results"
