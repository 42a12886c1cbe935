#!/usr/bin/python3
"""The keepers' options of kestrom-decode: --explain names the lines that the table checker names
for the same table, --gaps counts what a VIN list with known answers lacks, and --csv reads back
through Python's csv module as the rows of --json.

Usage: keepers_options_test.py KESTROM_DECODE SHIPPED_TABLE_FOLDER SOURCE_VINS [unittest options]
"""

import csv
import io
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sourced_vins import source_vins, visible  # noqa: E402

DECODER, SHIPPED_TABLE_FOLDER, SOURCE_VINS = (os.path.abspath(a) for a in sys.argv[1:4])

MISSING_MEANING = " (brak interpretacji)"
BOM = "\ufeff"

# Lines ended by CR LF, a lone CR and LF; a repeated key and a repeated section, a key without
# "=" and a later line of it, a section without dlugosc, and a section that il_sekcji asks for
# but the table lacks. The line numbers are in the comments.
MIXED_TABLE = (b"[main]\r\n"          # 1
               b"il_sekcji=3\r"       # 2
               b"dlug_vin=4\n"        # 3
               b"; uwaga\r\n"         # 4
               b"[sekcja_1]\n"        # 5
               b"nazwa=Pierwsza\r\n"  # 6
               b"X=x1\r"              # 7
               b"x=x2\n"              # 8
               b"[SEKCJA_1]\r"        # 9
               b"Y=y\n"               # 10
               b"[sekcja_2]\r\n"      # 11
               b"  dlugosc = 2\r\n"   # 12
               b"nazwa=Druga\r\n"     # 13
               b"AB\r\n"              # 14
               b"ab=p\xf3\xbfniej\n")  # 15

# A table and a VIN list whose gaps are known: sekcja_1 has keys A and B, sekcja_2 the key 1.
GAPS_TABLE = ("[main]\nil_sekcji=2\ndlug_vin=2\n"
              "[sekcja_1]\nnazwa=Litera\nA=a\nB=b\n"
              "[sekcja_2]\nnazwa=Cyfra\n1=jeden\n")
GAPS_VINS = ["A1", "C1", "D2", "C3", "B9", "C", "A1", "D2", "E2"]



def run(arguments, folder, stdin=b""):
    return subprocess.run([DECODER, *arguments], cwd=folder, input=stdin, capture_output=True,
                          timeout=120, check=False)


def write_table(folder, table):
    with open(os.path.join(folder, "kestrom.ini"), "wb") as file:
        file.write(table.encode("cp1250") if isinstance(table, str) else table)


def cell_of(section):
    """What a section's plain line says after its name."""
    meaning = section["meaning"]
    return meaning if meaning is not None else section["slice"] + MISSING_MEANING



class KeepersOptions(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def succeed(self, arguments, stdin=b"", folder=None):
        result = run(arguments, folder or self.folder.name, stdin)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        self.assertEqual(result.stderr, b"")
        return result.stdout.decode("utf-8")

    def checker_findings(self):
        """The findings of --check-table by line: {line: [message, ...]}."""
        result = run(["--check-table"], self.folder.name)
        findings = {}
        for line in result.stdout.decode("utf-8").splitlines():
            match = re.match(r"\./kestrom\.ini:(\d+): (.*)", line)
            if match:
                findings.setdefault(int(match.group(1)), []).append(match.group(2))
        return findings

    def explained(self, vins):
        return [json.loads(line)
                for line in self.succeed(["--explain", "--json", "--", *vins]).splitlines()]

    def test_explain_names_the_lines_that_the_checker_names(self):
        write_table(self.folder.name, MIXED_TABLE)
        [value] = self.explained(["xab"])
        first, second, third = value["sections"]
        findings = self.checker_findings()
        cases = [
            ("the repeat of a key", first["meaning_source"]["repeated_key_lines"], 8,
             "powtórzony: obowiązuje wiersz 7"),
            ("the repeat of a section", first["meaning_source"]["repeated_header_lines"], 9,
             "czytana jest tylko pierwsza, z wiersza 5"),
            ("a missing dlugosc", [first["length_source"]["header_line"]], 5,
             "brak klucza dlugosc"),
            ("a key without =", [second["meaning_source"]["key_line"]], 14, "bez „=”"),
            ("the line that a key without = hides",
             second["meaning_source"]["repeated_key_lines"], 15, "zasłania go wiersz 14"),
            ("a missing section", [value["section_count_source"]["key_line"]], 2,
             "brak sekcji [sekcja_3]"),
        ]
        for name, explained_lines, line, finding in cases:
            with self.subTest(case=name):
                self.assertEqual(explained_lines, [line])
                self.assertTrue(any(finding in message for message in findings.get(line, [])),
                                f"line {line}: {findings.get(line)}")
        self.assertIsNone(third["meaning_source"]["header_line"])
        self.assertEqual(third["meaning_source"]["section"], "sekcja_3")

    def test_explain_json_has_the_fields_of_json_and_their_sources(self):
        write_table(self.folder.name, MIXED_TABLE)
        vins = ["xab", "YZZ", ""]
        plain = [json.loads(line) for line in self.succeed(["--json", "--", *vins]).splitlines()]
        for value, explained in zip(plain, self.explained(vins)):
            self.assertEqual(value["vin"], explained["vin"])
            self.assertEqual(value["sections"],
                             [{key: section[key] for key in ("name", "slice", "meaning")}
                              for section in explained["sections"]])
        [value] = self.explained(["xab"])
        self.assertEqual((value["vin_length"], value["section_count"]), (4, 3))
        self.assertEqual(value["vin_length_source"],
                         {"section": "main", "header_line": 1, "key_line": 3, "key": "dlug_vin",
                          "value": "4", "repeated_key_lines": [],
                          "repeated_header_lines": []})
        second = value["sections"][1]
        self.assertEqual(second["length"], 2)
        self.assertEqual(second["meaning_source"],
                         {"section": "sekcja_2", "header_line": 11, "key_line": 14, "key": "AB",
                          "value": None, "repeated_key_lines": [15],
                          "repeated_header_lines": []})

    def test_explain_text(self):
        write_table(self.folder.name, MIXED_TABLE)
        self.assertEqual(self.succeed(["--explain", "xab", "q"]).split("\n\n")[0].splitlines(), [
            "VIN:XAB_ (dlug.4 sek.3)",
            "  il_sekcji=3: [main] (wiersz 1), wiersz 2: il_sekcji=",
            "  dlug_vin=4: [main] (wiersz 1), wiersz 3: dlug_vin=",
            "Pierwsza: x1",
            "  znaczenie: [sekcja_1] (wiersz 5), wiersz 7: X=; pominięte powtórzenie klucza "
            "w wierszu 8; pominięte powtórzenie sekcji w wierszu 9",
            "  nazwa: [sekcja_1] (wiersz 5), wiersz 6: nazwa=; pominięte powtórzenie sekcji "
            "w wierszu 9",
            "  dlugosc=1 (domyślnie): [sekcja_1] (wiersz 5): brak klucza „dlugosc”; pominięte "
            "powtórzenie sekcji w wierszu 9",
            "Druga: AB (brak interpretacji)",
            "  znaczenie: [sekcja_2] (wiersz 11), wiersz 14: AB bez „=”, odczyt jak brak klucza; "
            "pominięte powtórzenie klucza w wierszu 15",
            "  nazwa: [sekcja_2] (wiersz 11), wiersz 13: nazwa=",
            "  dlugosc=2: [sekcja_2] (wiersz 11), wiersz 12: dlugosc=",
            "(brak nazwy): _ (brak interpretacji)",
            "  znaczenie: brak sekcji [sekcja_3]",
            "  nazwa: brak sekcji [sekcja_3]",
            "  dlugosc=1 (domyślnie): brak sekcji [sekcja_3]",
        ])

    def test_explain_of_defaults_in_main(self):
        cases = {
            "no [main]": ("[sekcja_1]\nX=x\n", "  il_sekcji=0 (domyślnie): brak sekcji [main]"),
            "no key": ("[main]\ndlug_vin=1\n",
                       "  il_sekcji=0 (domyślnie): [main] (wiersz 1): brak klucza „il_sekcji”"),
            "not an integer": ("[main]\nil_sekcji=dwa\n",
                               "  il_sekcji=0 (domyślnie: „dwa” to nie liczba): [main] "
                               "(wiersz 1), wiersz 2: il_sekcji="),
        }
        for name, (table, line) in cases.items():
            with self.subTest(case=name):
                write_table(self.folder.name, table)
                self.assertEqual(self.succeed(["--explain", "X"]).splitlines()[1], line)

    def test_explain_of_the_shipped_table_agrees_with_json(self):
        vins = source_vins(SOURCE_VINS)
        plain = [json.loads(line) for line in
                 self.succeed(["--json", "--", *vins], folder=SHIPPED_TABLE_FOLDER).splitlines()]
        explained = [json.loads(line) for line in self.succeed(
            ["--explain", "--json", "--", *vins], folder=SHIPPED_TABLE_FOLDER).splitlines()]
        with open(os.path.join(SHIPPED_TABLE_FOLDER, "kestrom.ini"), "rb") as table:
            table_lines = table.read().decode("cp1250").splitlines()
        for value, explanation in zip(plain, explained):
            for section, source in zip(value["sections"], explanation["sections"]):
                meaning = source["meaning_source"]
                if section["meaning"] is None:
                    continue
                # The line named holds the key and the meaning.
                line = table_lines[meaning["key_line"] - 1].strip()
                self.assertTrue(line.upper().startswith(section["slice"].upper()), line)
                self.assertIn(section["meaning"], line)

    def test_gaps_of_a_vin_list_with_known_answers(self):
        write_table(self.folder.name, GAPS_TABLE)
        stdin = "".join(vin + "\n" for vin in GAPS_VINS).encode()
        value = json.loads(self.succeed(["--gaps", "--json"], stdin))
        self.assertEqual(value, {"vins": 9, "sections": [
            {"section": "sekcja_1", "name": "Litera", "vins": 9, "without_key": 6, "gaps": [
                {"slice": "C", "vins": 3, "first_vin": "C1"},
                {"slice": "D", "vins": 2, "first_vin": "D2"},
                {"slice": "E", "vins": 1, "first_vin": "E2"}]},
            {"section": "sekcja_2", "name": "Cyfra", "vins": 9, "without_key": 6, "gaps": [
                {"slice": "2", "vins": 3, "first_vin": "D2"},
                {"slice": "3", "vins": 1, "first_vin": "C3"},
                {"slice": "9", "vins": 1, "first_vin": "B9"},
                {"slice": "_", "vins": 1, "first_vin": "C"}]}]})
        self.assertEqual(self.succeed(["--gaps", "--", *GAPS_VINS]).splitlines(), [
            "Sprawdzone VIN: 9",
            "",
            "[sekcja_1] Litera: bez klucza 6 z 9 VIN, różnych wycinków bez klucza: 3",
            "  „C”: 3 VIN, pierwszy: C1",
            "  „D”: 2 VIN, pierwszy: D2",
            "  „E”: 1 VIN, pierwszy: E2",
            "",
            "[sekcja_2] Cyfra: bez klucza 6 z 9 VIN, różnych wycinków bez klucza: 4",
            "  „2”: 3 VIN, pierwszy: D2",
            "  „3”: 1 VIN, pierwszy: C3",
            "  „9”: 1 VIN, pierwszy: B9",
            "  „_”: 1 VIN, pierwszy: C",
        ])

    def test_gaps_agree_with_json_on_the_shipped_table(self):
        vins = source_vins(SOURCE_VINS)
        plain = [json.loads(line) for line in
                 self.succeed(["--json", "--", *vins], folder=SHIPPED_TABLE_FOLDER).splitlines()]
        gaps = json.loads(self.succeed(["--gaps", "--json", "--", *vins],
                                       folder=SHIPPED_TABLE_FOLDER))
        self.assertEqual(gaps["vins"], len(vins))
        for number, section in enumerate(gaps["sections"]):
            missing = [(value["vin"], value["sections"][number]["slice"]) for value in plain
                       if value["sections"][number]["meaning"] is None]
            self.assertEqual(section["without_key"], len(missing))
            self.assertEqual(sum(gap["vins"] for gap in section["gaps"]), len(missing))
            self.assertEqual({gap["slice"] for gap in section["gaps"]},
                             {slice for _, slice in missing})

    def csv_rows(self, arguments, folder, separator=";"):
        result = run(arguments, folder)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        text = result.stdout.decode("utf-8")
        self.assertTrue(text.startswith(BOM))
        self.assertTrue(text.endswith("\r\n"))
        return list(csv.reader(io.StringIO(text[1:], newline=""), delimiter=separator))

    def assert_csv_is_json(self, vins, folder, separator=";"):
        option = "--csv" if separator == ";" else "--csv=" + separator
        rows = self.csv_rows([option, "--", *vins], folder, separator)
        plain = [json.loads(line) for line in
                 self.succeed(["--json", "--", *vins], folder=folder).splitlines()]
        self.assertEqual(rows[0], ["VIN", *(visible(s["name"]) for s in plain[0]["sections"])])
        self.assertEqual(rows[1:], [[visible(value["vin"]),
                                     *(visible(cell_of(s)) for s in value["sections"])]
                                    for value in plain])

    def test_csv_reads_back_as_the_rows_of_json(self):
        self.assert_csv_is_json(source_vins(SOURCE_VINS), SHIPPED_TABLE_FOLDER)
        write_table(self.folder.name,
                    b"[main]\nil_sekcji=3\ndlug_vin=3\n"
                    b"[sekcja_1]\nnazwa=Rodzaj; \"typ\", wersja\nA=jeden; dwa\nB=\"\"x\"\n"
                    b"C=w\xb3asny, \x1b[2Jinny\n"
                    b"[sekcja_2]\nnazwa=\xa3\xf3d\xbc\nK=\n[sekcja_3]\nnazwa=Trzecia\n")
        for separator in (";", ","):
            with self.subTest(separator=separator):
                self.assert_csv_is_json(["AK", "BK", "ck", "Z;,\"", "\x1b"], self.folder.name,
                                        separator)

    def test_csv_quotes_only_what_needs_it(self):
        write_table(self.folder.name, "[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=N\nA=a;b\nB=a,b\n")
        self.assertEqual(self.succeed(["--csv", "A", "B"]),
                         BOM + "VIN;N\r\nA;\"a;b\"\r\nB;a,b\r\n")
        self.assertEqual(self.succeed(["--csv=,", "A", "B"]),
                         BOM + "VIN,N\r\nA,a;b\r\nB,\"a,b\"\r\n")

    def test_refused_combinations(self):
        for arguments in (["--csv", "--json"], ["--explain", "--gaps"], ["--gaps", "--csv"],
                          ["--explain", "--csv"], ["--raw", "--explain"], ["--gaps", "--raw"],
                          ["--csv", "--raw"], ["--explain", "--check-table"],
                          ["--check-table", "--gaps"]):
            with self.subTest(arguments=arguments):
                result = run([*arguments, "X"], self.folder.name)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn("nie łączy się z", result.stderr.decode("utf-8"))
        result = run(["--csv=\t", "X"], self.folder.name)
        self.assertEqual(result.returncode, 2)
        self.assertIn("--csv=", result.stderr.decode("utf-8"))

    def test_failures_as_decoding_fails_and_the_table_is_not_written(self):
        for options in (["--explain"], ["--explain", "--json"], ["--gaps"], ["--gaps", "--json"],
                        ["--csv"]):
            with self.subTest(options=options):
                for name in os.listdir(self.folder.name):
                    os.remove(os.path.join(self.folder.name, name))
                missing = run([*options, "X", "Y"], self.folder.name)
                self.assertEqual(missing.returncode, 1)
                self.assertIn("„kestrom.ini”", missing.stderr.decode("utf-8"))
                write_table(self.folder.name, "[main]\nil_sekcji=100001\n")
                over = run([*options, "X"], self.folder.name)
                self.assertEqual(over.returncode, 1)
                self.assertIn("il_sekcji=100001", over.stderr.decode("utf-8"))
                write_table(self.folder.name, MIXED_TABLE)
                before = os.stat(os.path.join(self.folder.name, "kestrom.ini"))
                self.succeed([*options, "X"])
                with open(os.path.join(self.folder.name, "kestrom.ini"), "rb") as table:
                    self.assertEqual(table.read(), MIXED_TABLE)
                self.assertEqual(os.listdir(self.folder.name), ["kestrom.ini"])
                self.assertEqual(before.st_mtime_ns,
                                 os.stat(os.path.join(self.folder.name, "kestrom.ini")).st_mtime_ns)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]])
