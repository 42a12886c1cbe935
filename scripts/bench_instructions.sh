#!/usr/bin/env bash
# Counts the instructions of one VIN check and of the single pass over the same table under
# callgrind (Debian package "valgrind", installed when missing), for each benchmark table: a
# second view beside the timings of scripts/bench.sh, steady on a loaded machine. Only the program's own instructions
# count; the time that the kernel spends in open() and read() does not show here.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_packages.sh bench_instructions valgrind
if [[ ! -f build-bench/CMakeCache.txt ]]; then
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DKESTROM_BUILD_APP=OFF
fi
cmake --build build-bench --target kestrom_check_instructions --parallel "$(nproc)" >/dev/null
program=build-bench/bench/kestrom_check_instructions
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
runs=20

# instructions TABLE WORK: instructions per run of WORK on TABLE.
instructions() {
    valgrind --tool=callgrind --callgrind-out-file="$scratch/out" \
        --toggle-collect='*measured_runs*' "$program" "$1" "$2" "$runs" 2>"$scratch/log" ||
        { cat "$scratch/log" >&2; exit 1; }
    local total
    total=$(sed -n 's/^summary: //p' "$scratch/out")
    echo $((total / runs))
}

printf '%-15s %15s %15s %8s\n' table "single pass" check ratio
for table in realistic realistic-utf8 1MB 10MB 10k_sections; do
    pass=$(instructions "$table" pass)
    check=$(instructions "$table" check)
    awk -v t="$table" -v p="$pass" -v c="$check" 'BEGIN { printf "%-15s %15d %15d %8.2f\n", t, p, c, c / p }'
done
