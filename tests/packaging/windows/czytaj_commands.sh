#!/usr/bin/env bash
# Packs the zip for Windows users, unpacks it as Explorer's "Extract all" does into the Wine
# user's Downloads folder (a folder of the zip's name), and runs there, in cmd, the commands that
# CZYTAJ.txt gives for cmd, as they stand, with a vins.txt beside the programs: each must end
# well, the VINs must be decoded on the screen and into wynik.txt.
# Usage: czytaj_commands.sh CPACK BUILD_DIR EMULATOR...
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../../support/shell_cases.sh"
cpack=$1
build_dir=$2
shift 2
emulator=("$@")

unpacked=
remove_unpacked() {
    [[ -z $unpacked ]] || rm -rf "$unpacked"
}
on_exit remove_unpacked

# shellcheck source=tests/packaging/pack_one.sh
source "$(dirname "$0")/../pack_one.sh"
pack_one ZIP zip
top=$(basename "$package" .zip)

profile=$("${emulator[@]}" cmd /c 'echo %USERPROFILE%' | tr -d '\r')
downloads=$(winepath -u "$profile\\Downloads" 2>/dev/null)
[[ -n $downloads ]] || give_up "Wine gives a Unix path for $profile\\Downloads"
unpacked=$downloads/$top
rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q "$package" -d "$unpacked"
program_dir=$unpacked/$top
[[ -f $program_dir/kestrom-decode.exe ]] ||
    give_up "the zip unpacks kestrom-decode.exe into $program_dir"
# The file of VINs as Notepad saves it.
printf 'KL1SF48DJ9B399347\r\nXWB4A11BD7A086979\r\n' >"$program_dir/vins.txt"

# The block of commands below "W wierszu polecenia cmd:", up to its empty line.
sed -e '1s/^\xef\xbb\xbf//' -e 's/\r$//' "$program_dir/CZYTAJ.txt" |
    sed -n '/^W wierszu polecenia cmd:$/,/^$/p' | sed -e '1d' -e '/^$/d' -e 's/^ *//' \
    >"$test_scratch/commands"
[[ $(wc -l <"$test_scratch/commands") -ge 3 ]] ||
    give_up "CZYTAJ.txt has a block of cmd commands"
expect_true "the cmd commands start with cd" "$(head -n 1 "$test_scratch/commands")" \
    grep -q '^cd ' <(head -n 1 "$test_scratch/commands")
{
    echo '@echo off'
    while IFS= read -r command; do
        printf '%s\r\n@if errorlevel 1 exit /b 1\r\n' "$command"
    done <"$test_scratch/commands"
} >"$test_scratch/czytaj.bat"

echo "the cmd commands of CZYTAJ.txt, run in $program_dir:"
cat "$test_scratch/commands"
if ! "${emulator[@]}" cmd /c "$(winepath -w "$test_scratch/czytaj.bat")" \
    >"$test_scratch/output" 2>&1; then
    cat "$test_scratch/output"
    give_up "every cmd command of CZYTAJ.txt ends well"
fi
case_passed "every cmd command of CZYTAJ.txt ends well"
tr -d '\r' <"$test_scratch/output" >"$test_scratch/screen"
for header in "VIN:KL1SF48DJ9B399347 (dlug.11 sek.5)" "VIN:XWB4A11BD7A086979 (dlug.11 sek.5)"; do
    expect_true "the commands show \"$header\"" "$(head -c 300 "$test_scratch/screen")" \
        grep -qxF "$header" "$test_scratch/screen"
done
if grep -q '> *wynik\.txt' "$test_scratch/commands"; then
    if [[ -f $program_dir/wynik.txt ]]; then
        expect_true "wynik.txt has the result of the second VIN of vins.txt" \
            "$(head -c 300 "$program_dir/wynik.txt")" \
            grep -qx 'VIN:XWB4A11BD7A086979 (dlug.11 sek.5)' \
            <(tr -d '\r' <"$program_dir/wynik.txt")
    else
        case_failed "the commands write wynik.txt"
    fi
fi
finish_cases
