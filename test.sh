#!/usr/bin/env bash
# Builds everything and runs every test: the normal build and the web page, then the core's tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, the page in headless Chromium, the
# core and kestrom-decode cross-built for Windows and tested under Wine, the release's downloads
# packed from those builds and checked as scripts/release.sh checks them, and a short run of the
# fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build_web.sh

if [[ ! -f build-sanitize/CMakeCache.txt ]]; then
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTROM_SANITIZE=ON \
        -DKESTROM_BUILD_APP=OFF -DKESTROM_BUILD_BENCH=OFF
fi
cmake --build build-sanitize --parallel "$(nproc)"

echo "== tests =="
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
echo "== core tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
echo "== web page in headless Chromium, against kestrom-decode =="
tests/web/run_page_test.sh
echo "== Windows: cross-built with MinGW-w64, tests under Wine =="
scripts/windows_cross.sh
echo "== the three downloads of a release, packed from the builds above and checked =="
scripts/pack_downloads.sh build build-windows build-web/kestrom.html build/dist
echo "== fuzz targets: replay of fuzz/corpus and 15 seconds each =="
scripts/fuzz.sh all 15
