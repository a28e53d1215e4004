#!/usr/bin/env python3
"""Reads the temperature export files named by a JSON sidecar with Python's csv module and
checks their geometry: record ends, matrix blocks, curve rows and names read back.

Usage: check_temp_csv.py SIDECAR.json
The sidecar: {"files": [{"path": ..., "kind": "matrix", "names": [...], "blocks": [[rows, columns], ...]},
                        {"path": ..., "kind": "curve", "frames": N, "names": [...]}]}
Matrix blocks are listed in the order of the file's "time:" lines ([0, 0] for a block without
values); names are the texts the name cells must read back as.
Exits 0 when every file passes, 1 otherwise (each problem printed)."""
import csv
import json
import re
import sys

NUMBER = re.compile(r"^-?\d+\.\d$")


def record_ends(raw):
    """The terminators of the records outside quoted fields."""
    ends = []
    quoted = False
    i = 0
    while i < len(raw):
        c = raw[i]
        if c == '"':
            quoted = not quoted
        elif not quoted and c in "\r\n":
            if raw.startswith("\r\n", i):
                ends.append("\r\n")
                i += 1
            else:
                ends.append(c)
        i += 1
    return ends


def check_matrix(rows, spec, problems):
    blocks = list(spec["blocks"])
    names = list(spec["names"])
    i = 0
    while i < len(rows):
        row = rows[i]
        if len(row) == 1 and names and row[0] == names[0]:
            names.pop(0)
        if len(row) == 1 and row[0].startswith("time:"):
            if not blocks:
                problems.append("more time lines than blocks")
                return
            count, columns = blocks.pop(0)
            for j in range(count):
                cells = rows[i + 1 + j] if i + 1 + j < len(rows) else []
                if len(cells) != columns + 1 or cells[-1] != "":
                    problems.append("block row %r has %d cells, expected %d" % (cells, len(cells), columns + 1))
                for cell in cells[:-1]:
                    if not NUMBER.match(cell):
                        problems.append("not a number: %r" % cell)
            i += count
        i += 1
    if blocks:
        problems.append("%d blocks missing" % len(blocks))
    if names:
        problems.append("names not read back: %r" % names)


def check_curve(rows, spec, problems):
    frames = spec["frames"]
    body = [r for r in rows[2:] if r]
    if not body:
        problems.append("no header")
        return
    header, data = body[0], body[1:]
    if len(header) != 1 + frames + 1 or header[-1] != "":
        problems.append("header has %d cells, expected %d" % (len(header), frames + 2))
    names = [r[0] for r in data]
    if names != spec["names"]:
        problems.append("row names %r, expected %r" % (names, spec["names"]))
    for r in data:
        if len(r) != 1 + frames + 1 or r[-1] != "":
            problems.append("row %r has %d cells, expected %d" % (r[0], len(r), frames + 2))
        for cell in r[1:-1]:
            if cell != " " and not NUMBER.match(cell):
                problems.append("not a number: %r" % cell)


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        sidecar = json.load(f)
    passed = failed = 0
    for spec in sidecar["files"]:
        problems = []
        with open(spec["path"], "rb") as f:
            raw = f.read()
        if raw.startswith(b"\xef\xbb\xbf"):
            problems.append("byte-order mark")
        text = raw.decode("utf-8")
        if any(end != "\r\n" for end in record_ends(text)):
            problems.append("a record does not end in CR LF")
        with open(spec["path"], newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f))
        if spec["kind"] == "matrix":
            check_matrix(rows, spec, problems)
        else:
            check_curve(rows, spec, problems)
        for p in problems:
            print("%s: %s" % (spec["path"], p))
        if problems:
            failed += 1
        else:
            passed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
