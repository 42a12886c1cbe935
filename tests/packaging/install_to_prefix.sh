# Sourced by the tests of an installed tree: installs BUILD_DIR with the prefix $work/prefix, so
# that every path that the launcher and the manual pages name is real, and replaces the window
# program by a stand-in that writes the folder it was started in to $work/started_in and quits.
# Needs $cmake, $build_dir and $work; sets $prefix.
prefix=$work/prefix
"$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    echo "FAILED: cmake --install $build_dir --prefix $prefix"
    exit 1
}
[[ -x $prefix/bin/kestrom ]] || {
    echo "FAILED: no window program $prefix/bin/kestrom"
    exit 1
}
printf '#!/bin/sh\npwd -P >\047%s\047\n' "$work/started_in" >"$prefix/bin/kestrom"
