#!/usr/bin/env bash
# Compares decode table layouts on the VINs of the table's sources: for the table of each given
# git revision (the working tree's data/kestrom.ini without one), the figures of
# tests/table/source_facts.sh: facts stated, facts wrong, model families named per VIN, lines
# without a meaning. The VINs and the check are the working tree's, so every layout is measured
# by the same rules.
# Usage: scripts/measure_layouts.sh [REVISION...]   (KESTROM_DECODE: default build/cli/kestrom-decode)
set -euo pipefail
cd "$(dirname "$0")/.."
decoder=$(realpath "${KESTROM_DECODE:-build/cli/kestrom-decode}")
[[ -x $decoder ]] || {
    echo "measure_layouts: no $decoder; build the kestrom-decode target first" >&2
    exit 1
}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

measure() {
    local label=$1
    echo "$label: $(tests/table/source_facts.sh "$decoder" "$folder" tests/table/source_vins.txt |
        tail -n 1)"
}

if (($# == 0)); then
    cp data/kestrom.ini "$folder/kestrom.ini"
    measure "working tree"
fi
for revision in "$@"; do
    git show "$revision:data/kestrom.ini" >"$folder/kestrom.ini"
    measure "$(git log -1 --format='%h %s' "$revision" | cut -c 1-60)"
done
