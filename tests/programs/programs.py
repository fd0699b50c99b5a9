"""Whole programs by other authors, assembled by KELTRO and by pasmo or sjasmplus: same bytes.

Usage: programs.py KELTRO --dir DIR [--pasmo PASMO] [--sjasmplus SJASMPLUS] [--only NAME]

Every folder of DIR, or of a folder of DIR (DIR/sjasmplus/NAME, DIR/pasmo/NAME), that holds a
program.txt is one program, named by its path below DIR. program.txt has one `key = value` a line
(# starts a comment):

    source = tritonefx.asm     the file every assembler is given (required)
    assembler = sjasmplus      the assembler the program was written for: pasmo (the default)
                               or sjasmplus
    status = 2                 KELTRO's exit status: 0, or 2 when the README lists its warnings
    expected = fail            the program needs what KELTRO does not take yet; default: pass
    pasmo = --alocal           further options for pasmo, before --bin
    sjasmplus = -DRELEASE=1    further options for sjasmplus, before the source: those its build
                               file gives that change the bytes (-D, -I, --syntax, --fullpath)
    keltro = /z -Ilib          what follows the source on KELTRO's command line
    url, licence, author, commit, note: where the program comes from; not read

The folder is copied to a scratch folder for each assembler, so nothing is written beside the
sources.

pasmo: KELTRO's code is the content of the last block of its .TAP image, pasmo's what
`pasmo --bin` writes; the two must be equal.

sjasmplus: every file that sjasmplus writes in its copy (SAVEBIN, SAVESNA, SAVETAP, OUTPUT, ...,
in any folder below the copy) must be written by KELTRO in its own copy under the same name (the
case of letters aside), byte for byte. A program whose source writes no file is assembled again
with `--raw`, and that file is compared with the raw binary KELTRO writes with `/b`. A file of
those names that came with the sources is removed from KELTRO's copy first, so that it cannot pass
for KELTRO's.

A program passes when KELTRO ends with the status named and writes the same bytes. One marked
`expected = fail` must fail, and is counted apart; when it passes, that is a failure too, so that
the mark comes off once KELTRO has caught up. A program for sjasmplus is skipped when no sjasmplus
is given (--sjasmplus, or KELTRO_SJASMPLUS in the environment).

Exit status 0 when every program did what it was expected to, 1 otherwise, 77 (a skip for CTest)
when DIR holds no program that could run.
"""

import argparse
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
ASSEMBLERS = ("pasmo", "sjasmplus")
SETTINGS = ("source", "assembler", "status", "expected", "pasmo", "sjasmplus", "keltro")
DESCRIPTIONS = ("url", "licence", "author", "commit", "note")
RAW_NAME = "sjasmplus-raw.bin"  # what sjasmplus writes with --raw when the source writes nothing


def tape_blocks(data):
    """The blocks of a .TAP image (flag, content and checksum), each after its two length bytes."""
    blocks, position = [], 0
    while position + 2 <= len(data):
        length = data[position] | data[position + 1] << 8
        blocks.append(data[position + 2:position + 2 + length])
        position += 2 + length
    return blocks


def read_manifest(path):
    settings = {"status": "0", "expected": "pass", "assembler": "pasmo", "pasmo": "",
                "sjasmplus": "", "keltro": ""}
    with open(path, encoding="utf-8") as manifest:
        for number, raw in enumerate(manifest, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            key, equals, value = line.partition("=")
            key = key.strip()
            if not equals or key not in SETTINGS + DESCRIPTIONS:
                raise ValueError("%s:%d: not a `key = value` line of a known key" % (path, number))
            settings[key] = value.strip()
    if "source" not in settings:
        raise ValueError("%s: names no source" % path)
    if settings["expected"] not in ("pass", "fail") or settings["status"] not in ("0", "2"):
        raise ValueError("%s: expected is pass or fail, status is 0 or 2" % path)
    if settings["assembler"] not in ASSEMBLERS:
        raise ValueError("%s: the assembler is one of %s" % (path, ", ".join(ASSEMBLERS)))
    return settings


def program_folders(directory):
    """The programs of DIR: (name, folder), a folder with a program.txt, one or two levels down."""
    found = []
    if not os.path.isdir(directory):
        return found
    for name in sorted(os.listdir(directory)):
        folder = os.path.join(directory, name)
        if os.path.isfile(os.path.join(folder, "program.txt")):
            found.append((name, folder))
        elif os.path.isdir(folder):
            found.extend((name + "/" + inner, os.path.join(folder, inner))
                         for inner in sorted(os.listdir(folder))
                         if os.path.isfile(os.path.join(folder, inner, "program.txt")))
    return found


def run(command, folder):
    """(status, messages): stdout and stderr together, as text."""
    result = subprocess.run(command, cwd=folder, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=120)
    return result.returncode, result.stdout.decode("latin-1")


def file_digests(folder):
    """{path below the folder, with /: its time of change and a digest of its bytes} for every
    file below the folder: a file written again, even with the bytes it had, differs."""
    digests = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as data:
                digests[os.path.relpath(path, folder).replace(os.sep, "/")] = \
                    (os.stat(path).st_mtime_ns, hashlib.sha256(data.read()).digest())
    return digests


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as data:
        return data.read()


def first_difference(left, right):
    for index, (a, b) in enumerate(zip(left, right)):
        if a != b:
            return index
    return min(len(left), len(right))


def difference(what, ours, theirs, peer):
    """The fault that names where two files part, or None when they are equal."""
    if ours == theirs:
        return None
    at = first_difference(ours, theirs)
    return ("%s differs from byte %d on (KELTRO %d bytes, %s %d): KELTRO %s, %s %s"
            % (what, at, len(ours), peer, len(theirs), ours[at:at + 8].hex(" ") or "(end)", peer,
               theirs[at:at + 8].hex(" ") or "(end)"))


def keltro_code(keltro, folder, source, switches):
    """(status, code, messages): code is the content of the tape's last block, None without it."""
    def tapes():
        return [name for name in os.listdir(folder) if name.upper().endswith(".TAP")]

    for old in tapes():  # a tape that came with the sources must not pass for KELTRO's
        os.remove(os.path.join(folder, old))
    status, messages = run([keltro, source] + switches, folder)
    written = tapes()
    code = None
    if len(written) == 1:
        blocks = tape_blocks(read(folder, written[0]))
        if blocks and blocks[-1][:1] == b"\xff":
            code = blocks[-1][1:-1]
    return status, code, messages


def judge_pasmo(tools, folder, settings):
    """(faults, KELTRO's messages) of a program for pasmo: its code against `pasmo --bin`'s."""
    source = settings["source"]
    reference = os.path.join(folder, "pasmo-reference.bin")
    status, pasmo_messages = run([tools["pasmo"]] + settings["pasmo"].split() +
                                 ["--bin", source, reference], folder)
    if status != 0 or not os.path.exists(reference):
        # A fixture pasmo refuses is a broken fixture, whatever KELTRO does.
        raise ValueError("pasmo refuses %s:\n%s" % (source, pasmo_messages))
    reference = read(folder, reference)
    status, code, messages = keltro_code(tools["keltro"], folder, source,
                                         settings["keltro"].split())
    faults = []
    if str(status) != settings["status"]:
        faults.append("KELTRO ended with status %d, not %s" % (status, settings["status"]))
    if code is None:
        faults.append("KELTRO wrote no code block")
    else:
        faults.append(difference("code", code, reference, "pasmo"))
    return [fault for fault in faults if fault], messages


def sjasmplus_files(sjasmplus, folder, settings):
    """{name: bytes} of the files sjasmplus writes in the folder; a raw binary named RAW_NAME when
    the source writes none. A ValueError when sjasmplus refuses the program."""
    source = settings["source"]
    before = file_digests(folder)
    command = [sjasmplus] + settings["sjasmplus"].split()
    status, messages = run(command + [source], folder)
    if status != 0:
        raise ValueError("sjasmplus refuses %s:\n%s" % (source, messages))
    after = file_digests(folder)
    written = sorted(name for name, digest in after.items() if before.get(name) != digest)
    if not written:
        status, messages = run(command + ["--raw=" + RAW_NAME, source], folder)
        if status != 0 or not os.path.exists(os.path.join(folder, RAW_NAME)):
            raise ValueError("sjasmplus --raw refuses %s:\n%s" % (source, messages))
        written = [RAW_NAME]
    return {name: read(folder, name) for name in written}



def judge_sjasmplus(tools, folder, settings, keltro_folder):
    """(faults, KELTRO's messages) of a program for sjasmplus: each file sjasmplus writes in the
    folder against the file of the same name KELTRO writes in its own copy."""
    reference = sjasmplus_files(tools["sjasmplus"], folder, settings)
    raw = list(reference) == [RAW_NAME]
    switches = settings["keltro"].split()
    if raw:
        # KELTRO's raw binary is BASE.BIN beside the source; /b asks for it.
        switches = (switches + ["/b"]) if not switches or not switches[0].startswith("/") \
            else [switches[0] + "/b"] + switches[1:]
    for name in reference:  # a file that came with the sources must not pass for KELTRO's
        path = os.path.join(keltro_folder, name)
        if os.path.isfile(path):
            os.remove(path)
    before = file_digests(keltro_folder)
    status, messages = run([tools["keltro"], settings["source"]] + switches, keltro_folder)
    after = file_digests(keltro_folder)
    written = {name.lower(): name for name, digest in after.items() if before.get(name) != digest}
    faults = []
    if str(status) != settings["status"]:
        faults.append("KELTRO ended with status %d, not %s" % (status, settings["status"]))
    for name, theirs in reference.items():
        if raw:
            base = os.path.splitext(settings["source"])[0]
            ours_name, what = written.get((base + ".bin").lower()), "raw binary"
        else:
            ours_name, what = written.get(name.lower()), name
        if ours_name is None:
            faults.append("KELTRO wrote no %s (sjasmplus: %d bytes)"
                          % ("raw binary (/b)" if raw else name, len(theirs)))
            continue
        faults.append(difference(what, read(keltro_folder, ours_name), theirs, "sjasmplus"))
    return [fault for fault in faults if fault], messages


def judge(tools, name, program_folder, settings, scratch):
    """A list of the ways the program fell short; empty when KELTRO wrote the same bytes."""
    folder = os.path.join(scratch, name.replace("/", "+"))
    shutil.copytree(program_folder, folder)
    try:
        if settings["assembler"] == "pasmo":
            faults, messages = judge_pasmo(tools, folder, settings)
        else:
            keltro_folder = folder + "+keltro"
            shutil.copytree(program_folder, keltro_folder)
            faults, messages = judge_sjasmplus(tools, folder, settings, keltro_folder)
    except ValueError as error:
        raise ValueError("%s: %s" % (name, error)) from None
    if faults:
        # KELTRO's first lines of messages say why; the whole stream would bury the summary.
        faults.extend("  " + line for line in messages.splitlines()[:6])
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("keltro")
    parser.add_argument("--dir", required=True)
    parser.add_argument("--pasmo", default="pasmo")
    parser.add_argument("--sjasmplus", default=os.environ.get("KELTRO_SJASMPLUS") or None,
                        help="sjasmplus, for the programs written for it (default: "
                             "KELTRO_SJASMPLUS; none: those programs are skipped)")
    parser.add_argument("--only", help="the program of this name (e.g. sjasmplus/NAME) alone")
    args = parser.parse_args()
    tools = {"keltro": os.path.abspath(args.keltro), "pasmo": args.pasmo,
             "sjasmplus": args.sjasmplus and (os.path.abspath(args.sjasmplus)
                                              if os.sep in args.sjasmplus else args.sjasmplus)}

    programs = program_folders(args.dir)
    if args.only:
        programs = [(name, folder) for name, folder in programs
                    if args.only in (name, name.rsplit("/", 1)[-1])]
    if not programs:
        print("programs: no program (a folder with a program.txt) in %s" % args.dir)
        return SKIPPED

    counts = {"passed": 0, "failed": 0, "expected failures": 0, "skipped": 0}
    with tempfile.TemporaryDirectory(prefix="keltro-programs-") as scratch:
        for name, folder in programs:
            settings = read_manifest(os.path.join(folder, "program.txt"))
            peer = settings["assembler"]
            if not tools[peer]:
                counts["skipped"] += 1
                print("%s: skipped, no %s given (--%s)" % (name, peer, peer))
                continue
            faults = judge(tools, name, folder, settings, scratch)
            if settings["expected"] == "fail":
                if faults:
                    counts["expected failures"] += 1
                    # the first error KELTRO reports says where it stops
                    stop = next((fault.strip() for fault in faults if ": error: " in fault),
                                faults[0])
                    print("%s: fails, as expected (%s)" % (name, stop))
                    continue
                faults = ["writes the bytes %s does now: take `expected = fail` out of "
                          "program.txt" % peer]
            if faults:
                counts["failed"] += 1
                print("%s: FAILED" % name)
                for fault in faults:
                    print("    " + fault)
            else:
                counts["passed"] += 1
                print("%s: same bytes as %s" % (name, peer))
    if counts["expected failures"]:
        print("%d more fail as expected" % counts["expected failures"])
    if counts["skipped"]:
        print("%d skipped" % counts["skipped"])
    print("%d passed, %d failed" % (counts["passed"], counts["failed"]))
    if counts["failed"]:
        return 1
    return 0 if counts["passed"] or counts["expected failures"] else SKIPPED


if __name__ == "__main__":
    sys.exit(main())
