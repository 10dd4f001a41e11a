#!/usr/bin/env bash
# Installs what is missing, builds Quennel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENNEL_TESTS=OFF -DQUENNEL_BENCH=OFF >/dev/null
cmake --build build --target quennel
exec build/quennel "$@"
