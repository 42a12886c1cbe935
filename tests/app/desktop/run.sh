#!/usr/bin/env bash
# Runs kestrom as a desktop user meets it, on a virtual X server with the openbox window manager
# and an accessibility bus, and has check.py drive it through AT-SPI (what a screen reader sees
# and does), the keyboard and the X clipboard.
# Usage: run.sh KESTROM DECODE_TABLE
set -euo pipefail
kestrom=$1
table=$2
here=$(dirname "$(readlink -f "$0")")

# shellcheck source=scripts/virtual_desktop.sh
source "$here/../../../scripts/virtual_desktop.sh" "desktop test"
require_packages xvfb openbox dbus-x11 at-spi2-core python3-pyatspi xdotool xclip x11-utils
start_virtual_desktop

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
