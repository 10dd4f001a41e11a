#!/usr/bin/env bash
# Renders the committed PNG application icons from the SVG sources in app/desktop/.
# The build does not run this; run it by hand after changing an SVG (needs rsvg-convert
# from librsvg2-bin). 16x16 comes from its own pixel-aligned drawing, the rest from the main one.
set -euo pipefail
cd "$(dirname "$0")/../app/desktop"
id=io.github.dorvask.Quennel
for size in 16 32 48 64 128 256; do
  source="$id.svg"
  [ "$size" = 16 ] && source="$id-16.svg"
  mkdir -p "icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$source" -o "icons/${size}x${size}/$id.png"
done
