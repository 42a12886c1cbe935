#!/usr/bin/env bash
# Decodes each VIN of the table's sources with kestrom-decode in the folder of a decode table,
# checks that every fact its source gives stands in the result line it belongs to, and that no
# line states what belongs to another car: a model of another family, the other fuel, another
# engine size, a plant of another maker than the maker line. Prints the figures by which decode
# table layouts are compared: facts stated, facts wrong, model families named per VIN (over the
# VINs whose source names a model), lines without a meaning ("(brak interpretacji)").
# Usage: source_facts.sh KESTROM_DECODE TABLE_FOLDER SOURCE_VINS
# SOURCE_VINS: one case a line, "VIN | samochód | silnik | paliwo | skrzynia | nadwozie | rok |
# zakład | source"; "-" where the source says nothing; "#" starts a comment line.
set -euo pipefail
decoder=$1
table_folder=$2
cases_file=$3

# The result lines in which each fact column may stand, in column order: the section names of
# the layout that the table declares. Engine, fuel and gearbox stand in "Odmiana" where one
# section reads positions 5-8 together, or in "Silnik"/"Znak 9" where position 8 is a section
# of its own; the model year must be the line's first meaning.
fact_lines=("Samochód" "Silnik|Odmiana" "Silnik|Odmiana" "Odmiana|Znak 9" "Odmiana" "Rok modelowy"
    "Zakład")
fact_names=(samochód silnik paliwo skrzynia nadwozie rok zakład)
year_column=5
model_column=0
engine_column=1
fuel_column=2
plant_column=6

# Model names and the family each belongs to: names of one car sold under several names (Kalos
# and Aveo, Sens as ZAZ's Lanos, Lacetti, Nubira J200, Optra and the Uzbek Gentra, Rezzo and
# Tacuma, Evanda and its successor Epica, Ravon R2 as the Uzbek Spark, Barina as Holden's Aveo)
# count as one family.
declare -A family_of=(
    [Lanos]=Lanos [Sens]=Lanos [Aveo]=Aveo [Kalos]=Aveo [Lacetti]=Lacetti [Nubira]=Lacetti
    [Optra]=Lacetti [Cruze]=Cruze [Orlando]=Orlando [Matiz]=Matiz [Spark]=Spark [Ravon]=Spark
    [Nexia]=Nexia [Captiva]=Captiva [Epica]=Epica [Evanda]=Epica [Leganza]=Leganza
    [Espero]=Espero [Tico]=Tico [Tacuma]=Tacuma [Rezzo]=Tacuma [Gentra]=Lacetti [Barina]=Aveo
    [Cobalt]=Cobalt [Damas]=Damas [Tracker]=Tracker)
model_pattern=$(
    IFS='|'
    printf '%s' "${!family_of[*]}"
)

# The model names of a line with the years each is scoped to, one a line: "name first last",
# either year empty where open. A name followed by "do 1997" or "(do 1997)" ends with that year,
# one followed by "od 2009" starts with it; a name without years between scoped ones ("Espero do
# 1997, Nubira, Cruze od 2009") takes the years between them; a line without years, every year.
# A name of another car scoped to years that exclude the VIN's says which VINs it applies to, and
# names nothing of this one; one scoped to the VIN's year is a hedge, which stands only beside the
# VIN's own model.
scoped_names() {
    { grep -oE "($model_pattern)( \(?(do|od) [0-9]{4}\)?)?" <<<"$1" || true; } | awk '
        { name[NR] = $1; kind[NR] = ""; year[NR] = "" }
        NF > 1 { kind[NR] = $2; gsub(/[()]/, "", kind[NR]); year[NR] = $3; gsub(/[()]/, "", year[NR]) }
        END {
            for (i = 1; i <= NR; i++) {
                first = ""; last = ""
                if (kind[i] == "do") last = year[i]
                else if (kind[i] == "od") first = year[i]
                else {
                    for (j = i - 1; j >= 1 && first == ""; j--) if (kind[j] == "do") first = year[j]
                    for (j = i + 1; j <= NR && last == ""; j++) if (kind[j] == "od") last = year[j] - 1
                }
                print name[i], (first == "" ? "-" : first), (last == "" ? "-" : last)
            }
        }'
}

# Whether a model year lies in the years "first last" of scoped_names ("-" where open).
in_scope() {
    local first=$1 last=$2 year=$3
    [[ -n $year ]] || return 0
    [[ $first == - || $year -ge $first ]] && [[ $last == - || $year -le $last ]]
}

# Plants by the makers whose cars carry them: a plant line fits the maker line when one of the
# plants it names belongs to a maker that the maker line names, or when it names the maker line's
# maker itself. FSO built Aveos for GM Daewoo under contract.
declare -A plant_makers=(
    [Bupyeong]="Daewoo|Chevrolet|GM Korea|Holden" [Gunsan]="Daewoo|Chevrolet|GM Korea|Holden"
    [Changwon]="Daewoo|Chevrolet|GM Korea" [FSO]="FSO|GM Daewoo" [Asaka]="UzDaewoo|GM Uzbekistan|UzAuto")
plant_pattern=$(
    IFS='|'
    printf '%s' "${!plant_makers[*]}"
)
maker_pattern="FSO|ZAZ|UzDaewoo|GM Uzbekistan|UzAuto|GM Daewoo|GM Korea|Daewoo|Chevrolet"

# The family of the source's model (its first word), or nothing.
model_family() {
    local name=${1%% *}
    [[ -n $name ]] || return 0
    printf '%s' "${family_of[$name]:-}"
}

trim() {
    local text=$1
    text=${text#"${text%%[![:space:]]*}"}
    printf '%s' "${text%"${text##*[![:space:]]}"}"
}

# The meaning in the result line of one of the given sections ("A|B"), for a fact that must
# equal it, be its first meaning or a meaning that the line ties to some VINs ("2026; marka
# Daewoo: 1996") (exact) or stand in it.
fact_found() {
    local result=$1 sections=$2 fact=$3 exact=$4 section line meaning
    IFS='|' read -ra section_list <<<"$sections"
    for section in "${section_list[@]}"; do
        while IFS= read -r line; do
            [[ $line == "$section: "* ]] || continue
            meaning=${line#"$section: "}
            if [[ $exact == yes && ($meaning == "$fact" || $meaning == "$fact;"* ||
                $meaning == *": $fact" || $meaning == *": $fact;"*) ]] ||
                [[ $exact == no && $meaning == *"$fact"* ]]; then
                return 0
            fi
        done <<<"$result"
    done
    return 1
}

# The meaning of the result line of one section, or nothing.
line_meaning() {
    local result=$1 section=$2 line
    while IFS= read -r line; do
        if [[ $line == "$section: "* ]]; then
            printf '%s' "${line#"$section: "}"
            return
        fi
    done <<<"$result"
}

wrong=0
report_wrong() {
    wrong=$((wrong + 1))
    echo "WRONG: $1: $2"
}

# The result lines (without the header) that state what belongs to another car than the
# source's facts describe.
check_other_cars() {
    local vin=$1 result=$2 model=$3 engine=$4 fuel=$5 plant=$6 year=$7 line name size maker_line
    local family first last
    maker_line=$(line_meaning "$result" "Samochód")
    family=$(model_family "$model")
    while IFS= read -r line; do
        [[ $line == "VIN:"* ]] && continue
        if [[ -n $family ]]; then
            local own=no names
            names=$(scoped_names "$line")
            while read -r name first last; do
                [[ -n $name && ${family_of[$name]} == "$family" ]] &&
                    in_scope "$first" "$last" "$year" && own=yes
            done <<<"$names"
            while read -r name first last; do
                [[ -n $name ]] || continue
                [[ ${family_of[$name]} == "$family" ]] || ! in_scope "$first" "$last" "$year" ||
                    [[ $own == yes && "$first$last" != -- ]] ||
                    report_wrong "$vin" "„$line” names $name on a $model"
            done <<<"$names"
        fi
        if [[ -n $engine ]]; then
            for size in $(grep -oE '\b[0-9],[0-9]\b' <<<"$line" || true); do
                [[ $size == "$engine" ]] || report_wrong "$vin" "„$line” names $size on a $engine"
            done
        fi
        if [[ $fuel == benzyna && $line == *diesel* ]] ||
            [[ $fuel == diesel && $line == *benzyn* ]]; then
            report_wrong "$vin" "„$line” names another fuel than $fuel"
        fi
    done <<<"$result"
    line=$(line_meaning "$result" "Zakład")
    local fits=no named=no
    for name in $(grep -oE "$plant_pattern" <<<"$line" || true); do
        named=yes
        [[ -n $plant && $plant != "bez kodu" && $name != "$plant" ]] &&
            report_wrong "$vin" "„Zakład: $line” names $name, the source $plant"
        grep -qE "${plant_makers[$name]}" <<<"$maker_line" && fits=yes
    done
    for name in $(grep -oE "$maker_pattern" <<<"$maker_line" || true); do
        [[ $line == *"$name"* ]] && fits=yes
    done
    if [[ $named == yes && $fits == no ]]; then
        report_wrong "$vin" "„Zakład: $line” is a plant of another maker than „$maker_line”"
    fi
}

failures=0
cases=0
vins=0
model_vins=0
families_named=0
unread_lines=0
while IFS= read -r row || [[ -n $row ]]; do
    [[ -z $row || $row == "#"* ]] && continue
    IFS='|' read -ra fields <<<"$row"
    vin=$(trim "${fields[0]}")
    result=$(cd "$table_folder" && "$decoder" -- "$vin")
    vins=$((vins + 1))
    unread_lines=$((unread_lines + $(grep -c '(brak interpretacji)' <<<"$result" || true)))
    facts=()
    for index in "${!fact_names[@]}"; do
        fact=$(trim "${fields[index + 1]:-}")
        [[ $fact == "-" ]] && fact=
        facts+=("$fact")
        [[ -z $fact ]] && continue
        cases=$((cases + 1))
        exact=no
        ((index == year_column)) && exact=yes
        if ! fact_found "$result" "${fact_lines[index]}" "$fact" "$exact"; then
            failures=$((failures + 1))
            echo "FAILED: $vin: ${fact_names[index]} „$fact” not in ${fact_lines[index]}"
            printf '%s\n' "$result" | sed 's/^/  /'
        fi
    done
    model=${facts[model_column]}
    if [[ -n $(model_family "$model") ]]; then
        model_vins=$((model_vins + 1))
        families_named=$((families_named + $(grep -v '^VIN:' <<<"$result" |
            { grep -oE "$model_pattern" || true; } |
            while read -r name; do echo "${family_of[$name]}"; done | sort -u | wc -l)))
    fi
    check_other_cars "$vin" "$result" "$model" "${facts[engine_column]}" "${facts[fuel_column]}" \
        "${facts[plant_column]}" "${facts[year_column]}"
done <"$cases_file"

echo "$((cases - failures)) passed, $failures failed"
echo "facts stated: $((cases - failures)) of $cases; facts wrong: $wrong;" \
    "model families named per VIN: $(awk -v n="$families_named" -v d="$model_vins" \
        'BEGIN { printf "%.2f", d ? n / d : 0 }') ($families_named on $model_vins VINs);" \
    "lines without a meaning: $unread_lines on $vins VINs"
((failures == 0 && wrong == 0))
