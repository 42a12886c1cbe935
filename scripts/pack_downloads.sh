#!/usr/bin/env bash
# Packs the three downloads of a release from built trees into DIST, checks each of them and
# writes DIST/SHA256SUMS: the Debian package (from the native build, with the web page inside),
# the zip for Windows users (from the MinGW-w64 build) and the single-file web page. Every one
# must show the version of CMake's project(VERSION).
# Usage: scripts/pack_downloads.sh NATIVE_BUILD WINDOWS_BUILD WEB_PAGE DIST
set -euo pipefail
cd "$(dirname "$0")/.."
native_build=$(realpath "$1")
windows_build=$(realpath "$2")
web_page=$(realpath "$3")
dist=$4

scripts/install_packages.sh pack_downloads cmake dpkg-dev file lintian unzip python3

fail() {
    echo "pack_downloads: FAILED: $*" >&2
    exit 1
}

version=$(sed -n 's/^project(kestrom VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "no project(kestrom VERSION ...) in CMakeLists.txt"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -rf "$dist"
mkdir -p "$dist"
dist=$(realpath "$dist")
package=$dist/kestrom_${version}_amd64.deb
zip=$dist/kestrom-$version-windows-x64.zip
page=$dist/kestrom-$version.html

pack() {
    local build=$1 generator=$2 made=$3 log=$work/cpack-$2.log
    if ! cpack --config "$build/CPackConfig.cmake" -G "$generator" -B "$work/$generator" \
        >"$log" 2>&1; then
        cat "$log"
        fail "cpack -G $generator in $build"
    fi
    [[ -f $work/$generator/$(basename "$made") ]] ||
        fail "cpack -G $generator made no $(basename "$made")"
    mv "$work/$generator/$(basename "$made")" "$made"
}

pack "$native_build" DEB "$package"
pack "$windows_build" ZIP "$zip"
scripts/reproducible_zip.py "$zip"
cp "$web_page" "$page"

echo "== the Debian package: lintian, version, the web page inside =="
scripts/lintian_clean.sh "$package" || fail "lintian $package"
[[ $(dpkg-deb --field "$package" Version) == "$version" ]] ||
    fail "$package has the version $(dpkg-deb --field "$package" Version)"
dpkg-deb --extract "$package" "$work/root"
[[ $("$work/root/usr/bin/kestrom-decode" --version) == "kestrom-decode $version" ]] ||
    fail "kestrom-decode in the package says $("$work/root/usr/bin/kestrom-decode" --version)"
cmp "$work/root/usr/share/kestrom/kestrom.html" "$page" ||
    fail "the package does not hold the web page"

echo "== the zip for Windows users: its files, the licences, the version =="
top=kestrom-$version-windows-x64
expected=$(grep -v '^#' packaging/windows/zip_contents.txt | sed "s|^|$top/|" | sort)
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
[[ $listed == "$expected" ]] ||
    fail "the zip holds other files than packaging/windows/zip_contents.txt lists:
$(diff <(echo "$expected") <(echo "$listed") || true)"
[[ $(unzip -Z1 "$zip") == "$(unzip -Z1 "$zip" | LC_ALL=C sort)" ]] ||
    fail "the zip's files are not in the order of their names"
[[ $(zipinfo -v "$zip" | grep -c 'Unix UID/GID' || true) == 0 ]] ||
    fail "the zip carries the user and group ids of who packed it"
unzip -q "$zip" -d "$work/zip"
# Every text shows rightly in every Notepad: CR LF line ends, and plain ASCII or UTF-8 with a
# byte-order mark.
for text in "$work/zip/$top"/*.txt; do
    python3 - "$text" <<'CHECK' || fail "$(basename "$text") in the zip is no text for Notepad"
import sys
data = open(sys.argv[1], "rb").read()
body = data[3:] if data.startswith(b"\xef\xbb\xbf") else data
body.decode("ascii" if body is data else "utf-8")
sys.exit(0 if b"\n" in body and body.count(b"\n") == body.count(b"\r\n") and
         body.count(b"\r") == body.count(b"\r\n") else 1)
CHECK
done
text_of() {
    sed -e '1s/^\xef\xbb\xbf//' -e 's/\r$//' "$work/zip/$top/$1"
}
cmp <(text_of GPL-3.0-or-later.txt) LICENSE || fail "the zip's GPL-3.0-or-later.txt"
cmp <(text_of CC-BY-4.0.txt) data/LICENSE || fail "the zip's CC-BY-4.0.txt"
text_of ZMIANY.txt | grep -qx "$version ([0-9-]*)" || fail "ZMIANY.txt has no entry for $version"
cmp "$work/zip/$top/kestrom.ini" data/kestrom.ini || fail "the zip's kestrom.ini"
head -n 1 "$work/zip/$top/CZYTAJ.txt" | grep -qF "Kestrom Decoder $version " ||
    fail "CZYTAJ.txt does not name the version $version"
[[ $(file -b "$work/zip/$top/kestrom.exe") == "PE32+ executable (GUI) x86-64"* ]] ||
    fail "kestrom.exe is no 64-bit Windows window program"
[[ $(file -b "$work/zip/$top/kestrom-decode.exe") == "PE32+ executable (console) x86-64"* ]] ||
    fail "kestrom-decode.exe is no 64-bit Windows console program"
# The version resources, which Explorer shows: their strings are UTF-16.
for program in kestrom.exe kestrom-decode.exe; do
    python3 - "$work/zip/$top/$program" "$version" <<'CHECK' ||
import re, sys
program = open(sys.argv[1], "rb").read()
key, value = ("ProductVersion\0".encode("utf-16le"), (sys.argv[2] + "\0").encode("utf-16le"))
# The value starts at the next 32-bit boundary after the key.
sys.exit(0 if re.search(re.escape(key) + b"(\0\0)?" + re.escape(value), program) else 1)
CHECK
        fail "$program has no version resource with the version $version"
done

echo "== the web page: version and licences =="
grep -qF "<footer id=\"stopka\">Kestrom Decoder $version " "$page" ||
    fail "the page's footer does not show the version $version"
for license in GPL-3.0-or-later CC-BY-4.0; do
    sed -n '/^<!--$/,/^-->$/p' "$page" | grep -qF "$license" ||
        fail "the page's licence note does not name $license"
done

(cd "$dist" && sha256sum "$(basename "$package")" "$(basename "$zip")" "$(basename "$page")" \
    >SHA256SUMS && sha256sum --check --quiet SHA256SUMS)
echo "== $dist =="
ls -l "$dist"
