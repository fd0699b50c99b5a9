"""Assembles every example with /a and reads the bytes back from its listing: they must be the
bytes of the CODE block of its tape image, at the addresses the CODE header gives.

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


def code_block(image):
    """The start address and the bytes of the CODE file on the tape."""
    blocks = tape_blocks(image)
    for header, data in zip(blocks, blocks[1:]):
        if header[0] == 0x00 and header[1] == 3:
            return header[14] + 256 * header[15], data[1:-1]
    raise ValueError("no CODE block")


def listed_bytes(listing):
    """The address of the first listed byte and every listed byte, checking that each row
    starts where the one before ended."""
    start = None
    code = bytearray()
    for line in listing.splitlines():
        if line.startswith("Labels by name"):
            break
        row = BYTE_ROW.match(line)
        if not row:
            continue
        address = int(row.group(1), 16)
        if start is None:
            start = address
        elif address != start + len(code):
            raise ValueError("row at %04X follows the byte at %04X" % (address, start + len(code)))
        code += bytes(int(b, 16) for b in row.group(2).split())
    return start, bytes(code)


def check(keltro, source):
    name = os.path.splitext(os.path.basename(source))[0]
    with tempfile.TemporaryDirectory() as folder:
        for path in glob.glob(os.path.join(EXAMPLES, "*")):
            if os.path.isfile(path):
                shutil.copy(path, folder)
        shutil.copytree(os.path.join(EXAMPLES, "LIB"), os.path.join(folder, "LIB"))
        run = subprocess.run([keltro, name, "/a"], cwd=folder, capture_output=True, timeout=60)
        if run.returncode not in (0, 2):
            return "status %d: %s" % (run.returncode, run.stdout.decode("latin-1"))
        with open(os.path.join(folder, name + ".TAP"), "rb") as tape:
            origin, code = code_block(tape.read())
        with open(os.path.join(folder, name + ".LST"), "r", encoding="latin-1") as listing:
            start, listed = listed_bytes(listing.read())
    if start != origin:
        return "listing starts at %04X, the CODE block at %04X" % (start, origin)
    if listed != code:
        first = next((i for i, (a, b) in enumerate(zip(listed, code)) if a != b),
                     min(len(listed), len(code)))
        return "%d bytes listed, %d in the CODE block; first difference at %04X" % (
            len(listed), len(code), origin + first)
    return None


def main():
    keltro = os.path.abspath(sys.argv[1])
    sources = sorted(glob.glob(os.path.join(EXAMPLES, "*.asm")))
    failed = 0
    for source in sources:
        problem = check(keltro, source)
        print("%-14s %s" % (os.path.basename(source), problem or "listing = CODE block"))
        failed += problem is not None
    print("%d passed, %d failed" % (len(sources) - failed, failed))
    return 1 if failed or not sources else 0


if __name__ == "__main__":
    sys.exit(main())
