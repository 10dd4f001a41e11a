#!/usr/bin/env bash
# Takes the screenshots in docs/ from the real window: builds the editor, makes a
# small table, starts the editor on it on a virtual display (Xvfb) in English and
# in Russian, and writes what the window shows into docs/. Run it again after a
# change to the window to bring the pictures up to date.
#   QUENNEL=path/to/quennel scripts/screenshots.sh   uses a program already built
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" screenshots
quennel="${QUENNEL:-}"
if [ -z "$quennel" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENNEL_TESTS=OFF -DQUENNEL_BENCH=OFF >/dev/null
  cmake --build "$root/build" --target quennel
  quennel="$root/build/quennel"
fi
quennel="$(realpath "$quennel")"
docs="$root/docs"

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A fresh home: no recent tables, the default code page, nothing of the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The first free display from :90 on.
display=90
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# make_table LANG: a table of a few networks, as a phone's would be, with a code
# that is in the table twice (a red mark), an MCC no country has (an amber mark:
# 205, as a typo of 250 would give) and a band byte without a class (0x13).
make_table() {
  local dir="$work/$1"
  mkdir -p "$dir"
  if [ "$1" = ru ]; then
    cat >"$dir/table.csv" <<'CSV'
number,mcc,mnc,band,name
1,250,01,0x03,МТС
2,250,02,0x03,МегаФон
3,250,99,0x03,Билайн
4,250,20,0x03,Tele2
5,250,11,0x01,Yota
6,255,01,0x03,Vodafone UA
7,255,03,0x03,Київстар
8,257,01,0x03,A1 BY
9,257,02,0x03,МТС BY
10,401,02,0x03,Kcell
11,262,01,0x03,Telekom.de
12,310,260,0x0C,T-Mobile US
13,250,02,0x03,МегаФон Москва
14,205,01,0x13,A-Mobile
15,434,04,0x03,Beeline UZ
CSV
  else
    cat >"$dir/table.csv" <<'CSV'
number,mcc,mnc,band,name
1,234,10,0x03,O2 - UK
2,234,15,0x03,Vodafone UK
3,234,20,0x03,3 UK
4,234,30,0x03,EE
5,262,01,0x03,Telekom.de
6,262,02,0x03,Vodafone.de
7,208,01,0x03,Orange F
8,208,10,0x03,SFR
9,222,01,0x03,TIM
10,310,260,0x0C,T-Mobile US
11,310,410,0x0C,AT&T
12,302,720,0x08,Rogers
13,234,15,0x03,Vodafone
14,205,01,0x13,A-Mobile
15,530,01,0x01,One NZ
CSV
  fi
  (cd "$dir" && "$quennel" import table.csv plmn_text_table.bin >/dev/null)
}

# click WINDOW X Y: a click at X, Y in the window, as a user's mouse gives it.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}

# shoot LANG FILE WHAT: starts the editor on LANG's table in that language, and
# writes the window as docs/FILE once it shows WHAT:
#   marks  row 13, a code the table holds twice, selected; hints and marks shown
#   file   the same, with the File menu open
#   edit   the same, with the Edit menu open
#   replace  Edit > Replace... of "Vodafone" by "VF" in every name, done
shoot() {
  local lang="$1" file="$2" what="$3" locale=en_US.UTF-8 window
  [ "$lang" = ru ] && locale=ru_RU.UTF-8
  (cd "$work/$lang" && LANG="$locale" LANGUAGE="$lang" QT_QPA_PLATFORM=xcb exec "$quennel" plmn_text_table.bin \
     >"$work/quennel.log" 2>&1) &
  app_pid=$!
  window="$(xdotool search --sync --onlyvisible --name 'Quennel .* Dorvask' | head -n1)"
  # The providers database is read after the window shows; its marks and hints follow.
  sleep 2
  # Rows are 16 pixels below a header of 18: row 13's name cell.
  click "$window" 80 234
  [ "$what" = file ] && click "$window" 18 8
  [ "$what" = edit ] && click "$window" 51 8
  if [ "$what" = replace ]; then
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+h && sleep 0.3 && xdotool type --delay 30 "Vodafone" && sleep 0.3
    xdotool key Tab && xdotool type --delay 30 "VF" && sleep 0.3
    xdotool key ctrl+Return
  fi
  xdotool mousemove 1279 799
  sleep 0.5
  local WIDTH HEIGHT X Y SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # No window manager, so no frame: the window's own rectangle is the picture. The
  # root window is taken so that an open menu, a window of its own, is in it.
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$docs/$file"
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  echo "docs/$file: ${WIDTH}x${HEIGHT}"
}

# The rows of one table pasted into another: two editors side by side, the
# German entries found, selected and copied in the left one and pasted into
# the right one, which holds one of their codes already (the list of what was
# not pasted stays open). Written as docs/quennel-paste.png.
shoot_paste() {
  mkdir -p "$work/other"
  cat >"$work/other/table.csv" <<'CSV'
number,mcc,mnc,band,name
1,250,01,0x03,MTS
2,250,02,0x03,MegaFon
3,262,01,0x03,Telekom.de
CSV
  (cd "$work/other" && "$quennel" import table.csv plmn_text_table.bin >/dev/null)
  local pids=() left right
  (cd "$work/en" && LANG=en_US.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=xcb exec "$quennel" plmn_text_table.bin \
     >"$work/left.log" 2>&1) &
  pids+=($!)
  left="$(xdotool search --sync --onlyvisible --name 'plmn_text_table.bin - Quennel .* Dorvask' | head -n1)"
  xdotool windowmove "$left" 8 40
  (cd "$work/other" && LANG=en_US.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=xcb exec "$quennel" plmn_text_table.bin \
     >"$work/right.log" 2>&1) &
  pids+=($!)
  sleep 2
  right="$(xdotool search --onlyvisible --name 'Quennel .* Dorvask' | grep -v "^$left\$" | head -n1)"
  xdotool windowmove "$right" 648 40
  sleep 1
  xdotool windowfocus --sync "$left"
  xdotool key ctrl+f && sleep 0.3 && xdotool type --delay 30 "262-" && sleep 0.5
  xdotool key ctrl+a && sleep 0.3 && xdotool key ctrl+c && sleep 0.3
  xdotool windowfocus --sync "$right"
  click "$right" 80 44
  xdotool key ctrl+v
  sleep 1
  xdotool mousemove 1279 799
  sleep 0.5
  import -window root -crop 1280x600+0+30 +repage "$docs/quennel-paste.png"
  kill "${pids[@]}" 2>/dev/null || true
  wait "${pids[@]}" 2>/dev/null || true
  echo "docs/quennel-paste.png: 1280x600"
}

make_table en
make_table ru
shoot en quennel-window.png marks
shoot en quennel-file-menu.png file
shoot en quennel-edit-menu.png edit
shoot en quennel-replace.png replace
shoot_paste
shoot ru quennel-window-ru.png marks
shoot ru quennel-file-menu-ru.png file
shoot ru quennel-edit-menu-ru.png edit
