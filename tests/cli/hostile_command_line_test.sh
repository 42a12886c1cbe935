#!/usr/bin/env bash
# kestrom-decode against hostile tables and input. Each case states the output and exit status
# that it expects and runs under a time limit, so that a hang fails the case instead of
# blocking the test run.
# Usage: command_line_test.sh PATH_TO_KESTROM_DECODE ON|OFF (built with the sanitizers)
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"

decoder=$(realpath "$1")
large_table=$(dirname "$(realpath "$0")")/../../scripts/large_table.sh
sanitized=$2
# Cases run as user nobody too, which must reach their folders.
chmod 711 "$test_scratch"

new_case() {
    case_dir=$(mktemp -d "$test_scratch/case.XXXXXX")
    chmod 711 "$case_dir"
}

# run [--as RUNNER...  --] ARGUMENT...: the decoder in the case's folder, run by RUNNER if given.
run() {
    local runner=()
    if [[ ${1:-} == --as ]]; then
        shift
        while [[ $1 != -- ]]; do
            runner+=("$1")
            shift
        done
        shift
    fi
    run_case "${runner[@]}" env -C "$case_dir" "$decoder" "$@"
}

# with_memory_limit KIB COMMAND...: COMMAND with at most KIB of address space.
with_memory_limit=(bash -c 'ulimit -v "$0" && exec "$@"')

defaults='VIN:X (dlug.0 sek.0)\n'

# A table that cannot be read: the lines of a check without it, then on standard error the file,
# its folder and why; exit 1, and the batch stops there.
# expect_unreadable NAME REASON
expect_unreadable() {
    expect_run "$1" 1 "$defaults" "kestrom-decode: Nie można odczytać tabeli „kestrom.ini” w folderze „$(cd "$case_dir" && pwd -P)”: $2."
}

new_case
run X Y && expect_unreadable missing 'plik nie istnieje'

new_case && mkdir "$case_dir/kestrom.ini"
run X && expect_unreadable directory 'to folder, a nie zwykły plik'

new_case && mkfifo "$case_dir/kestrom.ini"
run X && expect_unreadable fifo 'to kolejka FIFO, a nie zwykły plik'

new_case && ln -s /dev/zero "$case_dir/kestrom.ini"
run X && expect_unreadable link_to_dev_zero 'to urządzenie znakowe, a nie zwykły plik'

new_case && ln -s missing.ini "$case_dir/kestrom.ini"
run --json X && expect_run dangling_link_json 1 '{"vin": "X", "sections": []}\n' 'plik nie istnieje.'

new_case && : >"$case_dir/kestrom.ini"
run X Y && expect_run empty_file_is_read 0 "${defaults}\nVIN:Y (dlug.0 sek.0)\n"

# Permissions do not hold for root: as root the case runs as user nobody, where that can be done.
new_case && printf '[main]\nil_sekcji=1\n' >"$case_dir/kestrom.ini" && chmod 000 "$case_dir/kestrom.ini"
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if [[ $(id -u) != 0 ]]; then
    run X && expect_unreadable unreadable_file 'brak uprawnień do odczytu pliku'
elif command -v setpriv >/dev/null && "${nobody[@]}" test -x "$decoder"; then
    run --as "${nobody[@]}" -- X && expect_unreadable unreadable_file_as_nobody 'brak uprawnień do odczytu pliku'
else
    echo "skip unreadable_file: running as root, and user nobody cannot run $decoder"
fi

new_case && printf '[main]\nil_sekcji=2147483647\n' >"$case_dir/kestrom.ini"
run X Y && expect_run count_over_limit 1 '' 'il_sekcji=2147483647 w sekcji [main] tabeli kestrom.ini przekracza dopuszczalne 100000.'

new_case && printf '[main]\ndlug_vin=1000001\n' >"$case_dir/kestrom.ini"
run --raw X && expect_run length_over_limit 1 '' 'dlug_vin=1000001'

new_case && truncate -s 64G "$case_dir/kestrom.ini"
run X && expect_run sparse_file_of_64_gibibytes 1 '' "Nie można odczytać tabeli „kestrom.ini” w folderze „$(cd "$case_dir" && pwd -P)”: plik ma 64 GiB, więcej niż dopuszczalne 256 MiB."

run --check-table kestrom.ini && expect_run check_table_of_64_gibibytes 2 'kestrom.ini: błąd: nie można odczytać pliku: plik ma 64 GiB, więcej niż dopuszczalne 256 MiB\n'

# Too little memory for a 64 MB table. AddressSanitizer reserves far more address space than the
# limit, so the case is left to the build without it.
if [[ $sanitized != ON ]]; then
    new_case && head -c 64000000 /dev/zero >"$case_dir/kestrom.ini"
    run --as "${with_memory_limit[@]}" 50000 -- X &&
        expect_run out_of_memory 1 '' 'kestrom-decode: za mało pamięci, by dokończyć sprawdzenie'
else
    echo "skip out_of_memory: AddressSanitizer needs more address space than the case allows"
fi

# --check-table needs the file's bytes and a fixed margin, whatever the file holds: each shape of
# 64 MiB is checked within 64 MiB more, where remembering every header or key would need
# several times the file. Left to the build without AddressSanitizer, as above.
sixty_four_mib=67108864
for shape in one_repeated_byte empty_lines bracket_lines different_section_headers \
    different_keys_of_a_read_section; do
    if [[ $sanitized == ON ]]; then
        echo "skip check_table_memory_$shape: AddressSanitizer needs more address space"
        continue
    fi
    new_case && "$large_table" "$shape" $sixty_four_mib "$case_dir/kestrom.ini"
    run --as "${with_memory_limit[@]}" $((2 * sixty_four_mib / 1024)) -- --check-table kestrom.ini
    if [[ $status != [12] || ! -s $case_out || -s $case_err ]]; then
        case_failed "check_table_memory_$shape" "status $status, stderr: $(head -c 300 "$case_err")"
    else
        case_passed "check_table_memory_$shape"
    fi
    rm -f "$case_dir/kestrom.ini"
done

new_case && : >"$case_dir/kestrom.ini"
case_input='AB\r\nC\0D\n\rE\n'
run --raw && expect_run stdin_with_cr_lf_nul 0 'VIN:AB (dlug.0 sek.0)\n\nVIN:C\0D (dlug.0 sek.0)\n\nVIN:\rE (dlug.0 sek.0)\n'

new_case && : >"$case_dir/kestrom.ini"
run 'xąż€日' $'a\xffb' && expect_run characters_outside_the_code_page 0 'VIN:XĄŻ€? (dlug.0 sek.0)\n\nVIN:A?B (dlug.0 sek.0)\n'

new_case && printf '[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=\x81\n' >"$case_dir/kestrom.ini"
run $'\x98' && expect_run unassigned_bytes 0 'VIN:? (dlug.0 sek.1)\n\xef\xbf\xbd: ? (brak interpretacji)\n'
run --raw $'\x98' && expect_run unassigned_bytes_raw 0 'VIN:\x98 (dlug.0 sek.1)\n\x81: \x98 (brak interpretacji)\n'

new_case && : >"$case_dir/kestrom.ini"
long_vin=$(printf '%0100000d' 0)
run "$long_vin" && expect_run vin_of_100000_characters 0 "VIN:$long_vin (dlug.0 sek.0)\n"

new_case
run X Y Z && case_input='X\nY\n' && run
if [[ -n $(ls -A "$case_dir") ]]; then
    case_failed creates_nothing "$(ls -A "$case_dir")"
else
    case_passed creates_nothing
fi

finish_cases
