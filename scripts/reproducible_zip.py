#!/usr/bin/env python3
"""Rewrites a zip so that the same files always give the same bytes, on any machine and for any
user: entries in name order (an archiver takes them in the order the folder lists them, which
differs between file systems), each with the time the zip gives it, mode 644, or 755 where it
was executable, and no extra fields (which carry the owner's user and group ids).

Usage: scripts/reproducible_zip.py ZIP
"""
import os
import sys
import zipfile


def rewritten_entry(entry):
    """The entry's name, time and kind of file, and nothing else of where it was packed."""
    executable = (entry.external_attr >> 16) & 0o111
    fixed = zipfile.ZipInfo(entry.filename, entry.date_time)
    fixed.create_system = 3  # Unix, so that the mode counts
    fixed.external_attr = (0o100755 if executable else 0o100644) << 16
    fixed.compress_type = zipfile.ZIP_DEFLATED
    return fixed


def main():
    path = sys.argv[1]
    with zipfile.ZipFile(path) as original:
        entries = sorted(original.infolist(), key=lambda entry: entry.filename.encode())
        if any(entry.is_dir() for entry in entries):
            sys.exit(f"{path}: holds folder entries, which this rewrite does not keep")
        contents = [(rewritten_entry(entry), original.read(entry)) for entry in entries]
    temporary = path + ".rewritten"
    with zipfile.ZipFile(temporary, "w") as rewritten:
        for entry, content in contents:
            rewritten.writestr(entry, content, compresslevel=9)
    os.replace(temporary, path)


if __name__ == "__main__":
    main()
