#!/usr/bin/env bash
# Measures kestrom-decode (the release build in build/) on each hostile table and input: wall
# time of one run, best of three, and peak memory (maximum resident set size, from
# /usr/bin/time). Writes the table to bench/hostile.md. Installs GNU time (Debian package "time").
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_packages.sh hostile_bench time
scripts/setup.sh >/dev/null
decoder=$(realpath build/cli/kestrom-decode)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 711 "$scratch"
output=bench/hostile.md
rows=()
load=$(cut -d' ' -f1 /proc/loadavg)

schematic='[main]\nil_sekcji=2\ndlug_vin=3\n[sekcja_1]\ndlugosc=1\nnazwa=Sekcja A\nX=Znaczenie X\n[sekcja_2]\ndlugosc=2\nnazwa=Sekcja B\nAB=Znaczenie AB\n'

new_case() {
    case_dir=$(mktemp -d "$scratch/case.XXXXXX")
    chmod 711 "$case_dir"
    table=$case_dir/kestrom.ini
}

# measure CASE OUTCOME STDIN_FILE [RUNNER...] -- ARGUMENTS...: one row of the table.
measure() {
    local description=$1 outcome=$2 input=$3
    shift 3
    local runner=()
    while [[ $1 != -- ]]; do
        runner+=("$1")
        shift
    done
    shift
    local best_ms='' peak_kb=0 run start end ms kb
    for run in 1 2 3; do
        start=$(date +%s%N)
        (cd "$case_dir" && /usr/bin/time -o "$scratch/time" -f '%M' timeout 60 \
            "${runner[@]}" "$decoder" "$@" <"$input" >/dev/null 2>&1) || true
        end=$(date +%s%N)
        ms=$(((end - start) / 1000000))
        kb=$(tail -n 1 "$scratch/time")
        if [[ -z $best_ms ]] || ((ms < best_ms)); then best_ms=$ms; fi
        if ((kb > peak_kb)); then peak_kb=$kb; fi
    done
    rows+=("| $description | $outcome | $best_ms | $((peak_kb / 1024)) |")
    echo "$description: ${best_ms} ms, $((peak_kb / 1024)) MB"
}

new_case
measure "\`--version\`: the process alone, for comparison" "prints the version" /dev/null -- --version

new_case && printf "$schematic" >"$table"
measure "small table (the schematic one), for comparison" "the three result lines" /dev/null -- XAB

new_case
measure "no kestrom.ini" "defaults: \`VIN:X (dlug.0 sek.0)\`; exit 1, the reason on standard error" /dev/null -- X

new_case && mkdir "$table"
measure "kestrom.ini is a directory" "defaults; exit 1, the reason" /dev/null -- X

new_case && mkfifo "$table"
measure "kestrom.ini is a FIFO without a writer" "defaults, no wait; exit 1, the reason" /dev/null -- X

new_case && ln -s /dev/zero "$table"
measure "kestrom.ini is a link to /dev/zero" "defaults, no wait; exit 1, the reason" /dev/null -- X

new_case && printf "$schematic" >"$table" && chmod 000 "$table"
if [[ $(id -u) == 0 ]]; then
    measure "kestrom.ini without read permission (run as nobody)" "defaults; exit 1, the reason" /dev/null \
        setpriv --reuid=65534 --regid=65534 --clear-groups -- -- X
else
    measure "kestrom.ini without read permission" "defaults; exit 1, the reason" /dev/null -- X
fi

new_case && : >"$table"
measure "empty file" "defaults" /dev/null -- X

new_case && head -c 1048576 /dev/zero >"$table"
measure "1 MB of NUL bytes" "defaults" /dev/null -- X

new_case && head -c 1048576 /dev/urandom >"$table"
measure "1 MB of random bytes" "defaults" /dev/null -- X

# hundred_megabytes LINE: a table of 100 MB of LINE in [main], with dlug_vin=5 at its end.
hundred_megabytes() {
    {
        echo '[main]'
        head -c 100000000 < <(yes "$1")
        printf '\ndlug_vin=5\n'
    } >"$table"
}

new_case && hundred_megabytes "klucz=$(head -c 1000 /dev/zero | tr '\0' w)"
measure "100 MB file, the one key read at its end" "the key found: \`VIN:X____ (dlug.5 sek.0)\`" /dev/null -- X

# Valid UTF-8 to its last byte: 100,000,000 bytes end inside the run of w.
new_case && hundred_megabytes "klucz=zażółć gęślą jaźń $(head -c 960 /dev/zero | tr '\0' w)"
measure "100 MB UTF-8 file, the one key read at its end" "the key found: \`VIN:X____ (dlug.5 sek.0)\`" /dev/null -- X

new_case && truncate -s 64G "$table"
measure "sparse file of 64 GiB (refused: over 256 MiB)" "exit 1, a message naming the file, its size and the limit; nothing read" /dev/null -- X

new_case
megabyte=$(head -c 1048576 /dev/zero | tr '\0' m)
printf ';%s\n[%s]\n%s\n%s=x\n[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=%s\nm=%s\n' \
    "$megabyte" "$megabyte" "$megabyte" "$megabyte" "$megabyte" "$megabyte" >"$table"
unset megabyte
measure "lines of 1 MB (comment, header, key, name, meaning)" "name and meaning cut to 2,047 characters" /dev/null -- M

new_case
awk 'BEGIN { print "[main]\nil_sekcji=100000\ndlug_vin=100000";
             for (n = 1; n <= 100000; ++n) printf "[sekcja_%d]\ndlugosc=1\nnazwa=S%d\nA=a%d\n", n, n, n }' >"$table"
measure "100,000 sections, each with its slice key" "100,001 lines" /dev/null -- "$(head -c 100000 /dev/zero | tr '\0' A)"

# Tables at the file size limit, 256 MiB, shaped against the table reader: each is measured and
# removed at once, to keep the scratch folder small. The writers stop with SIGPIPE when head has
# enough, which is no failure.
quarter_gigabyte=268435456
at_the_size_limit() {
    head -c $quarter_gigabyte >"$table"
}

new_case
{
    printf '[main]\nil_sekcji=1\ndlug_vin=1\n'
    awk 'BEGIN { for (n = 0; n < 25000000; ++n) printf "[%x]\n", n }'
} | at_the_size_limit || true
measure "256 MiB of 25 million tiny section headers" "defaults below \`[main]\`: \`(brak nazwy): X (brak interpretacji)\`" /dev/null -- X
rm -f "$table"

new_case
{
    printf '[main]\nil_sekcji=100000\n'
    awk 'BEGIN { for (n = 1; n <= 25000000; ++n) printf "[sekcja_%d]\n", n }'
} | at_the_size_limit || true
measure "256 MiB of numbered section headers, 100,000 of them read" "100,001 lines of defaults" /dev/null -- X
rm -f "$table"

new_case
yes '[' | at_the_size_limit || true
measure "256 MiB of lines that are just \`[\`" "defaults" /dev/null -- X
rm -f "$table"

new_case
{
    printf '[main]\n'
    yes '[' | head -c $((quarter_gigabyte - 100))
    printf 'dlug_vin=5\n'
} | at_the_size_limit || true
measure "\`[main]\` and 256 MiB of lines that are just \`[\`, the key at its end" "the key found: \`VIN:X____ (dlug.5 sek.0)\`" /dev/null -- X
rm -f "$table"

new_case
{
    printf '[main]\nil_sekcji=1\n[sekcja_1]\n'
    yes 'a' | head -c $((quarter_gigabyte - 100))
    printf 'X=znaleziony\n'
} | at_the_size_limit || true
measure "one section of 256 MiB of one-letter keys, its slice key at the end" "\`(brak nazwy): znaleziony\`, after two searches of the section" /dev/null -- X
rm -f "$table"

# A blank may stand before any key, so every one of these lines has to be looked at by every search.
new_case
{
    printf '[main]\nil_sekcji=1\n[sekcja_1]\n'
    yes $'\t' | head -c $((quarter_gigabyte - 100))
    printf 'X=znaleziony\n'
} | at_the_size_limit || true
measure "one section of 256 MiB of lines that are just a tab, its slice key at the end" "\`(brak nazwy): znaleziony\`, after two searches of the section" /dev/null -- X
rm -f "$table"

new_case
{
    printf '[main]\n'
    head -c $((quarter_gigabyte - 100)) < <(yes "klucz=zażółć gęślą jaźń $(head -c 960 /dev/zero | tr '\0' w)")
    printf '\ndlug_vin=5\n'
} | at_the_size_limit || true
measure "256 MiB UTF-8 file, the one key read at its end" "the key found: \`VIN:X____ (dlug.5 sek.0)\`" /dev/null -- X
rm -f "$table"

over_limit='exit 1, a message naming the key, its value and the limit; no line'
for case in "il_sekcji=2147483647:$over_limit" "il_sekcji=100001:$over_limit" \
    'il_sekcji=100000:100,001 lines of defaults' \
    'il_sekcji=-2147483648:the header alone, with `sek.-2147483648`' \
    "dlug_vin=2147483647:$over_limit" "dlug_vin=1000001:$over_limit" \
    'dlug_vin=1000000:the header, filled up to 1,000,000 characters' \
    'dlug_vin=-2147483648:no filling up, `dlug.-2147483648`'; do
    values=${case%%:*}
    outcome=${case#*:}
    new_case && printf '[main]\n%s\n' "$values" >"$table"
    measure "\`$values\`" "$outcome" /dev/null -- X
done

new_case
printf '[main]\nil_sekcji=4\ndlug_vin=5\n[sekcja_1]\ndlugosc=-1\n[sekcja_2]\ndlugosc=-2147483648\n[sekcja_3]\ndlugosc=$FFFFFFFF\n[sekcja_4]\ndlugosc=0x80000000\n' >"$table"
measure "every \`dlugosc\` negative" "every slice empty, nothing of the text taken" /dev/null -- ABC

new_case && printf "$schematic" >"$table"
measure "VIN of 100,000 characters" "the header holds all of it, the slices come from its front" /dev/null -- "XAB$(head -c 99997 /dev/zero | tr '\0' Q)"

new_case && printf "$schematic" >"$table"
printf 'AB\r\nC\0D\n\rE\n' >"$scratch/vins"
measure "VINs with CR, LF and NUL on standard input (--raw)" "one check a line, a trailing CR dropped, a NUL kept" "$scratch/vins" -- --raw

new_case && printf "$schematic" >"$table"
measure "VIN with characters outside code page 1250" "each such character becomes \`?\`" /dev/null -- 'xąż€日'$'\xff'

# The table checker on files at the size limit, 256 MiB, shaped against its memory: it keeps the
# file's bytes and a fixed margin. Each file is measured and removed at once.
checker_file_size=268435456
checker_findings='exit 2, findings capped at 100 of a kind and summed up'
for shape in "one_repeated_byte:one repeated byte" "empty_lines:empty lines" \
    "bracket_lines:lines that are just \`[\`" \
    "different_section_headers:28 million different section headers" \
    "different_keys_of_a_read_section:27 million different keys of a section that the check reads"; do
    new_case && scripts/large_table.sh "${shape%%:*}" $checker_file_size "$table"
    measure "\`--check-table\` on 256 MiB of ${shape#*:}" "$checker_findings" /dev/null -- --check-table kestrom.ini
    rm -f "$table"
done

window_bench=build/bench/window/kestrom_window_bench
if [[ -x $window_bench ]]; then
    echo "window benchmark..."
    QT_QPA_PLATFORM=offscreen "$window_bench" 2>/dev/null | grep -E '^(Benchmark|[a-z_]+/)' >"$scratch/window"
fi

{
    echo "# Hostile tables and inputs: time and memory"
    echo
    echo "One run of \`kestrom-decode\` (release build, RelWithDebInfo) per row, whole process:"
    echo "wall time in milliseconds, best of three, and peak resident memory in MB. Written by"
    echo "\`scripts/hostile_bench.sh\` on $(nproc) cores of $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'),"
    echo "$(date -u +%Y-%m-%d), load average $load at the start (the machine is shared). Each hostile"
    echo "case is also a test (\`tests/decoder/vin_check/\`, \`tests/cli/\`), with the outcome shown here (the UTF-8 file"
    echo "there holds 20 MB, to keep the test quick under the sanitizers)."
    echo
    echo "| case | outcome | ms | MB |"
    echo "|---|---|---:|---:|"
    printf '%s\n' "${rows[@]}"
    echo "| kestrom.ini replaced between two checks (renamed over, rewritten, removed, made a directory) | each check reads the file of its moment | two checks | |"
    if [[ -s $scratch/window ]]; then
        echo
        echo "## The window"
        echo
        echo "\`bench/window/\` (Google Benchmark, Qt's offscreen platform): how long the window is"
        echo "busy from the event until it has painted what follows, so how long it stays frozen."
        echo "The largest table within the limits: 100,000 sections of 10 characters each and"
        echo "\`dlug_vin=1000000\`, so a header line of 1,000,000 characters and 100,000 section lines."
        echo "\`check_on_hostile_table\`: one check on a 256 MiB table shaped like those above (lines of"
        echo "a tab, lines of \`[\`, one-letter keys, 25 million tiny headers, numbered headers of which"
        echo "100,000 are read); \`peak_MB_above_file\` is the check's peak resident memory above what the"
        echo "window held before it, less the file's 256 MiB, and \`kept_MB\` what the window still holds"
        echo "after it: only the result lines in the memo."
        echo
        echo '```'
        cat "$scratch/window"
        echo '```'
    fi
} >"$output"
echo "written to $output"
