#!/usr/bin/env bash
# Decodes each example VIN of the table's sources with kestrom-decode in the folder of the
# shipped table and compares the result lines with the expected ones.
# Usage: decode_examples.sh KESTROM_DECODE TABLE_FOLDER CASES_FILE
# CASES_FILE: cases separated by empty lines; a case is "$ VIN" followed by the expected lines;
# lines starting with "#" are comments.
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
decoder=$1
table_folder=$2
cases_file=$3

vin=
expected=

# The case read so far, if any.
decode_case() {
    [[ -n $vin ]] || return 0
    run_case env -C "$table_folder" "$decoder" -- "$vin"
    expect_same_text "$vin" "exit 0"$'\n'"$expected" "exit $status"$'\n'"$(cat "$case_out")"
    vin=
    expected=
}

while IFS= read -r line || [[ -n $line ]]; do
    if [[ $line == "#"* ]]; then
        continue
    elif [[ -z $line ]]; then
        decode_case
    elif [[ $line == '$ '* ]]; then
        vin=${line#'$ '}
    else
        expected+=${expected:+$'\n'}$line
    fi
done <"$cases_file"
decode_case

finish_cases
