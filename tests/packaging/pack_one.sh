# shellcheck shell=bash
# Sourced by the tests of a download: pack_one GENERATOR EXTENSION packs the build with
# `$cpack -G GENERATOR` into $work/package and sets $package to the one file *.EXTENSION made, or
# fails the test. Needs $cpack, $build_dir, $work and fail.
pack_one() {
    local generator=$1 extension=$2
    if ! "$cpack" --config "$build_dir/CPackConfig.cmake" -G "$generator" -B "$work/package" \
        >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log"
        fail "cpack -G $generator"
    fi
    local made=("$work"/package/*."$extension")
    ((${#made[@]} == 1)) || fail "one .$extension expected, found ${#made[@]}"
    package=${made[0]}
}
