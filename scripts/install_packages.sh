#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing, as root or through sudo.
# Usage: install_packages.sh WHO PACKAGE... (WHO names the caller in its messages)
set -euo pipefail
who=$1
shift

missing=()
for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
((${#missing[@]} > 0)) || exit 0

echo "$who: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "$who: these Debian packages are missing and neither root nor sudo can install them:" >&2
    echo "  ${missing[*]}" >&2
    exit 1
fi
# Other builds on the same machine may be running apt as well.
apt=(apt-get -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" "${apt[@]}" update -qq
"${as_root[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
