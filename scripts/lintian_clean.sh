#!/usr/bin/env bash
# Runs Debian's lintian on a package and passes only when it finds no error and no warning; prints
# what it found (notes for information included).
# Usage: scripts/lintian_clean.sh PACKAGE.deb
set -uo pipefail
package=$1

# lintian warns on its own standard error when run as root, which CI does.
output=$(lintian --fail-on error,warning "$package" 2>&1)
status=$?
output=$(grep -v '^running with root privileges is not recommended!$' <<<"$output")
[[ -z $output ]] || printf '%s\n' "$output"
if ((status != 0)) || grep -q '^[EW]: ' <<<"$output"; then
    echo "FAILED: lintian finds errors or warnings in $package (exit code $status)"
    exit 1
fi
