"""Whole programs by other authors, assembled by KELTRO and by Debian's pasmo: the code must be equal.

Usage: programs.py KELTRO --dir DIR [--pasmo PASMO] [--only NAME]

Every folder of DIR that holds a program.txt is one program. program.txt has one `key = value` a
line (# starts a comment):

    source = tritonefx.asm     the file both assemblers are given (required)
    status = 2                 KELTRO's exit status: 0, or 2 when the README lists its warnings
    expected = fail            the program needs what KELTRO does not take yet; default: pass
    pasmo = --alocal           further options for pasmo, before --bin

The folder is copied to a scratch folder first, so nothing is written beside the sources. KELTRO's
code is the content of the last block of its .TAP image; pasmo's is what `pasmo --bin` writes. A
program passes when KELTRO ends with the status named and its code equals pasmo's byte for byte.
One marked `expected = fail` must fail, and is counted apart; when it passes, that is a failure
too, so that the mark comes off once KELTRO has caught up.

Exit status 0 when every program did what it was expected to, 1 otherwise, 77 (a skip for CTest)
when DIR holds no program.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77


def tape_blocks(data):
    """The blocks of a .TAP image (flag, content and checksum), each after its two length bytes."""
    blocks, position = [], 0
    while position + 2 <= len(data):
        length = data[position] | data[position + 1] << 8
        blocks.append(data[position + 2:position + 2 + length])
        position += 2 + length
    return blocks


def read_manifest(path):
    settings = {"status": "0", "expected": "pass", "pasmo": ""}
    with open(path, encoding="utf-8") as manifest:
        for number, raw in enumerate(manifest, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            key, equals, value = line.partition("=")
            if not equals or key.strip() not in ("source", "status", "expected", "pasmo"):
                raise ValueError("%s:%d: not a `key = value` line of a known key" % (path, number))
            settings[key.strip()] = value.strip()
    if "source" not in settings:
        raise ValueError("%s: names no source" % path)
    if settings["expected"] not in ("pass", "fail") or settings["status"] not in ("0", "2"):
        raise ValueError("%s: expected is pass or fail, status is 0 or 2" % path)
    return settings


def keltro_code(keltro, folder, source):
    """(status, code, messages): code is the content of the tape's last block, None without it."""
    def tapes():
        return [name for name in os.listdir(folder) if name.upper().endswith(".TAP")]

    for old in tapes():  # a tape that came with the sources must not pass for KELTRO's
        os.remove(os.path.join(folder, old))
    result = subprocess.run([keltro, source], cwd=folder, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=120)
    written = tapes()
    code = None
    if len(written) == 1:
        with open(os.path.join(folder, written[0]), "rb") as image:
            blocks = tape_blocks(image.read())
        if blocks and blocks[-1][:1] == b"\xff":
            code = blocks[-1][1:-1]
    return result.returncode, code, result.stdout.decode("latin-1")


def pasmo_code(pasmo, options, folder, source):
    """(code, messages): code is None when pasmo refused the program."""
    binary = os.path.join(folder, "pasmo-reference.bin")
    result = subprocess.run([pasmo] + options.split() + ["--bin", source, binary], cwd=folder,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    if result.returncode != 0 or not os.path.exists(binary):
        return None, result.stdout.decode("latin-1")
    with open(binary, "rb") as out:
        return out.read(), ""


def first_difference(left, right):
    for index, (a, b) in enumerate(zip(left, right)):
        if a != b:
            return index
    return min(len(left), len(right))


def judge(keltro, pasmo, name, program_folder, settings, scratch):
    """A list of the ways the program fell short; empty when it assembled as pasmo does."""
    folder = os.path.join(scratch, name)
    shutil.copytree(program_folder, folder)
    source = settings["source"]
    reference, pasmo_messages = pasmo_code(pasmo, settings["pasmo"], folder, source)
    if reference is None:
        # A fixture pasmo refuses is a broken fixture, whatever KELTRO does.
        raise ValueError("%s: pasmo refuses %s:\n%s" % (name, source, pasmo_messages))
    status, code, messages = keltro_code(keltro, folder, source)
    faults = []
    if str(status) != settings["status"]:
        faults.append("KELTRO ended with status %d, not %s" % (status, settings["status"]))
    if code is None:
        faults.append("KELTRO wrote no code block")
    elif code != reference:
        at = first_difference(code, reference)
        faults.append("code differs from byte %d on (KELTRO %d bytes, pasmo %d): KELTRO %s, "
                      "pasmo %s" % (at, len(code), len(reference), code[at:at + 8].hex(" "),
                                    reference[at:at + 8].hex(" ")))
    if faults:
        # KELTRO's first lines of messages say why; the whole stream would bury the summary.
        faults.extend("  " + line for line in messages.splitlines()[:6])
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("keltro")
    parser.add_argument("--dir", required=True)
    parser.add_argument("--pasmo", default="pasmo")
    parser.add_argument("--only")
    args = parser.parse_args()
    keltro = os.path.abspath(args.keltro)

    names = []
    if os.path.isdir(args.dir):
        names = sorted(name for name in os.listdir(args.dir)
                       if os.path.isfile(os.path.join(args.dir, name, "program.txt")))
    if args.only:
        names = [name for name in names if name == args.only]
    if not names:
        print("programs: no program (a folder with a program.txt) in %s" % args.dir)
        return SKIPPED

    counts = {"passed": 0, "failed": 0, "expected failures": 0}
    with tempfile.TemporaryDirectory(prefix="keltro-programs-") as scratch:
        for name in names:
            folder = os.path.join(args.dir, name)
            settings = read_manifest(os.path.join(folder, "program.txt"))
            faults = judge(keltro, args.pasmo, name, folder, settings, scratch)
            if settings["expected"] == "fail":
                if faults:
                    counts["expected failures"] += 1
                    print("%s: fails, as expected (%s)" % (name, faults[0]))
                    continue
                faults = ["assembles as pasmo does now: take `expected = fail` out of program.txt"]
            if faults:
                counts["failed"] += 1
                print("%s: FAILED" % name)
                for fault in faults:
                    print("    " + fault)
            else:
                counts["passed"] += 1
                print("%s: same code as pasmo" % name)
    if counts["expected failures"]:
        print("%d more fail as expected" % counts["expected failures"])
    print("%d passed, %d failed" % (counts["passed"], counts["failed"]))
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
