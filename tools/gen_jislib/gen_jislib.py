#!/usr/bin/env python3
"""Writes the GB2312 / Shift-JIS code tables that jislib embeds (jislib/jislib_tables.bin).

    python3 tools/gen_jislib/gen_jislib.py jislib/jislib_tables.bin [--stats]

Needs python3 (standard library only: its gb2312 and cp932 codecs and unicodedata), the
`opencc` command with its dictionaries (Debian package opencc) and Unihan_Variants.txt.bz2
(Debian package unicode-data). Exits with status 2 when one of them is missing.

Layout: two tables of 14757 two-byte entries each, the GB2312 table first, no header.
Entry i of both tables stands for the same character; the characters run in ascending code
point order. An entry is lead byte then trail byte, or a single byte then 0x00, or "??" when
the set has neither a code nor a substitute for the character.

The first table is GB2312 in its EUC-CN form (Python's gb2312 codec: lead bytes 0xA1-0xF7).
The second is Windows code page 932 (Python's cp932 codec): JIS X 0208 with the NEC and IBM
extensions, the user-defined area 0xF040-0xF9FC as U+E000-U+E757, half-width katakana and
0x80 as U+0080; the IBM extensions are written in rows 0xFA-0xFC, as Windows writes them.
U+F8F0-U+F8F3, Windows' stand-ins for the undefined bytes 0xA0 and 0xFD-0xFF, are not
characters of the set and are left out.

Substitutes, for a character without a code of its own, first match wins:
  1. look-alikes: characters that one converter writes with the same code (U+301C and
     U+FF5E are both 0x8160 in code page 932), and a few fixed pairs (LOOKALIKES);
  2. the compatibility form (NFKC) when it is one character, then the characters whose
     compatibility form this is (full-width and half-width twins, U+00A5 and U+FFE5);
  3. ideographs (a compatibility ideograph through its unified ideograph): for the GB2312
     table the simplified form, also by way of the traditional form of a Japanese form
     (OpenCC t2s, jp2t), then Unihan's simplified variants, and its Z, semantic and
     specialized semantic variants with their simplified forms; for the Shift-JIS table the
     Japanese form, the traditional form and its Japanese form (OpenCC t2jp, s2t), then
     Unihan's traditional variants, and the Z, semantic and specialized semantic variants
     with their Japanese and traditional forms;
  4. in the Shift-JIS table only, the plain ASCII letter of an accented Latin letter (NFD
     without its marks); printable ASCII found by rule 2 counts as well. The GB2312 table
     takes no single-byte substitute.

The list of characters, by priority, until it holds 14757:
  1. every character from U+0080 to U+FFFF with a code in either set (12835);
  2. the characters with a substitute in at least one set from the Latin-1 supplement
     (U+0080-U+00FF), CJK punctuation and kana (U+3000-U+30FF), enclosed CJK letters
     (U+3200-U+32FF), the compatibility ideographs (U+F900-U+FAFF) and the full-width and
     half-width forms up to U+FFE5 (561);
  3. the CJK unified ideographs (U+4E00-U+9FFF) with a substitute found through OpenCC's
     tables (816);
  4. the CJK unified ideographs whose only substitute comes from the Unihan variants, in
     ascending code point order until the list is full (545 of 725, up to U+8AF5): the
     resource's fixed size is what cuts this group.
No character in the list is "??" in both tables.
"""

import bz2
import collections
import shutil
import subprocess
import sys
import unicodedata

ENTRY_COUNT = 14757
UNIHAN_VARIANTS = "/usr/share/unicode/Unihan_Variants.txt.bz2"
MISSING_CONVERTER = 2

URO = range(0x4E00, 0xA000)
COMPAT_IDEOGRAPHS = range(0xF900, 0xFB00)
SUBSTITUTE_BLOCKS = (
    range(0x0080, 0x0100),
    range(0x3000, 0x3100),
    range(0x3200, 0x3300),
    COMPAT_IDEOGRAPHS,
    range(0xFF00, 0xFFE6),
)
# Shapes that neither normalisation nor the converters relate.
LOOKALIKES = {0x00A1: [0x21], 0x00B7: [0x30FB], 0x2014: [0x2015]}
# Windows' stand-ins for bytes 0xA0, 0xFD-0xFF of code page 932.
SJIS_STAND_INS = range(0xF8F0, 0xF8F4)


def fail_missing(what):
    print(f"gen_jislib: {what} is missing; cannot regenerate the tables", file=sys.stderr)
    sys.exit(MISSING_CONVERTER)


def code_points():
    return (c for c in range(0x80, 0x10000) if not 0xD800 <= c < 0xE000)


def codes(codec, skip=()):
    table = {}
    for c in code_points():
        if c in skip:
            continue
        try:
            table[c] = chr(c).encode(codec)
        except UnicodeEncodeError:
            pass
    return table


def windows_932():
    """Code page 932 as Windows writes it: the IBM extension rows 0xFA-0xFC rather than
    NEC's copies of them in rows 0xED-0xEE, which Python's codec prefers."""
    table = codes("cp932", skip=SJIS_STAND_INS)
    ibm = {}
    for lead in (0xFA, 0xFB, 0xFC):
        for trail in range(0x40, 0xFD):
            try:
                ibm.setdefault(ord(bytes([lead, trail]).decode("cp932")), bytes([lead, trail]))
            except UnicodeDecodeError:
                pass
    for c, code in table.items():
        if code[0] in (0xED, 0xEE) and c in ibm:
            table[c] = ibm[c]
    return table


def twins(table):
    """Characters that share their code with others of the same converter."""
    by_code = collections.defaultdict(list)
    for c, code in table.items():
        by_code[code].append(c)
    return {c: [d for d in group if d != c]
            for group in by_code.values() if len(group) > 1 for c in group}


def opencc_maps(opencc, configs, chars):
    """One-character conversions by OpenCC, the configurations run side by side."""
    text = "".join(chr(c) + "\n" for c in chars).encode("utf-8")
    try:
        runs = [subprocess.Popen([opencc, "-c", f"{config}.json"], stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
                for config in configs]
    except OSError:
        fail_missing("the opencc command")
    maps = []
    for config, run in zip(configs, runs):
        out, _ = run.communicate(text)
        if run.returncode != 0:
            fail_missing(f"opencc configuration {config}")
        lines = out.decode("utf-8").split("\n")
        maps.append({c: ord(o) for c, o in zip(chars, lines) if len(o) == 1 and ord(o) != c})
    return maps


def unihan_variants(path):
    variants = collections.defaultdict(lambda: collections.defaultdict(list))
    try:
        with bz2.open(path, "rt", encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                cp, key, value = line.rstrip("\n").split("\t")
                c = int(cp[2:], 16)
                for v in value.split():
                    target = int(v.split("<")[0][2:], 16)
                    if c < 0x10000 and target < 0x10000:
                        variants[key][c].append(target)
    except OSError:
        fail_missing(path)
    return variants


def single_nfkc(c):
    k = unicodedata.normalize("NFKC", chr(c))
    return ord(k) if len(k) == 1 and ord(k) != c else None


def base_letter(c):
    d = unicodedata.normalize("NFD", chr(c))
    base = "".join(x for x in d if not unicodedata.combining(x))
    return ord(base) if len(base) == 1 and ord(base) != c else None


class Builder:
    def __init__(self, opencc, unihan_path):
        self.gb = codes("gb2312")
        self.sjis = windows_932()
        self.twins = twins(self.gb) | twins(self.sjis)
        self.nfkc_twins = collections.defaultdict(list)
        for c in code_points():
            k = single_nfkc(c)
            if k:
                self.nfkc_twins[k].append(c)
        self.t2s, self.s2t, self.jp2t, self.t2jp = opencc_maps(
            opencc, ("t2s", "s2t", "jp2t", "t2jp"), list(URO))
        self.unihan = unihan_variants(unihan_path)

    def simplified_forms(self, u, with_unihan):
        out = [self.t2s.get(u), self.jp2t.get(u), self.t2s.get(self.jp2t.get(u))]
        if with_unihan:
            uv = self.unihan
            out += uv["kSimplifiedVariant"].get(u, [])
            for key in ("kZVariant", "kSemanticVariant", "kSpecializedSemanticVariant"):
                for v in uv[key].get(u, []):
                    out += [v, self.t2s.get(v)] + uv["kSimplifiedVariant"].get(v, [])
        return out

    def japanese_forms(self, u, with_unihan):
        t = self.s2t.get(u)
        out = [self.t2jp.get(u), t, self.t2jp.get(t)]
        if with_unihan:
            uv = self.unihan
            for t in uv["kTraditionalVariant"].get(u, []):
                out += [t, self.t2jp.get(t)]
            for key in ("kZVariant", "kSemanticVariant", "kSpecializedSemanticVariant"):
                for v in uv[key].get(u, []):
                    out += [v, self.t2jp.get(v), self.s2t.get(v)]
        return out

    def candidates(self, c, to_gb, with_unihan):
        out = LOOKALIKES.get(c, []) + self.twins.get(c, [])
        k = single_nfkc(c)
        out += [k] + self.nfkc_twins.get(c, [])
        ideograph = k if c in COMPAT_IDEOGRAPHS and k else c
        if ideograph in URO:
            out.append(ideograph)
            if to_gb:
                out += self.simplified_forms(ideograph, with_unihan)
            else:
                out += self.japanese_forms(ideograph, with_unihan)
        if not to_gb:
            out.append(base_letter(c))
        return [x for x in out if x is not None]

    def entry(self, c, to_gb, with_unihan=True):
        table = self.gb if to_gb else self.sjis
        if c in table:
            return table[c]
        for x in self.candidates(c, to_gb, with_unihan):
            if x in table:
                return table[x]
            if not to_gb and 0x21 <= x <= 0x7E:
                return bytes([x])
        return None

    def has_entry(self, c, with_unihan=True):
        """A code or a substitute in at least one of the sets."""
        return (self.entry(c, True, with_unihan) is not None
                or self.entry(c, False, with_unihan) is not None)

    def index(self):
        exact = [c for c in code_points() if c in self.gb or c in self.sjis]
        chosen = set(exact)
        blocks = [c for r in SUBSTITUTE_BLOCKS for c in r
                  if c not in chosen and self.has_entry(c)]
        chosen.update(blocks)
        ideographs = [c for c in URO if c not in chosen and self.has_entry(c, False)]
        chosen.update(ideographs)
        variants = [c for c in URO if c not in chosen and self.has_entry(c)]
        room = ENTRY_COUNT - len(chosen)
        if room < 0 or room > len(variants):
            sys.exit(f"gen_jislib: the rule gives {len(chosen)} + {len(variants)} characters,"
                     f" not {ENTRY_COUNT}")
        chosen.update(variants[:room])
        groups = (len(exact), len(blocks), len(ideographs), room, len(variants))
        return sorted(chosen), groups, variants[room - 1] if room else None


def encode(code):
    if code is None:
        return b"??"
    return code if len(code) == 2 else code + b"\x00"


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    if len(args) != 1:
        sys.exit("usage: gen_jislib.py OUTPUT [--stats]")
    opencc = shutil.which("opencc")
    if not opencc:
        fail_missing("the opencc command")
    builder = Builder(opencc, UNIHAN_VARIANTS)
    chars, groups, last_variant = builder.index()
    gb = [encode(builder.entry(c, True)) for c in chars]
    sjis = [encode(builder.entry(c, False)) for c in chars]
    assert len(chars) == ENTRY_COUNT
    assert all(not (a == b"??" and b == b"??") for a, b in zip(gb, sjis))
    with open(args[0], "wb") as f:
        f.write(b"".join(gb) + b"".join(sjis))
    if "--stats" in argv:
        def kinds(table):
            return collections.Counter(
                "??" if e == b"??" else ("single" if e[1] == 0 else "double") for e in table)
        print("groups (exact, blocks, OpenCC ideographs, Unihan ideographs taken/available):",
              groups)
        print(f"last Unihan ideograph taken: U+{last_variant:04X}" if last_variant else "")
        print("first:", f"U+{chars[0]:04X}", "last:", f"U+{chars[-1]:04X}")
        print("GB2312 table:", dict(kinds(gb)))
        print("Shift-JIS table:", dict(kinds(sjis)))


if __name__ == "__main__":
    main(sys.argv[1:])
