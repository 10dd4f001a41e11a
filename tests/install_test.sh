#!/usr/bin/env bash
# Installs a build into a throw-away prefix and checks what a desktop needs from it:
# the program, the icons at every size, a valid desktop entry and valid AppStream metadata.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake="$1"
build="$2"
id=io.github.dorvask.Quennel

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh"; exit 1; }
done

prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

failed=0
fail() { echo "FAIL: $*"; failed=1; }

[ -x "$prefix/bin/quennel" ] || fail "bin/quennel is not installed as a program"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "the scalable icon is missing"

# PNG width and height are the big-endian words at bytes 16 and 20.
for size in 16 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  if [ ! -f "$png" ]; then fail "the ${size}x${size} icon is missing"; continue; fi
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  w=$(( (w0 << 24) | (w1 << 16) | (w2 << 8) | w3 ))
  h=$(( (h0 << 24) | (h1 << 16) | (h2 << 8) | h3 ))
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done

# desktop-file-validate exits 0 on warnings and hints; any output at all counts as a failure.
desktop="$prefix/share/applications/$id.desktop"
if [ -f "$desktop" ]; then
  out="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate rejected the desktop entry"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
else
  fail "the desktop entry is missing"
fi

# Strict: every issue above pedantic fails. The one exception is the <developer> element,
# which older AppStream tools (Debian 12 ships 0.16) report as an unknown tag.
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net --strict --override=unknown-tag=pedantic "$metainfo" ||
    fail "appstreamcli rejected the metainfo"
else
  fail "the metainfo is missing"
fi

[ "$failed" = 0 ] && echo "install into $prefix: all present and valid"
exit "$failed"
