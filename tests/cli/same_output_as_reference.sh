#!/usr/bin/env bash
# Runs a cross-built kestrom-decode and one built for this machine side by side and requires
# the same bytes on standard output and standard error and the same exit code, case by case:
# every VIN of the table's sources, --raw, --json, standard input, the table checker, bad tables
# and usage errors, Polish letters in arguments, in file names and in folder names.
# Usage: same_output_as_reference.sh REFERENCE_DECODE CROSS_DECODE SHIPPED_TABLE_FOLDER VINS_FILE
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
reference=$1
cross=$2
shipped_folder=$(realpath "$3")
vins_file=$4

work=$test_scratch
mkdir "$work/shipped" "$work/bad" "$work/empty" "$work/łódź"
cp "$shipped_folder/kestrom.ini" "$work/shipped/"
cp "$shipped_folder/kestrom.ini" "$work/łódź/tabela-zażółć.ini"
printf '[main]\r\nil_sekcji=100001\r\ndlug_vin=17\r\n' >"$work/bad/kestrom.ini"
printf '[main]\nil_sekcji=2\ndlug_vin=3\n[sekcja_1]\ndlugosc=1\nnazwa=\x8cl\xb9sk\nAB=x\n\x81=y\n' \
    >"$work/bad/uwagi.ini"

input=

# run PROGRAM FOLDER ARGUMENT... > the program's output in $work/PROGRAM.{out,err,code}
run() {
    local name=$1 program=$2 folder=$3
    shift 3
    local code=0
    (cd "$work/$folder" && printf '%b' "$input" | "$program" "$@") \
        >"$work/$name.out" 2>"$work/$name.err" || code=$?
    echo $code >"$work/$name.code"
    # A folder that a message names is spelled by each system in its own way: Wine shows the
    # Unix folder /tmp/x as Z:\tmp\x, which is turned back for the comparison.
    perl -pi -e 's{ w folderze „Z:(.*?)”}{my $folder = $1; $folder =~ tr!\\\\!/!; " w folderze „$folder”"}ge' \
        "$work/$name.err"
}

# compare FOLDER ARGUMENT...: both programs in $work/FOLDER with $input on standard input.
compare() {
    local folder=$1
    shift
    run reference "$reference" "$folder" "$@"
    run cross "$cross" "$folder" "$@"
    local part name="in $folder, kestrom-decode $*${input:+ < '$input'}"
    input=
    for part in code out err; do
        if ! cmp -s "$work/reference.$part" "$work/cross.$part"; then
            case_failed "$name: different $part"
            diff <(od -c "$work/reference.$part") <(od -c "$work/cross.$part") | head -20 || true
            return 0
        fi
    done
    case_passed "$name"
}

# The VINs: the first field of each line that is neither empty nor a comment.
mapfile -t vins < <(sed -n '/^[^#]/s/ *|.*//p' "$vins_file")
for vin in "${vins[@]}"; do
    compare shipped "$vin"
    compare shipped --raw "$vin"
    compare shipped "${vin,,}"
done
compare shipped "${vins[@]}"
compare shipped --json "${vins[@]}"
input=$(printf '%s\\n' "${vins[@]}")
compare shipped
input=$(printf '%s\\r\\n' "${vins[@]}")
compare shipped --raw
input=$(printf '%s\\n' "${vins[@]}")
compare shipped --json

for vin in "" "ŁÓDŹ" "zażółć gęślą jaźń" "ß€Ω→" "KL1-SF48 DJ9" -- "-KL1" \
    "$(printf 'K%.0s' {1..40})"; do
    compare shipped -- "$vin"
done
input='\xa3\xf3d\x9f\n\x81\x00A\n'
compare shipped --raw
input='zażółć\nkl1\x1a\nKL1\n'
compare shipped
input='zażółć\n\x1b[31m\x7f\n\xff\xfe\n'
compare shipped --json
compare empty --json KL1SF48DJ9B399347
compare empty --json --raw X

compare shipped --check-table
compare shipped --check-table kestrom.ini
compare łódź --check-table tabela-zażółć.ini
compare shipped --check-table ../łódź/tabela-zażółć.ini
compare bad --check-table uwagi.ini
compare bad --check-table brak.ini
compare bad KL1SF48DJ9B399347
compare empty KL1SF48DJ9B399347
compare łódź KL1SF48DJ9B399347
compare empty --check-table
compare empty --help
compare empty --version
compare empty --bogus
compare empty --check-table a.ini b.ini

finish_cases
