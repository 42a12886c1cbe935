#!/usr/bin/env bash
# Checks an installed tree below ROOT (a staging root or an unpacked package) as the desktop uses
# it: the launcher's command, the program it starts, the shipped table's folder that it starts it
# in when the user has no table of their own (launcher_chooses_folder.sh runs it) and the icon
# are where the launcher says, the metainfo
# names the launcher, and the command-line tool decodes with the shipped table from that folder.
# When the web page has been built, it stands beside the table.
# Usage: check_installed_tree.sh ROOT SHIPPED_TABLE [WEB_PAGE]
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
root=$1
shipped_table=$2
web_page=${3:-}

mapfile -t launchers < <(find "$root" -path '*/share/applications/*.desktop')
((${#launchers[@]} == 1)) || give_up "one launcher below $root" "found ${#launchers[@]}"
launcher=${launchers[0]}
application_id=$(basename "$launcher" .desktop)
share_dir=${launcher%/applications/*}

entry() {
    sed -n "s/^$1=//p" "$launcher"
}

command=$(entry Exec)
[[ $command == /* && -x $root$command ]] ||
    give_up "the launcher's command is an installed program" "Exec=$command"
program=$(sed -n "s/^exec '\(.*\)'$/\1/p" "$root$command")
[[ $program == /* && -x $root$program ]] ||
    give_up "$command starts an installed program" "it starts $program"
decoder=$(dirname "$root$program")/kestrom-decode
expect_true "kestrom-decode is beside $program" "$decoder" test -x "$decoder"

working_dir=$(sed -n "s/^table_dir='\(.*\)'$/\1/p" "$root$command")
[[ $working_dir == /* ]] ||
    give_up "$command names an absolute folder of the shipped table" "table_dir=$working_dir"
expect_true "$working_dir, where $command starts the window, holds the shipped kestrom.ini" \
    "$root$working_dir/kestrom.ini" cmp "$root$working_dir/kestrom.ini" "$shipped_table"
if [[ -f $web_page ]]; then
    expect_true "$working_dir holds the built web page kestrom.html" \
        "$root$working_dir/kestrom.html" cmp "$root$working_dir/kestrom.html" "$web_page"
fi

icon=$(entry Icon)
expect_same_text "the icon is named by the application id" "$application_id" "$icon"
expect_true "hicolor icon scalable/apps/$icon.svg" "missing" \
    test -f "$share_dir/icons/hicolor/scalable/apps/$icon.svg"
for size in 16 22 24 32 48 64 128 256; do
    icon_file=$share_dir/icons/hicolor/${size}x$size/apps/$icon.png
    kind=$(file -b "$icon_file") || true
    if [[ $kind == "PNG image data, $size x $size,"* ]]; then
        case_passed "hicolor icon ${size}x$size/apps/$icon.png is a $size x $size PNG"
    else
        case_failed "hicolor icon ${size}x$size/apps/$icon.png is a $size x $size PNG" "$kind"
    fi
done

metainfo=$share_dir/metainfo/$application_id.metainfo.xml
expect_true "$metainfo names the launcher" "$metainfo" \
    grep -q "<launchable type=\"desktop-id\">$application_id.desktop</launchable>" "$metainfo"

for manual_page in kestrom kestrom-decode; do
    expect_true "the manual page of $manual_page names the shipped table $working_dir/kestrom.ini" \
        "$manual_page.1.gz" grep -qF "$working_dir/kestrom.ini" \
        <(gzip -dc "$share_dir/man/man1/$manual_page.1.gz")
done

# The licences and the list of changes go with the programs, and the list starts with the
# version that kestrom-decode says it is.
doc_dir=$share_dir/doc/kestrom
for license in GPL-3.0-or-later CC-BY-4.0; do
    expect_true "$doc_dir/copyright has $license" "$doc_dir/copyright" \
        grep -qx "License: $license" "$doc_dir/copyright"
done
version=$("$decoder" --version) || true
changelog_version=$(gzip -dc "$doc_dir/changelog.gz" | sed -n '1s/^kestrom (\(.*\)) .*/\1/p')
expect_same_text "$doc_dir/changelog.gz starts with kestrom-decode's version" "$version" \
    "kestrom-decode $changelog_version"

run_case env -C "$root$working_dir" "$decoder" KL1SF48DJ9B399347
expect_same_text "kestrom-decode in $working_dir prints the shipped table's header" \
    "VIN:KL1SF48DJ9B399347 (dlug.11 sek.5)" "$(head -n 1 "$case_out")"
finish_cases
