#!/usr/bin/env bash
# kestrom-decode --gaps on 1,000,000 VINs next to plain decoding of the same VINs, with the shipped
# table, and peak memory as the different slices without a key grow; --csv and --explain beside
# them. Builds kestrom-decode in Release (-O2) into build-bench/. bench/KEEPERS.md explains the
# method and holds the figures.
# Usage: bench/keepers_options.sh [RUNS]   (default 3 runs of each; the median is reported)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}

scripts/install_packages.sh keepers_options.sh time python3

if [[ ! -f build-bench/CMakeCache.txt ]]; then
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DKESTROM_BUILD_APP=OFF >/dev/null
fi
cmake --build build-bench --target kestrom-decode --parallel "$(nproc)" >/dev/null
decoder=$PWD/build-bench/cli/kestrom-decode

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp data/kestrom.ini "$work/"

# Three lists of 1,000,000 VINs: the project's sourced VINs over and over (a handful of slices
# without a key), and VINs of random letters and digits whose slices without a key are mostly
# different: 10,000 of them, and as many as there are VINs.
python3 - "$work" tests/table/source_vins.txt <<'PYTHON'
import random, sys
work, sources = sys.argv[1:3]
vins = [line.split("|")[0].strip() for line in open(sources, encoding="utf-8")
        if line.strip() and not line.startswith("#")]
vins = [vin[2:] if vin.startswith("$ ") else vin for vin in vins]
count = 1_000_000
with open(f"{work}/sourced.txt", "w") as out:
    out.writelines(vins[i % len(vins)] + "\n" for i in range(count))
rng = random.Random(26)
letters = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789"
def random_vin():
    return "KL" + "".join(rng.choice(letters) for _ in range(15))
few = [random_vin() for _ in range(10_000)]
with open(f"{work}/distinct_10k.txt", "w") as out:
    out.writelines(few[i % len(few)] + "\n" for i in range(count))
with open(f"{work}/distinct_1m.txt", "w") as out:
    out.writelines(random_vin() + "\n" for _ in range(count))
PYTHON

# measure LIST OPTION...: the median wall time (s) and peak resident memory (KiB) of RUNS runs.
measure() {
    local list=$1
    shift
    local results=()
    for ((run = 0; run < runs; ++run)); do
        results+=("$(cd "$work" && /usr/bin/time -f '%e %M' "$decoder" "$@" <"$work/$list" \
            2>&1 >/dev/null | tail -n 1)")
    done
    printf '%s\n' "${results[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

printf '%-16s %-10s %8s %10s\n' list option seconds peak_KiB
for list in sourced.txt distinct_10k.txt distinct_1m.txt; do
    for option in "" --gaps "--gaps --json" --csv; do
        # shellcheck disable=SC2086 # the option is one word or two, or none
        read -r seconds memory < <(measure "$list" $option)
        printf '%-16s %-10s %8s %10s\n' "${list%.txt}" "${option:-(plain)}" "$seconds" "$memory"
    done
done
head -n 100000 "$work/sourced.txt" >"$work/sourced_100k.txt"
for option in "" --explain; do
    # shellcheck disable=SC2086
    read -r seconds memory < <(measure sourced_100k.txt $option)
    printf '%-16s %-10s %8s %10s\n' sourced_100k "${option:-(plain)}" "$seconds" "$memory"
done
