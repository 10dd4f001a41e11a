#!/usr/bin/env bash
# Cross-builds quennel.exe for 64-bit Windows on Debian and packs
# quennel-<version>-win64.zip into the folder given (the repository's root when
# none is). As root it installs what it needs (MinGW-w64, Wine, the source of
# Debian's qt6-base through a deb-src line); as another user it expects them.
# The first run builds a static Qt for Windows into ~/.cache/quennel/ (with 8
# jobs about 8 minutes in all, Qt 5 of them); later runs reuse it and take
# about 2 minutes.
#   windows.sh [OUT]          Qt when missing, the program, the zip
#   windows.sh --test [OUT]   the above, then the tests under Wine (scripts/wine-test.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
run_tests=0
if [ "${1:-}" = "--test" ]; then
  run_tests=1
  shift
fi
out="$(mkdir -p "${1:-$root}" && cd "${1:-$root}" && pwd)"
jobs="${QUENNEL_JOBS:-8}"

qt_version=6.4.2
cache="${QUENNEL_CACHE:-$HOME/.cache/quennel}"
qt_prefix="$cache/qt-$qt_version-win64-static"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
packages=(cmake ninja-build g++-mingw-w64-x86-64-posix wine64 dpkg-dev googletest zip
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  mobile-broadband-provider-info iso-codes xvfb xdotool imagemagick)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$(id -u)" = 0 ] || { echo "Missing packages (install them as root): ${missing[*]}" >&2; exit 1; }
  echo "Installing: ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# The static Qt: Debian's own qt6-base source, the same version as the host's
# Qt tools (moc, rcc, uic, lrelease), which the cross build runs.
# Mends to Qt's Windows code (scripts/windows/*.patch): a Qt built without
# the ones there now is built again.
patches="$(cat "$root"/scripts/windows/*.patch | md5sum | cut -d' ' -f1)"
if [ "$(cat "$qt_prefix/.complete" 2>/dev/null)" != "$patches" ]; then
  src="$(ls -d "$cache"/src/qt6-base-$qt_version* 2>/dev/null | head -1 || true)"
  if [ -z "$src" ]; then
    if ! apt-get source --print-uris qt6-base >/dev/null 2>&1 || [ -z "$(apt-get source --print-uris qt6-base 2>/dev/null | grep "\.dsc")" ]; then
      [ "$(id -u)" = 0 ] || { echo "No deb-src line for Debian's sources: add one as root" >&2; exit 1; }
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >/etc/apt/sources.list.d/debian-src.sources
      apt-get update -q
    fi
    mkdir -p "$cache/src"
    (cd "$cache/src" && apt-get source -q qt6-base)
    src="$(ls -d "$cache"/src/qt6-base-$qt_version*/ | head -1)"
  fi
  for patch in "$root"/scripts/windows/*.patch; do
    patch -d "$src" -p1 -R --dry-run -s -f <"$patch" >/dev/null 2>&1 || patch -d "$src" -p1 -s -f <"$patch"
  done
  echo "Building the static Qt $qt_version for Windows into $qt_prefix (the first run only)"
  started=$SECONDS
  rm -rf "$qt_prefix"
  cmake -S "$src" -B "$cache/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
    -DINPUT_opengl=no -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF
  cmake --build "$cache/qt-build" --parallel "$jobs"
  cmake --install "$cache/qt-build" >/dev/null
  echo "$patches" >"$qt_prefix/.complete"
  echo "Static Qt built in $(((SECONDS - started) / 60)) minutes"
fi

# GoogleTest for the tests, from Debian's source, into the same prefix.
if [ ! -f "$qt_prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$cache/gtest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qt_prefix" -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$cache/gtest-build" --parallel "$jobs"
  cmake --install "$cache/gtest-build" >/dev/null
fi

# The program and the tests, linked statically: quennel.exe needs no DLL.
build="$root/build-win64"
started=$SECONDS
# The toolchain file named anew: the cached Qt remembers the one of the checkout that built it, which
# may be gone or elsewhere.
"$qt_prefix/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
  -DQUENNEL_BENCH=OFF -DQUENNEL_TESTS="${QUENNEL_WIN_TESTS:-ON}" \
  -DCMAKE_EXE_LINKER_FLAGS="-static -static-libgcc -static-libstdc++" >/dev/null
cmake --build "$build" --parallel "$jobs"
echo "quennel.exe built in $((SECONDS - started)) seconds"

# The zip: the program, the licence, a README for Windows users, Qt's Russian
# texts beside the program, and the data the Linux build takes from Debian's
# packages (the providers database and the Russian country names).
version="$(sed -n 's/^project(Quennel VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
version="${version%.0}"
name="quennel-$version-win64"
stage="$build/$name"
rm -rf "$stage"
mkdir -p "$stage/translations" "$stage/data"
cp "$build/quennel.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage/quennel.exe"
cp "$root/LICENSE" "$stage/LICENSE.txt"
sed 's/$/\r/' "$root/app/windows/README.txt" >"$stage/README.txt"
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
cp /usr/share/mobile-broadband-provider-info/serviceproviders.xml "$stage/data/"
mkdir -p "$stage/data/iso-codes/json" "$stage/data/iso-codes/locale/ru/LC_MESSAGES"
cp /usr/share/iso-codes/json/iso_3166-1.json "$stage/data/iso-codes/json/"
cp /usr/share/locale/ru/LC_MESSAGES/iso_3166-1.mo "$stage/data/iso-codes/locale/ru/LC_MESSAGES/"
rm -f "$out/$name.zip"
(cd "$build" && TZ=UTC zip -q -r -X "$out/$name.zip" "$name")
echo "$out/$name.zip"

if [ "$run_tests" = 1 ]; then
  "$root/scripts/wine-test.sh" "$build"
fi
