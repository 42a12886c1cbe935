#!/usr/bin/python3
"""Writes the real output of kestrom-decode's keepers' options with the shipped table into the
examples of docs/opieka-nad-tabela.md and of the manual page packaging/kestrom-decode.1.in, between
their "przykład: NAME" marks, so that the examples follow the table when it changes. With --check
it only says whether they are up to date (exit 1 when not).

Usage: scripts/keepers_examples.py [--check] [KESTROM_DECODE]   (default build/cli/kestrom-decode)
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = os.path.join(ROOT, "docs", "opieka-nad-tabela.md")
MANUAL = os.path.join(ROOT, "packaging", "kestrom-decode.1.in")
SOURCE_VINS = os.path.join(ROOT, "tests", "table", "source_vins.txt")

# A sourced VIN that the table decodes whole, and one whose line reads "(brak interpretacji)".
DECODED_VIN = "KL1SF48DJ9B399347"
GAP_VIN = "KLAJB82Z2XK338143"


def source_vins():
    with open(SOURCE_VINS, encoding="utf-8") as cases:
        return [line.split("|")[0].strip() for line in cases
                if line.strip() and not line.startswith("#")]


def output(decoder, arguments, stdin=""):
    result = subprocess.run([decoder, *arguments], cwd=os.path.join(ROOT, "data"),
                            input=stdin.encode(), capture_output=True, check=True)
    return result.stdout.decode("utf-8").replace("\r\n", "\n").lstrip("\ufeff")


def examples(decoder):
    vins = "".join(vin + "\n" for vin in source_vins())
    return {
        "gaps": ("$ kestrom-decode --gaps < numery.txt\n" +
                 output(decoder, ["--gaps"], vins)),
        "explain": (f"$ kestrom-decode --explain {GAP_VIN}\n" +
                    output(decoder, ["--explain", GAP_VIN])),
        "csv": (f"$ kestrom-decode --csv {DECODED_VIN} {GAP_VIN}\n" +
                output(decoder, ["--csv", DECODED_VIN, GAP_VIN])),
        "explain-short": f"$ kestrom-decode --explain {GAP_VIN}\n" + short_explanation(
            output(decoder, ["--explain", GAP_VIN])),
    }


def short_explanation(text):
    """The header with its sources, and the first section line without a meaning with its own."""
    lines = text.rstrip("\n").split("\n")
    gap = next(i for i, line in enumerate(lines)
               if not line.startswith("  ") and line.endswith(" (brak interpretacji)"))
    return "\n".join([*lines[:3], "...", *lines[gap:gap + 4], "..."]) + "\n"


def groff_example(text):
    """Lines of an .EX block: backslashes and dashes escaped, no line read as a request."""
    lines = []
    for line in text.rstrip("\n").split("\n"):
        line = line.replace("\\", "\\e").replace("-", "\\-")
        lines.append("\\&" + line if line.startswith((".", "'")) else line)
    return "\n".join(lines) + "\n"


def replace_marked(text, start_mark, end_mark, name, body):
    pattern = re.compile(re.escape(start_mark.format(name)) + r"\n.*?" + re.escape(end_mark),
                         re.DOTALL)
    if not pattern.search(text):
        raise SystemExit(f"no example {name} to replace")
    return pattern.sub(lambda _: start_mark.format(name) + "\n" + body + end_mark, text)


def main():
    arguments = sys.argv[1:]
    check = "--check" in arguments
    arguments = [a for a in arguments if a != "--check"]
    decoder = os.path.abspath(arguments[0] if arguments
                              else os.path.join(ROOT, "build", "cli", "kestrom-decode"))
    found = examples(decoder)
    stale = []
    with open(DOC, encoding="utf-8") as file:
        doc = file.read()
    new_doc = doc
    for name in ("gaps", "explain", "csv"):
        new_doc = replace_marked(new_doc, "<!-- przykład: {} -->", "```\n<!-- koniec -->", name,
                                 "```\n" + found[name].rstrip("\n") + "\n")
    with open(MANUAL, encoding="utf-8") as file:
        manual = file.read()
    new_manual = replace_marked(manual, '.\\" przykład: {}', '.EE', "explain-short",
                                ".EX\n" + groff_example(found["explain-short"]))
    for path, old, new in ((DOC, doc, new_doc), (MANUAL, manual, new_manual)):
        if old != new:
            stale.append(os.path.relpath(path, ROOT))
            if not check:
                with open(path, "w", encoding="utf-8") as file:
                    file.write(new)
    if check and stale:
        print("examples out of date: " + ", ".join(stale) + " (run scripts/keepers_examples.py)")
        sys.exit(1)


if __name__ == "__main__":
    main()
