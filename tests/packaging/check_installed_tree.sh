#!/usr/bin/env bash
# Checks an installed tree below ROOT (a staging root or an unpacked package) as the desktop uses
# it: the launcher's command, the program it starts, the shipped table's folder that it starts it
# in when the user has no table of their own (launcher_chooses_folder.sh runs it) and the icon
# are where the launcher says, the metainfo
# names the launcher, and the command-line tool decodes with the shipped table from that folder.
# When the web page has been built, it stands beside the table.
# Usage: check_installed_tree.sh ROOT SHIPPED_TABLE [WEB_PAGE]
set -euo pipefail
root=$1
shipped_table=$2
web_page=${3:-}

fail() {
    echo "FAILED: $*"
    exit 1
}

mapfile -t launchers < <(find "$root" -path '*/share/applications/*.desktop')
((${#launchers[@]} == 1)) || fail "one launcher expected below $root, found ${#launchers[@]}"
launcher=${launchers[0]}
application_id=$(basename "$launcher" .desktop)
share_dir=${launcher%/applications/*}

entry() {
    sed -n "s/^$1=//p" "$launcher"
}

command=$(entry Exec)
[[ $command == /* && -x $root$command ]] || fail "Exec=$command is no installed program"
program=$(sed -n "s/^exec '\(.*\)'$/\1/p" "$root$command")
[[ $program == /* && -x $root$program ]] || fail "$command starts no installed program: $program"
[[ -x $(dirname "$root$program")/kestrom-decode ]] || fail "kestrom-decode is not beside $program"

working_dir=$(sed -n "s/^table_dir='\(.*\)'$/\1/p" "$root$command")
[[ $working_dir == /* ]] || fail "$command names no absolute folder of the shipped table"
cmp "$root$working_dir/kestrom.ini" "$shipped_table" ||
    fail "$working_dir, where $command starts the window, does not hold the shipped kestrom.ini"
if [[ -f $web_page ]]; then
    cmp "$root$working_dir/kestrom.html" "$web_page" ||
        fail "$working_dir does not hold the built web page kestrom.html"
fi

icon=$(entry Icon)
[[ $icon == "$application_id" ]] || fail "Icon=$icon is not the application id $application_id"
[[ -f $share_dir/icons/hicolor/scalable/apps/$icon.svg ]] || fail "hicolor icon scalable/apps/$icon.svg missing"
for size in 16 22 24 32 48 64 128 256; do
    icon_file=$share_dir/icons/hicolor/${size}x$size/apps/$icon.png
    [[ -f $icon_file ]] || fail "hicolor icon ${size}x$size/apps/$icon.png missing"
    [[ $(file -b "$icon_file") == "PNG image data, $size x $size,"* ]] ||
        fail "hicolor icon ${size}x$size/apps/$icon.png is not a $size x $size PNG"
done

metainfo=$share_dir/metainfo/$application_id.metainfo.xml
grep -q "<launchable type=\"desktop-id\">$application_id.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not name the launcher"

for manual_page in kestrom kestrom-decode; do
    gzip -dc "$share_dir/man/man1/$manual_page.1.gz" | grep -qF "$working_dir/kestrom.ini" ||
        fail "the manual page of $manual_page does not name the shipped table $working_dir/kestrom.ini"
done

# The licences and the list of changes go with the programs, and the list starts with the
# version that kestrom-decode says it is.
doc_dir=$share_dir/doc/kestrom
for license in GPL-3.0-or-later CC-BY-4.0; do
    grep -qx "License: $license" "$doc_dir/copyright" || fail "$doc_dir/copyright lacks $license"
done
version=$("$(dirname "$root$program")/kestrom-decode" --version)
changelog_version=$(gzip -dc "$doc_dir/changelog.gz" | sed -n '1s/^kestrom (\(.*\)) .*/\1/p')
[[ $version == "kestrom-decode $changelog_version" ]] ||
    fail "$doc_dir/changelog.gz starts with version $changelog_version, not that of \"$version\""

header=$(cd "$root$working_dir" && "$(dirname "$root$program")/kestrom-decode" KL1SF48DJ9B399347 |
    head -n 1)
[[ $header == "VIN:KL1SF48DJ9B399347 (dlug.11 sek.5)" ]] ||
    fail "kestrom-decode in $working_dir printed \"$header\", not the shipped table's header"
