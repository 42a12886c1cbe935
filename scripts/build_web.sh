#!/usr/bin/env bash
# Builds the offline web page build-web/kestrom.html: the core compiled to WebAssembly with
# Debian's emscripten, and everything the page needs inside that one file. Installs the Debian
# packages it needs (only those missing). Safe to run again; quick when nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten node-acorn nodejs cmake make)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "build_web: installing ${missing[*]}"
    if [[ $(id -u) -eq 0 ]]; then
        as_root=()
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        echo "build_web: these Debian packages are missing and neither root nor sudo can install them:" >&2
        echo "  ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# emscripten's JavaScript optimizer needs acorn, which Debian keeps where only Debian's own node
# looks by default.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [[ ! -f build-web/CMakeCache.txt ]]; then
    emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release
fi
cmake --build build-web --parallel "$(nproc)"
echo "build_web: $(stat -c %s build-web/kestrom.html) bytes in build-web/kestrom.html"
