#!/usr/bin/env bash
# Starts a cross-built program under Wine: CTest's emulator, and the test scripts' launcher.
# Usage: start_under_wine.sh WINE PROGRAM [ARGUMENT...]
#
# Wine 8.0 now and then fails to start a program at all (docs/windows.md, "Known gaps"): wine64
# ends with exit code 1 and the program never runs, so nothing whatever is written. Neither the
# tests nor kestrom-decode ever end with 1 without a word, so that outcome, and only that, is a
# failed start: the program is started again, three starts at most, and the failed start is
# noted in the file that KESTROM_WINE_START_LOG names. On a terminal the output cannot be held
# back to tell, so it passes straight through. Standard input is left to the program: a start
# that fails reads none of it.
set -u
wine=$1
shift
if [[ -t 1 || -t 2 ]]; then
    exec "$wine" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for start in 1 2 3; do
    "$wine" "$@" >"$work/output" 2>"$work/error"
    status=$?
    if ((status != 1)) || [[ -s $work/output || -s $work/error ]]; then
        break
    fi
    if [[ -n ${KESTROM_WINE_START_LOG:-} ]]; then
        echo "start $start of $* ended with 1 and no output" >>"$KESTROM_WINE_START_LOG"
    fi
done
cat "$work/output" || status=1
cat "$work/error" >&2
exit "$status"
