#!/usr/bin/env python3
"""Writes game/helpers/text_fold_table.inc: upper case, lower case and the letter without its
marks for every character of the scripts the game's languages are written in (Latin, Greek,
Cyrillic), from Python's own Unicode data. The web build folds text with this table instead
of ICU, whose data is too heavy to download; the native tests check it against ICU."""

import pathlib
import unicodedata

RANGES = [(0x0000, 0x058F), (0x1E00, 0x1EFF), (0x2C60, 0x2C7F), (0xA720, 0xA7FF)]
OUT = pathlib.Path(__file__).resolve().parents[2] / "game" / "helpers" / "text_fold_table.inc"


def bare(ch):
    kept = "".join(c for c in unicodedata.normalize("NFD", ch) if unicodedata.category(c) != "Mn")
    return unicodedata.normalize("NFC", kept)


def literal(text, same):
    if text == same:
        return "nullptr"
    return '"' + "".join("\\x%02x" % b for b in text.encode("utf-8")) + '"'


def main():
    rows = []
    for first, last in RANGES:
        for cp in range(first, last + 1):
            ch = chr(cp)
            if unicodedata.category(ch) == "Cn":
                continue
            upper, lower, stripped = ch.upper(), ch.lower(), bare(ch)
            if upper == ch and lower == ch and stripped == ch:
                continue
            rows.append("    {0x%04X, %s, %s, %s}," % (cp, literal(upper, ch), literal(lower, ch),
                                                      literal(stripped, ch)))
    OUT.write_text(
        "// Written by tools/text/make_fold_table.py (Unicode %s): do not edit.\n"
        "// {code point, upper case, lower case, without marks}; nullptr: the same character.\n"
        % unicodedata.unidata_version + "\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
