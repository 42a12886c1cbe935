#!/usr/bin/env bash
# Packs the zip for Windows users, unpacks it as Explorer's "Extract all" does into the Wine
# user's Downloads folder (a folder of the zip's name), and runs there, in cmd, the commands that
# CZYTAJ.txt gives for cmd, as they stand, with a vins.txt beside the programs: each must end
# well, the VINs must be decoded on the screen and into wynik.txt.
# Usage: czytaj_commands.sh CPACK BUILD_DIR EMULATOR...
set -euo pipefail
cpack=$1
build_dir=$2
shift 2
emulator=("$@")

work=$(mktemp -d)
unpacked=
trap 'rm -rf "$work" ${unpacked:+"$unpacked"}' EXIT

fail() {
    echo "FAILED: $*"
    exit 1
}

# shellcheck source=tests/packaging/pack_one.sh
source "$(dirname "$0")/../pack_one.sh"
pack_one ZIP zip
top=$(basename "$package" .zip)

profile=$("${emulator[@]}" cmd /c 'echo %USERPROFILE%' | tr -d '\r')
downloads=$(winepath -u "$profile\\Downloads" 2>/dev/null)
[[ -n $downloads ]] || fail "no Unix path for $profile\\Downloads"
unpacked=$downloads/$top
rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q "$package" -d "$unpacked"
program_dir=$unpacked/$top
[[ -f $program_dir/kestrom-decode.exe ]] || fail "no kestrom-decode.exe in $program_dir"
# The file of VINs as Notepad saves it.
printf 'KL1SF48DJ9B399347\r\nXWB4A11BD7A086979\r\n' >"$program_dir/vins.txt"

# The block of commands below "W wierszu polecenia cmd:", up to its empty line.
sed -e '1s/^\xef\xbb\xbf//' -e 's/\r$//' "$program_dir/CZYTAJ.txt" |
    sed -n '/^W wierszu polecenia cmd:$/,/^$/p' | sed -e '1d' -e '/^$/d' -e 's/^ *//' \
    >"$work/commands"
[[ $(wc -l <"$work/commands") -ge 3 ]] || fail "CZYTAJ.txt has no block of cmd commands"
head -n 1 "$work/commands" | grep -q '^cd ' || fail "the cmd commands do not start with cd"
{
    echo '@echo off'
    while IFS= read -r command; do
        printf '%s\r\n@if errorlevel 1 exit /b 1\r\n' "$command"
    done <"$work/commands"
} >"$work/czytaj.bat"

if ! "${emulator[@]}" cmd /c "$(winepath -w "$work/czytaj.bat")" >"$work/output" 2>&1; then
    cat "$work/output"
    fail "a cmd command of CZYTAJ.txt failed:
$(cat "$work/commands")"
fi
tr -d '\r' <"$work/output" >"$work/screen"
for header in "VIN:KL1SF48DJ9B399347 (dlug.11 sek.5)" "VIN:XWB4A11BD7A086979 (dlug.11 sek.5)"; do
    grep -qxF "$header" "$work/screen" || fail "the commands did not show \"$header\""
done
if grep -q '> *wynik\.txt' "$work/commands"; then
    [[ -f $program_dir/wynik.txt ]] || fail "the commands wrote no wynik.txt"
    grep -qx 'VIN:XWB4A11BD7A086979 (dlug.11 sek.5)' <(tr -d '\r' <"$program_dir/wynik.txt") ||
        fail "wynik.txt lacks the result of the second VIN of vins.txt"
fi
echo "the cmd commands of CZYTAJ.txt ran in $program_dir:"
cat "$work/commands"
