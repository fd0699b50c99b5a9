"""Assembles every example with /a and reads the bytes back from its listing: they must be the
bytes of the CODE blocks of its tape image, at the addresses their CODE headers give.

Usage: read_back.py KELTRO
Prints one line per example and exits 1 when any differs.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = os.path.join(ROOT, "examples")

# A row of the listing that holds bytes: four hex digits of address, then up to four bytes.
BYTE_ROW = re.compile(r"^([0-9A-F]{4}) ((?:[0-9A-F]{2} ){0,3}[0-9A-F]{2})(?: |$)")


def tape_blocks(image):
    blocks = []
    at = 0
    while at < len(image):
        length = image[at] + 256 * image[at + 1]
        blocks.append(image[at + 2:at + 2 + length])
        at += 2 + length
    return blocks


def code_blocks(image):
    """The start address and the bytes of each CODE file on the tape, in the tape's order."""
    blocks = tape_blocks(image)
    codes = [(header[14] + 256 * header[15], data[1:-1])
             for header, data in zip(blocks, blocks[1:])
             if header[0] == 0x00 and header[1] == 3]
    if not codes:
        raise ValueError("no CODE block")
    return codes


def listed_bytes(listing):
    """The listed bytes as runs (address, bytes), one for each stretch of rows where each row
    starts where the one before ended; runs that touch are joined, lowest address first."""
    runs = []
    for line in listing.splitlines():
        if line.startswith("Labels by name"):
            break
        row = BYTE_ROW.match(line)
        if not row:
            continue
        address = int(row.group(1), 16)
        data = bytes(int(b, 16) for b in row.group(2).split())
        if runs and runs[-1][0] + len(runs[-1][1]) == address:
            runs[-1][1].extend(data)
        else:
            runs.append((address, bytearray(data)))
    joined = []
    for address, data in sorted(runs, key=lambda run: run[0]):
        if joined and joined[-1][0] + len(joined[-1][1]) == address:
            joined[-1][1].extend(data)
        elif joined and joined[-1][0] + len(joined[-1][1]) > address:
            raise ValueError("rows at %04X overlap the bytes before" % address)
        else:
            joined.append((address, bytearray(data)))
    return [(address, bytes(data)) for address, data in joined]


def check(keltro, source):
    name = os.path.splitext(os.path.basename(source))[0]
    with tempfile.TemporaryDirectory() as folder:
        shutil.copytree(EXAMPLES, folder, dirs_exist_ok=True)
        run = subprocess.run([keltro, name, "/a"], cwd=folder, capture_output=True, timeout=60)
        if run.returncode not in (0, 2):
            return "status %d: %s" % (run.returncode, run.stdout.decode("latin-1"))
        with open(os.path.join(folder, name + ".TAP"), "rb") as tape:
            codes = code_blocks(tape.read())
        with open(os.path.join(folder, name + ".LST"), "r", encoding="latin-1") as listing:
            listed = listed_bytes(listing.read())
    if [start for start, _ in listed] != [start for start, _ in codes]:
        return "listing starts runs at %s, the CODE blocks at %s" % (
            " ".join("%04X" % s for s, _ in listed), " ".join("%04X" % s for s, _ in codes))
    for (origin, shown), (_, code) in zip(listed, codes):
        if shown != code:
            first = next((i for i, (a, b) in enumerate(zip(shown, code)) if a != b),
                         min(len(shown), len(code)))
            return "%d bytes listed, %d in the CODE block; first difference at %04X" % (
                len(shown), len(code), origin + first)
    return None


def main():
    keltro = os.path.abspath(sys.argv[1])
    sources = sorted(glob.glob(os.path.join(EXAMPLES, "*.asm")))
    failed = 0
    for source in sources:
        problem = check(keltro, source)
        print("%-14s %s" % (os.path.basename(source), problem or "listing = CODE blocks"))
        failed += problem is not None
    print("%d passed, %d failed" % (len(sources) - failed, failed))
    return 1 if failed or not sources else 0


if __name__ == "__main__":
    sys.exit(main())
