#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from examples/ and the whole-run cases.

    tests/fuzz/seeds.py     (run from anywhere; rewrites tests/fuzz/corpus/*/seed-*)

whole_run: every source with up to two of its libraries after "@LIB NAME" lines, a listing case
with "/l" in front; statement: every distinct source line; operand: every distinct operand text.
Files are named by a hash of their bytes, so a rerun gives the same names.
"""
import hashlib
import pathlib
import re

root = pathlib.Path(__file__).resolve().parents[2]
corpus = root / "tests" / "fuzz" / "corpus"
LIMIT = 8192  # larger sources make slow seeds and add nothing a fuzzer needs


def write(target, data):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / ("seed-" + hashlib.sha1(data).hexdigest()[:16])).write_bytes(data)


def runs():
    """(source bytes, [(library name, bytes)], listing) of the examples and the cases."""
    libs = {p.stem.upper(): p.read_bytes() for p in (root / "examples" / "LIB").glob("*.ASM")}
    for source in sorted((root / "examples").glob("*.asm")):
        text = source.read_bytes()
        used = [n for n in libs if re.search(rb"\b" + n.encode() + rb"\b", text)]
        yield text, [(n, libs[n]) for n in used[:2]], False
    for case in sorted((root / "tests" / "e2e" / "cases").iterdir()):
        args = (case / "args").read_text().splitlines() if (case / "args").exists() else []
        if not args:
            continue
        name = args[0] if args[0].lower().endswith(".asm") else args[0] + ".asm"
        source = case / name
        if not source.is_file():
            continue
        case_libs = []
        for folder in (case / "LIB", case / "lib"):
            if folder.is_dir():
                case_libs += [(p.stem, p.read_bytes()) for p in sorted(folder.iterdir()) if p.is_file()]
        yield source.read_bytes(), case_libs[:2], len(args) > 1 and "/l" in args[1]


def main():
    lines, operands = set(), set()
    for text, libraries, listing in runs():
        data = (b"/l\n" if listing else b"") + text
        for name, library in libraries:
            if not data.endswith(b"\n"):
                data += b"\r\n"
            data += b"@LIB " + name.encode() + b"\n" + library
        if len(data) <= LIMIT:
            write("whole_run", data)
        for part in [text] + [library for _, library in libraries]:
            for line in part.split(b"\r\n"):
                line = line.strip(b" \t")
                if not line or line.startswith(b";") or len(line) > 200:
                    continue
                lines.add(line)
                code = line.split(b";")[0].strip() if b'"' not in line else line
                words = code.split(None, 1)
                if len(words) == 2:
                    for operand in words[1].split(b",", 1):
                        if operand.strip():
                            operands.add(operand.strip())
    for line in sorted(lines):
        write("statement", line)
    for operand in sorted(operands):
        write("operand", operand)


main()
