#!/usr/bin/python3
"""kestrom-decode --json held against the plain result lines: for every VIN, each section's
name + ": " + (meaning, or slice + " (brak interpretacji)") is that section's plain line, as the
plain output shows it; the JSON is valid, in UTF-8, and holds no control character unescaped.

Usage: json_output_test.py KESTROM_DECODE SHIPPED_TABLE_FOLDER SOURCE_VINS [unittest options]
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sourced_vins import CONTROL_CHARACTER, source_vins, visible  # noqa: E402

DECODER, SHIPPED_TABLE_FOLDER, SOURCE_VINS = (os.path.abspath(a) for a in sys.argv[1:4])

MISSING_MEANING = " (brak interpretacji)"
MAX_TEXT_LENGTH = 2047





def run(arguments, folder, stdin=b""):
    return subprocess.run([DECODER, *arguments], cwd=folder, input=stdin, capture_output=True,
                          timeout=60, check=False)


def write_table(folder, text, encoding="cp1250"):
    with open(os.path.join(folder, "kestrom.ini"), "wb") as table:
        table.write(text.encode(encoding) if isinstance(text, str) else text)


class JsonOutput(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def json_objects(self, arguments, folder, stdin=b"", want_status=0):
        """The objects that --json prints, one a line, each line checked for its form."""
        result = run(["--json", *arguments], folder, stdin)
        self.assertEqual(result.returncode, want_status, result.stderr.decode(errors="replace"))
        text = result.stdout.decode("utf-8")
        self.assertTrue(text == "" or text.endswith("\n"), "every object ends its line")
        objects = []
        for line in text.splitlines():
            self.assertIsNone(CONTROL_CHARACTER.search(line), f"a raw control character: {line!r}")
            value = json.loads(line)
            self.assertEqual(list(value), ["vin", "sections"])
            for section in value["sections"]:
                self.assertEqual(list(section), ["name", "slice", "meaning"])
            objects.append(value)
        return objects, result

    def plain_results(self, arguments, folder, stdin=b""):
        """The plain result lines of each check; checks are apart by an empty line."""
        result = run(arguments, folder, stdin)
        text = result.stdout.decode("utf-8")
        return [block.split("\n") for block in text.rstrip("\n").split("\n\n")] if text else []

    def assert_json_matches_lines(self, arguments, folder, stdin=b"", want_status=0):
        objects, json_run = self.json_objects(arguments, folder, stdin, want_status)
        plain = self.plain_results(arguments, folder, stdin)
        self.assertEqual(run(arguments, folder, stdin).returncode, want_status)
        self.assertEqual(len(objects), len(plain))
        for value, lines in zip(objects, plain):
            self.assertTrue(lines[0].startswith("VIN:" + visible(value["vin"]) + " (dlug."),
                            lines[0])
            self.assertEqual([visible(line_of(section)) for section in value["sections"]],
                             lines[1:])
        return objects, json_run

    def test_shipped_table_gives_the_plain_lines_for_every_sourced_vin(self):
        vins = source_vins(SOURCE_VINS)
        self.assertGreater(len(vins), 0, f"no VIN found in {SOURCE_VINS}")
        objects, _ = self.assert_json_matches_lines(["--", *vins], SHIPPED_TABLE_FOLDER)
        self.assertEqual(len(objects), len(vins))

    def test_exact_form(self):
        write_table(self.folder.name, "[main]\nil_sekcji=2\ndlug_vin=3\n"
                    "[sekcja_1]\ndlugosc=1\nnazwa=Sekcja A\nX=Znaczenie X\n"
                    "[sekcja_2]\ndlugosc=2\nnazwa=Sekcja B\nAB=Znaczenie AB\n")
        result = run(["--json", "xab", "Z"], self.folder.name)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.decode("utf-8"),
                         '{"vin": "XAB", "sections": [{"name": "Sekcja A", "slice": "X", '
                         '"meaning": "Znaczenie X"}, {"name": "Sekcja B", "slice": "AB", '
                         '"meaning": "Znaczenie AB"}]}\n'
                         '{"vin": "Z__", "sections": [{"name": "Sekcja A", "slice": "Z", '
                         '"meaning": null}, {"name": "Sekcja B", "slice": "__", '
                         '"meaning": null}]}\n')

    def test_edge_cases_give_the_plain_lines(self):
        long_name = "n" * 3000
        cases = {
            # A key without a value, a missing key, a missing nazwa, a section missing.
            "missing and empty keys": (
                "[main]\nil_sekcji=4\ndlug_vin=4\n[sekcja_1]\nnazwa=Pusty\nK=\n"
                "[sekcja_2]\nnazwa=Brak klucza\nK=k\n[sekcja_3]\nL=l\n", ["KQL"], None),
            "polish letters in the table and the VIN": (
                "[main]\nil_sekcji=2\ndlug_vin=3\n[sekcja_1]\nnazwa=Miasto „Łódź”\nŁ=Łęczyca\n"
                "[sekcja_2]\ndlugosc=2\nnazwa=Żółć\nŹĆ=źdźbło — €\n", ["łźć", "żą"], None),
            "polish letters in a UTF-8 table": (
                "[main]\nil_sekcji=1\ndlug_vin=1\n[sekcja_1]\nnazwa=Gęś\nĄ=ąę\n".encode(),
                ["ą", "b"], None),
            "control characters and quotes from the table": (
                b"[main]\nil_sekcji=2\ndlug_vin=2\n[sekcja_1]\nnazwa=\x1b[2J\"cudzys\xb3\xf3w\"\\\n"
                b"E=\x1b]0;tytu\xb3\x07\t\x7f\x9b\n[sekcja_2]\nnazwa=\x01\nF=a\\\"b\n",
                ["EF", "E"], None),
            "control characters from the VIN": (
                "[main]\nil_sekcji=2\n[sekcja_1]\nnazwa=A\n[sekcja_2]\nnazwa=B\ndlugosc=9\n",
                ["\x1b]0;T\x07\t\u0085"], None),
            "names and meanings cut to 2,047 characters": (
                f"[main]\nil_sekcji=1\n[sekcja_1]\nnazwa={long_name}\nX={long_name}\n",
                ["X"], None),
            "bytes that code page 1250 leaves unassigned": (
                b"[main]\nil_sekcji=1\n[sekcja_1]\nnazwa=\x81\n\x98=\x83\n", ["a"], None),
            "a table over the limits gives no object": (
                "[main]\nil_sekcji=100001\n", ["X"], 1),
        }
        for name, (table, vins, want_status) in cases.items():
            with self.subTest(case=name):
                write_table(self.folder.name, table)
                self.assert_json_matches_lines(["--", *vins], self.folder.name,
                                               want_status=want_status or 0)

    def test_missing_key_is_null_and_an_empty_value_is_empty(self):
        write_table(self.folder.name, "[main]\nil_sekcji=2\n[sekcja_1]\nK=\n[sekcja_2]\nK=k\n")
        [value], _ = self.json_objects(["KL"], self.folder.name)
        self.assertEqual(value["sections"], [
            {"name": "(brak nazwy)", "slice": "K", "meaning": ""},
            {"name": "(brak nazwy)", "slice": "L", "meaning": None}])

    def test_missing_table_gives_the_header_alone_and_exit_1(self):
        objects, result = self.assert_json_matches_lines(["X", "Y"], self.folder.name,
                                                         want_status=1)
        self.assertEqual(objects, [{"vin": "X", "sections": []}], "the batch stops")
        self.assertIn("„kestrom.ini”", result.stderr.decode("utf-8"))

    # Where the identity cannot hold: the default meaning is cut to 2,047 characters, as every
    # read is, while the slice stays whole.
    def test_long_slice_without_a_key_cuts_the_default_in_the_plain_line(self):
        write_table(self.folder.name, "[main]\nil_sekcji=1\ndlug_vin=3000\n"
                    "[sekcja_1]\nnazwa=A\ndlugosc=3000\n")
        [value], _ = self.json_objects([""], self.folder.name)
        [[_, line]] = self.plain_results([""], self.folder.name)
        section = value["sections"][0]
        self.assertEqual(section["slice"], "_" * 3000)
        self.assertIsNone(section["meaning"])
        self.assertEqual(line, "A: " + (section["slice"] + MISSING_MEANING)[:MAX_TEXT_LENGTH])

    def test_standard_input_with_nul_and_carriage_return(self):
        write_table(self.folder.name, "[main]\nil_sekcji=2\n[sekcja_1]\nnazwa=A\ndlugosc=2\n"
                    "[sekcja_2]\nnazwa=B\nL=l\n")
        objects, _ = self.assert_json_matches_lines([], self.folder.name, b"K\0L\r\n\0\n")
        self.assertEqual([value["vin"] for value in objects], ["K\0L", "\0"])
        self.assertEqual(objects[1]["sections"][0], {"name": "A", "slice": "\0", "meaning": None})

    def test_json_does_not_combine_with_raw_or_check_table(self):
        for arguments in (["--json", "--raw", "X"], ["--raw", "--json"],
                          ["--json", "--check-table"]):
            with self.subTest(arguments=arguments):
                result = run(arguments, self.folder.name)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertIn("nie łączy się z", result.stderr.decode("utf-8"))


def line_of(section):
    meaning = section["meaning"]
    return section["name"] + ": " + (meaning if meaning is not None
                                      else section["slice"] + MISSING_MEANING)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[4:]])
