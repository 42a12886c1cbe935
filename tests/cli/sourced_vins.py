"""What the Python tests of kestrom-decode share: the project's sourced VINs, and control
characters as the plain output shows them."""

import re

# C0 and DEL as \x1B, C1 as \u009B.
CONTROL_CHARACTER = re.compile("[\x00-\x1f\x7f\x80-\x9f]")


def visible(text):
    def shown(match):
        code = ord(match.group())
        return f"\\x{code:02X}" if code < 0x80 else f"\\u{code:04X}"
    return CONTROL_CHARACTER.sub(shown, text)


def source_vins(path):
    """The VINs of the shipped table's sources, read afresh since that file grows: "$ VIN" lines
    followed by the expected lines, or lines of the form "VIN | facts..."."""
    with open(path, encoding="utf-8") as cases:
        lines = [line.rstrip("\n") for line in cases]
    if any(line.startswith("$ ") for line in lines):
        return [line[2:] for line in lines if line.startswith("$ ")]
    return [line.split("|")[0].strip() for line in lines
            if line.strip() and not line.startswith("#")]
