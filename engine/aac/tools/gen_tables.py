#!/usr/bin/env python3
"""Writes aac_generated_tables.cpp: the Huffman codebooks in canonical form and the
scale-factor-band offset tables.  Run from this folder:  python3 gen_tables.py > ../aac_generated_tables.cpp

The codebooks are checked on the way: every code must fit its length, the code must be
prefix-free and complete (Kraft sum exactly 1), and the code words must be the canonical
assignment (shorter codes first, consecutive values within a length), which is what lets
the decoder keep only the counts per length and the symbols in canonical order."""
from fractions import Fraction
import sys
import huffman_data as hd

MAX_LENGTHS = 20


def infer_lengths(codes):
    """Code lengths of a canonical code given only its code values."""
    order = sorted(range(len(codes)), key=lambda i: codes[i])
    for first_len in range(1, 20):
        length, last, lens, ok = first_len, codes[order[0]], {order[0]: first_len}, True
        for i in order[1:]:
            v, k = codes[i], 0
            while ((last + 1) << k) < v:
                k += 1
            if ((last + 1) << k) != v:
                ok = False
                break
            length += k
            last = v
            lens[i] = length
        if ok and last == (1 << length) - 1:
            return [lens[i] for i in range(len(codes))]
    raise SystemExit("codebook is not canonical")


def canonical(codes, bits):
    assert len(codes) == len(bits)
    for c, b in zip(codes, bits):
        assert 0 < b <= MAX_LENGTHS and c < (1 << b), (hex(c), b)
    assert sum(Fraction(1, 1 << b) for b in bits) == 1, "Kraft sum is not 1"
    order = sorted(range(len(codes)), key=lambda i: (bits[i], codes[i]))
    code, prev = 0, bits[order[0]]
    for n, i in enumerate(order):
        if n:
            code = (code + 1) << (bits[i] - prev)
        prev = bits[i]
        assert code == codes[i], "not canonical at symbol %d" % i
    counts = [0] * MAX_LENGTHS
    for b in bits:
        counts[b - 1] += 1
    return max(bits), counts, order


def s(v, width):
    return v & ((1 << width) - 1)


def pack(book, index):
    """Packed 16-bit symbol of a spectral codebook entry."""
    if book <= 4:
        signed = book <= 2
        vals = []
        for div in (27, 9, 3, 1):
            d = (index // div) % 3
            vals.append(d - 1 if signed else d)
        nsign = 0 if signed else sum(1 for v in vals if v)
        w, x, y, z = vals
        return (nsign << 12) | (s(w, 3) << 9) | (s(x, 3) << 6) | (s(y, 3) << 3) | s(z, 3)
    mod = {5: 9, 6: 9, 7: 8, 8: 8, 9: 13, 10: 13, 11: 17}[book]
    signed = book <= 6
    y, z = index // mod, index % mod
    if signed:
        y, z = y - 4, z - 4
    nsign = 0 if signed else (y != 0) + (z != 0)
    if book == 11:
        return (nsign << 12) | (s(y, 6) << 6) | s(z, 6)
    return (nsign << 10) | (s(y, 5) << 5) | s(z, 5)


def emit_array(name, ctype, values, per_line=12, fmt="%d"):
    out = ["constexpr %s %s[%d] = {" % (ctype, name, len(values))]
    for i in range(0, len(values), per_line):
        out.append("    " + ", ".join(fmt % v for v in values[i:i + per_line]) + ",")
    out.append("};")
    return "\n".join(out)


SWB_LONG = {
    "96": [0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 64, 72, 80, 88, 96, 108, 120,
           132, 144, 156, 172, 188, 212, 240, 276, 320, 384, 448, 512, 576, 640, 704, 768, 832,
           896, 960, 1024],
    "64": [0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 64, 72, 80, 88, 100, 112, 124,
           140, 156, 172, 192, 216, 240, 268, 304, 344, 384, 424, 464, 504, 544, 584, 624, 664,
           704, 744, 784, 824, 864, 904, 944, 984, 1024],
    "48": [0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 48, 56, 64, 72, 80, 88, 96, 108, 120, 132, 144,
           160, 176, 196, 216, 240, 264, 292, 320, 352, 384, 416, 448, 480, 512, 544, 576, 608,
           640, 672, 704, 736, 768, 800, 832, 864, 896, 928, 1024],
    "32": [0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 48, 56, 64, 72, 80, 88, 96, 108, 120, 132, 144,
           160, 176, 196, 216, 240, 264, 292, 320, 352, 384, 416, 448, 480, 512, 544, 576, 608,
           640, 672, 704, 736, 768, 800, 832, 864, 896, 928, 960, 992, 1024],
    "24": [0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 52, 60, 68, 76, 84, 92, 100, 108, 116, 124,
           136, 148, 160, 172, 188, 204, 220, 240, 260, 284, 308, 336, 364, 396, 432, 468, 508,
           552, 600, 652, 704, 768, 832, 896, 960, 1024],
    "16": [0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 100, 112, 124, 136, 148, 160, 172, 184, 196,
           212, 228, 244, 260, 280, 300, 320, 344, 368, 396, 424, 456, 492, 532, 572, 616, 664,
           716, 772, 832, 896, 960, 1024],
    "8": [0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 132, 144, 156, 172, 188, 204, 220, 236, 252,
          268, 288, 308, 328, 348, 372, 396, 420, 448, 476, 508, 544, 580, 620, 664, 712, 764, 820,
          880, 944, 1024],
}
SWB_SHORT = {
    "96": [0, 4, 8, 12, 16, 20, 24, 32, 40, 48, 64, 92, 128],
    "48": [0, 4, 8, 12, 16, 20, 28, 36, 44, 56, 68, 80, 96, 112, 128],
    "24": [0, 4, 8, 12, 16, 20, 24, 28, 36, 44, 52, 64, 76, 92, 108, 128],
    "16": [0, 4, 8, 12, 16, 20, 24, 28, 32, 40, 48, 60, 72, 88, 108, 128],
    "8": [0, 4, 8, 12, 16, 20, 24, 28, 36, 44, 52, 60, 72, 88, 108, 128],
}
# sampling index -> (long table, short table)
SWB_BY_INDEX = [("96", "96"), ("96", "96"), ("64", "96"), ("48", "48"), ("48", "48"), ("32", "48"),
                ("24", "24"), ("24", "24"), ("16", "16"), ("16", "16"), ("16", "16"), ("8", "8")]


def main():
    books = []
    for n in range(1, 12):
        codes = getattr(hd, "codes%d" % n)
        bits = getattr(hd, "bits%d" % n) or infer_lengths(codes)
        books.append((n, codes, bits))
    out = []
    out.append("// Generated by engine/aac/tools/gen_tables.py - do not edit by hand.")
    out.append("// Huffman codebooks in canonical form and scale-factor-band offsets.")
    out.append('#include "engine/aac/aac_tables.h"')
    out.append("")
    out.append("namespace {")
    entries = []
    for n, codes, bits in books:
        maxlen, counts, order = canonical(codes, bits)
        syms = [pack(n, i) for i in order]
        out.append(emit_array("kSpec%dSymbols" % n, "uint16_t", syms, 12, "0x%04x"))
        entries.append((maxlen, counts, "kSpec%dSymbols" % n, len(syms)))
    maxlen, counts, order = canonical(hd.codes_sf, hd.bits_sf)
    out.append(emit_array("kScaleFactorSymbols", "uint16_t", order, 12, "%d"))
    sf_entry = (maxlen, counts, "kScaleFactorSymbols", len(order))
    for key, vals in SWB_LONG.items():
        assert vals[-1] == 1024 and all(a < b for a, b in zip(vals, vals[1:]))
        out.append(emit_array("kSwbLong%s" % key, "int16_t", vals, 16))
    for key, vals in SWB_SHORT.items():
        assert vals[-1] == 128 and all(a < b for a, b in zip(vals, vals[1:]))
        out.append(emit_array("kSwbShort%s" % key, "int16_t", vals, 16))
    out.append("} // namespace")
    out.append("")

    def book_line(e):
        maxlen, counts = e[0], e[1]
        limits, bases = [], []
        first, offset = 0, 0
        for length in range(1, MAX_LENGTHS + 1):
            c = counts[length - 1] if length <= maxlen else 0
            end = first + c
            limits.append(0 if length >= maxlen else (end << (32 - length)) & 0xFFFFFFFF)
            bases.append(offset - first)
            offset += c
            first = end << 1
        # Code length grows with the left-aligned word, so the length of the code at
        # (top byte, zeros) is the shortest any word with that top byte can have.
        starts = []
        for top in range(256):
            word, length = top << 24, 1
            while length < maxlen and word >= limits[length - 1]:
                length += 1
            starts.append(length)
        return "    {%d, {%s}, %s, %d, {%s}, {%s},\n     {%s}}," % (
            maxlen, ", ".join(str(c) for c in counts), e[2], e[3],
            ", ".join("0x%08Xu" % v for v in limits), ", ".join(str(v) for v in bases),
            ", ".join(str(v) for v in starts))
    out.append("extern constexpr AacHuffBook kAacSpectralBooks[11] = {")
    out.extend(book_line(e) for e in entries)
    out.append("};")
    out.append("extern constexpr AacHuffBook kAacScaleFactorBook = " + book_line(sf_entry)[4:-1] + ";")
    out.append("")
    out.append("extern constexpr AacSwbTable kAacSwbLong[12] = {")
    for lk, _ in SWB_BY_INDEX:
        out.append("    {kSwbLong%s, %d}," % (lk, len(SWB_LONG[lk]) - 1))
    out.append("};")
    out.append("extern constexpr AacSwbTable kAacSwbShort[12] = {")
    for _, sk in SWB_BY_INDEX:
        out.append("    {kSwbShort%s, %d}," % (sk, len(SWB_SHORT[sk]) - 1))
    out.append("};")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
