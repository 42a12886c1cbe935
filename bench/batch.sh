#!/usr/bin/env bash
# kestrom-decode in a batch: 100,000 VINs (the VINs of tests/table/source_vins.txt over and over)
# decoded with the shipped table, standard input and output both pipes (`cat VINS | kestrom-decode
# | cat`), and standard input a file with standard output a file. Prints the median wall time of
# the whole run and per VIN, and how many write() calls a run makes (strace -c -f, when strace is
# there). Builds kestrom-decode in Release into build-bench/ unless programs are named.
# Usage: bench/batch.sh [RUNS [KESTROM_DECODE...]]   (default 11 runs of build-bench's program)
# bench/README.md holds the figures.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
runs=${1:-11}
shift || true
programs=("$@")

if ((${#programs[@]} == 0)); then
    if [[ ! -f build-bench/CMakeCache.txt ]]; then
        cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DKESTROM_BUILD_APP=OFF >/dev/null
    fi
    cmake --build build-bench --target kestrom-decode --parallel "$(nproc)" >/dev/null
    programs=("$source_dir/build-bench/cli/kestrom-decode")
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp data/kestrom.ini "$work/"
vin_count=100000
grep -v '^#' tests/table/source_vins.txt | cut -d' ' -f1 | grep -E '^[A-Z0-9]{17}$' >"$work/one_round"
: >"$work/vins"
while (($(wc -l <"$work/vins") < vin_count)); do
    cat "$work/one_round" >>"$work/vins"
done
head -n "$vin_count" "$work/vins" >"$work/batch" && mv "$work/batch" "$work/vins"
cd "$work"

# median_ms COMMAND: the median wall time of `runs` runs of the shell command, in milliseconds.
median_ms() {
    local times=() start end
    for ((run = 0; run < runs; run++)); do
        start=$(date +%s%N)
        bash -c "$1"
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2) {
        printf "%.1f", $1 / 1000 }'
}

writes() {
    if command -v strace >/dev/null; then
        strace -f -c -e trace=write -o "$work/strace" bash -c "$1" &&
            awk '$NF == "write" { print $4 }' "$work/strace"
    else
        echo "-"
    fi
}

printf '%-48s %-12s %10s %10s %10s\n' program streams "ms" "µs/VIN" writes
for program in "${programs[@]}"; do
    pipes="cat vins | '$program' | cat >/dev/null"
    files="'$program' <vins >out"
    for streams in pipes files; do
        command=${!streams}
        ms=$(median_ms "$command")
        per_vin=$(awk -v ms="$ms" -v n="$vin_count" 'BEGIN { printf "%.2f", ms * 1000 / n }')
        printf '%-48s %-12s %10s %10s %10s\n' "$program" "$streams" "$ms" "$per_vin" \
            "$(writes "'$program' <vins >out")"
    done
done
