#!/usr/bin/env bash
# Makes docs/screenshot.png: the window with its frame after a check of one VIN (the argument, or
# a Daewoo-FSO Lanos) with the shipped table, on a virtual X server under the openbox window
# manager. Run it after a change that shows in the window. Installs the Debian packages xvfb,
# openbox, xdotool, x11-utils and imagemagick when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
vin=${1:-SUPTF48DJ9W123456}

scripts/install_packages.sh take_screenshot xvfb openbox xdotool x11-utils imagemagick
source scripts/virtual_desktop.sh take_screenshot
if [[ ! -x build/app/kestrom ]]; then
    echo "take_screenshot: build/app/kestrom is missing; build it first (scripts/setup.sh)" >&2
    exit 1
fi

start_virtual_desktop
(cd data && exec ../build/app/kestrom) 2>"$work/kestrom.log" &
pids+=($!)
wait_for xdotool search --onlyvisible --name ' - Sprawdzanie VIN w Daewoo'
window=$(xdotool search --onlyvisible --name ' - Sprawdzanie VIN w Daewoo' | head -n 1)
wait_for sh -c '[ "$(xdotool getactivewindow)" = "$1" ]' active_window "$window"

xdotool type --delay 20 "$vin"
xdotool key alt+s
sleep 1

# The window's client area plus the frame that openbox draws around it.
geometry=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$geometry")
width=$(awk '/Width:/ {print $NF}' <<<"$geometry")
height=$(awk '/Height:/ {print $NF}' <<<"$geometry")
read -r left right top bottom < <(xprop -id "$window" -notype _NET_FRAME_EXTENTS |
    sed 's/.*= //; s/,//g')
mkdir -p docs
import -window root -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
    +repage -strip docs/screenshot.png
echo "take_screenshot: docs/screenshot.png shows the window after checking $vin"
