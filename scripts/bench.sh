#!/usr/bin/env bash
# Builds the benchmarks in Release (-O2) into build-bench/ and runs them: one VIN check next to a
# single pass over the same table file, for a realistic table and for synthetic ones of 1 MB and
# 10 MB, and 10,000 short sections.
# Arguments go to the benchmark program (Google Benchmark flags); without any, each benchmark
# runs ten times and the median run is reported.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ! -f build-bench/CMakeCache.txt ]]; then
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DKESTROM_BUILD_APP=OFF
fi
cmake --build build-bench --target kestrom_bench --parallel "$(nproc)"

if (($# == 0)); then
    set -- --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
fi
build-bench/bench/kestrom_bench "$@"
