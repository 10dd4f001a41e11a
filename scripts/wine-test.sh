#!/usr/bin/env bash
# The Windows build (scripts/windows.sh) under Wine, on a virtual display of
# its own: the test executable's tests that need no window, and the command
# line's outputs compared byte for byte with the Linux build's.
#   wine-test.sh WIN_BUILD [LINUX_BUILD]
# WIN_BUILD is the cross build's folder (build-win64), LINUX_BUILD a Linux
# build of the same tree (build when not given). Exit status 0 when all pass,
# 77 when Wine or either build is missing.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
win="$(cd "${1:-$root/build-win64}" 2>/dev/null && pwd || echo "${1:-$root/build-win64}")"
linux="$(cd "${2:-$root/build}" 2>/dev/null && pwd || echo "${2:-$root/build}")"
if ! command -v wine >/dev/null || [ ! -f "$win/quennel.exe" ] || [ ! -x "$linux/quennel" ]; then
  echo "wine-test: needs wine, $win/quennel.exe and $linux/quennel" >&2
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A Wine prefix of this run's own, without the first start's dialogs.
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
failed=0
fixture="${QUENNEL_FIXTURE:-$root/../shared/fixtures/real_plmn_text_table.bin}"
stage="$(ls -d "$win"/quennel-*-win64 2>/dev/null | head -1)"
exe="${stage:+$stage/quennel.exe}"
[ -n "$exe" ] && [ -f "$exe" ] || exe="$win/quennel.exe"
cd "$work"

# 1. The test executable's tests that need no window: the file format, the
# byte file and saves, loading, CSV, the providers, comparison, the command
# line, the translations.
if [ -f "$win/tests/quennel_table_tests.exe" ]; then
  # Beside the tests as beside the program in the zip: Qt's Russian texts and the data.
  [ -n "$stage" ] && cp -r "$stage/translations" "$stage/data" "$win/tests/" && cp -r "$stage/translations" "$stage/data" "$win/"
  # The table layer's executable builds no widget: all of it but the phone's road, whose stand-in adb is a
  # Python script for Linux (Wine starts it, but can't wait for it or read its output); where adb is looked
  # for is tested. The window's, on the offscreen platform: all but the four that measure its texts against
  # the window's fixed places, since offscreen under Wine draws with other fonts than the Linux build's
  # (the window on the display below shows them whole).
  font_bound='WindowTest.StartsWithEveryControlInItsPlace:WindowTest.TheBandChooserShowsEveryBandWhole'
  font_bound+=':WindowTest.TheWindowLiesOnTheScreen:HintsWindowTest.TheNewStringHintFollowsEachKeystroke'
  window_filter="-$font_bound"
  filter="${QUENNEL_WINE_FILTER:-$window_filter}"
  status=0
  QT_QPA_PLATFORM=offscreen timeout 1200 wine "$win/tests/quennel_table_tests.exe" --gtest_filter='-Phone.*' --gtest_brief=1 \
    >"$work/tests.log" 2>&1 || status=$?
  QT_QPA_PLATFORM=offscreen timeout 1200 wine "$win/tests/quennel_window_tests.exe" --gtest_filter="$filter" \
    --gtest_brief=1 >>"$work/tests.log" 2>&1 || status=$?
  cp "$work/tests.log" "$win/wine-tests.log"
  grep -E '^\[  (PASSED|FAILED|SKIPPED) |^\[==========\]|^\[  FAILED  \]' "$work/tests.log" | sort -u | tail -40
  [ $status = 0 ] || { failed=1; tail -60 "$work/tests.log"; }
fi

# 2. The command line: the same bytes on standard output and in the files it
# writes, the same exit status, as the Linux build's.
same=0
different=0
compare() {  # NAME COMMAND... (run once by each build, from a folder of its own)
  local name="$1"
  shift
  for side in linux wine; do
    rm -rf "$work/$side" && mkdir -p "$work/$side" && cp "$work"/in/* "$work/$side/"
    (
      cd "$work/$side"
      if [ $side = linux ]; then QT_QPA_PLATFORM=offscreen "$linux/quennel" "$@"; else wine "$exe" "$@"; fi
      echo "exit status $?" >status
    ) >"$work/$name.$side.out" 2>"$work/$name.$side.err"
    (cd "$work/$side" && md5sum ./* | sort -k2) >"$work/$name.$side.files"
  done
  if cmp -s "$work/$name.linux.out" "$work/$name.wine.out" && cmp -s "$work/$name.linux.err" "$work/$name.wine.err" &&
    cmp -s "$work/$name.linux.files" "$work/$name.wine.files"; then
    same=$((same + 1))
    echo "same: quennel $* ($(wc -c <"$work/$name.linux.out") bytes out, $(cat "$work/linux/status"))"
  else
    different=$((different + 1))
    failed=1
    echo "DIFFERENT: quennel $*"
    diff <(cat "$work/$name.linux.out" "$work/$name.linux.err" "$work/$name.linux.files") \
      <(cat "$work/$name.wine.out" "$work/$name.wine.err" "$work/$name.wine.files") | head -20
  fi
}
mkdir -p "$work/in"
# A small table of the tests' kind, made by the Linux build from a CSV:
# Cyrillic names through Windows-1251, a three-digit network code, a name
# with a comma and quotes.
printf '%s\r\n' 'number,mcc,mnc,band,name,plmn' '1,250,01,0x13,МТС,0x52F010' '2,250,99,0x12,Билайн,0x52F099' \
  '3,310,410,0x13,"AT&T, ""US""",0x130014' '4,262,01,0x13,Telekom.de,0x62F210' >"$work/in/small.csv"
QT_QPA_PLATFORM=offscreen "$linux/quennel" import --codepage 1251 "$work/in/small.csv" "$work/in/small.bin" >/dev/null
cp "$work/in/small.bin" "$work/in/other.bin"
printf '%s\r\n' 'number,mcc,mnc,band,name,plmn' '1,250,01,0x13,МТС Россия,0x52F010' '2,250,99,0x12,Билайн,0x52F099' \
  >"$work/in/other.csv"
QT_QPA_PLATFORM=offscreen "$linux/quennel" import --codepage 1251 "$work/in/other.csv" "$work/in/other.bin" >/dev/null
[ -f "$fixture" ] && cp "$fixture" "$work/in/plmn_text_table.bin"

compare version --version
compare export-small export --codepage 1251 small.bin
compare export-small-file export --codepage 1251 small.bin small-out.csv
compare import-small import --codepage 1251 small.csv new.bin
compare check-small check small.bin
compare diff-small diff --codepage 1251 small.bin other.bin
compare missing export nothing.bin
if [ -f "$work/in/plmn_text_table.bin" ]; then
  compare export-real export plmn_text_table.bin
  compare export-real-1251 export --codepage 1251 plmn_text_table.bin real.csv
  compare check-real check plmn_text_table.bin
  compare diff-real diff plmn_text_table.bin small.bin
  (cd "$work/in" && QT_QPA_PLATFORM=offscreen "$linux/quennel" export plmn_text_table.bin real.csv >/dev/null)
  compare import-real import real.csv rebuilt.bin
fi
echo "command line: $same the same as Linux's, $different different"

# 3. The window on a virtual display of its own (DISPLAY_NUMBER, :75 unless
# given): the real table opened, sorted by name, the first row renamed in
# place and saved; the saved bytes must be the Linux build's import of the
# same table with that one name changed. The screen is kept as
# WIN_BUILD/wine-window.png.
if [ -f "$work/in/plmn_text_table.bin" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  display=":${DISPLAY_NUMBER:-75}"
  Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  export DISPLAY="$display"
  # The commands above ran without a display: Wine's server and desktop, started then, show no
  # window, so they go and come back on this display.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  mkdir -p "$work/window" && cp "$work/in/plmn_text_table.bin" "$work/window/"
  chmod u+w "$work/window/plmn_text_table.bin"  # the fixture is read-only
  wine "$exe" 'Z:'"${work//\//\\}"'\window\plmn_text_table.bin' >/dev/null 2>&1 &
  app=$!
  window=""
  # Wine may first bring its configuration up to date: that takes a while.
  for _ in $(seq 1 180); do
    window="$(xdotool search --name 'plmn_text_table.bin - Quennel' 2>/dev/null | head -1)"
    [ -n "$window" ] && break
    sleep 0.5
  done
  if [ -z "$window" ]; then
    import -window root "$win/wine-window-failed.png" 2>/dev/null || true
    echo "window: did not open (the screen: $win/wine-window-failed.png)"
    failed=1
  else
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool windowfocus --sync "$window"
    xdotool mousemove $((X + 430)) $((Y + 336)) click 1 # Sort as: Operator name
    sleep 1
    xdotool mousemove $((X + 76)) $((Y + 43)) click 1 # the first row's name
    sleep 0.5
    xdotool key F2 && sleep 0.3 && xdotool key ctrl+a && xdotool type --delay 30 "Wine rename"
    xdotool key Return && sleep 0.5
    import -window root "$win/wine-window.png" 2>/dev/null
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+s
    sleep 2
    import -window root "$win/wine-window-saved.png" 2>/dev/null
    # Which entry was renamed, from the screen: the Linux build lists the
    # changed entry in a diff with the backup.
    QT_QPA_PLATFORM=offscreen "$linux/quennel" diff "$work/window/plmn_text_table.bin~" \
      "$work/window/plmn_text_table.bin" >"$work/window/diff.txt"
    entry="$(sed -n 's/^~ [0-9-]* *#\([0-9]*\) .*"Wine rename".*/\1/p' "$work/window/diff.txt")"
    if [ -n "$entry" ]; then
      QT_QPA_PLATFORM=offscreen "$linux/quennel" export "$work/in/plmn_text_table.bin" "$work/window/orig.csv"
      awk -F, -v row=$((entry + 1)) 'BEGIN { OFS = "," } NR == row { $5 = "Wine rename" } { print }' \
        "$work/window/orig.csv" >"$work/window/expected.csv"
      QT_QPA_PLATFORM=offscreen "$linux/quennel" import "$work/window/expected.csv" "$work/window/expected.bin"
    fi
    if [ -n "$entry" ] && cmp -s "$work/window/expected.bin" "$work/window/plmn_text_table.bin" &&
      cmp -s "$work/in/plmn_text_table.bin" "$work/window/plmn_text_table.bin~"; then
      echo "window: sorted, entry $entry renamed and saved; the saved bytes are the Linux build's, the backup the opened table"
    else
      echo "window: the saved table is not as expected"
      cat "$work/window/diff.txt"
      failed=1
    fi
  fi
  kill "$app" 2>/dev/null
  wineserver -k 2>/dev/null
  kill "$xvfb" 2>/dev/null
fi
exit $failed
