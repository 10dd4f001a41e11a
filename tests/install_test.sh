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

# The menu, the file manager and the software centre speak Russian too: the desktop
# entry's texts, the file type's comment, and every paragraph and list item of the
# AppStream description beside its English one.
if [ -f "$desktop" ]; then
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[ru\]=." "$desktop" || fail "the desktop entry has no $key[ru]"
  done
fi
grep -q '<comment xml:lang="ru">.' "$prefix/share/mime/packages/$id.xml" ||
  fail "the MIME type has no Russian comment"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
  texts="$(sed '/<developer/,/<\/developer>/d' "$metainfo")"  # the developer's name is a name
  for tag in name summary p li caption; do
    english="$(grep -c "<$tag>" <<<"$texts" || true)"
    russian="$(grep -c "<$tag xml:lang=\"ru\">" <<<"$texts" || true)"
    [ "$english" = "$russian" ] || fail "the metainfo has $english <$tag> in English, $russian in Russian"
  done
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

# The table's own file type: installed, named by the desktop entry (and no other type,
# least of all application/octet-stream), and the default for the table's names only.
# xdg-mime asks shared-mime-info (through mimetype) in a temporary XDG tree that holds
# this install and the system's types.
mimetype_id=application/x-plmn-text-table
[ -f "$prefix/share/mime/packages/$id.xml" ] || fail "the MIME type package is missing"
if [ -f "$desktop" ]; then
  mime_line="$(grep '^MimeType=' "$desktop" || true)"
  [ "$mime_line" = "MimeType=$mimetype_id;" ] || fail "the desktop entry claims: $mime_line"
fi
for tool in xdg-mime update-desktop-database update-mime-database; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh"; exit 1; }
done
xdg="$(mktemp -d)"
trap 'rm -rf "$prefix" "$xdg"' EXIT
mkdir -p "$xdg/config" "$xdg/files"
update-desktop-database "$prefix/share/applications"
export XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME="$xdg/config" XDG_CURRENT_DESKTOP=
: > "$xdg/files/plmn_text_table.bin"
: > "$xdg/files/plmn_text_table (copy).bin"
: > "$xdg/files/plmn_text_table_2024.bin"
printf '\x00\x01\x02' > "$xdg/files/firmware.bin"
for name in "plmn_text_table.bin" "plmn_text_table (copy).bin" "plmn_text_table_2024.bin"; do
  type="$(xdg-mime query filetype "$xdg/files/$name")"
  [ "$type" = "$mimetype_id" ] || fail "$name is $type, not $mimetype_id"
done
type="$(xdg-mime query filetype "$xdg/files/firmware.bin")"
[ "$type" != "$mimetype_id" ] || fail "firmware.bin is taken for a table"
default="$(xdg-mime query default "$mimetype_id")"
[ "$default" = "$id.desktop" ] || fail "the default program for $mimetype_id is '$default'"
default="$(xdg-mime query default application/octet-stream)"
[ "$default" != "$id.desktop" ] || fail "Quennel is the default program for every binary file"

[ "$failed" = 0 ] && echo "install into $prefix: all present and valid"
exit "$failed"
