#!/usr/bin/env bash
# Builds the Debian package, checks its dependencies, has lintian check it and unpacks it to check
# where its files land.
# Usage: debian_package.sh CPACK BUILD_DIR LINTIAN_CLEAN CHECK_INSTALLED_TREE SHIPPED_TABLE [WEB_PAGE]
set -euo pipefail
cpack=$1
build_dir=$2
lintian_clean=$3
check_installed_tree=$4
shipped_table=$5
web_page=${6:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $*"
    exit 1
}

# shellcheck source=tests/packaging/pack_one.sh
source "$(dirname "$0")/pack_one.sh"
pack_one DEB deb

depends=$(dpkg-deb --field "$package" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $library "* ]] || fail "Depends lacks $library: $depends"
done

# The menu entry's command is no command for users, so it is in /usr/libexec/kestrom.
misplaced=$(dpkg-deb --contents "$package" | awk '{ print $6 }' |
    grep -v -x -e '\./' -e '\./usr/' -e '\./usr/bin/.*' -e '\./usr/share/.*' \
        -e '\./usr/libexec/' -e '\./usr/libexec/kestrom/.*' || true)
[[ -z $misplaced ]] || fail "files outside /usr/bin, /usr/libexec/kestrom and /usr/share: $misplaced"

"$lintian_clean" "$package" || fail "lintian $package"

dpkg-deb --extract "$package" "$work/root"
version=$("$work/root/usr/bin/kestrom-decode" --version)
[[ $version == "kestrom-decode $(dpkg-deb --field "$package" Version)" ]] ||
    fail "the package's version is not that of \"$version\""
"$check_installed_tree" "$work/root" "$shipped_table" "$web_page"
