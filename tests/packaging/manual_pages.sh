#!/usr/bin/env bash
# Checks the installed manual pages as a reader meets them: rendered for terminals of 60 to 132
# columns, no word or path is broken at a hyphen; where the install put the web page, each page
# names it; and every command of their examples (the blocks of PRZYKŁADY) runs, in the order
# given, in a fresh home folder against the installed tree. An example that starts the window
# must start it in a folder that holds a kestrom.ini.
# Usage: manual_pages.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build_dir=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/install_to_prefix.sh"
export LC_ALL=C.UTF-8

fail() {
    echo "FAILED: $*"
    exit 1
}

# The example blocks of a page, one command a line, in roff. A block that starts with "$ " is a
# transcript: its commands are the lines after "$ ", the rest is their output.
examples() {
    gzip -dc "$1" | sed -n '/^\.SH PRZYKŁADY/,/^\.SH /{/^\.EX$/,/^\.EE$/p}' |
        awk '/^\.EX$/ { block = 1; transcript = 0; next }
             /^\.EE$/ { next }
             block == 1 { block = 2; transcript = /^\$ / }
             !transcript { print; next }
             /^\$ / { print substr($0, 3) }'
}

# The commands as a shell reads them: roff's \- and \e are - and \, \(aq is '.
unescaped() {
    sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e "s/\\\\(aq/'/g"
}

for program in kestrom kestrom-decode; do
    page=$prefix/share/man/man1/$program.1.gz
    for columns in 60 80 132; do
        broken=$(gzip -dc "$page" | groff -k -man -Tutf8 -P-cbou -rLL="${columns}n" 2>/dev/null |
            grep -nP '\p{L}[\x{2010}\x{2212}-]$' || true)
        [[ -z $broken ]] || fail "$program(1) at $columns columns breaks words at a hyphen:
$broken"
    done

    if [[ -f $prefix/share/kestrom/kestrom.html ]]; then
        gzip -dc "$page" | groff -k -man -Tutf8 -P-cbou -rLL=200n |
            grep -qF "$prefix/share/kestrom/kestrom.html" ||
            fail "$program(1) does not name the installed web page"
    fi

    roff=$(examples "$page")
    [[ -n $roff ]] || fail "$program(1) has no examples"
    # Any other escape fails rather than running something else than the reader sees.
    [[ $(sed -e 's/\\-//g' -e 's/\\e//g' -e 's/\\(aq//g' <<<"$roff") != *\\* ]] ||
        fail "$program(1) has an escape in its examples that this test does not read: $roff"
    commands=$(unescaped <<<"$roff")
    home=$work/home-$program
    mkdir "$home"
    rm -f "$work/started_in"
    if ! (cd "$home" && env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" LC_ALL=C.UTF-8 \
        bash -euo pipefail -c "$commands" >"$work/output" 2>&1); then
        cat "$work/output"
        fail "the examples of $program(1) fail in a fresh home folder:
$commands"
    fi
    if [[ -f $work/started_in ]]; then
        started_in=$(cat "$work/started_in")
        [[ -f $started_in/kestrom.ini ]] ||
            fail "an example of $program(1) starts the window in $started_in, without kestrom.ini"
    fi
done
