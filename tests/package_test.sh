#!/usr/bin/env bash
# Builds the Debian package from a built tree with CPack, as scripts/package.sh does,
# and checks it: the name, the control fields, that it holds every file the install()
# rules install and nothing outside /usr, and that lintian reports no error.
# Exits 77 (skipped) where lintian is not installed; scripts/setup.sh installs it.
# Usage: package_test.sh CMAKE CPACK BUILD_DIR VERSION
set -euo pipefail
cmake="$1"
cpack="$2"
build="$3"
version="$4"
id=io.github.dorvask.Quennel

command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit 77; }
command -v dpkg-shlibdeps >/dev/null || { echo "dpkg-shlibdeps is missing: run scripts/setup.sh"; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && "$cpack" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; exit 1; }

failed=0
fail() { echo "FAIL: $*"; failed=1; }

deb="$tmp/out/quennel_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); CPack made: $(cd "$tmp/out" && ls ./*.deb 2>/dev/null)"
  exit 1
fi

# The files of the package, as absolute paths, directories left out.
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's#^\./#/#' | sort >"$tmp/files"

for f in /usr/bin/quennel \
         "/usr/share/applications/$id.desktop" \
         "/usr/share/metainfo/$id.metainfo.xml" \
         "/usr/share/icons/hicolor/scalable/apps/$id.svg" \
         "/usr/share/icons/hicolor/48x48/apps/$id.png" \
         /usr/share/doc/quennel/copyright \
         /usr/share/doc/quennel/changelog.gz \
         /usr/share/man/man1/quennel.1.gz \
         /usr/share/man/ru/man1/quennel.1.gz; do
  grep -qxF "$f" "$tmp/files" || fail "the package lacks $f"
done
outside="$(grep -v '^/usr/' "$tmp/files" || true)"
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Whatever the install rules put under the prefix is in the package too (the MIME
# type and the translations among them, as their rules come).
DESTDIR="$tmp/root" "$cmake" --install "$build" --prefix /usr >/dev/null
(cd "$tmp/root" && find . ! -type d | sed 's#^\./#/#' | sort) >"$tmp/installed"
missing="$(comm -23 "$tmp/installed" "$tmp/files")"
[ -z "$missing" ] || fail "installed but not packaged: $missing"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quennel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt widgets library: $(field Depends)"
field Depends | grep -q 'libc6' || fail "Depends lacks the C library: $(field Depends)"
[ "$(field Recommends)" = "mobile-broadband-provider-info, iso-codes, qt6-translations-l10n, adb" ] ||
  fail "Recommends: $(field Recommends)"

# Both manual pages render without a warning from man and groff, and each has the
# sections a reader looks for.
dpkg-deb -x "$deb" "$tmp/deb"
for page in man1 ru/man1; do
  file="$tmp/deb/usr/share/man/$page/quennel.1.gz"
  [ -f "$file" ] || continue
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >"$tmp/page.txt")"
  [ -z "$warnings" ] || fail "$page/quennel.1: $warnings"
  case "$page" in
    man1) sections=("EXIT STATUS" "CSV FILES" "EXAMPLES") ;;
    *) sections=("КОД ВЫХОДА" "ФАЙЛЫ CSV" "ПРИМЕРЫ") ;;
  esac
  for section in "${sections[@]}"; do
    grep -qx "$section" "$tmp/page.txt" || fail "$page/quennel.1 has no $section section"
  done
done

# Errors fail; warnings and notes are shown. The test build is not hardened as
# scripts/package.sh builds it, so lintian's hardening notes may show here.
lintian --fail-on error "$deb" || fail "lintian reported an error"

[ "$failed" = 0 ] && echo "$(basename "$deb"): $(wc -l <"$tmp/files") files, control fields and lintian fine"
exit "$failed"
