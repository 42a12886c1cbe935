#!/usr/bin/env bash
# The committed data/kestrom.ini must be exactly what scripts/build_table.sh makes of its UTF-8
# source, or an edit of one of the two has not reached the other.
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
cd "$(dirname "$0")/../.."
built=$test_scratch/kestrom.ini
scripts/build_table.sh "$built" || give_up "scripts/build_table.sh builds the table"
expect_true "data/kestrom.ini is what scripts/build_table.sh makes of data/kestrom.utf8.ini" \
    "run scripts/build_table.sh and commit both files" cmp -s "$built" data/kestrom.ini
finish_cases
