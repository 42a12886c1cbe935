#!/usr/bin/env bash
# Runs a checker and passes only when it succeeds without a word: validators that print warnings
# and hints still exit with 0.
# Usage: silent_success.sh COMMAND [ARGUMENT...]
set -euo pipefail

status=0
output=$("$@" 2>&1) || status=$?
if ((status != 0)) || [[ -n $output ]]; then
    printf '%s\n' "$output"
    echo "FAILED: $* (exit code $status)"
    exit 1
fi
