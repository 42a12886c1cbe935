#!/usr/bin/env bash
# Makes a release: builds the three downloads from the committed sources in fresh build folders
# below build-release/ (the web page, then the native programs with the page for the Debian
# package, then kestrom-decode.exe with MinGW-w64), and packs and checks them into dist/ with
# SHA256SUMS (scripts/pack_downloads.sh). The version is CMake's project(VERSION); NEWS.md must
# have its entry. Installs the Debian packages it needs.
# Usage: scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# What is released is what is committed: a change not committed would be in the downloads and
# nowhere else.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1 && [[ -n $(git status --porcelain) ]]; then
    echo "release: the work tree has changes that are not committed:" >&2
    git status --short >&2
    exit 1
fi

source scripts/program_packages.sh
scripts/install_packages.sh release "${program_packages[@]}" mingw-w64 \
    g++-mingw-w64-x86-64-posix python3

build=$PWD/build-release
rm -rf "$build"

echo "== the web page =="
scripts/build_web.sh "$build/web"

echo "== the programs for Linux =="
cmake -S . -B "$build/native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DKESTROM_WEB_PAGE="$build/web/kestrom.html" >/dev/null
cmake --build "$build/native" --parallel "$(nproc)"

echo "== kestrom.exe and kestrom-decode.exe for Windows =="
cmake -S . -B "$build/windows" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKESTROM_BUILD_APP=OFF >/dev/null
cmake --build "$build/windows" --parallel "$(nproc)"

scripts/pack_downloads.sh "$build/native" "$build/windows" "$build/web/kestrom.html" dist
