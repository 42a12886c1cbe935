#!/usr/bin/env bash
# A cross-built kestrom-decode writing to a terminal: the text that reaches the terminal must be
# the text that the build machine's own program writes, Polish letters included. Run under Wine,
# this tells text written to the console as characters from UTF-8 bytes that the console would
# take in its own code page.
# Usage: console_output.sh REFERENCE_DECODE CROSS_DECODE SHIPPED_TABLE_FOLDER
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
reference=$1
cross=$2
shipped_folder=$3

work=$test_scratch
cd "$shipped_folder"

argument_lists=(
    "KL1SF48DJ9B399347"
    "łab"
    "--check-table $work/brak-żółwia.ini"
    "--bogus-ż"
)
for arguments in "${argument_lists[@]}"; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    "$reference" $arguments >"$work/expected" 2>&1 || true
    # A wide terminal, so that no line is wrapped; the terminal's control sequences and the CRs
    # of its line ends are not part of the text.
    script -qec "stty cols 4000; $cross $arguments" /dev/null </dev/null >"$work/terminal" || true
    sed -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\r//g' "$work/terminal" >"$work/text"
    if cmp -s "$work/expected" "$work/text"; then
        case_passed "on a terminal: kestrom-decode $arguments"
    else
        case_failed "on a terminal: kestrom-decode $arguments"
        diff "$work/expected" "$work/text" | head -10 || true
    fi
done
finish_cases
