#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the core's tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

if [[ ! -f build-sanitize/CMakeCache.txt ]]; then
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTROM_SANITIZE=ON \
        -DKESTROM_BUILD_APP=OFF -DKESTROM_BUILD_BENCH=OFF
fi
cmake --build build-sanitize --parallel "$(nproc)"

echo "== tests =="
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
echo "== fuzz targets: replay of fuzz/corpus and 15 seconds each =="
scripts/fuzz.sh all 15
