#!/usr/bin/env bash
# Time from starting the editor to its window being shown, under Xvfb,
# over a number of runs (default 10); prints each and the median in ms.
# Needs xvfb, xdotool; run from the project's root after a Release build.
set -euo pipefail
exe="${1:-build-rel/quennel}"
runs="${2:-10}"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
exe=$1; runs=$2; times=()
for i in $(seq "$runs"); do
  start=$(date +%s%N)
  "$exe" 2>/dev/null & pid=$!
  until xdotool search --onlyvisible --name "Quennel by Dorvask" >/dev/null 2>&1; do sleep 0.005; done
  end=$(date +%s%N)
  kill $pid; wait $pid 2>/dev/null || true
  times+=($(( (end - start) / 1000000 )))
done
echo "runs (ms): ${times[*]}"
printf "%s\n" "${times[@]}" | sort -n | awk "{a[NR]=\$1} END {print \"median (ms): \" a[int((NR+1)/2)]}"
' _ "$exe" "$runs"
