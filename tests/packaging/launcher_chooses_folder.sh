#!/usr/bin/env bash
# Starts the installed menu entry's command as the desktop does, with the environment of each
# case, and checks the folder the window program was started in: the user's own table's folder,
# $XDG_DATA_HOME/kestrom or ~/.local/share/kestrom, when a kestrom.ini is there, the shipped
# table's otherwise; and that the environment never chooses which program runs.
# Usage: launcher_chooses_folder.sh CMAKE BUILD_DIR APPLICATION_ID
set -euo pipefail
cmake=$1
build_dir=$2
application_id=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/install_to_prefix.sh"

fail() {
    echo "FAILED: $*"
    exit 1
}

launcher=$prefix/share/applications/$application_id.desktop
command=$(sed -n 's/^Exec=//p' "$launcher")
[[ $command == "$prefix"/* && -x $command ]] || fail "Exec=$command is no installed program"
shipped=$prefix/share/kestrom

own_table() {
    mkdir -p "$1/kestrom"
    cp "$shipped/kestrom.ini" "$1/kestrom/"
}

fresh_home=$work/fresh-home
mkdir -p "$fresh_home"
home=$work/home
own_table "$home/.local/share"
# A name that a shell would take apart or run, were it not quoted.
odd_data=$work/'data $(touch ran) `touch ran` '"'"'q'"'"' -x'
own_table "$odd_data"
empty_data=$work/empty-data
mkdir -p "$empty_data"
# A relative XDG_DATA_HOME that would find a table from the folder the desktop starts in.
relative_base=$work/relative-base
own_table "$relative_base/rel"
# A kestrom on the PATH that is not the installed one.
mkdir -p "$work/other-bin"
printf '#!/bin/sh\necho other >\047%s\047\n' "$work/started_in" >"$work/other-bin/kestrom"
chmod +x "$work/other-bin/kestrom"

# case | expected folder | environment (NAME=VALUE, | between them)
cases=(
    "fresh home|$shipped|HOME=$fresh_home"
    "own table in ~/.local/share/kestrom|$home/.local/share/kestrom|HOME=$home"
    "own table in XDG_DATA_HOME, odd name|$odd_data/kestrom|HOME=$home|XDG_DATA_HOME=$odd_data"
    "XDG_DATA_HOME without a table hides ~/.local/share|$shipped|HOME=$home|XDG_DATA_HOME=$empty_data"
    "empty XDG_DATA_HOME counts as unset|$home/.local/share/kestrom|HOME=$home|XDG_DATA_HOME="
    "relative XDG_DATA_HOME counts as unset|$shipped|HOME=$fresh_home|XDG_DATA_HOME=rel"
    "no HOME|$shipped"
)
for case in "${cases[@]}"; do
    IFS='|' read -r -a fields <<<"$case"
    name=${fields[0]}
    expected=${fields[1]}
    environment=("${fields[@]:2}")
    rm -f "$work/started_in"
    (cd "$relative_base" &&
        env -i PATH="$work/other-bin:/usr/bin:/bin" "${environment[@]}" "$command") ||
        fail "$name: $command failed"
    [[ -f $work/started_in ]] || fail "$name: the window program was not started"
    started_in=$(cat "$work/started_in")
    [[ $started_in == "$(realpath "$expected")" ]] ||
        fail "$name: started in \"$started_in\", not in \"$expected\""
done
[[ ! -e $work/ran ]] || fail "a folder name from the environment was run as a command"
