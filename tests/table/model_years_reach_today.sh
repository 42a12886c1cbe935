#!/usr/bin/env bash
# The shipped table's model years must reach the cars sold today. data/SOURCES.md names the date
# up to which the table is meant to be right; the test fails once the calendar passes it, and
# until then checks that every model year from 2010 to the year after that date (a model year
# starts before its calendar year) is a meaning of its letter in the "Rok modelowy" line, first
# or tied to some VINs ("2026; marka Daewoo: 1996"). Moving the date on without the letters of
# the new years fails as well.
# Usage: model_years_reach_today.sh KESTROM_DECODE TABLE_FOLDER [TODAY]   (TODAY: YYYY-MM-DD)
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
decoder=$1
table_folder=$2
today=${3:-$(date +%F)}

right_until=$(grep -oE 'prawdziwa do [^(]*\([0-9]{4}-[0-9]{2}-[0-9]{2}\)' \
    "$table_folder/SOURCES.md" | grep -oE '[0-9]{4}-[0-9]{2}-[0-9]{2}' | head -n 1) || true
[[ -n $right_until ]] ||
    give_up "$table_folder/SOURCES.md names a date up to which the table is right"
[[ ! $today > $right_until ]] ||
    give_up "the table's date has not passed" "it is $today, the table is meant to be right up to \
$right_until: read the model years of the cars sold now, give their letters those meanings and \
move the date in data/SOURCES.md"

# The model-year letters, 1980 (A) to 2009 (9), then again from 2010.
letters=ABCDEFGHJKLMNPRSTVWXY123456789
last_year=$((${right_until:0:4} + 1))
for ((year = 2010; year <= last_year; year++)); do
    letter=${letters:$(((year - 1980) % 30)):1}
    line=$(cd "$table_folder" && "$decoder" -- "XWBJA69VX${letter}A000000" |
        grep '^Rok modelowy: ') || true
    meaning=${line#Rok modelowy: }
    if [[ $meaning == "$year" || $meaning == "$year;"* || $meaning == *": $year" ||
        $meaning == *": $year;"* ]]; then
        case_passed "model year $year (letter $letter)"
    else
        case_failed "model year $year (letter $letter)" "reads „$meaning”"
    fi
done
echo "the table is meant to be right up to $right_until"
finish_cases
