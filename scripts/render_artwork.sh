#!/usr/bin/env bash
# Renders the program's artwork from its SVG sources into the files the window embeds:
#   resources/car.jpg      the window's picture: 300 x 200 baseline JFIF JPEG, 8 bits per sample,
#                          three components (sRGB), no alpha
#   resources/kestrom.png  the application icon: 32 x 32, 16-colour palette, transparent background
#   resources/kestrom.ico  the same icon image as a 4-bit Windows icon
#   resources/icons/kestrom-SIZE.png  the icon in the other sizes of the desktop's icon themes,
#                          16 to 256 pixels, antialiased, with an alpha channel
# Only needed after an SVG changes; the rendered files are committed. Running it again with the
# same tools writes the same bytes: no timestamps or other metadata go into the files.
#
# To check the picture: identify -verbose resources/car.jpg
#   expect Format: JPEG (Joint Photographic Experts Group JFIF format), Geometry: 300x200+0+0,
#   Colorspace: sRGB, Type: TrueColor, Depth: 8-bit, Interlace: None (baseline, not progressive)
#   and no alpha channel; `identify -format '%[channels] %[jpeg:colorspace]\n'` prints "srgb 2".
#   `file resources/car.jpg` shows "JFIF standard 1.01 ... baseline, precision 8, 300x200, components 3".
# To check the icon: `file resources/kestrom.png resources/kestrom.ico` shows "4-bit colormap" and
#   "32x32, 16 colors, 4 bits/pixel".
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_packages.sh render_artwork librsvg2-bin imagemagick icoutils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rsvg-convert --width 300 --height 200 resources/car.svg --output "$work/car.png"
convert "$work/car.png" -background white -alpha remove -alpha off -type TrueColor \
    -colorspace sRGB -depth 8 -interlace None -sampling-factor 1x1 -quality 92 -strip \
    JPEG:resources/car.jpg

# The ICO format keeps transparency as a one-bit mask, so the PNG gets the same hard edge:
# every pixel is either opaque or fully transparent.
rsvg-convert --width 32 --height 32 resources/icon.svg --output "$work/icon.png"
convert "$work/icon.png" -channel A -threshold 50% +channel -colors 16 -strip \
    -define png:bit-depth=4 -define png:exclude-chunks=date,time PNG8:resources/kestrom.png
icotool --create --bit-depth=4 --output=resources/kestrom.ico resources/kestrom.png

# The larger sizes keep the drawing's proportions; below 32 its one-pixel lines fall between
# pixels and come out grey.
for size in 16 22 24 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" resources/icon.svg \
        --output "resources/icons/kestrom-$size.png"
done
