#!/usr/bin/env bash
# Installs only what building and running the editor needs, builds it into build/
# (a rebuild is quick once built) and starts it. Arguments go to the editor:
# scripts/run.sh ~/phone/plmn_text_table.bin
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" run
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENNEL_TESTS=OFF -DQUENNEL_BENCH=OFF >/dev/null
cmake --build "$root/build" --target quennel
exec "$root/build/quennel" "$@"
