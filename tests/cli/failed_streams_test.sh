#!/usr/bin/env bash
# kestrom-decode when its standard streams fail: every such run ends with a Polish message on
# standard error and a non-zero exit code, never with exit 0, an abort or an endless batch.
# Usage: failed_streams_test.sh PATH_TO_KESTROM_DECODE ON|OFF (built with the sanitizers)
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
decoder=$(realpath "$1")
sanitized=$2
cd "$test_scratch"
printf '[main]\nil_sekcji=1\ndlug_vin=3\n[sekcja_1]\ndlugosc=3\nnazwa=A\nXAB=x\n' >kestrom.ini
printf '[main]\nil_sekcji=1\n' >warnings.ini
write_failed='kestrom-decode: nie można zapisać wyniku na standardowe wyjście'

# A full disk, for every kind of output the program writes.
full_disk_cases=(
    "help|1|--help"
    "version|1|--version"
    "decode_argument|1|XAB"
    "check_table_with_findings|2|--check-table warnings.ini"
)
for full_disk_case in "${full_disk_cases[@]}"; do
    IFS='|' read -r name want_status arguments <<<"$full_disk_case"
    # shellcheck disable=SC2086 # the arguments are split on purpose
    timeout 20 "$decoder" $arguments >/dev/full 2>"$case_err" && status=0 || status=$?
    expect_error_line "full_disk_$name" "$want_status" "$write_failed"
done

printf 'XAB\nXAB\n' | timeout 20 "$decoder" >/dev/full 2>"$case_err" && status=0 || status=$?
expect_error_line full_disk_standard_input 1 "$write_failed"

# A read error on standard input (a directory reads as EISDIR) is not the end of the input.
timeout 20 "$decoder" </ >"$case_out" 2>"$case_err" && status=0 || status=$?
expect_error_line standard_input_read_error 1 'kestrom-decode: nie można odczytać standardowego wejścia'

# A reader that goes away, with SIGPIPE ignored as a parent may leave it, and with SIGPIPE at
# its default: the batch stops at the first failed write, it does not go on to the end.
for disposition in ignored default; do
    if [[ $disposition == ignored ]]; then
        trap '' PIPE
    fi
    yes XAB 2>/dev/null | head -n 2000000 2>/dev/null |
        { timeout 20 "$decoder" 2>"$case_err" && status=0 || status=$?; echo $status >status; } |
        head -n 1 >/dev/null || true
    status=$(<status)
    trap - PIPE
    expect_error_line "closed_reader_sigpipe_$disposition" 1 "$write_failed"
done

# A line too long for memory. AddressSanitizer reserves far more address space than the limit.
if [[ $sanitized != ON ]]; then
    (ulimit -v 200000 && exec timeout 20 "$decoder") < <(head -c 400000000 /dev/zero) \
        >"$case_out" 2>"$case_err" && status=0 || status=$?
    expect_error_line line_too_long_for_memory 1 'kestrom-decode: wiersz standardowego wejścia nie mieści się w pamięci'
else
    echo "skip line_too_long_for_memory: AddressSanitizer needs more address space than the case allows"
fi

finish_cases
