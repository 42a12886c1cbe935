#!/usr/bin/env bash
# Installs the Debian packages that building and testing need (only those missing), then
# configures and builds the project into build/. Safe to run again; quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake make g++ pkg-config
    clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-liberation
    desktop-file-utils appstream dpkg-dev file groff-base
)

scripts/install_packages.sh setup "${packages[@]}"

if [[ ! -f build/CMakeCache.txt ]]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build --parallel "$(nproc)"
