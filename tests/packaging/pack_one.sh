# shellcheck shell=bash
# Sourced by the tests of a download, after tests/support/shell_cases.sh: pack_one GENERATOR
# EXTENSION packs the build with `$cpack -G GENERATOR` into $test_scratch/package and sets
# $package to the one file *.EXTENSION made, or gives the test up. Needs $cpack and $build_dir.
pack_one() {
    local generator=$1 extension=$2
    if ! "$cpack" --config "$build_dir/CPackConfig.cmake" -G "$generator" \
        -B "$test_scratch/package" >"$test_scratch/cpack.log" 2>&1; then
        cat "$test_scratch/cpack.log"
        give_up "cpack -G $generator"
    fi
    local made=("$test_scratch"/package/*."$extension")
    ((${#made[@]} == 1)) || give_up "cpack -G $generator makes one .$extension" "found ${#made[@]}"
    case_passed "cpack -G $generator makes one .$extension"
    package=${made[0]}
}
