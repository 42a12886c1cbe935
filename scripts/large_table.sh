#!/usr/bin/env bash
# Writes a large table file shaped against the table checker's memory, for the hostile tests
# and benchmarks: SIZE bytes of one of these shapes.
#   one_repeated_byte                  "aaa...", a single line without a line break
#   empty_lines                        nothing but line breaks
#   bracket_lines                      "[" and a line break, again and again: lines that a
#                                      header's search looks at and that are all errors
#   different_section_headers          [0], [1], [2], ... (hexadecimal), none of them read
#   different_keys_of_a_read_section   [main] and [sekcja_1] with dlugosc=7, then 7-character
#                                      keys 0000000=a, 0000001=a, ..., every one a key a check
#                                      may read
# Usage: large_table.sh SHAPE SIZE FILE
set -uo pipefail
shape=$1
size=$2
file=$3

case $shape in
one_repeated_byte) writer() { yes a | tr -d '\n'; } ;;
empty_lines) writer() { yes ''; } ;;
bracket_lines) writer() { yes '['; } ;;
different_section_headers) writer() { awk 'BEGIN { for (n = 0; ; ++n) printf "[%x]\n", n }'; } ;;
different_keys_of_a_read_section)
    writer() {
        printf '[main]\nil_sekcji=1\ndlug_vin=7\n[sekcja_1]\ndlugosc=7\nnazwa=A\n'
        awk 'BEGIN { for (n = 0; ; ++n) printf "%07x=a\n", n }'
    }
    ;;
*)
    echo "large_table.sh: unknown shape $shape" >&2
    exit 2
    ;;
esac

# The writer stops with SIGPIPE once head has enough, which is no failure.
writer 2>/dev/null | head -c "$size" >"$file"
[[ $(stat -c %s "$file") == "$size" ]]
