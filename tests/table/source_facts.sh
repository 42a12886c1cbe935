#!/usr/bin/env bash
# Decodes each VIN of the table's sources with kestrom-decode in the folder of the shipped table
# and checks that every fact its source gives stands in the result line it belongs to.
# Usage: source_facts.sh KESTROM_DECODE TABLE_FOLDER SOURCE_VINS
# SOURCE_VINS: one case a line, "VIN | samochód | silnik | paliwo | skrzynia | nadwozie | rok |
# zakład | source"; "-" where the source says nothing; "#" starts a comment line.
set -euo pipefail
decoder=$1
table_folder=$2
cases_file=$3

# The result lines in which each fact column may stand, in column order. An engine size or a
# gearbox stands in "Odmiana" where the layout puts it in position 5 or 9.
fact_lines=("Samochód" "Silnik|Odmiana" "Silnik" "Odmiana|Znak 9" "Odmiana" "Rok modelowy" "Zakład")
fact_names=(samochód silnik paliwo skrzynia nadwozie rok zakład)
year_column=5

trim() {
    local text=$1
    text=${text#"${text%%[![:space:]]*}"}
    printf '%s' "${text%"${text##*[![:space:]]}"}"
}

# The meaning in the result line of one of the given sections ("A|B"), for a fact that must
# equal it (exact) or stand in it.
fact_found() {
    local result=$1 sections=$2 fact=$3 exact=$4 section line meaning
    IFS='|' read -ra section_list <<<"$sections"
    for section in "${section_list[@]}"; do
        while IFS= read -r line; do
            [[ $line == "$section: "* ]] || continue
            meaning=${line#"$section: "}
            if [[ $exact == yes && $meaning == "$fact" ]] ||
                [[ $exact == no && $meaning == *"$fact"* ]]; then
                return 0
            fi
        done <<<"$result"
    done
    return 1
}

failures=0
cases=0
while IFS= read -r row || [[ -n $row ]]; do
    [[ -z $row || $row == "#"* ]] && continue
    IFS='|' read -ra fields <<<"$row"
    vin=$(trim "${fields[0]}")
    result=$(cd "$table_folder" && "$decoder" -- "$vin")
    for index in "${!fact_names[@]}"; do
        fact=$(trim "${fields[index + 1]:-}")
        [[ -z $fact || $fact == "-" ]] && continue
        cases=$((cases + 1))
        exact=no
        ((index == year_column)) && exact=yes
        if ! fact_found "$result" "${fact_lines[index]}" "$fact" "$exact"; then
            failures=$((failures + 1))
            echo "FAILED: $vin: ${fact_names[index]} „$fact” not in ${fact_lines[index]}"
            printf '%s\n' "$result" | sed 's/^/  /'
        fi
    done
done <"$cases_file"

echo "$((cases - failures)) passed, $failures failed"
((failures == 0))
