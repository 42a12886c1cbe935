#!/usr/bin/env bash
# Start-up cost of kestrom next to minimal Qt Widgets programs: wall time from process start until
# the window is shown and the event loop idle, and peak resident memory, on Qt's offscreen
# platform and on a virtual X server. Builds a Release tree in build-release/. bench/STARTUP.md
# explains the method and holds the figures.
# Usage: bench/startup.sh [RUNS]   (default 21 runs of each program on each platform)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}

scripts/install_packages.sh startup.sh xvfb

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

if ! { cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKESTROM_BUILD_APP=ON \
    -DKESTROM_BUILD_BENCH=ON && cmake --build build-release --parallel 6 --target kestrom \
    kestrom_minimal_window kestrom_startup_probe; } >"$work/build.log" 2>&1; then
    tail -n 30 "$work/build.log"
    exit 1
fi
kestrom=$PWD/build-release/app/kestrom
minimal=$PWD/build-release/bench/startup/kestrom_minimal_window
probe_path=$PWD/build-release/bench/startup/plugins

mkdir -m 700 "$work/runtime"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X${display#:} ]] && break
    sleep 0.1
done

# One run of a program (with its arguments) in data/, as the launcher starts kestrom: prints the
# wall time and the processor time in milliseconds and the peak resident memory in kilobytes. The start is taken in the shell that then becomes the program, so it
# is the moment of exec.
run_once() {
    local platform=$1
    shift
    local output
    # shellcheck disable=SC2016 # the inner shell expands them
    output=$(cd data && env -i PATH="$PATH" HOME="$HOME" XDG_RUNTIME_DIR="$work/runtime" \
        DISPLAY="$display" QT_QPA_PLATFORM="$platform" QT_PLUGIN_PATH="$probe_path" \
        QT_QPA_GENERIC_PLUGINS=kestromstartupprobe \
        bash -c 'echo "start_us ${EPOCHREALTIME/./}"; exec "$0" "$@"' "$@" 2>>"$work/stderr.log")
    awk '/^start_us/ { start = $2 } /^idle_at_us/ { idle = $2 } /^cpu_us/ { cpu = $2 }
         /^max_rss_kb/ { rss = $2 }
         END { if (!idle) exit 1; printf "%.1f %.1f %d\n", (idle - start) / 1000, cpu / 1000, rss }' \
        <<<"$output"
}

median() {
    sort -n | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

names=(empty label kestrom)
declare -A commands=([empty]="$minimal" [label]="$minimal --label" [kestrom]="$kestrom")

declare -A time_ms cpu_ms peak_mb
printf '%-10s %-8s %9s %9s %9s   %-22s   %-22s\n' platform program 'time ms' 'CPU ms' 'peak MB' \
    'vs empty: time CPU mem' 'vs label: time CPU mem'
for platform in offscreen xcb; do
    for name in "${names[@]}"; do
        # shellcheck disable=SC2086 # the command holds its arguments
        run_once "$platform" ${commands[$name]} >/dev/null # warms the caches
        : >"$work/$name"
    done
    for _ in $(seq "$runs"); do
        for name in "${names[@]}"; do
            # shellcheck disable=SC2086
            run_once "$platform" ${commands[$name]} >>"$work/$name"
        done
    done
    for name in "${names[@]}"; do
        time_ms[$name]=$(cut -d' ' -f1 "$work/$name" | median)
        cpu_ms[$name]=$(cut -d' ' -f2 "$work/$name" | median)
        peak_mb[$name]=$(cut -d' ' -f3 "$work/$name" | median | awk '{ printf "%.1f", $1 / 1024 }')
    done
    for name in "${names[@]}"; do
        comparisons=
        for yardstick in empty label; do
            comparisons+=$(awk -v t="${time_ms[$name]}" -v c="${cpu_ms[$name]}" \
                -v m="${peak_mb[$name]}" -v yt="${time_ms[$yardstick]}" \
                -v yc="${cpu_ms[$yardstick]}" -v ym="${peak_mb[$yardstick]}" \
                'BEGIN { printf "   %5.2fx %5.2fx %+5.1f MB ", t / yt, c / yc, m - ym }')
        done
        printf '%-10s %-8s %9s %9s %9s%s\n' "$platform" "$name" "${time_ms[$name]}" \
            "${cpu_ms[$name]}" "${peak_mb[$name]}" "$comparisons"
    done
done
echo "(medians of $runs runs of each program, taken in turn)"
