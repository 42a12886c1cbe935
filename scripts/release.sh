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

# Two builds of one commit give the same bytes, so that anyone can check SHA256SUMS by building
# the release again: every time in the downloads is the commit's, and no build folder gets into
# a program (the compilers write paths below the source and build folders relative to them);
# the modes of files and folders are those of umask 022, whoever builds.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export TZ=UTC LC_ALL=C.UTF-8
umask 022

release=$PWD/build-release
rm -rf "$release"

# Builds and packs the downloads into DIST from the sources in the current folder, in fresh build
# folders below BUILD.
build_downloads() {
    local build=$1 dist=$2
    local prefix_map="-ffile-prefix-map=$PWD/= -ffile-prefix-map=$build/="

    echo "== $build: the web page =="
    scripts/build_web.sh "$build/web" -DCMAKE_CXX_FLAGS="$prefix_map"

    echo "== $build: the programs for Linux =="
    cmake -S . -B "$build/native" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_CXX_FLAGS="$prefix_map" -DKESTROM_WEB_PAGE="$build/web/kestrom.html" >/dev/null
    cmake --build "$build/native" --parallel "$(nproc)"

    echo "== $build: kestrom.exe and kestrom-decode.exe for Windows =="
    cmake -S . -B "$build/windows" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKESTROM_BUILD_APP=OFF \
        -DCMAKE_CXX_FLAGS="$prefix_map" >/dev/null
    cmake --build "$build/windows" --parallel "$(nproc)"

    scripts/pack_downloads.sh "$build/native" "$build/windows" "$build/web/kestrom.html" "$dist"
}

build_downloads "$release/first" dist
# The second from a copy of the commit in another folder (whose files have other times), built
# in folders of other names and lengths, so that a path or a time in a download shows.
second_source=$release/second-source
mkdir -p "$second_source"
git archive HEAD | tar -x -C "$second_source"
(cd "$second_source" && build_downloads "$release/second-build" "$release/second-dist")

echo "== the two builds give the same bytes =="
different=()
for download in dist/*; do
    if ! cmp "$download" "$release/second-dist/$(basename "$download")"; then
        different+=("$(basename "$download")")
    fi
done
if ((${#different[@]} > 0)); then
    (cd dist && sha256sum "${different[@]}")
    (cd "$release/second-dist" && sha256sum "${different[@]}")
    echo "release: FAILED: two builds of one commit differ in ${different[*]}" >&2
    exit 1
fi
sed 's/^/same in both builds: /' dist/SHA256SUMS
