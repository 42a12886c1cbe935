#!/usr/bin/env bash
# Builds the offline web page build-web/kestrom.html: the core compiled to WebAssembly with
# Debian's emscripten, and everything the page needs inside that one file. Installs the Debian
# packages it needs (only those missing). Safe to run again; quick when nothing changed.
# Usage: scripts/build_web.sh [BUILD_DIR [CMAKE_SETTING...]]
#   (default: build-web; the page is BUILD_DIR/kestrom.html; the -D settings configure a new
#   BUILD_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}

packages=(emscripten node-acorn nodejs cmake make)

scripts/install_packages.sh build_web "${packages[@]}"

# emscripten's JavaScript optimizer needs acorn, which Debian keeps where only Debian's own node
# looks by default.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [[ ! -f $build/CMakeCache.txt ]]; then
    emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "${@:2}"
fi
cmake --build "$build" --parallel "$(nproc)"
echo "build_web: $(stat -c %s "$build/kestrom.html") bytes in $build/kestrom.html"
