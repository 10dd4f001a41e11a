#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# QUENNEL_SANITIZE=ON builds with AddressSanitizer and UBSan. A compiler warning
# fails the build (QUENNEL_WERROR), so the build stays free of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
build="build-test"
sanitize="${QUENNEL_SANITIZE:-OFF}"
[ "$sanitize" = ON ] && build="build-asan"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENNEL_SANITIZE="$sanitize" -DQUENNEL_WERROR=ON >/dev/null
cmake --build "$build"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j2
