#!/bin/sh
# Renders the PNG icons from dianbingbu.svg; the PNGs are kept in the tree so that a build needs
# no SVG renderer. Needs rsvg-convert (Debian: librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" dianbingbu.svg -o "dianbingbu-$size.png"
done
