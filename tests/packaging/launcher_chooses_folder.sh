#!/usr/bin/env bash
# Starts the installed menu entry's command as the desktop does, with the environment of each
# case, and checks the folder the window program was started in: the user's own table's folder,
# $XDG_DATA_HOME/kestrom or ~/.local/share/kestrom, when a kestrom.ini is there, the shipped
# table's otherwise; and that the environment never chooses which program runs.
# Usage: launcher_chooses_folder.sh CMAKE BUILD_DIR APPLICATION_ID
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
cmake=$1
build_dir=$2
application_id=$3

# shellcheck source=tests/packaging/install_to_prefix.sh
source "$(dirname "$0")/install_to_prefix.sh"

launcher=$prefix/share/applications/$application_id.desktop
[[ -f $launcher ]] || give_up "the install has the launcher $launcher"
command=$(sed -n 's/^Exec=//p' "$launcher")
[[ $command == "$prefix"/* && -x $command ]] ||
    give_up "the launcher starts an installed program" "Exec=$command"
shipped=$prefix/share/kestrom

own_table() {
    mkdir -p "$1/kestrom"
    cp "$shipped/kestrom.ini" "$1/kestrom/"
}

fresh_home=$test_scratch/fresh-home
mkdir -p "$fresh_home"
home=$test_scratch/home
own_table "$home/.local/share"
# A name that a shell would take apart or run, were it not quoted.
odd_data=$test_scratch/'data $(touch ran) `touch ran` '"'"'q'"'"' -x'
own_table "$odd_data"
empty_data=$test_scratch/empty-data
mkdir -p "$empty_data"
# A relative XDG_DATA_HOME that would find a table from the folder the desktop starts in.
relative_base=$test_scratch/relative-base
own_table "$relative_base/rel"
# A kestrom on the PATH that is not the installed one.
mkdir -p "$test_scratch/other-bin"
printf '#!/bin/sh\necho other >\047%s\047\n' "$test_scratch/started_in" \
    >"$test_scratch/other-bin/kestrom"
chmod +x "$test_scratch/other-bin/kestrom"

# case | expected folder | environment (NAME=VALUE, | between them)
launch_cases=(
    "fresh home|$shipped|HOME=$fresh_home"
    "own table in ~/.local/share/kestrom|$home/.local/share/kestrom|HOME=$home"
    "own table in XDG_DATA_HOME, odd name|$odd_data/kestrom|HOME=$home|XDG_DATA_HOME=$odd_data"
    "XDG_DATA_HOME without a table hides ~/.local/share|$shipped|HOME=$home|XDG_DATA_HOME=$empty_data"
    "empty XDG_DATA_HOME counts as unset|$home/.local/share/kestrom|HOME=$home|XDG_DATA_HOME="
    "relative XDG_DATA_HOME counts as unset|$shipped|HOME=$fresh_home|XDG_DATA_HOME=rel"
    "no HOME|$shipped"
)
for case in "${launch_cases[@]}"; do
    IFS='|' read -r -a fields <<<"$case"
    name=${fields[0]}
    expected=${fields[1]}
    environment=("${fields[@]:2}")
    rm -f "$test_scratch/started_in"
    run_case env -C "$relative_base" -i PATH="$test_scratch/other-bin:/usr/bin:/bin" \
        "${environment[@]}" "$command"
    if ((status != 0)); then
        case_failed "$name" "$command exited with $status: $(head -c 300 "$case_err")"
    elif [[ ! -f $test_scratch/started_in ]]; then
        case_failed "$name" "the window program was not started"
    else
        expect_same_text "$name" "$(realpath "$expected")" "$(cat "$test_scratch/started_in")"
    fi
done
expect_true "no folder name from the environment is run as a command" "$test_scratch/ran exists" \
    test ! -e "$test_scratch/ran"
finish_cases
