#!/usr/bin/env bash
# Start-up of kestrom.exe under Wine, from the start of `wine` until its window is shown (mapped
# on the X server), next to a minimal Win32 window with one label under the same Wine; and the
# size of both .exe. Needs scripts/windows_cross.sh to have built build-windows/ first.
# Usage: bench/win32_startup.sh [RUNS] (default 11; the medians are printed)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
build=$PWD/build-windows
source scripts/virtual_desktop.sh win32_startup
require_packages wine wine64 xvfb openbox xdotool x11-utils

minimal=$build/bench-win32/minimal_window.exe
mkdir -p "$build/bench-win32"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -Wall -Wextra -Wpedantic -static -mwindows \
    bench/win32/minimal_window.cpp -o "$minimal"

export WINEPREFIX=$build/bench-win32/wine-prefix WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true; end_virtual_desktop' EXIT
# Made without a display, and without the installers of Mono and Gecko, which would ask in a
# window whether to download them.
[[ -f $WINEPREFIX/system.reg ]] ||
    env -u DISPLAY WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
start_virtual_desktop
# The server and Wine's desktop stay up between the runs, as on a desktop where Wine is in use;
# the desktop starts afresh on the virtual X server.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
cp data/kestrom.ini "$work/"

# Seconds from the start of wine until a visible window with the name is on the X server.
time_to_window() {
    local program=$1 name=$2 start end
    start=$EPOCHREALTIME
    (cd "$work" && exec wine "$program") &
    local pid=$!
    # At most a minute: now and then Wine never maps the minimal window (bench/WIN32_STARTUP.md);
    # such a start shows as about 60 s.
    for _ in $(seq 12000); do
        xdotool search --onlyvisible --name "$name" >/dev/null 2>&1 && break
        sleep 0.005
    done
    end=$EPOCHREALTIME
    xdotool search --onlyvisible --name "$name" windowclose >/dev/null 2>&1 || true
    wait "$pid" || true
    # Until the window is gone from the X server, the next run would find it at once.
    while xdotool search --name "$name" >/dev/null 2>&1; do sleep 0.01; done
    echo "$end - $start" | bc
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

time_to_window "$minimal" "minimal window" >/dev/null
time_to_window "$build/win32/kestrom.exe" "Sprawdzanie VIN" >/dev/null
for _ in $(seq "$runs"); do
    time_to_window "$minimal" "minimal window" >>"$work/minimal"
    time_to_window "$build/win32/kestrom.exe" "Sprawdzanie VIN" >>"$work/kestrom"
done
strip_size() {
    local copy=$work/stripped.exe
    x86_64-w64-mingw32-strip -o "$copy" "$1"
    stat -c %s "$copy"
}
printf '%-16s %10s %14s %14s\n' program "median s" "size (bytes)" "stripped"
printf '%-16s %10s %14s %14s\n' minimal_window "$(median <"$work/minimal")" \
    "$(stat -c %s "$minimal")" "$(strip_size "$minimal")"
printf '%-16s %10s %14s %14s\n' kestrom.exe "$(median <"$work/kestrom")" \
    "$(stat -c %s "$build/win32/kestrom.exe")" "$(strip_size "$build/win32/kestrom.exe")"
