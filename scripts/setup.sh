#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds the project into
# build/. Safe to run again; quick when nothing changed.
#   scripts/setup.sh program   what building and running the programs need (compiler, CMake, Qt);
#                              builds kestrom and kestrom-decode without the tests
#   scripts/setup.sh [tests]   also the test toolchain (GoogleTest, Google Benchmark, clang with
#                              libFuzzer, the packaging checks); builds everything
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-tests}
source scripts/program_packages.sh
test_packages=(
    clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation
    desktop-file-utils appstream dpkg-dev file groff-base lintian
    xvfb openbox dbus-x11 at-spi2-core python3-pyatspi xdotool xclip x11-utils
)
case $mode in
program)
    packages=("${program_packages[@]}")
    testing=OFF
    targets=(--target kestrom kestrom-decode)
    ;;
tests)
    packages=("${program_packages[@]}" "${test_packages[@]}")
    testing=ON
    targets=()
    ;;
*)
    echo "usage: scripts/setup.sh [program|tests]" >&2
    exit 2
    ;;
esac

scripts/install_packages.sh setup "${packages[@]}"

# A build folder set up by the other mode keeps its settings, apart from the tests: the program
# mode leaves them as they are (it builds only the two programs), the tests mode turns them on.
if [[ ! -f build/CMakeCache.txt ]]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$testing
elif [[ $testing == ON ]] && ! grep -q '^BUILD_TESTING:BOOL=ON$' build/CMakeCache.txt; then
    cmake -S . -B build -DBUILD_TESTING=ON
fi
cmake --build build --parallel "$(nproc)" "${targets[@]}"
