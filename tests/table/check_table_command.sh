#!/usr/bin/env bash
# kestrom-decode --check-table: the printed form of the findings and the exit codes.
# Usage: check_table_command.sh KESTROM_DECODE SHIPPED_TABLE
set -euo pipefail
decoder=$1
shipped_table=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[main]\r\nil_sekcji=1\r\ndlug_vin=1\r\n[sekcja_1]\r\ndlugosc=1\r\nnazwa=A\r\nAB=x\r\n' >warnings.ini
printf '[sekcja_1]\n' >errors.ini
printf '[main]\nil_sekcji=1\ndlug_vin=1\n[sekcja_1]\ndlugosc=1\nnazwa=A\n' >kestrom.ini

failures=0
cases=0
# expect EXIT_CODE EXPECTED_OUTPUT ARGUMENT...
expect() {
    local expected_code=$1 expected_output=$2
    shift 2
    cases=$((cases + 1))
    local output code=0
    output=$("$decoder" "$@" 2>&1) || code=$?
    if [[ $code != "$expected_code" || $output != "$expected_output" ]]; then
        failures=$((failures + 1))
        echo "FAILED: kestrom-decode $*"
        echo "  exit $code, expected $expected_code"
        diff -u <(printf '%s\n' "$expected_output") <(printf '%s\n' "$output") || true
    fi
}

expect 0 "" --check-table "$shipped_table"
expect 0 "" --check-table
expect 1 "warnings.ini:7: ostrzeżenie: klucz „AB” ma 2 znaki, a dlugosc=1: żaden wycinek VIN go nie wybierze" \
    --check-table warnings.ini
expect 2 "errors.ini: błąd: brak sekcji [main]: il_sekcji i dlug_vin przyjmą 0, więc żadna sekcja nie zostanie odczytana
errors.ini:1: ostrzeżenie: sekcja [sekcja_1] nie jest czytana (czytana jest tylko [main])" \
    --check-table errors.ini
expect 2 "missing.ini: błąd: nie można odczytać pliku: plik nie istnieje" \
    --check-table missing.ini
rm kestrom.ini
expect 2 "./kestrom.ini: błąd: nie można odczytać pliku: plik nie istnieje" \
    --check-table

usage_code=0
"$decoder" --check-table warnings.ini errors.ini >/dev/null 2>&1 || usage_code=$?
cases=$((cases + 1))
if [[ $usage_code != 2 ]]; then
    failures=$((failures + 1))
    echo "FAILED: two files for --check-table exit $usage_code, expected 2"
fi

echo "$((cases - failures)) passed, $failures failed"
((failures == 0))
