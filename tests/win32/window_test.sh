#!/usr/bin/env bash
# kestrom.exe under Wine on a virtual X server with a window manager: VINs typed through the X
# keyboard and checked with Alt+S and with Tab and Enter, the memo read through window messages
# and compared with the build machine's kestrom-decode; the field's upper case, Enter in the
# field, the error box for a missing table, the two links, and the whole layout as designed at
# 96, 144 and 192 dpi and after changes of the density to 144, 192 and 96 dpi. Links open through
# Wine's browser setting, which the test points at a recorder.
# Usage: window_test.sh WINE KESTROM_EXE PROBE_EXE REFERENCE_DECODE DATA_DIR SOURCE_VINS PREFIX
set -euo pipefail
wine=$1 kestrom=$2 probe_exe=$3 reference=$4 data=$5 source_vins=$6 prefix=$7
# shellcheck source=scripts/virtual_desktop.sh
source "$(dirname "$0")/../../scripts/virtual_desktop.sh" window_test
# After the desktop's, whose ending it takes over through end_test.
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
require_packages xvfb openbox xdotool x11-utils

# A Wine of its own, whose pixel density the test sets, with a server kept for the whole run.
export WINEPREFIX=$prefix WINEDEBUG=-all LC_ALL=C.UTF-8
mkdir -p "$prefix"
end_test() {
    wineserver -k 2>/dev/null || true
    end_virtual_desktop
}
on_exit end_test
# A new prefix is made without a display and without Mono and Gecko, whose installers would
# otherwise ask in a window, on the virtual X server, whether to download them.
[[ -f $prefix/system.reg ]] ||
    env -u DISPLAY WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
start_virtual_desktop

# expect_matches NAME TEXT PATTERN: TEXT matches the glob PATTERN.
expect_matches() {
    # shellcheck disable=SC2053 # the pattern is meant to match as one
    if [[ $2 == $3 ]]; then
        case_passed "$1"
    else
        case_failed "$1" "$2"
    fi
}

probe() {
    "$wine" "$probe_exe" "$@"
}

# wait_for_probe NAME EXPECTED PROBE_ARGUMENTS...: polls the probe until it prints EXPECTED, the
# case NAME: the window answers the X keyboard in its own time.
wait_for_probe() {
    local name=$1 expected=$2 actual=""
    shift 2
    for _ in $(seq 60); do
        actual=$(probe "$@") || true
        if [[ $actual == "$expected" ]]; then
            case_passed "$name"
            return 0
        fi
        sleep 0.25
    done
    expect_same_text "$name (probe $*)" "$expected" "$actual"
}

# Wine's programs take the pixel density when they start: the server, with the desktop process,
# starts afresh for each.
set_dpi() {
    wineserver -k 2>/dev/null || true
    wineserver -w
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
    "$wine" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$work/browser" \
        /f >/dev/null
    # Kept from here to the end of the test (already running it is the one that the call above
    # started, and ends a few seconds after its last program).
    wineserver -p 2>/dev/null || true
}

start_window() {
    (cd "$work/run" && exec "$wine" "$kestrom") &
    window_pid=$!
    probe wait >/dev/null
    xdotool search --sync --name "Sprawdzanie VIN w Daewoo" windowactivate --sync 2>/dev/null || true
    wait_for_probe "the field has the focus at the start" eVin focus
}

close_window() {
    probe close
    local code=0
    wait "$window_pid" || code=$?
    expect_same_text "kestrom.exe ends with 0" 0 "$code"
}

# What the memo must show for a field's text: kestrom-decode's lines for it.
reference_lines() {
    (cd "$data" && "$reference" -- "$1")
}

# The field's text in upper case, as kestrom-decode's header line shows it before the "_" that
# fill it up to the table's VIN length.
field_text_of() {
    local header
    header=$(reference_lines "$1" | head -1)
    header=${header#VIN:}
    sed -E 's/_* \(dlug\.[0-9]+ sek\.[0-9]+\)$//' <<<"$header"
}

mkdir -p "$work/run"
cp "$data/kestrom.ini" "$work/run/"
# The program as the zip unpacks it, the table that comes with it beside it.
mkdir -p "$work/program"
cp "$kestrom" "$data/kestrom.ini" "$work/program/"
kestrom=$work/program/$(basename "$kestrom")
# shellcheck disable=SC2016 # the recorder's own $1
printf '#!/bin/sh\necho "$1" >>"%s/opened"\n' "$work" >"$work/browser"
chmod +x "$work/browser"

set_dpi 96
start_window

# The caption and the start: the note in the memo, the designed field text selected.
wait_for_probe "the caption" "$(printf 'www.zuntar.pl - Sprawdzanie VIN w Daewoo')" wait
expect_same_text "the field starts with WPISZ VIN" "WPISZ VIN" "$(probe text eVin)"
expect_matches "the memo starts with the note" "$(probe text mWynik)" "Numer VIN*"

# Every tenth sourced VIN, typed in lower case; the odd ones checked by Alt+S in the field, the
# even ones by Tab to the button and Enter. Tab into the field selects its text for the next.
mapfile -t vins < <(grep -v '^#' "$source_vins" | grep -v '^$' | cut -d' ' -f1 | awk 'NR % 10 == 1')
# Puts the focus into the field by Tab, which selects its whole text, to be typed over.
select_field() {
    case $(probe focus) in
    eVin) xdotool key shift+Tab Tab ;;
    bSprawdz) xdotool key shift+Tab ;;
    mWynik) xdotool key Tab ;;
    esac
    wait_for_probe "Tab puts the focus into the field" eVin focus
}

for i in "${!vins[@]}"; do
    vin=${vins[i]}
    ((i == 0)) || select_field
    xdotool type --delay 15 "${vin,,}"
    wait_for_probe "${vin,,} typed shows in upper case" "$(field_text_of "$vin")" text eVin
    if ((i % 2 == 0)); then
        xdotool key alt+s
        way="Alt+S"
    else
        xdotool key Tab Return
        way="Tab and Enter"
    fi
    wait_for_probe "$vin checked by $way" "$(reference_lines "$vin")" text mWynik
done
select_field

# Alt+S leaves the focus in the field; Enter there runs no check.
xdotool key alt+s
wait_for_probe "Alt+S leaves the focus in the field" eVin focus
before=$(probe text mWynik)
select_field
xdotool type --delay 15 "xwb4a11bd7a086979"
xdotool key Return Tab
wait_for_probe "Tab from the field goes to the button" bSprawdz focus
expect_same_text "Enter in the field runs no check" "$before" "$(probe text mWynik)"

# Pasted: the first line with more than blanks, without the blanks at its ends, its letters
# upper-cased through the core's one upper case, as kestrom-decode's header shows the VIN.
while IFS='|' read -r pasted field; do
    select_field
    probe clipboard "$pasted"
    xdotool key ctrl+v
    wait_for_probe "pasted $pasted" "$(field_text_of "$field")" text eVin
done <<'CASES'
kſıµ|kſıµ
 \n  ząb żółw	 \nxyz|ząb żółw
straße|straße
CASES

# A missing table: the header alone, and an error box that names the file, its folder and why.
mv "$work/run/kestrom.ini" "$work/kestrom.ini.away"
xdotool key alt+s
box=$(probe failure-box)
expect_matches "the error box has the application's title" "$box" \
    "ZUNTAR - Kestrom Decoder"$'\n'"*"
# expect_box_says NAME TEXT: the error box holds TEXT as it stands.
expect_box_says() {
    expect_true "$1" "$box" grep -qF -- "$2" <<<"$box"
}
expect_box_says "the error box names the file" kestrom.ini
expect_box_says "the error box says why" "plik nie istnieje"
folder=$(cd "$work/run" && "$wine" cmd /c cd 2>/dev/null | tr -d '\r')
expect_box_says "the error box names the folder $folder" "$folder"
# Then where the table that comes with the program is, and how to use it.
program_folder=$(cd "$work/program" && "$wine" cmd /c cd 2>/dev/null | tr -d '\r')
expect_box_says "the error box names the table beside the program in $program_folder" \
    "Tabela dołączona do programu jest w folderze „$program_folder”: skopiuj z niego plik kestrom.ini do folderu „$folder” albo uruchom program w folderze „$program_folder”."
wait_for_probe "a missing table leaves the header alone" "VIN:STRAßE (dlug.0 sek.0)" text mWynik
mv "$work/kestrom.ini.away" "$work/run/kestrom.ini"

# Each link hands its address to the desktop's browser.
for label in Label1 Label2; do
    read -r x y < <(probe screen "$label" | tr -d '\r')
    xdotool mousemove "$x" "$y" click 1
    xdotool mousemove 790 590
done
for _ in $(seq 60); do
    [[ $(wc -l <"$work/opened" 2>/dev/null || echo 0) -ge 2 ]] && break
    sleep 0.25
done
expect_same_text "each link opens its address" "http://www.zuntar.pl/"$'\n'"http://www.zuvive.pl/" \
    "$(cat "$work/opened" 2>/dev/null)"
close_window

# The whole layout as the designed form puts it, scaled: at the density that the window starts
# with, and after the window is told of another one, as when it moves to another monitor. A
# label's width fits its caption in the font at hand.
designed=$(probe designed | tr -d '\r')
# Pixels at 96 dpi at $dpi, rounded to the nearest with halves up, as Windows' MulDiv rounds.
s() { echo $((($1 * dpi + 48) / 96)); }
expected_layout() {
    local name left top width height fits
    while read -r name left top width height fits; do
        if [[ $name == client ]]; then
            echo "client $(s "$left") $(s "$top")"
        elif [[ $fits == fits ]]; then
            echo "$name $(s "$left") $(s "$top") W $(s "$height") visible"
        else
            echo "$name $(s "$left") $(s "$top") $(s "$width") $(s "$height") visible"
        fi
    done <<<"$designed"
}
check_layout() {
    local layout actual label_width
    layout=$(probe layout | tr -d '\r')
    actual=$(sed -E 's/^(Label[12] [0-9]+ [0-9]+) [0-9]+/\1 W/' <<<"$layout")
    expect_same_text "the layout $1" "$(expected_layout)" "$actual"
    label_width=$(awk '$1 == "Label2" { print $4 }' <<<"$layout")
    if ((label_width >= $(s 60) && label_width <= $(s 90))); then
        case_passed "Klub Zuvive fits its caption $1"
    else
        case_failed "Klub Zuvive fits its caption $1" "$label_width pixels wide"
    fi
}
expect_true "the designed form has the six controls" "$designed" \
    test "$(wc -l <<<"$designed")" -eq 7
for start_dpi in 96 144 192; do
    set_dpi "$start_dpi"
    start_window
    dpi=$start_dpi
    check_layout "at $dpi dpi"
    if ((start_dpi == 96)); then
        for dpi in 144 192 96; do
            probe dpi "$dpi"
            check_layout "after a change to $dpi dpi"
        done
    fi
    close_window
done

finish_cases
