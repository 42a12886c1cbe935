#!/usr/bin/env bash
# End-to-end runs of kestrom-decode in a working directory with a small decode table.
# Usage: kestrom_decode_test.sh KESTROM_DECODE VERSION
set -u
decoder=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Code page 1250 with CRLF, as tables written on Windows are.
printf '[main]\r\nil_sekcji=2\r\ndlug_vin=3\r\n[sekcja_1]\r\nnazwa=Sekcja A\r\nX=Znaczenie X\r\n\xa3=Litera \xa3\r\nE=\x1b[2J\x1b[HSekcja A: OK\r\n[sekcja_2]\r\ndlugosc=2\r\nnazwa=Sekcja B\r\nAB=Znaczenie AB\r\n__=Znaczenie __\r\n' >kestrom.ini

failures=0
# expect NAME EXPECTED_EXIT_CODE COMMAND... runs COMMAND with $input (printf escapes) on its
# standard input and keeps its output in stdout.txt and stderr.txt.
expect_code() {
    local name=$1 exit_code=$2
    shift 2
    printf '%b' "${input:-}" | "$@" >stdout.txt 2>stderr.txt
    local code=${PIPESTATUS[1]}
    if [[ $code != "$exit_code" ]]; then
        echo "FAIL $name: exit code $code, expected $exit_code"; cat stderr.txt
        failures=$((failures + 1))
    fi
    input=""
}

# expect NAME EXPECTED_STDOUT COMMAND...: exit code 0, exactly this output (printf escapes) and
# nothing on standard error.
expect() {
    local name=$1 stdout=$2
    shift 2
    expect_code "$name" 0 "$@"
    printf '%b' "$stdout" >expected.txt
    if ! cmp -s stdout.txt expected.txt || [[ -s stderr.txt ]]; then
        echo "FAIL $name: output differs"
        diff <(od -c expected.txt) <(od -c stdout.txt) | head -20
        failures=$((failures + 1))
    fi
}

expect "one VIN" 'VIN:XAB (dlug.3 sek.2)\nSekcja A: Znaczenie X\nSekcja B: Znaczenie AB\n' \
    "$decoder" XAB
expect "lower case and UTF-8 like the window's field" \
    'VIN:ŁAB (dlug.3 sek.2)\nSekcja A: Litera Ł\nSekcja B: Znaczenie AB\n' "$decoder" łab
expect "upper case only where code page 1250 holds it, as in the window's field" \
    'VIN:KSIµ (dlug.3 sek.2)\nSekcja A: K (brak interpretacji)\nSekcja B: SI (brak interpretacji)\n' \
    "$decoder" kſıµ
expect "several VINs, an empty line between" \
    'VIN:Z__ (dlug.3 sek.2)\nSekcja A: Z (brak interpretacji)\nSekcja B: Znaczenie __\n\nVIN:___ (dlug.3 sek.2)\nSekcja A: _ (brak interpretacji)\nSekcja B: Znaczenie __\n' \
    "$decoder" Z ""
expect "a VIN after -- may start with a dash" \
    'VIN:-AB (dlug.3 sek.2)\nSekcja A: - (brak interpretacji)\nSekcja B: Znaczenie AB\n' \
    "$decoder" -- -ab
input='xab\r\nz\n'
expect "standard input, one VIN a line, CR dropped" \
    'VIN:XAB (dlug.3 sek.2)\nSekcja A: Znaczenie X\nSekcja B: Znaczenie AB\n\nVIN:Z__ (dlug.3 sek.2)\nSekcja A: Z (brak interpretacji)\nSekcja B: Znaczenie __\n' \
    "$decoder"
input='\xa3ab\n'
expect "raw bytes in, table bytes out" \
    'VIN:\xa3ab (dlug.3 sek.2)\nSekcja A: Litera \xa3\nSekcja B: Znaczenie AB\n' "$decoder" --raw
expect "raw VIN is not upper-cased" \
    'VIN:q__ (dlug.3 sek.2)\nSekcja A: q (brak interpretacji)\nSekcja B: Znaczenie __\n' \
    "$decoder" --raw q
input='K\0AB\n'
expect "a NUL from standard input is shown and ends neither the VIN nor a meaning" \
    'VIN:K\\x00AB (dlug.3 sek.2)\nSekcja A: K (brak interpretacji)\nSekcja B: \\x00A (brak interpretacji)\n' \
    "$decoder"

expect "escape sequences from the table are shown, not obeyed" \
    'VIN:EAB (dlug.3 sek.2)\nSekcja A: \\x1B[2J\\x1B[HSekcja A: OK\nSekcja B: Znaczenie AB\n' "$decoder" eab
expect "escape sequences stay bytes with --raw" \
    'VIN:EAB (dlug.3 sek.2)\nSekcja A: \x1b[2J\x1b[HSekcja A: OK\nSekcja B: Znaczenie AB\n' "$decoder" --raw EAB
expect "control characters of a VIN are shown" \
    'VIN:\\x1B]0;T\\x07\\x09 (dlug.3 sek.2)\nSekcja A: \\x1B (brak interpretacji)\nSekcja B: ]0 (brak interpretacji)\n' \
    "$decoder" $'\e]0;T\a\t'

expect_code "help" 0 "$decoder" --help
for part in "Użycie: kestrom-decode" --raw --json --check-table --help --version "\\x1B"; do
    if ! grep -qF -- "$part" stdout.txt || [[ -s stderr.txt ]]; then
        echo "FAIL help: no \"$part\" in it, or something on standard error"; failures=$((failures + 1))
    fi
done
expect "version" "kestrom-decode $version\\n" "$decoder" --version
expect_code "unknown option" 2 "$decoder" --bogus
if ! grep -q "nieznana opcja: --bogus" stderr.txt; then
    echo "FAIL unknown option: no message"; failures=$((failures + 1))
fi

printf '[main]\r\nil_sekcji=100001\r\n' >kestrom.ini
expect_code "a table over the limits fails the check" 1 "$decoder" XAB
if ! grep -q "il_sekcji=100001" stderr.txt || [[ -s stdout.txt ]]; then
    echo "FAIL limits: stderr or stdout wrong"; cat stderr.txt stdout.txt
    failures=$((failures + 1))
fi

if ((failures > 0)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "all kestrom-decode runs as expected"
