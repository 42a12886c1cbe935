#!/usr/bin/env bash
# Builds the offline web page build-web/kestrom.html: the core compiled to WebAssembly with
# Debian's emscripten, and everything the page needs inside that one file. Installs the Debian
# packages it needs (only those missing). Safe to run again; quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten node-acorn nodejs cmake make)

scripts/install_packages.sh build_web "${packages[@]}"

# emscripten's JavaScript optimizer needs acorn, which Debian keeps where only Debian's own node
# looks by default.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [[ ! -f build-web/CMakeCache.txt ]]; then
    emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build-web --parallel "$(nproc)"
echo "build_web: $(stat -c %s build-web/kestrom.html) bytes in build-web/kestrom.html"
