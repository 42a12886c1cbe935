#!/usr/bin/env bash
# Checks the installed manual pages as a reader meets them: rendered for terminals of 60 to 132
# columns, no word or path is broken at a hyphen; where the install put the web page, each page
# names it; and every command of their examples (the blocks of PRZYKŁADY) runs, in the order
# given, in a fresh home folder against the installed tree. An example that starts the window
# must start it in a folder that holds a kestrom.ini.
# Usage: manual_pages.sh CMAKE BUILD_DIR
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
cmake=$1
build_dir=$2

# shellcheck source=tests/packaging/install_to_prefix.sh
source "$(dirname "$0")/install_to_prefix.sh"
export LC_ALL=C.UTF-8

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
        expect_same_text "$program(1) at $columns columns breaks no word at a hyphen" "" "$broken"
    done

    if [[ -f $prefix/share/kestrom/kestrom.html ]]; then
        gzip -dc "$page" | groff -k -man -Tutf8 -P-cbou -rLL=200n >"$test_scratch/page"
        expect_true "$program(1) names the installed web page" "$prefix/share/kestrom/kestrom.html" \
            grep -qF "$prefix/share/kestrom/kestrom.html" "$test_scratch/page"
    fi

    roff=$(examples "$page")
    if [[ -z $roff ]]; then
        case_failed "$program(1) has examples"
        continue
    fi
    # Any other escape fails rather than running something else than the reader sees.
    if [[ $(sed -e 's/\\-//g' -e 's/\\e//g' -e 's/\\(aq//g' <<<"$roff") == *\\* ]]; then
        case_failed "$program(1) has only escapes in its examples that this test reads" "$roff"
        continue
    fi
    commands=$(unescaped <<<"$roff")
    home=$test_scratch/home-$program
    mkdir "$home"
    rm -f "$test_scratch/started_in"
    if ! (cd "$home" && env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" LC_ALL=C.UTF-8 \
        bash -euo pipefail -c "$commands" >"$test_scratch/output" 2>&1); then
        cat "$test_scratch/output"
        case_failed "the examples of $program(1) run in a fresh home folder" "$commands"
        continue
    fi
    case_passed "the examples of $program(1) run in a fresh home folder"
    if [[ -f $test_scratch/started_in ]]; then
        started_in=$(cat "$test_scratch/started_in")
        expect_true "an example of $program(1) starts the window beside a kestrom.ini" \
            "started in $started_in" test -f "$started_in/kestrom.ini"
    fi
done
finish_cases
