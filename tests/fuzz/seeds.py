#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from examples/ and the whole-run cases.

    tests/fuzz/seeds.py     (run from anywhere; rewrites tests/fuzz/corpus/*/seed-*)

whole_run: every source with up to two of its libraries after "@LIB NAME" lines, a listing case
with "/l" in front, and the sources of DIRECTIVES with their files after "@FILE NAME" lines;
statement: every distinct source line; operand: every distinct operand text.
Files are named by a hash of their bytes, so a rerun gives the same names.
"""
import hashlib
import pathlib
import re

root = pathlib.Path(__file__).resolve().parents[2]
corpus = root / "tests" / "fuzz" / "corpus"
LIMIT = 8192  # larger sources make slow seeds and add nothing a fuzzer needs

# Sources that INCLUDE, INCBIN, define and call macros, REPT and choose with IF, each with the
# files it reads beside it.
DIRECTIVES = [
    (b'ORG 32768\r\n INCLUDE "inc.asm"\r\n LD A,FIVE\r\n RET\r\n',
     [("inc.asm", b"FIVE EQU 5\r\n LD B,FIVE\r\n")]),
    (b'ORG 32768\r\n INCLUDE sub/one.asm\r\n RET\r\n',
     [("sub/one.asm", b' INCLUDE "two.asm"\r\n NOP\r\n'), ("sub/two.asm", b" DEFB 2\n"),
      ("two.asm", b" DEFB 1\r\n")]),
    (b'ORG 32768\r\nSPRITE INCBIN "data.bin"\r\n INCBIN "data.bin",3\r\n'
     b' INCBIN "data.bin",1,2\r\n LD HL,SPRITE\r\n RET\r\n',
     [("data.bin", bytes([0, 60, 66, 66, 126, 66, 10, 13, 26, 255]))]),
    (b"ORG 32768\r\nWAIT MACRO PORT,MASK\r\n LOCAL AGAIN\r\nAGAIN IN A,(PORT)\r\n"
     b" AND MASK\r\n JR NZ,AGAIN\r\n ENDM\r\nSTART WAIT 254,31\r\n WAIT 254,1+2\r\n"
     b"MACRO TWICE X\r\n DEFB X,X\r\n ENDM\r\n TWICE 7\r\n RET\r\n END START\r\n", []),
    (b"ORG 32768\r\n REPT 3\r\n DEFW $\r\n REPT 2\r\n JR $+2\r\n ENDM\r\n ENDR\r\n RET\r\n", []),
    (b"ORG 32768\r\nMODE EQU 2\r\n IF MODE>1\r\n LD A,1\r\n IFDEF MODE\r\n NOP\r\n ENDIF\r\n"
     b" ELSE\r\n LD A,2\r\n ENDIF\r\n IFNDEF OTHER\r\n HALT\r\n ENDIF\r\n RET\r\n", []),
    (b"ORG 32768\r\nDOWN MACRO N\r\n IF N\r\n DEFB N\r\n DOWN N-1\r\n ENDIF\r\n ENDM\r\n"
     b" DOWN 4\r\n INCLUDE \"loop.asm\"\r\n RET\r\n",
     [("loop.asm", b' INCLUDE "loop.asm"\r\n')]),
]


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


def join(data, marker, files):
    for name, contents in files:
        if not data.endswith(b"\n"):
            data += b"\r\n"
        data += marker + name.encode() + b"\n" + contents
    return data


def main():
    lines, operands = set(), set()
    for text, libraries, listing in runs():
        data = join((b"/l\n" if listing else b"") + text, b"@LIB ", libraries)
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
    for text, files in DIRECTIVES:
        write("whole_run", join(text, b"@FILE ", files))
        for line in text.split(b"\r\n") + [line for _, f in files for line in f.split(b"\r\n")]:
            if line.strip(b" \t"):
                lines.add(line.strip(b" \t"))
    for line in sorted(lines):
        write("statement", line)
    for operand in sorted(operands):
        write("operand", operand)


main()
