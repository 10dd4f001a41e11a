#!/usr/bin/env bash
# Time from starting the editor to its window being shown and painted, under
# Xvfb, over a number of runs (default 10); prints each and the median in ms,
# and the median processor time the program had used by then (all threads).
# The end of a run is the moment the program first sends its window's
# contents to the X server, noted by the preloaded build-rel/bench/
# libquennel_first_paint.so. Needs xvfb; run from the project's root after a
# Release build.
set -euo pipefail
exe="${1:-build-rel/quennel}"
runs="${2:-10}"
shim="$(cd "$(dirname "$exe")" && pwd)/bench/libquennel_first_paint.so"
[ -f "$shim" ] || { echo "missing $shim: build the benchmarks first" >&2; exit 1; }
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
exe=$1; runs=$2; shim=$3; times=(); cpu=()
mark=$(mktemp)
trap "rm -f \"$mark\"" EXIT
for i in $(seq "$runs"); do
  : > "$mark"
  start=$(date +%s%N)
  QUENNEL_FIRST_PAINT_FILE="$mark" LD_PRELOAD="$shim" "$exe" 2>/dev/null & pid=$!
  until [ -s "$mark" ]; do sleep 0.005; done
  read -r end used < "$mark"
  kill $pid; wait $pid 2>/dev/null || true
  times+=($(( (end - start) / 1000000 )))
  cpu+=($(( ${used:-0} / 1000000 )))
done
echo "runs (ms): ${times[*]}"
printf "%s\n" "${cpu[@]}" | sort -n | awk "{a[NR]=\$1} END {print \"median processor time (ms): \" a[int((NR+1)/2)]}"
printf "%s\n" "${times[@]}" | sort -n | awk "{a[NR]=\$1} END {print \"median (ms): \" a[int((NR+1)/2)]}"
' _ "$exe" "$runs" "$shim"
