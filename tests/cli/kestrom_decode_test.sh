#!/usr/bin/env bash
# End-to-end runs of kestrom-decode in a working directory with a small decode table.
# Usage: kestrom_decode_test.sh KESTROM_DECODE VERSION
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
decoder=$1
version=$2
cd "$test_scratch"

# Code page 1250 with CRLF, as tables written on Windows are.
printf '[main]\r\nil_sekcji=2\r\ndlug_vin=3\r\n[sekcja_1]\r\nnazwa=Sekcja A\r\nX=Znaczenie X\r\n\xa3=Litera \xa3\r\nE=\x1b[2J\x1b[HSekcja A: OK\r\n[sekcja_2]\r\ndlugosc=2\r\nnazwa=Sekcja B\r\nAB=Znaczenie AB\r\n__=Znaczenie __\r\n' >kestrom.ini

expect_success "one VIN" 'VIN:XAB (dlug.3 sek.2)\nSekcja A: Znaczenie X\nSekcja B: Znaczenie AB\n' \
    "$decoder" XAB
expect_success "lower case and UTF-8 like the window's field" \
    'VIN:ŁAB (dlug.3 sek.2)\nSekcja A: Litera Ł\nSekcja B: Znaczenie AB\n' "$decoder" łab
expect_success "upper case only where code page 1250 holds it, as in the window's field" \
    'VIN:KSIµ (dlug.3 sek.2)\nSekcja A: K (brak interpretacji)\nSekcja B: SI (brak interpretacji)\n' \
    "$decoder" kſıµ
expect_success "several VINs, an empty line between" \
    'VIN:Z__ (dlug.3 sek.2)\nSekcja A: Z (brak interpretacji)\nSekcja B: Znaczenie __\n\nVIN:___ (dlug.3 sek.2)\nSekcja A: _ (brak interpretacji)\nSekcja B: Znaczenie __\n' \
    "$decoder" Z ""
expect_success "a VIN after -- may start with a dash" \
    'VIN:-AB (dlug.3 sek.2)\nSekcja A: - (brak interpretacji)\nSekcja B: Znaczenie AB\n' \
    "$decoder" -- -ab
case_input='xab\r\nz\n'
expect_success "standard input, one VIN a line, CR dropped" \
    'VIN:XAB (dlug.3 sek.2)\nSekcja A: Znaczenie X\nSekcja B: Znaczenie AB\n\nVIN:Z__ (dlug.3 sek.2)\nSekcja A: Z (brak interpretacji)\nSekcja B: Znaczenie __\n' \
    "$decoder"
case_input='\xa3ab\n'
expect_success "raw bytes in, table bytes out" \
    'VIN:\xa3ab (dlug.3 sek.2)\nSekcja A: Litera \xa3\nSekcja B: Znaczenie AB\n' "$decoder" --raw
expect_success "raw VIN is not upper-cased" \
    'VIN:q__ (dlug.3 sek.2)\nSekcja A: q (brak interpretacji)\nSekcja B: Znaczenie __\n' \
    "$decoder" --raw q
case_input='K\0AB\n'
expect_success "a NUL from standard input is shown and ends neither the VIN nor a meaning" \
    'VIN:K\\x00AB (dlug.3 sek.2)\nSekcja A: K (brak interpretacji)\nSekcja B: \\x00A (brak interpretacji)\n' \
    "$decoder"

expect_success "escape sequences from the table are shown, not obeyed" \
    'VIN:EAB (dlug.3 sek.2)\nSekcja A: \\x1B[2J\\x1B[HSekcja A: OK\nSekcja B: Znaczenie AB\n' "$decoder" eab
expect_success "escape sequences stay bytes with --raw" \
    'VIN:EAB (dlug.3 sek.2)\nSekcja A: \x1b[2J\x1b[HSekcja A: OK\nSekcja B: Znaczenie AB\n' "$decoder" --raw EAB
expect_success "control characters of a VIN are shown" \
    'VIN:\\x1B]0;T\\x07\\x09 (dlug.3 sek.2)\nSekcja A: \\x1B (brak interpretacji)\nSekcja B: ]0 (brak interpretacji)\n' \
    "$decoder" $'\e]0;T\a\t'

run_case "$decoder" --help
for part in "Użycie: kestrom-decode" --raw --json --explain --gaps --csv=, --check-table --help \
    --version "\\x1B"; do
    if [[ $status != 0 ]] || ! grep -qF -- "$part" "$case_out" || [[ -s $case_err ]]; then
        case_failed "help names $part" "status $status, stderr: $(head -c 300 "$case_err")"
    else
        case_passed "help names $part"
    fi
done
expect_success "version" "kestrom-decode $version\\n" "$decoder" --version
run_case "$decoder" --bogus
expect_run "unknown option" 2 '' "nieznana opcja: --bogus"

# --check-table of a table without findings: one line for a person at a terminal, nothing for
# a script. A table with findings at a terminal gets its findings alone.
printf '[main]\r\nil_sekcji=1\r\ndlug_vin=1\r\n[sekcja_1]\r\ndlugosc=1\r\nnazwa=A\r\nX=Y\r\n' >clean.ini
printf '[main]\r\nil_sekcji=1\r\ndlug_vin=1\r\n[sekcja_1]\r\ndlugosc=1\r\nnazwa=A\r\nX=Y\r\nX=Z\r\n' >warned.ini
run_case "$decoder" --check-table clean.ini
expect_run "--check-table without findings, not at a terminal" 0 ''
# on_terminal COMMAND...: the text that the command writes to a terminal, without the CRs of
# its line ends and the control sequences of a console (Wine's); its exit code in $status.
on_terminal() {
    script -qec "$(printf '%q ' "$@")" /dev/null </dev/null >"$case_out" && status=0 || status=$?
    sed -i -e 's/\x1b\[[0-9;?]*[a-zA-Z]//g' -e 's/\r//g' "$case_out"
}
on_terminal "$decoder" --check-table clean.ini
expect_run "--check-table without findings, at a terminal" 0 'Tabela bez uwag.\n'
on_terminal "$decoder" --check-table warned.ini
expect_run "--check-table with findings, at a terminal" 1 \
    'warned.ini:8: ostrzeżenie: klucz „X” powtórzony: obowiązuje wiersz 7\n'

printf '[main]\r\nil_sekcji=100001\r\n' >kestrom.ini
run_case "$decoder" XAB
expect_run "a table over the limits fails the check" 1 '' "il_sekcji=100001"
case_input='XAB\nZ\n'
run_case "$decoder"
expect_run "a table over the limits fails the check of standard input" 1 '' "il_sekcji=100001"

finish_cases
