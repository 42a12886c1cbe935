#!/usr/bin/env bash
# Builds the Debian package, checks its dependencies, has lintian check it and unpacks it to check
# where its files land.
# Usage: debian_package.sh CPACK BUILD_DIR LINTIAN_CLEAN CHECK_INSTALLED_TREE SHIPPED_TABLE [WEB_PAGE]
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
cpack=$1
build_dir=$2
lintian_clean=$3
check_installed_tree=$4
shipped_table=$5
web_page=${6:-}

# shellcheck source=tests/packaging/pack_one.sh
source "$(dirname "$0")/pack_one.sh"
pack_one DEB deb

depends=$(dpkg-deb --field "$package" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    expect_true "Depends has $library" "Depends: $depends" \
        grep -qF -- ", $library " <<<", $depends,"
done

# The menu entry's command is no command for users, so it is in /usr/libexec/kestrom.
misplaced=$(dpkg-deb --contents "$package" | awk '{ print $6 }' |
    grep -v -x -e '\./' -e '\./usr/' -e '\./usr/bin/.*' -e '\./usr/share/.*' \
        -e '\./usr/libexec/' -e '\./usr/libexec/kestrom/.*' || true)
expect_same_text "no files outside /usr/bin, /usr/libexec/kestrom and /usr/share" "" "$misplaced"

expect_true "lintian finds nothing" "lintian $package" "$lintian_clean" "$package"

dpkg-deb --extract "$package" "$test_scratch/root"
version=$("$test_scratch/root/usr/bin/kestrom-decode" --version) || true
expect_same_text "the package's version is kestrom-decode's" \
    "kestrom-decode $(dpkg-deb --field "$package" Version)" "$version"
expect_true "the unpacked files are where the launcher says" "$check_installed_tree" \
    "$check_installed_tree" "$test_scratch/root" "$shipped_table" "$web_page"
finish_cases
