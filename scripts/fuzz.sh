#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) into build-fuzz/ with clang and runs one of them, or all
# of them one after another, for SECONDS each. A run first replays the committed corpus in
# fuzz/corpus/TARGET and fails on any input that breaks a property; the inputs that it finds go
# to build-fuzz/corpus/TARGET, a failing input to build-fuzz/artifacts/TARGET-*.
# WORKERS > 1 runs that many fuzzing processes for the target (libFuzzer's fork mode).
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(integer_conversion table_reader vin_check table_checker)

usage() {
    echo "usage: scripts/fuzz.sh TARGET|all SECONDS [WORKERS]   (TARGET: ${targets[*]})" >&2
    exit 2
}

(($# == 2 || $# == 3)) || usage
[[ $2 =~ ^[0-9]+$ ]] || usage
seconds=$2
workers=${3:-1}
[[ $workers =~ ^[1-9][0-9]*$ ]] || usage
if [[ $1 == all ]]; then
    selected=("${targets[@]}")
elif [[ " ${targets[*]} " == *" $1 "* ]]; then
    selected=("$1")
else
    usage
fi

if [[ ! -f build-fuzz/CMakeCache.txt ]]; then
    cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DKESTROM_BUILD_FUZZ=ON -DKESTROM_BUILD_APP=OFF -DKESTROM_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build-fuzz --target kestrom_fuzzers --parallel "$(nproc)" >/dev/null

for target in "${selected[@]}"; do
    options=(-max_total_time="$seconds" -timeout=10 -print_final_stats=1
        -artifact_prefix="build-fuzz/artifacts/$target-")
    if [[ $target == integer_conversion ]]; then
        options+=(-dict=fuzz/integer.dict)
    else
        # Room for values past the 2,047-byte cut and for several long lines.
        options+=(-dict=fuzz/ini.dict -max_len=16384)
    fi
    if ((workers > 1)); then
        options+=(-fork="$workers")
    fi
    mkdir -p "build-fuzz/corpus/$target" build-fuzz/artifacts
    log=build-fuzz/fuzz-$target.log
    echo "== fuzz $target for ${seconds}s (log: $log) =="
    if ! "build-fuzz/fuzz/fuzz_$target" "${options[@]}" "build-fuzz/corpus/$target" \
        "fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz $target: failed; the input is in build-fuzz/artifacts/" >&2
        exit 1
    fi
    grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|#[0-9]+: .*oom/timeout/crash)' "$log" | tail -n 2
done
