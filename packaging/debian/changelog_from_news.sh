#!/bin/sh
# Writes the Debian changelog of the package from NEWS.md, the one list of changes: one entry per
# heading "## VERSION (YYYY-MM-DD)", its lines indented as Debian wants them, and compresses it.
# Usage: changelog_from_news.sh NEWS_MD PACKAGE MAINTAINER OUTPUT_GZ
set -eu
news=$1
package=$2
maintainer=$3
output=$4

# Day names and months of the signature line in English, as Debian reads them.
LC_ALL=C awk -v package="$package" -v maintainer="$maintainer" '
    function close_entry() {
        if (date != "") {
            command = "date -u -R -d " date
            command | getline signature_date
            close(command)
            printf "\n -- %s  %s\n", maintainer, signature_date
        }
    }
    /^## / {
        close_entry()
        if (started) {
            print ""
        }
        version = $2
        date = $3
        gsub(/[()]/, "", date)
        printf "%s (%s) stable; urgency=medium\n\n", package, version
        started = 1
        written = 0
        blank = 0
        next
    }
    !started {
        next
    }
    # An empty line parts two paragraphs of an entry, none stands at its start or its end.
    /^$/ {
        blank = written
        next
    }
    {
        if (blank) {
            print ""
        }
        blank = 0
        written = 1
    }
    /^- / {
        print "  * " substr($0, 3)
        next
    }
    /^  / {
        print "    " substr($0, 3)
        next
    }
    {
        print "  " $0
    }
    END {
        close_entry()
    }
' "$news" | gzip -9n >"$output"
