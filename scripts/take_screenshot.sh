#!/usr/bin/env bash
# Makes docs/screenshot.png: the window with its frame after a check of one VIN (the argument, or
# a Daewoo-FSO Lanos) with the shipped table, on a virtual X server under the openbox window
# manager. Run it after a change that shows in the window. Needs the Debian packages xvfb, openbox,
# xdotool, x11-utils and imagemagick, which the build does not.
set -euo pipefail
cd "$(dirname "$0")/.."
vin=${1:-SUPTF48DJ9W123456}

for tool in Xvfb openbox xdotool xprop xwininfo import; do
    if ! command -v "$tool" >/dev/null; then
        echo "take_screenshot: $tool is missing (apt-get install xvfb openbox xdotool x11-utils imagemagick)" >&2
        exit 1
    fi
done
if [[ ! -x build/app/kestrom ]]; then
    echo "take_screenshot: build/app/kestrom is missing; build it first (scripts/setup.sh)" >&2
    exit 1
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to five seconds for a command to succeed.
wait_for() {
    for _ in $(seq 50); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "take_screenshot: gave up waiting for: $*" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 800x600x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for test -s "$work/display"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

openbox 2>"$work/openbox.log" &
pids+=($!)
wait_for xprop -root -notype _NET_SUPPORTING_WM_CHECK
# The pointer stays off the window, so that the links show their stored look.
xdotool mousemove 790 590

(cd data && exec ../build/app/kestrom) 2>"$work/kestrom.log" &
pids+=($!)
wait_for xdotool search --onlyvisible --name ' - Sprawdzanie VIN w Daewoo'
window=$(xdotool search --onlyvisible --name ' - Sprawdzanie VIN w Daewoo' | head -n 1)
wait_for test "$(xdotool getactivewindow)" = "$window"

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
