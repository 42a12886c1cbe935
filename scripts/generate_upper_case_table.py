#!/usr/bin/env python3
"""Writes decoder/text/upper_case_mappings.h: every character whose simple upper-case form (Unicode's
UnicodeData.txt, field 12) is a different character that code page 1250 holds, with that form.

Python's str.upper applies the full mappings, which give several characters where SpecialCasing
says so; a result of one character is the simple mapping. Characters whose full mapping is longer
(sharp s, ligatures, Greek with iota subscript) have no simple upper-case form in code page 1250,
so they are left out, as the core leaves them unchanged.

Run it again only when moving to a newer Unicode version:  scripts/generate_upper_case_table.py
"""
import pathlib
import sys
import unicodedata


def in_code_page_1250(character):
    try:
        character.encode("cp1250")
        return True
    except UnicodeEncodeError:
        return False


def mappings():
    for code_point in range(sys.maxunicode + 1):
        if 0xD800 <= code_point <= 0xDFFF:
            continue
        character = chr(code_point)
        upper = character.upper()
        if len(upper) == 1 and upper != character and in_code_page_1250(upper):
            yield code_point, ord(upper)


def main():
    rows = "\n".join(
        f"    {{0x{lower:04X}, 0x{upper:04X}}}, // {unicodedata.name(chr(lower))}"
        for lower, upper in mappings()
    )
    header = f"""#pragma once
// Written by scripts/generate_upper_case_table.py from Unicode {unicodedata.unidata_version}; do not edit.

#include <array>

namespace kestrom {{

struct UpperCaseMapping {{
    char32_t character;
    char32_t upper;
}};

// Every character whose simple upper-case form is another character that code page 1250 holds,
// sorted by character.
inline constexpr auto upper_case_mappings = std::to_array<UpperCaseMapping>({{
{rows}
}});

}} // namespace kestrom
"""
    output = pathlib.Path(__file__).resolve().parent.parent / "decoder" / "text" / "upper_case_mappings.h"
    output.write_text(header, encoding="utf-8")


if __name__ == "__main__":
    main()
