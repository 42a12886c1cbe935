#!/usr/bin/env bash
# The installed kestrom-decode in a folder without a decode table: after the folder it searched,
# it names the folder of the table that the install put in place, and how to use it; that table
# then decodes.
# Usage: missing_table_hint.sh INSTALLED_KESTROM_DECODE INSTALLED_TABLE_FOLDER
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
decoder=$1
table_folder=$2

mkdir "$test_scratch/bez tabeli"
cd "$test_scratch/bez tabeli"
searched=$PWD
run_case "$decoder" KL1SF48DJ9B399347
expect_run "the header alone, exit 1" 1 'VIN:KL1SF48DJ9B399347 (dlug.0 sek.0)\n' "plik nie istnieje"
expect_same_text "the folder searched, then the shipped table and how to use it" \
    "kestrom-decode: Nie można odczytać tabeli „kestrom.ini” w folderze „$searched”: plik nie istnieje.
kestrom-decode: Tabela dołączona do programu jest w folderze „$table_folder”: skopiuj z niego plik kestrom.ini do folderu „$searched” albo uruchom kestrom-decode w folderze „$table_folder”." \
    "$(cat "$case_err")"

cd "$table_folder"
run_case "$decoder" KL1SF48DJ9B399347
if ((status == 0)) && [[ -s $case_out && ! -s $case_err ]]; then
    case_passed "the hint's folder holds a table that decodes"
else
    case_failed "the hint's folder holds a table that decodes" "status $status: $(cat "$case_err")"
fi
finish_cases
