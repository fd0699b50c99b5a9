"""Runs a tape image in Fuse, headless, and reads back memory.

The machine is a 48K Spectrum with the free OpenSE BASIC ROM. The harness does what a user would:
it types LOAD "" and ENTER into the ROM's editor, the ROM loads the BASIC loader from the tape, and
the loader loads the CODE file and starts it. Keys are handed to the ROM the way its keyboard
interrupt does (a code in LAST-K and bit 5 of FLAGS set), because Fuse's own auto-load waits for a
key this ROM never reads. Everything runs from a debugger script: timed breakpoints type the keys,
a breakpoint at the origin notes that the code was started, and a later timed breakpoint prints the
requested memory to stdout and ends the emulator with a known exit code.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import zlib
import struct

ROM = "/usr/share/spectrum-roms/opense.rom"
FUSE = "fuse-sdl"

LAST_K = 23560
FLAGS = 23611
TOKEN_LOAD = 0xEF
KEY_ENTER = 0x0D

# Exit codes chosen by the debugger script.
EXIT_DONE = 42
EXIT_NEVER_STARTED = 43


class Result:
    """What one run saw: whether the code at the origin ran, and the memory that was asked for."""

    def __init__(self, started, memory, log, border=0):
        self.started = started
        self.border = border  # colour of the last write to the ULA port
        self.memory = memory  # address -> byte value
        self.log = log

    def peek(self, address, length=1):
        return bytes(self.memory[a] for a in range(address, address + length))


def key_commands(frame, codes, gap):
    """Breakpoints that hand one key code to the ROM every `gap` frames from `frame` on."""
    lines = []
    for i, code in enumerate(codes):
        lines.append(f"break time 0 if spectrum:frames == {frame + i * gap}")
    return lines


def build_script(origin, dumps, keys_after_start, settle_frames, boot_frames, limit_frames,
                 type_load=True):
    """The debugger script. Breakpoint ids count from 1 in the order they are set."""
    lines = []
    commands = []  # (id, [command...])
    next_id = 1

    def add(breakpoint, body):
        nonlocal next_id
        lines.append(breakpoint)
        commands.append((next_id, body))
        next_id += 1

    def press(code):
        return [f"set {LAST_K} {code}", f"set {FLAGS} ([{FLAGS}] | 32)"]

    # LOAD "" ENTER, typed once the ROM sits in its editor. LOAD is entered as its token, as the
    # keyboard routine itself would store it in keyword mode.
    for i, code in enumerate([TOKEN_LOAD, 0x22, 0x22, KEY_ENTER] if type_load else []):
        add(f"break time 0 if spectrum:frames == {boot_frames + i * 5}", press(code))
    # The loader ends with RANDOMIZE USR origin: the first time the code runs, note the frame.
    add(f"break 0x{origin:04x} if $started == 0",
        ["set $started 1", "set $t0 spectrum:frames", "continue"])
    # Keys for the program itself, counted from the frame in which it started.
    for i, (offset, code) in enumerate(keys_after_start):
        add(f"break time 0 if $started && spectrum:frames == $t0 + {offset}", press(code))
    # The program has had its time: print the memory asked for and end.
    body = ["print 0x5eed5eed", "print ula:last"]
    for start, length in dumps:
        for a in range(start, start + length, 3):
            n = min(3, start + length - a)
            expr = "+".join(f"[{a + k}]*{1 << (8 * (n - 1 - k))}" for k in range(n))
            body.append(f"print {expr}")
    body.append(f"exit {EXIT_DONE}")
    add(f"break time 0 if $started && spectrum:frames == $t0 + {settle_frames}", body)
    add(f"break time 0 if spectrum:frames == {limit_frames}", [f"exit {EXIT_NEVER_STARTED}"])

    out = ["set $started 0", "set $t0 0"] + lines
    for ident, body in commands:
        out.append(f"commands {ident}")
        out.extend(body)
        # A breakpoint whose commands do not say otherwise would leave the emulator stopped.
        if body[-1] not in ("continue",) and not body[-1].startswith("exit"):
            out.append("continue")
        out.append("end")
    # A newline after the last command is a syntax error to Fuse.
    return "\n".join(out)


def run(tap, origin, dumps, keys_after_start=(), settle_frames=50, boot_frames=150,
        limit_frames=3000, timeout=60, snapshot=None):
    """Loads `tap` through its BASIC loader and returns a Result.

    dumps: (address, length) ranges to read once the code has run for `settle_frames` frames.
    keys_after_start: (frame offset, key code) pairs typed while the program runs.
    snapshot: a snapshot file to start from instead (tap is then None): nothing is typed, and
    the code counts as started when it reaches `origin`.
    """
    script = build_script(origin, dumps, keys_after_start, settle_frames, boot_frames,
                          limit_frames, type_load=snapshot is None)
    home = tempfile.mkdtemp(prefix="keltro-fuse-")
    try:
        env = dict(os.environ, HOME=home, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        script_path = os.path.join(home, "commands")
        with open(script_path, "w") as f:
            f.write(script)
        argv = [FUSE, "--machine", "48", "--rom-48", ROM, "--no-sound", "--speed", "10000",
                "--no-auto-load", "--no-autosave-settings"]
        if snapshot is None:
            argv += ["--tape", os.path.abspath(tap)]
        else:
            argv += ["--snapshot", os.path.abspath(snapshot)]
        argv += ["--debugger-command", script]
        proc = subprocess.Popen(argv, env=env, cwd=home, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, start_new_session=True)
        try:
            out, _ = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            # Fuse ignores SIGTERM.
            os.killpg(proc.pid, signal.SIGKILL)
            out, _ = proc.communicate()
            return Result(False, {}, out.decode("latin-1") + "\n[killed after timeout]")
        log = out.decode("latin-1")
        if proc.returncode != EXIT_DONE:
            return Result(False, {}, log + f"\n[fuse exit status {proc.returncode}]")
        values = log.split("0x5eed5eed", 1)[1].split()
        memory = {}
        it = iter(values)
        border = int(next(it), 0) & 7
        for start, length in dumps:
            for a in range(start, start + length, 3):
                n = min(3, start + length - a)
                v = int(next(it), 0)
                for k in range(n):
                    memory[a + k] = (v >> (8 * (n - 1 - k))) & 0xFF
        return Result(True, memory, log, border)
    finally:
        shutil.rmtree(home, ignore_errors=True)


SCREEN = 16384
SCREEN_SIZE = 6912

PALETTE = [
    (0, 0, 0), (0, 0, 0xD7), (0xD7, 0, 0), (0xD7, 0, 0xD7),
    (0, 0xD7, 0), (0, 0xD7, 0xD7), (0xD7, 0xD7, 0), (0xD7, 0xD7, 0xD7),
    (0, 0, 0), (0, 0, 0xFF), (0xFF, 0, 0), (0xFF, 0, 0xFF),
    (0, 0xFF, 0), (0, 0xFF, 0xFF), (0xFF, 0xFF, 0), (0xFF, 0xFF, 0xFF),
]


def pixel_address(x, y):
    """Address of the byte that holds pixel (x, y) of the 256 x 192 screen."""
    return SCREEN + ((y & 0xC0) << 5) + ((y & 0x07) << 8) + ((y & 0x38) << 2) + (x >> 3)


def screen_png(screen, border=0, scale=2, margin=16):
    """A PNG image of a 6912-byte screen dump (flash shown in its first phase)."""
    width, height = (256 + 2 * margin) * scale, (192 + 2 * margin) * scale
    rows = []
    for py in range(height):
        y = py // scale - margin
        row = bytearray([0])  # filter type: none
        for px in range(width):
            x = px // scale - margin
            if 0 <= x < 256 and 0 <= y < 192:
                bits = screen[pixel_address(x, y) - SCREEN]
                attr = screen[6144 + (y >> 3) * 32 + (x >> 3)]
                bright = 8 if attr & 0x40 else 0
                on = bits & (0x80 >> (x & 7))
                colour = PALETTE[bright + ((attr & 7) if on else (attr >> 3) & 7)]
            else:
                colour = PALETTE[border]
            row += bytes(colour)
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def rom_font(rom_path=ROM):
    """The 96 glyphs of the ROM's character set (codes 32 to 127), 8 bytes each."""
    with open(rom_path, "rb") as f:
        rom = f.read()
    return {32 + i: rom[0x3D00 + 8 * i:0x3D00 + 8 * i + 8] for i in range(96)}


def screen_text(screen, font):
    """The 24 lines of text on a screen dump, read cell by cell against the font.

    A blank cell reads as a blank, a cell that matches no glyph as '?'. Inverse cells are
    not read."""
    glyphs = {bits: chr(code) for code, bits in font.items()}
    lines = []
    for row in range(24):
        text = []
        for col in range(32):
            cell = bytes(screen[pixel_address(col * 8, row * 8 + k) - SCREEN] for k in range(8))
            text.append(glyphs.get(cell, "?"))
        lines.append("".join(text))
    return lines


def attribute(screen, row, col):
    return screen[6144 + row * 32 + col]
