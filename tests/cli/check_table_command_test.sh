#!/usr/bin/env bash
# kestrom-decode --check-table: the printed form of the findings and the exit codes.
# Usage: check_table_command_test.sh KESTROM_DECODE SHIPPED_TABLE
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
decoder=$1
shipped_table=$2

cd "$test_scratch"
printf '[main]\r\nil_sekcji=1\r\ndlug_vin=1\r\n[sekcja_1]\r\ndlugosc=1\r\nnazwa=A\r\nAB=x\r\n' >warnings.ini
printf '[sekcja_1]\n' >errors.ini
printf '[main]\nil_sekcji=1\ndlug_vin=1\n[sekcja_1]\ndlugosc=1\nnazwa=A\n' >kestrom.ini

expect_output "--check-table $shipped_table (exit 0)" 0 "" \
    "$decoder" --check-table "$shipped_table"
expect_output "--check-table (exit 0)" 0 "" \
    "$decoder" --check-table
expect_output "--check-table warnings.ini (exit 1)" 1 "warnings.ini:7: ostrzeżenie: klucz „AB” ma 2 znaki, a dlugosc=1: żaden wycinek VIN go nie wybierze" \
    "$decoder" --check-table warnings.ini
expect_output "--check-table errors.ini (exit 2)" 2 "errors.ini: błąd: brak sekcji [main]: il_sekcji i dlug_vin przyjmą 0, więc żadna sekcja nie zostanie odczytana
errors.ini:1: ostrzeżenie: sekcja [sekcja_1] nie jest czytana (czytana jest tylko [main])" \
    "$decoder" --check-table errors.ini
expect_output "--check-table missing.ini (exit 2)" 2 "missing.ini: błąd: nie można odczytać pliku: plik nie istnieje" \
    "$decoder" --check-table missing.ini
rm kestrom.ini
expect_output "--check-table (exit 2)" 2 "./kestrom.ini: błąd: nie można odczytać pliku: plik nie istnieje" \
    "$decoder" --check-table

run_case "$decoder" --check-table warnings.ini errors.ini
if [[ $status != 2 ]]; then
    case_failed "two files for --check-table" "exit $status, expected 2"
else
    case_passed "two files for --check-table"
fi

finish_cases
