#!/usr/bin/env bash
# source_facts.sh on a small table whose lines state what belongs to other cars: it must fail and
# name exactly those lines, and let pass a model that a line scopes to years the VIN's year lies
# outside of (the Optra and the Cruze, whose lines name neither, so two facts are not stated),
# two scoped models that its year leaves both open, a name without years between scoped ones
# (the years between them: a Cruze of 2014 passes, a Nubira of 2009 sees the Cruze), a model
# year that a line ties to some VINs after its first meaning, and a plant line that names the
# maker too.
# Usage: source_facts_finds_other_cars.sh KESTROM_DECODE SOURCE_FACTS
set -euo pipefail
# shellcheck source=tests/support/shell_cases.sh
source "$(dirname "$0")/../support/shell_cases.sh"
decoder=$1
source_facts=$2

table_folder=$test_scratch/table
mkdir "$table_folder"
cat >"$table_folder/kestrom.ini" <<'TABLE'
[main]
il_sekcji=5
dlug_vin=11
[sekcja_1]
dlugosc=4
nazwa=Samochód
KLAT=Daewoo Lanos / Orlando, Korea Płd.
KLAJ=Daewoo Espero (do 1997) lub Nubira (od 1997)
KLAN=Daewoo Espero do 1997, Nubira, Cruze od 2009
KL1J=Chevrolet Cruze (od 2009), GM Daewoo
KL1N=Chevrolet Lacetti / Cruze, GM Daewoo
Y6DJ=Daewoo Nubira (do 2008), ZAZ
Y6DS=Chevrolet Aveo, ZAZ, Ukraina
[sekcja_2]
dlugosc=4
nazwa=Odmiana
F69Y=sedan, manual, benzyna 1,5 l; w minivanie diesel 2,0 l
F696=sedan, manual, benzyna 1,6 l
F19W=sedan, manual, benzyna 2,0 l
A695=sedan, automat, benzyna 1,8 l
F193=sedan, manual, benzyna 1,8 l
[sekcja_3]
dlugosc=1
nazwa=Znak 9
[sekcja_4]
dlugosc=1
nazwa=Rok modelowy
V=2027; marka Daewoo: 1997
W=1998
8=2008
9=2009
C=2012
7=2007
E=2014
[sekcja_5]
dlugosc=1
nazwa=Zakład
B=Bupyeong, Korea Płd.
K=Gunsan, Korea Płd.
W=FSO, Warszawa; z Ukrainy: ZAZ
P=FSO, Warszawa
TABLE
cat >"$table_folder/vins.txt" <<'VINS'
KLATF69YEWB000001 | Lanos | 1,5 | benzyna | manual | sedan | 1998 | Bupyeong | x
Y6DSF69YE8W000002 | Aveo | 1,5 | benzyna | manual | sedan | 2008 | - | x
Y6DSF696E8P000008 | Aveo | - | - | manual | sedan | 2008 | - | x
KLAJF696EWK000003 | Nubira | 1,6 | - | manual | sedan | 1998 | Gunsan | x
KLAJF19WEVB000004 | Espero | 2,0 | - | manual | sedan | 1997 | Bupyeong | x
KL1JF193E7K000005 | Optra | 1,8 | - | manual | sedan | 2007 | Gunsan | x
KL1NF193E7K000006 | Lacetti | 1,8 | - | manual | sedan | 2007 | Gunsan | x
Y6DJA695xEK000007 | Cruze | 1,8 | - | automat | sedan | 2014 | Gunsan | x
KLANA695xEK000009 | Cruze | 1,8 | - | automat | sedan | 2014 | Gunsan | x
KLANA695x9K000010 | Nubira | - | - | - | - | 2009 | - | x
VINS
iconv -f UTF-8 -t CP1250 "$table_folder/kestrom.ini" >"$table_folder/table" &&
    mv "$table_folder/table" "$table_folder/kestrom.ini"

expected='WRONG: KLATF69YEWB000001: „Samochód: Daewoo Lanos / Orlando, Korea Płd.” names Orlando on a Lanos
WRONG: KLATF69YEWB000001: „Odmiana: sedan, manual, benzyna 1,5 l; w minivanie diesel 2,0 l” names 2,0 on a 1,5
WRONG: KLATF69YEWB000001: „Odmiana: sedan, manual, benzyna 1,5 l; w minivanie diesel 2,0 l” names another fuel than benzyna
WRONG: Y6DSF69YE8W000002: „Odmiana: sedan, manual, benzyna 1,5 l; w minivanie diesel 2,0 l” names 2,0 on a 1,5
WRONG: Y6DSF69YE8W000002: „Odmiana: sedan, manual, benzyna 1,5 l; w minivanie diesel 2,0 l” names another fuel than benzyna
WRONG: Y6DSF696E8P000008: „Zakład: FSO, Warszawa” is a plant of another maker than „Chevrolet Aveo, ZAZ, Ukraina”
WRONG: KL1NF193E7K000006: „Samochód: Chevrolet Lacetti / Cruze, GM Daewoo” names Cruze on a Lacetti
WRONG: KLANA695x9K000010: „Samochód: Daewoo Espero do 1997, Nubira, Cruze od 2009” names Cruze on a Nubira'
run_case "$source_facts" "$decoder" "$table_folder" "$table_folder/vins.txt"
expect_true "source_facts.sh fails on a table that names other cars" "exit $status" \
    test "$status" -ne 0
expect_same_text "source_facts.sh names exactly the lines about other cars" "$expected" \
    "$(grep '^WRONG: ' "$case_out" || true)"
figures='facts stated: 53 of 55; facts wrong: 8; model families named per VIN: 1.80 (18 on 10 VINs); lines without a meaning: 10 on 10 VINs'
expect_true "the figures line" "$(tail -n 1 "$case_out")" grep -qxF "$figures" "$case_out"
finish_cases
