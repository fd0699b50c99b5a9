"""Assembles every example, checks its tape image with Debian's tape tools, runs it in Fuse
through its BASIC loader and checks what it did to the machine.

Usage: run_examples.py KELTRO [--screenshots DIR]
Prints one line per check and closes with "N passed, N failed"; exits 1 when anything failed.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fuse  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXAMPLES = os.path.join(ROOT, "examples")

GENERATED_LISTING = ('10 BORDER 0: PAPER 0: INK 7: CLS : LOAD ""CODE : CLS : '
                     'RANDOMIZE USR 0')
FONT = fuse.rom_font()


class Failure(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failure(what)


def assemble(keltro, folder, source, switches=()):
    run = subprocess.run([keltro, source, *switches], cwd=folder, capture_output=True,
                         timeout=30)
    return run.returncode, run.stdout.decode("latin-1")


def labels(keltro, folder, source):
    """The main source's label table, from the listing mode."""
    _, out = assemble(keltro, folder, source, ["/l"])
    main = out.split("\n\n")[2]  # banner, file name, the main source's labels, libraries
    return {m.group(2).upper(): int(m.group(1))
            for m in re.finditer(r"^ *(\d+) = (\S+)$", main, re.M)}


def tape_blocks(tap):
    """The blocks of a tape image as tzxlist reports them, each a dict of what it says."""
    out = subprocess.run(["tzxlist", tap], capture_output=True, timeout=30).stdout.decode()
    blocks = []
    for chunk in out.split("--= Block #")[1:]:
        blocks.append({
            "checksum_ok": "(PASS)" in chunk,
            "program": re.search(r'Program: "(.{10})" LINE (\d+)', chunk),
            "bytes": re.search(r'Bytes: "(.{10})" CODE +(\d+), *(\d+)', chunk),
            "length": int(re.search(r"Block length: (\d+)", chunk).group(1)),
        })
    return blocks


def check_tape(tap, tape_name, origin, length, listing, loader_name):
    blocks = tape_blocks(tap)
    expect(len(blocks) == 4, f"4 blocks on the tape, tzxlist found {len(blocks)}")
    expect(all(b["checksum_ok"] for b in blocks), "every block checksum passes in tzxlist")
    program = blocks[0]["program"]
    expect(program and program.group(1) == loader_name.ljust(10) and program.group(2) == "10",
           f"a BASIC header {loader_name!r} starting at line 10")
    code = blocks[2]["bytes"]
    expect(code and code.group(1) == tape_name.ljust(10), f"a CODE header named {tape_name!r}")
    expect(int(code.group(2)) == origin, f"CODE loads at {origin}, header says {code.group(2)}")
    if length is not None:
        expect(int(code.group(3)) == length, f"CODE length {length}, header says {code.group(3)}")
    expect(blocks[3]["length"] == int(code.group(3)) + 2, "the data block matches its header")
    out = subprocess.run(["listbasic", tap], capture_output=True, timeout=30).stdout.decode()
    lines = [l.strip() for l in out.splitlines() if l.strip()]
    expect(lines == [listing], f"listbasic shows {listing!r}, got {lines!r}")
    return int(code.group(3))


def check_hello(result, table):
    screen = result.peek(fuse.SCREEN, fuse.SCREEN_SIZE)
    text = fuse.screen_text(screen, FONT)
    expect(text[10][7:23] == "Hello, Spectrum!", f"line 10 reads {text[10]!r}")
    expect(text[12][7:23] == "Made with KELTRO", f"line 12 reads {text[12]!r}")
    # INK 6 on PAPER 1 from the control codes, then INK 5 on the same paper.
    expect(fuse.attribute(screen, 10, 7) == 1 * 8 + 6, "line 10 is yellow on blue")
    expect(fuse.attribute(screen, 12, 7) == 1 * 8 + 5, "line 12 is cyan on blue")
    # The generated loader's colours elsewhere: INK 7 on PAPER 0.
    expect(fuse.attribute(screen, 0, 0) == 7, "the loader cleared the screen white on black")


def check_stripes(result, table):
    screen = result.peek(fuse.SCREEN, fuse.SCREEN_SIZE)
    # The last two character rows belong to BASIC's report once the program has returned.
    for y in range(176):
        want = 0xAA if y & 1 else 0x55
        row = {screen[fuse.pixel_address(x, y) - fuse.SCREEN] for x in range(0, 256, 8)}
        expect(row == {want}, f"pixel line {y} holds {want:02X} in every byte, got {row}")
    for row in range(22):
        got = [fuse.attribute(screen, row, col) for col in range(32)]
        want = [64 + (col // 4) * 8 + 7 for col in range(32)]
        expect(got == want, f"attribute row {row} is the eight bright bands")
    expect(result.border == 2, f"the border is red, last ULA write says {result.border}")


def check_libdemo(result, table):
    screen = result.peek(fuse.SCREEN, fuse.SCREEN_SIZE)
    text = fuse.screen_text(screen, FONT)
    expect(text[2].startswith("  6 x 7 = 42 "), f"line 2 reads {text[2]!r}")
    expect(text[4].startswith("  Press a key: k "), f"line 4 reads {text[4]!r}")
    expect(result.peek(table["PRODUCT"], 2) == bytes([42, 0]), "PRODUCT holds 42")
    expect(result.peek(table["KEY"])[0] == ord("k"), "KEY holds the key typed")
    expect(fuse.attribute(screen, 20, 20) == 1 * 8 + 7, "CLS filled the screen white on blue")
    expect(screen[fuse.pixel_address(160, 160) - fuse.SCREEN] == 0, "CLS cleared the pixels")
    expect(result.peek(23624)[0] == 1 * 8 + 7, "BORDER told the ROM: BORDCR is 15")


def check_banner(result, table):
    screen = result.peek(fuse.SCREEN, fuse.SCREEN_SIZE)
    text = fuse.screen_text(screen, FONT)
    expect(text[11][8:24] == "Loaded by my own", f"line 11 reads {text[11]!r}")
    expect(text[12][8:20] == "BASIC loader", f"line 12 reads {text[12]!r}")
    # Colours and RAMTOP come from the loader in banner.BAS, not from the generated one.
    expect(fuse.attribute(screen, 11, 8) == 1 * 8 + 6, "text in INK 6 on PAPER 1")
    expect(fuse.attribute(screen, 0, 0) == 1 * 8 + 6, "the custom loader's CLS colours")
    ramtop = int.from_bytes(result.peek(23730, 2), "little")
    expect(ramtop == 32767, f"CLEAR 32767 ran: RAMTOP is {ramtop}")


def check_textload(result, table):
    screen = result.peek(fuse.SCREEN, fuse.SCREEN_SIZE)
    text = fuse.screen_text(screen, FONT)
    expect(text[11][6:29] == "Loaded by a text loader", f"line 11 reads {text[11]!r}")
    expect(fuse.attribute(screen, 0, 0) == 5 * 8 + 0, "the text loader's CLS colours")
    ramtop = int.from_bytes(result.peek(23730, 2), "little")
    expect(ramtop == 32767, f"CLEAR 32767 ran: RAMTOP is {ramtop}")
    # The ROM computes with the hidden numbers: INT (.5*100) is 50 (51 once the code has run),
    # BIN 101 is 5, 1E2 is 100, at the address {RESULT} put in.
    got = list(result.peek(table["RESULT"], 3))
    expect(got == [51, 5, 100], f"RESULT holds 51, 5, 100, got {got}")


def check_pattern(result, table):
    screen = result.peek(fuse.SCREEN, fuse.SCREEN_SIZE)
    tile = [0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18]  # examples/pattern/tile.bin
    for y in range(176):
        row = {screen[fuse.pixel_address(x, y) - fuse.SCREEN] for x in range(0, 256, 8)}
        expect(row == {tile[y & 7]}, f"pixel line {y} holds {tile[y & 7]:02X}, got {row}")
    for row in range(22):
        got = [fuse.attribute(screen, row, col) for col in range(32)]
        want = [64 + (col // 4) * 8 + 7 for col in range(32)]
        expect(got == want, f"attribute row {row} is the eight bright bands, got {got}")
    expect(result.border == 1, f"the border is blue, last ULA write says {result.border}")


# name, expected length of the code (None: not fixed by hand), loader name and listing,
# keys typed while the program runs, the check.
EXAMPLES_TABLE = [
    ("hello", None, "AUTO", GENERATED_LISTING, [], check_hello),
    ("stripes", None, "AUTO", GENERATED_LISTING, [], check_stripes),
    ("pattern", 88, "AUTO", GENERATED_LISTING, [], check_pattern),
    ("libdemo", None, "AUTO", GENERATED_LISTING, [(100, ord("k"))], check_libdemo),
    ("banner", None, "banner",
     '10 CLEAR 32767: BORDER 1: PAPER 1: INK 6: CLS : LOAD ""CODE : RANDOMIZE USR 32768',
     [], check_banner),
    ("textload", None, "textload",
     '10 CLEAR 32767: BORDER 5: PAPER 5: INK 0: CLS : LOAD ""CODE : POKE 32818,INT (.5*100): '
     'POKE 32818+1,BIN 101: POKE 32818+2,1E2: RANDOMIZE USR 32768', [], check_textload),
]

DUMPS = [(fuse.SCREEN, fuse.SCREEN_SIZE), (23552, 256), (32768, 1024)]


def example_case(keltro, work, name, length, loader, listing, keys, check, shots):
    status, out = assemble(keltro, work, name + ".asm")
    expect(status == 0, f"keltro {name}.asm exits 0, got {status}:\n{out}")
    expect(out == f"KELTRO 1.47\n\n{name}.asm\n", f"a clean run prints no message:\n{out}")
    tap = os.path.join(work, name + ".TAP")
    table = labels(keltro, work, name + ".asm")
    origin = 32768  # every example opens with ORG 32768
    check_tape(tap, name, origin, length, listing, loader)
    result = fuse.run(tap, origin, DUMPS, keys_after_start=keys, settle_frames=200)
    expect(result.started, f"the loader started the code at {origin}:\n{result.log[-600:]}")
    check(result, table)
    if shots:
        with open(os.path.join(shots, name + ".png"), "wb") as f:
            f.write(fuse.screen_png(result.peek(fuse.SCREEN, fuse.SCREEN_SIZE), result.border))


SCREEN_LISTING = ('10 BORDER 0: PAPER 0: INK 7: CLS : LOAD ""SCREEN$ : POKE 23739,111: '
                  'LOAD ""CODE : POKE 23739,244: RANDOMIZE USR 0')


def loading_screen_case(keltro, work, shots):
    """hello.asm with hello.SCR beside it: the picture is on the screen once loaded, and the
    code prints on it through the ROM (the upper screen's output routine is back)."""
    folder = os.path.join(work, "shown")
    os.makedirs(folder, exist_ok=True)
    shutil.copy(os.path.join(EXAMPLES, "hello.asm"), folder)
    with open(os.path.join(folder, "hello.SCR"), "wb") as f:
        f.write(PICTURE)
    status, out = assemble(keltro, folder, "hello.asm")
    expect(status == 0, f"keltro hello.asm exits 0 with a screen, got {status}:\n{out}")
    tap = os.path.join(folder, "hello.TAP")
    blocks = tape_blocks(tap)
    expect(len(blocks) == 6 and all(b["checksum_ok"] for b in blocks),
           f"6 blocks that pass their checksums, tzxlist found {len(blocks)}")
    listing = subprocess.run(["listbasic", tap], capture_output=True, timeout=30).stdout.decode()
    expect([l.strip() for l in listing.splitlines() if l.strip()] == [SCREEN_LISTING],
           f"listbasic shows the loader that loads the screen, got {listing!r}")
    expect('Bytes: "hello     " SCREEN$  16384, 6912' in subprocess.run(
        ["tzxlist", tap], capture_output=True, timeout=30).stdout.decode(),
        "tzxlist names the third block SCREEN$ at 16384, 6912 bytes")
    result = fuse.run(tap, 32768, [(fuse.SCREEN, fuse.SCREEN_SIZE)], settle_frames=200)
    expect(result.started, f"the loader started the code:\n{result.log[-600:]}")
    screen = result.peek(fuse.SCREEN, fuse.SCREEN_SIZE)
    text = fuse.screen_text(screen, FONT)
    expect(text[10][7:23] == "Hello, Spectrum!", f"line 10 reads {text[10]!r}")
    expect(fuse.attribute(screen, 10, 7) == 1 * 8 + 6, "line 10 is yellow on blue")
    # The top third holds character rows 0 to 7, which the program does not print on.
    expect(screen[:2048] == PICTURE[:2048], "the picture's top third is whole")
    expect(screen[6144:6144 + 8 * 32] == PICTURE[6144:6144 + 8 * 32],
           "the picture's attributes of rows 0 to 7 are whole")
    if shots:
        with open(os.path.join(shots, "hello-screen.png"), "wb") as f:
            f.write(fuse.screen_png(screen, result.border))


# Where a snapshot may differ from the machine the generated loader leaves on the OpenSE ROM:
# (first address, length, why).
SNAPSHOT_DIFFERENCES = [
    (23647, 2, "X_PTR: left from typing, used only after a syntax error"),
    (23672, 3, "FRAMES: the time since the machine started"),
    (23736, 2, "channel K's input: 10A8h in the Sinclair ROM, 10A6h in OpenSE's"),
    (23744, 2, "channel R's output: 0F81h in the Sinclair ROM, 3963h in OpenSE's"),
    (23749, 2, "channel P's output: 09F4h in the Sinclair ROM, 33A5h in OpenSE's"),
    (23296, 256, "the printer buffer: OpenSE keeps routines of its own there, the Sinclair ROM "
                 "nothing; the snapshot's routine that copies the ROM's channel data back"),
    (65364, 2, "the error return: the snapshot's routine, then the ROM's report routine"),
]
# On OpenSE the tape's header names are printed in the upper screen: the print position and
# the channel in use after LOAD ""SCREEN$ are those, not a CLS's.
SCREEN_PRINT_STATE = [(23612, 1, "TV_FLAG"), (23633, 2, "CURCHL"), (23658, 1, "FLAGS2"),
                      (23684, 4, "DF_CC, DFCCL"), (23689, 1, "S_POSN"), (23692, 1, "SCR_CT")]


def snapshot_state_case(keltro, work, screen):
    """The snapshot's RAM against the machine's when the generated loader starts the same code:
    the screen, the system variables, the channel area, the loader's BASIC and BASIC's error
    return, byte for byte but for SNAPSHOT_DIFFERENCES."""
    folder = os.path.join(work, "state" + ("-screen" if screen else ""))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "wait.asm"), "w", newline="") as f:
        f.write("\tORG 40000\r\n\tDI\r\nSTOP\tJR STOP\r\n")
    if screen:
        with open(os.path.join(folder, "wait.SCR"), "wb") as f:
            f.write(PICTURE)
    status, out = assemble(keltro, folder, "wait.asm", ["/z"])
    expect(status == 0, f"keltro wait.asm /z exits 0, got {status}:\n{out}")
    with open(os.path.join(folder, "wait.SNA"), "rb") as f:
        sna = f.read()
    expect(len(sna) == 49179, f"the snapshot is 49179 bytes, got {len(sna)}")
    ranges = [(16384, 6912 + 256 + 182 + 21 + 160), (65364, 4)]
    result = fuse.run(os.path.join(folder, "wait.TAP"), 40000, ranges, settle_frames=2)
    expect(result.started, f"the loader started the code:\n{result.log[-600:]}")
    # Above STKEND lies free memory, where the loader left the numbers it computed with.
    stkend = int.from_bytes(result.peek(23653, 2), "little")
    skip = set(range(stkend, 16384 + ranges[0][1]))
    for start, length, _ in SNAPSHOT_DIFFERENCES + (SCREEN_PRINT_STATE if screen else []):
        skip.update(range(start, start + length))
    for start, length in ranges:
        for a in range(start, start + length):
            if a in skip:
                continue
            want = result.memory[a]
            got = sna[27 + a - 16384]
            expect(got == want, f"the snapshot holds {got:02X} at {a}, the machine {want:02X}")
    expect(sna[26] == result.border, f"the border is {result.border}, the header says {sna[26]}")


def snapshot_case(keltro, folder, name, keys, check, table):
    """An example started from its snapshot, checked as after its tape."""
    status, out = assemble(keltro, folder, name + ".asm", ["/z"])
    expect(status == 0, f"keltro {name}.asm /z exits 0, got {status}:\n{out}")
    # libspectrum, which Fuse loads it with, reads the program counter off the stack.
    dump = subprocess.run(["snapdump", os.path.join(folder, name + ".SNA")],
                          capture_output=True, timeout=30).stdout.decode()
    expect("machine: Spectrum 48K" in dump and re.search(r"^PC: +0x8000$", dump, re.M),
           f"snapdump reads a 48K snapshot that starts at 8000h:\n{dump[:400]}")
    result = fuse.run(None, 32768, DUMPS, keys_after_start=keys, settle_frames=200,
                      snapshot=os.path.join(folder, name + ".SNA"))
    expect(result.started, f"the snapshot started the code at 32768:\n{result.log[-600:]}")
    check(result, table)


AREAS_LISTING = ('10 BORDER 0: PAPER 0: INK 7: CLS : CLEAR 0: LOAD ""SCREEN$ : '
                 'POKE 23739,111: LOAD ""CODE : LOAD ""CODE : LOAD ""CODE : LOAD ""CODE : '
                 'POKE 23739,244: RANDOMIZE USR 0')
AREAS = [(30000, 14), (32768, 8), (50000, 20), (60000, 8)]  # the areas of areas.asm, lowest first
# Gaps between the areas that no block loads: after power-on they hold what the ROM left.
AREA_GAPS = [(30014, 256), (45000, 256), (60008, 256)]


def check_areas(result):
    screen = result.peek(fuse.SCREEN, fuse.SCREEN_SIZE)
    expect(screen[:4096] == PICTURE[:4096], "the picture's top two thirds are whole")
    expect(screen[6144:6144 + 512] == PICTURE[6144:6144 + 512],
           "the picture's attributes of rows 0 to 15 are whole")
    expect(screen[4096:6144] == b"\x0f" * 2048, "STRIPES (at 30000) drew the bottom third")
    colours = result.peek(60000, 8)
    for row in range(16, 24):
        got = {fuse.attribute(screen, row, col) for col in range(32)}
        expect(got == {colours[row - 16]}, f"PAINT (at 50000) coloured row {row} from the table")


def areas_case(keltro, work, shots):
    """examples/areas.asm with a loading screen: four areas, one written backwards below the
    code, one above, one between, each its own CODE block; it runs from its tape and from its
    snapshot, and its raw binary is what pasmo --bin makes of the same source."""
    folder = os.path.join(work, "areas")
    os.makedirs(folder, exist_ok=True)
    shutil.copy(os.path.join(EXAMPLES, "areas.asm"), folder)
    with open(os.path.join(folder, "areas.SCR"), "wb") as f:
        f.write(PICTURE)
    status, out = assemble(keltro, folder, "areas.asm", ["/b/z"])
    expect(status == 0 and out == "KELTRO 1.47\n\nareas.asm\n",
           f"keltro areas.asm /b/z exits 0 with no message, got {status}:\n{out}")
    tap = os.path.join(folder, "areas.TAP")
    blocks = tape_blocks(tap)
    expect(len(blocks) == 12 and all(b["checksum_ok"] for b in blocks),
           f"12 blocks that pass their checksums, tzxlist found {len(blocks)}")
    codes = [(int(b["bytes"].group(2)), int(b["bytes"].group(3))) for b in blocks[4::2]]
    expect(codes == AREAS, f"a CODE block for each area, lowest first, got {codes}")
    listing = subprocess.run(["listbasic", tap], capture_output=True, timeout=30).stdout.decode()
    expect([l.strip() for l in listing.splitlines() if l.strip()] == [AREAS_LISTING],
           f"listbasic shows the loader of four blocks, got {listing!r}")
    with open(os.path.join(folder, "areas.BIN"), "rb") as f:
        binary = f.read()
    if shutil.which("pasmo"):
        subprocess.run(["pasmo", "--bin", "areas.asm", "pasmo.bin"], cwd=folder, timeout=30,
                       check=True, capture_output=True)
        with open(os.path.join(folder, "pasmo.bin"), "rb") as f:
            expect(binary == f.read(), "areas.BIN is the bytes pasmo --bin gives")
    dumps = [(fuse.SCREEN, fuse.SCREEN_SIZE)] + AREAS + AREA_GAPS
    result = fuse.run(tap, 32768, dumps, settle_frames=50)
    expect(result.started, f"the loader started the code at 32768:\n{result.log[-600:]}")
    for start, length in AREAS:
        expect(result.peek(start, length) == binary[start - 30000:start - 30000 + length],
               f"the area at {start} holds its bytes")
    for start, length in AREA_GAPS:
        expect(result.peek(start, length) == bytes(length),
               f"the gap from {start} holds zeros after power-on")
    check_areas(result)
    if shots:
        with open(os.path.join(shots, "areas.png"), "wb") as f:
            f.write(fuse.screen_png(result.peek(fuse.SCREEN, fuse.SCREEN_SIZE), result.border))
    result = fuse.run(None, 32768, dumps, settle_frames=50,
                      snapshot=os.path.join(folder, "areas.SNA"))
    expect(result.started, f"the snapshot started the code at 32768:\n{result.log[-600:]}")
    check_areas(result)


def block(flag, data):
    body = bytes([flag]) + data
    check = 0
    for b in body:
        check ^= b
    return len(body + b"x").to_bytes(2, "little") + body + bytes([check])


def code_file(name, start, data, corrupt=False):
    header = (b"\x03" + name.ljust(10).encode() + len(data).to_bytes(2, "little") +
              start.to_bytes(2, "little") + b"\x00\x80")
    data = block(0xFF, data)
    if corrupt:
        data = data[:-1] + bytes([data[-1] ^ 1])
    return block(0, header) + data


def hand_tape(code, corrupt=False, origin=32768, screen=None):
    """The generated loader's bytes, written out by hand, and a CODE file at `origin`; with a
    screen, the loader that loads it first and the SCREEN$ file before the code."""
    if screen is None:
        program = bytes.fromhex(
            "000A2E00 E7300E0000000000 3A DA300E0000000000 3A D9370E0000070000 3A FB 3A"
            " EF2222AF 3A FB 3A F9C0300E0000".replace(" ", ""))
    else:
        # ... CLS: LOAD ""SCREEN$: POKE 23739,111: LOAD ""CODE: POKE 23739,244: RANDOMIZE USR
        program = bytes.fromhex(
            "000A5F00 E7300E0000000000 3A DA300E0000000000 3A D9370E0000070000 3A FB 3A"
            " EF2222AA 3A F4 3233373339 0E0000BB5C00 2C 313131 0E00006F0000 3A EF2222AF 3A"
            " F4 3233373339 0E0000BB5C00 2C 323434 0E0000F40000 3A F9C0300E0000".replace(" ", ""))
    program += origin.to_bytes(2, "little") + b"\x00\x0d"
    n = len(program).to_bytes(2, "little")
    loader = block(0, b"\x00AUTO      " + n + b"\x0a\x00" + n) + block(0xFF, program)
    if screen is not None:
        loader += code_file("hand", fuse.SCREEN, screen)
    return loader + code_file("hand", origin, code, corrupt)


def harness_case(work, corrupt):
    """The harness itself: a hand-made tape storing 2 at 16384 must be seen to run, and
    the same tape with a broken checksum must be seen not to."""
    tap = os.path.join(work, "hand.TAP")
    with open(tap, "wb") as f:
        f.write(hand_tape(bytes.fromhex("3E02 320040 C9".replace(" ", "")), corrupt))
    result = fuse.run(tap, 32768, [(16384, 1)], settle_frames=20, limit_frames=1500)
    if corrupt:
        expect(not result.started, "a tape with a bad checksum never reaches the code")
    else:
        expect(result.started and result.peek(16384)[0] == 2, "LD (16384),A stored 2")


# Where the generated loader can put the code (KELTRO refuses the rest): the lowest and highest
# placements it takes, and the first it refuses on either side, each tried on the machine.
# (origin, length, whether KELTRO takes it, the probe: "waits" or "returns", with a loading
# screen)
PLACEMENTS = [
    (23816, 16, True, "waits", False),  # the loader's BASIC, variables and calculator stack end
    (23815, 16, False, "waits", False),  # at 23815
    (65320, 16, True, "waits", False),  # last byte 65335: BASIC's stack reaches down to 65336
    (65321, 16, False, "waits", False),
    (65368, 16, True, "returns", False),  # above RAMTOP
    (65364, 16, False, "returns", False),  # BASIC's error return and GOSUB end lie below RAMTOP
    # The loader that loads a screen first is 49 bytes longer; the picture stays while the code
    # loads and when it starts.
    (23870, 16, True, "waits", True),
    (23869, 16, False, "waits", True),
    (65320, 16, True, "waits", True),
    (65321, 16, False, "waits", True),
    (65368, 16, True, "returns", True),  # the upper screen's output is back: BASIC prints OK
]

# A loading screen that no loader message or CLS leaves alone: every byte differs from its
# neighbours' and from a cleared screen, no attribute flashes.
PICTURE = (bytes(((i * 37) ^ (i >> 5) ^ 0x5A) & 0xFF for i in range(6144)) +
           bytes(((i * 11) & 0x3F) | 0x40 for i in range(768)))


def probe_code(kind, length):
    """LD (16384),BC (USR loads BC with the address it calls); then DI and JR $ (waits), or RET
    back to BASIC (returns); filled up to `length` with AAh."""
    code = bytes.fromhex("ED430040" + ("F318FE" if kind == "waits" else "C9"))
    return code + b"\xaa" * (length - len(code))


def placement_case(keltro, work, origin, length, taken, kind, screen):
    code = probe_code(kind, length)
    source = "\tORG %d\r\n" % origin + "".join("\tDEFB %d\r\n" % b for b in code)
    with open(os.path.join(work, "place.asm"), "w", newline="") as f:
        f.write(source)
    tap = os.path.join(work, "place.TAP")
    if os.path.exists(tap):
        os.remove(tap)
    picture = os.path.join(work, "place.SCR")
    if screen:
        with open(picture, "wb") as f:
            f.write(PICTURE)
    elif os.path.exists(picture):
        os.remove(picture)
    status, out = assemble(keltro, work, "place.asm")
    if taken:
        expect(status == 0, f"ORG {origin} with {length} bytes assembles, got {status}:\n{out}")
    else:
        expect(status == 1 and "Code outside the loader's range" in out and not os.path.exists(tap),
               f"ORG {origin} with {length} bytes is refused, got {status}:\n{out}")
        with open(tap, "wb") as f:  # the tape earlier builds wrote
            f.write(hand_tape(code, origin=origin, screen=PICTURE if screen else None))
    result = fuse.run(tap, origin, [(16384, 2), (origin, length), (fuse.SCREEN, fuse.SCREEN_SIZE)],
                      settle_frames=150 if kind == "returns" else 2, limit_frames=2500)
    loaded = result.started and result.peek(origin, length) == code
    called = result.started and int.from_bytes(result.peek(16384, 2), "little") == origin
    works = loaded and called
    if works and kind == "returns":
        bottom = fuse.screen_text(result.peek(fuse.SCREEN, fuse.SCREEN_SIZE), FONT)[23]
        works = bottom.strip().startswith("OK")
    if works and screen and kind == "waits":
        # All but the two bytes the probe stored: no "Bytes:" line, no CLS.
        kept = result.peek(fuse.SCREEN + 2, fuse.SCREEN_SIZE - 2) == PICTURE[2:]
        expect(kept, "the loading screen is whole when the code starts")
    expect(works == taken, f"the code at {origin} {'runs' if taken else 'fails'} as loaded "
                           f"(started {result.started}, whole {loaded}, called by USR {called})")


def main(argv):
    keltro = os.path.abspath(argv[1])
    shots = None
    if len(argv) > 3 and argv[2] == "--screenshots":
        shots = os.path.abspath(argv[3])
        os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="keltro-examples-")
    passed = failed = 0

    def report(name, action):
        nonlocal passed, failed
        try:
            action()
            passed += 1
            print(f"PASS {name}", flush=True)
        except Failure as e:
            failed += 1
            print(f"FAIL {name}: {e}", flush=True)

    try:
        report("harness: hand-made tape runs", lambda: harness_case(work, False))
        report("harness: bad checksum is noticed", lambda: harness_case(work, True))
        for origin, length, taken, kind, screen in PLACEMENTS:
            report(f"loader placement {origin}+{length} {'taken' if taken else 'refused'}"
                   f"{' after a screen' if screen else ''}",
                   lambda: placement_case(keltro, work, origin, length, taken, kind, screen))
        shutil.copytree(EXAMPLES, os.path.join(work, "examples"))
        folder = os.path.join(work, "examples")
        for name, length, loader, listing, keys, check in EXAMPLES_TABLE:
            report(f"example {name}", lambda: example_case(
                keltro, folder, name, length, loader, listing, keys, check, shots))
        report("example hello with a loading screen",
               lambda: loading_screen_case(keltro, work, shots))
        report("example areas: four areas, from tape and snapshot",
               lambda: areas_case(keltro, work, shots))
        for name, _, _, _, keys, check in EXAMPLES_TABLE[:4]:  # those of the generated loader
            report(f"snapshot {name}", lambda: snapshot_case(
                keltro, folder, name, keys, check, labels(keltro, folder, name + ".asm")))
        report("snapshot state as the loader leaves it",
               lambda: snapshot_state_case(keltro, work, False))
        report("snapshot state as the loader of a screen leaves it",
               lambda: snapshot_state_case(keltro, work, True))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
