# shellcheck shell=bash
# Sourced by the scripts that run the window on a virtual X server of their own (the screenshot
# and the desktop test). Gives them a work folder `work` and a list `pids` of the processes they
# start; on exit it ends those processes, the last started first, and removes the folder.
# Usage: source virtual_desktop.sh NAME (what the messages start with)

caller=$1
work=$(mktemp -d)
pids=()
end_virtual_desktop() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap end_virtual_desktop EXIT

# require_packages PACKAGE...: installs those of these Debian packages that are missing.
require_packages() {
    "$(dirname "${BASH_SOURCE[0]}")/install_packages.sh" "$caller" "$@"
}

# Waits up to five seconds for a command to succeed.
wait_for() {
    for _ in $(seq 100); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.05
    done
    echo "$caller: gave up waiting for: $*" >&2
    exit 1
}

# Starts Xvfb at 800 x 600 and 96 dpi with the openbox window manager on it, and exports its
# DISPLAY. The pointer goes to a corner, off the window, so that the links show their stored look.
start_virtual_desktop() {
    Xvfb -displayfd 3 -screen 0 800x600x24 -dpi 96 -nolisten tcp 3>"$work/display" \
        2>"$work/xvfb.log" &
    pids+=($!)
    wait_for test -s "$work/display"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY

    openbox --sm-disable 2>"$work/openbox.log" &
    pids+=($!)
    wait_for xprop -root -notype _NET_SUPPORTING_WM_CHECK
    xdotool mousemove 790 590
}
