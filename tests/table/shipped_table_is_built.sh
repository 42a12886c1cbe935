#!/usr/bin/env bash
# The committed data/kestrom.ini must be exactly what scripts/build_table.sh makes of its UTF-8
# source, or an edit of one of the two has not reached the other.
set -euo pipefail
cd "$(dirname "$0")/../.."
built=$(mktemp)
trap 'rm -f "$built"' EXIT
scripts/build_table.sh "$built"
if ! cmp -s "$built" data/kestrom.ini; then
    echo "data/kestrom.ini differs from what scripts/build_table.sh makes of data/kestrom.utf8.ini" >&2
    echo "run scripts/build_table.sh and commit both files" >&2
    exit 1
fi
