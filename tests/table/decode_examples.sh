#!/usr/bin/env bash
# Decodes each example VIN of the table's sources with kestrom-decode in the folder of the
# shipped table and compares the result lines with the expected ones.
# Usage: decode_examples.sh KESTROM_DECODE TABLE_FOLDER CASES_FILE
# CASES_FILE: cases separated by empty lines; a case is "$ VIN" followed by the expected lines;
# lines starting with "#" are comments.
set -euo pipefail
decoder=$1
table_folder=$2
cases_file=$3

failures=0
cases=0
vin=
expected=

run_case() {
    [[ -n $vin ]] || return 0
    cases=$((cases + 1))
    local actual
    actual=$(cd "$table_folder" && "$decoder" -- "$vin")
    if [[ $actual != "$expected" ]]; then
        failures=$((failures + 1))
        echo "FAILED: $vin"
        diff -u <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") || true
    fi
    vin=
    expected=
}

while IFS= read -r line || [[ -n $line ]]; do
    if [[ $line == "#"* ]]; then
        continue
    elif [[ -z $line ]]; then
        run_case
    elif [[ $line == '$ '* ]]; then
        vin=${line#'$ '}
    else
        expected+=${expected:+$'\n'}$line
    fi
done <"$cases_file"
run_case

echo "$((cases - failures)) passed, $failures failed"
((failures == 0))
