# shellcheck shell=bash
# The cases of a shell test, sourced by each after `set -euo pipefail`: a scratch folder that goes
# when the test ends, a run of a case's command with what it did kept, the comparisons with what
# the case wants, and the count of cases that ends the test.
#
#   case_input='AB\n'             standard input of the next run_case (printf %b escapes)
#   run_case COMMAND...           runs it; its exit code in $status, its output in the files
#                                 $case_out and $case_err
#   expect_run NAME STATUS OUT [ERR_PART]
#   expect_success NAME OUT COMMAND...   run_case, then expect_run NAME 0 OUT
#   expect_output NAME STATUS OUTPUT COMMAND...
#                                 run_case; STATUS, and standard output and error together
#   expect_error_line NAME STATUS LINE   $status and a whole line of $case_err, of a run that
#                                 the test set up itself
#   expect_same_text NAME WANTED ACTUAL
#   expect_true NAME DETAIL COMMAND...
#   case_passed NAME / case_failed NAME [DETAIL...]
#   give_up NAME [DETAIL...]      a failed case that ends the test
#   on_exit FUNCTION              run when the test ends
#   finish_cases                  the test's last command

test_scratch=$(mktemp -d)
test_end_functions=()
# end_test_scratch: the functions given to on_exit, the last given first, then the folder goes.
end_test_scratch() {
    local i
    for ((i = ${#test_end_functions[@]} - 1; i >= 0; i--)); do
        "${test_end_functions[i]}" || true
    done
    rm -rf "$test_scratch"
}
trap end_test_scratch EXIT
case_out=$test_scratch/case.out
case_err=$test_scratch/case.err
case_input=
status=0
cases=0
failures=0

# case_passed NAME: one case that did what it should.
case_passed() {
    cases=$((cases + 1))
    echo "ok   $1"
}

# case_failed NAME [DETAIL...]: one case that did not, each detail on a line of its own.
case_failed() {
    cases=$((cases + 1))
    failures=$((failures + 1))
    echo "FAIL $1"
    shift
    if (($# > 0)); then
        printf '  %s\n' "$@"
    fi
}

# on_exit FUNCTION: FUNCTION (no arguments) runs when the test ends, however it ends; in its place
# a trap of the test's own would keep the scratch folder.
on_exit() {
    test_end_functions+=("$1")
}

# give_up NAME [DETAIL...]: a failed case after which the test cannot go on; ends it, counted.
give_up() {
    case_failed "$@"
    finish_cases || true
    exit 1
}

# run_case COMMAND...: runs COMMAND with $case_input on its standard input, within 60 s, so that
# a hang fails the case instead of blocking the test run; $case_input is used up.
run_case() {
    printf '%b' "$case_input" >"$test_scratch/case.in"
    case_input=
    timeout 60 "$@" <"$test_scratch/case.in" >"$case_out" 2>"$case_err" && status=0 || status=$?
}

# expect_run NAME STATUS OUT [ERR_PART]: the last run exited with STATUS and wrote exactly OUT
# (printf %b escapes) on standard output; on standard error ERR_PART, or nothing without it.
expect_run() {
    local name=$1 want_status=$2 want_out=$3 want_err=${4:-}
    printf '%b' "$want_out" >"$test_scratch/want.out"
    if [[ $status != "$want_status" ]] || ! cmp -s "$test_scratch/want.out" "$case_out" ||
        { [[ -n $want_err ]] && ! grep -qF -- "$want_err" "$case_err"; } ||
        { [[ -z $want_err ]] && [[ -s $case_err ]]; }; then
        case_failed "$name" "status $status (want $want_status)" \
            "stdout: $(head -c 300 "$case_out" | od -c | head -n 5)" \
            "want:   $(head -c 300 "$test_scratch/want.out" | od -c | head -n 5)" \
            "stderr: $(head -c 300 "$case_err")"
        return 0
    fi
    case_passed "$name"
}

# expect_success NAME OUT COMMAND...: COMMAND, with $case_input on its standard input, exits with
# 0 and writes exactly OUT (printf %b escapes), nothing on standard error.
expect_success() {
    local name=$1 want_out=$2
    shift 2
    run_case "$@"
    expect_run "$name" 0 "$want_out"
}

# expect_output NAME STATUS OUTPUT COMMAND...: COMMAND exits with STATUS, and its standard output
# followed by its standard error is exactly OUTPUT (as it stands, without its last line break).
expect_output() {
    local name=$1 want_status=$2 want_output=$3
    shift 3
    run_case "$@"
    expect_same_text "$name" "exit $want_status"$'\n'"$want_output" \
        "exit $status"$'\n'"$(cat "$case_out" "$case_err")"
}

# expect_error_line NAME STATUS LINE: $status is STATUS and $case_err holds LINE as a whole line,
# for a run whose streams the test sets up itself.
expect_error_line() {
    local name=$1 want_status=$2 want_line=$3
    if [[ $status != "$want_status" ]] || ! grep -qxF -- "$want_line" "$case_err"; then
        case_failed "$name" "status $status (want $want_status), stderr: $(head -c 300 "$case_err")"
        return 0
    fi
    case_passed "$name"
}

# expect_true NAME DETAIL COMMAND...: COMMAND exits with 0; DETAIL, what the test found, is shown
# when it does not.
expect_true() {
    local name=$1 detail=$2
    shift 2
    if "$@"; then
        case_passed "$name"
    else
        case_failed "$name" "$detail"
    fi
}

# expect_same_text NAME WANTED ACTUAL: two texts alike, their difference shown when they are not.
expect_same_text() {
    if [[ $3 == "$2" ]]; then
        case_passed "$1"
        return 0
    fi
    case_failed "$1"
    diff -u <(printf '%s\n' "$2") <(printf '%s\n' "$3") || true
}

# finish_cases: the count of the cases; fails the test when one of them failed or none ran.
finish_cases() {
    echo "$((cases - failures)) of $cases cases passed"
    ((failures == 0 && cases > 0))
}
