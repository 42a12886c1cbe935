#!/usr/bin/env bash
# Runs kestrom as a desktop user meets it, on a virtual X server with the openbox window manager
# and an accessibility bus, and has check.py drive it through AT-SPI (what a screen reader sees
# and does), the keyboard and the X clipboard.
# Usage: run.sh KESTROM DECODE_TABLE
set -euo pipefail
kestrom=$1
table=$2
here=$(dirname "$(readlink -f "$0")")

for tool in Xvfb openbox dbus-launch xdotool xclip xprop /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "desktop test: $tool is missing (scripts/setup.sh installs it)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
    for _ in $(seq 100); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.05
    done
    echo "desktop test: gave up waiting for: $*" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 800x600x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable 2>"$work/openbox.log" &
pids+=($!)
wait_for xprop -root -notype _NET_SUPPORTING_WM_CHECK
xdotool mousemove 790 590

# The links open through xdg-open, which here writes down the address it was given.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

mkdir "$work/table" "$work/runtime"
chmod 700 "$work/runtime"
cp "$table" "$work/table/kestrom.ini"

export XDG_RUNTIME_DIR=$work/runtime
export PATH=$work/bin:$PATH
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
export KESTROM_OPENED_FILE=$work/opened

# One session bus for the program and the check; the accessibility bus starts on it on demand.
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")

(cd "$work/table" && exec "$kestrom") 2>"$work/kestrom.log" &
kestrom_pid=$!
pids+=("$kestrom_pid")

status=0
/usr/bin/python3 "$here/check.py" "$kestrom_pid" || status=$?
if ((status != 0)); then
    echo "--- kestrom's standard error:" >&2
    cat "$work/kestrom.log" >&2
fi
exit "$status"
