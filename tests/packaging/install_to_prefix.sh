# shellcheck shell=bash
# Sourced by the tests of an installed tree, after tests/support/shell_cases.sh: installs
# BUILD_DIR with the prefix $test_scratch/prefix, so that every path that the launcher and the
# manual pages name is real, and replaces the window program by a stand-in that writes the folder
# it was started in to $test_scratch/started_in and quits. Needs $cmake and $build_dir; sets
# $prefix.
prefix=$test_scratch/prefix
"$cmake" --install "$build_dir" --prefix "$prefix" >"$test_scratch/install.log" 2>&1 || {
    cat "$test_scratch/install.log"
    give_up "cmake --install $build_dir --prefix $prefix"
}
[[ -x $prefix/bin/kestrom ]] || give_up "the install has the window program $prefix/bin/kestrom"
printf '#!/bin/sh\npwd -P >\047%s\047\n' "$test_scratch/started_in" >"$prefix/bin/kestrom"
