#!/usr/bin/env bash
# Builds the shipped decode table data/kestrom.ini (code page 1250, CRLF line ends, as Windows
# editors and the Windows profile reader expect) from its UTF-8 source data/kestrom.utf8.ini.
# Usage: scripts/build_table.sh [OUTPUT]   (default: data/kestrom.ini)
set -euo pipefail
cd "$(dirname "$0")/.."

source_file=data/kestrom.utf8.ini
output=${1:-data/kestrom.ini}

if grep -q $'\r' "$source_file"; then
    echo "build_table: $source_file must have LF line ends" >&2
    exit 1
fi

# iconv fails on any character that code page 1250 cannot hold, so nothing is lost quietly.
temporary=$(mktemp)
trap 'rm -f "$temporary"' EXIT
sed 's/$/\r/' "$source_file" | iconv -f UTF-8 -t CP1250 >"$temporary"
mv "$temporary" "$output"
trap - EXIT
