#!/usr/bin/env bash
# Builds the Debian package quennel_<version>_amd64.deb into the folder given
# (the repository's root when none is) with CPack, and checks it with lintian.
# It installs what it needs (dpkg-dev for dpkg-shlibdeps, lintian) as setup.sh does.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root}" && cd "${1:-$root}" && pwd)"
"$root/scripts/setup.sh" package

# Debian's hardening flags, as a Debian build of the package would use them.
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
build="$root/build-deb"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENNEL_TESTS=OFF -DQUENNEL_BENCH=OFF >/dev/null
cmake --build "$build"
(cd "$build" && cpack -G DEB -B "$out/_cpack" >/dev/null)
deb="$(ls "$out"/_cpack/quennel_*_amd64.deb)"
mv -f "$deb" "$out/"
rm -rf "$out/_cpack"
deb="$out/$(basename "$deb")"

echo "$deb"
dpkg-deb --field "$deb"
# lintian's errors fail the build; its warnings and notes are shown.
lintian --fail-on error "$deb"
