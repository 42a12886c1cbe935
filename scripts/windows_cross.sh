#!/usr/bin/env bash
# Cross-builds the core, the window kestrom.exe, kestrom-decode.exe and their tests for 64-bit
# Windows with MinGW-w64 into build-windows/ and runs every test under Wine (the window's on a
# virtual X server). `cpack -G ZIP` there packs the programs for Windows users
# (scripts/pack_downloads.sh does, and checks the zip).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$source_dir/build-windows
toolchain=$source_dir/cmake/mingw-w64-x86_64.cmake

scripts/install_packages.sh windows_cross mingw-w64 g++-mingw-w64-x86-64-posix wine64 wine googletest python3 \
    cmake make g++ xvfb openbox xdotool x11-utils

# A Wine of its own in the build folder, without a display. The server is started first and
# kept until the end: without it every test would start and stop a server of its own, and the
# test discovery runs into its timeout.
mkdir -p "$build/wine-prefix"
export WINEPREFIX=$build/wine-prefix
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
# Wine makes the UTF-16 command line from the Unix arguments through the locale's character set;
# in the C locale a Polish letter would be lost before the program sees it.
export LC_ALL=C.UTF-8
wineserver -p
trap 'wineserver -k || true' EXIT
wineboot --init >/dev/null 2>&1

# GoogleTest built with the same compiler, as Debian ships only its sources for MinGW.
googletest_install=$build/googletest-install
if [[ ! -f $googletest_install/lib/cmake/GTest/GTestConfig.cmake ]]; then
    cmake -S /usr/src/googletest -B "$build/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$googletest_install" >/dev/null
    cmake --build "$build/googletest" --parallel "$(nproc)"
    cmake --install "$build/googletest" >/dev/null
fi

# This machine's own kestrom-decode, whose output the Windows one must match byte for byte.
reference=$build/reference
cmake -S . -B "$reference" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DKESTROM_BUILD_APP=OFF -DKESTROM_BUILD_BENCH=OFF >/dev/null
cmake --build "$reference" --target kestrom-decode --parallel "$(nproc)"

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DKESTROM_BUILD_APP=OFF -DKESTROM_BUILD_BENCH=OFF \
    -DGTest_DIR="$googletest_install/lib/cmake/GTest" \
    -DKESTROM_REFERENCE_DECODE="$reference/cli/kestrom-decode" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

echo "== tests under Wine =="
# Where cmake/start_under_wine.sh notes the starts that Wine failed and that it tried again.
export KESTROM_WINE_START_LOG=$build/wine-failed-starts.log
: >"$KESTROM_WINE_START_LOG"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
if [[ -s $KESTROM_WINE_START_LOG ]]; then
    echo "Wine failed to start a program $(wc -l <"$KESTROM_WINE_START_LOG") time(s); started again:"
    cat "$KESTROM_WINE_START_LOG"
fi
