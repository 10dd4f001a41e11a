#!/usr/bin/env bash
# Brings translations/quennel_ru.ts up to date with the code: lupdate reads
# every user text (tr(), QCoreApplication::translate, the form's captions)
# from the sources, adds the new ones as unfinished, and drops those the code
# no longer has. Contexts stay sorted; no source locations are kept, so that
# the file changes only when a text does. Then translate the new entries in
# Qt Linguist (linguist translations/quennel_ru.ts) or by hand.
#
#   scripts/update-translations.sh [LUPDATE]            update the file
#   scripts/update-translations.sh --check [LUPDATE]    change nothing; fail when the
#       file is not current: a text without a finished translation, a
#       translation the code no longer uses, or any other difference.
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
lupdate=${1:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
ts=translations/quennel_ru.ts
sources=(app cli format phone platform providers table ui)
options=(-silent -I . -locations none -no-obsolete -no-ui-lines -extensions cpp,h,ui -target-language ru_RU)

if [ $check -eq 0 ]; then
  "$lupdate" "${options[@]}" "${sources[@]}" -ts "$ts"
  exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$ts" "$scratch/quennel_ru.ts"
"$lupdate" "${options[@]}" "${sources[@]}" -ts "$scratch/quennel_ru.ts"
status=0
if grep -q 'type="unfinished"\|type="vanished"\|type="obsolete"' "$scratch/quennel_ru.ts"; then
  echo "Texts without a finished Russian translation:"
  grep -B2 'type="unfinished"' "$scratch/quennel_ru.ts" | grep '<source>' | sed 's/^ *<source>/  /; s/<\/source>$//'
  status=1
fi
if ! diff -u "$ts" "$scratch/quennel_ru.ts" >"$scratch/diff"; then
  echo "$ts is not current with the code (run scripts/update-translations.sh):"
  head -40 "$scratch/diff"
  status=1
fi
exit $status
