"""Random programs in the dialect that KELTRO and pasmo share, one seeded generator per program.

program(seed, number) always gives the same lines for the same two numbers. A program is a list of
Line records: the first is ` ORG 32768`, instructions are indented, labels stand at column 1. The
mix is weighted so that most lines are ones both assemblers are meant to take; a few shapes that
KELTRO refuses on purpose (blanks inside an operand, a TAB between fields, H suffixes inside an
expression, a later ORG past the top of memory) come at a low rate, because when KELTRO takes them
anyway its code must still equal pasmo's.
"""

import dataclasses
import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ALL_FORMS = os.path.join(os.path.dirname(HERE), "proof", "all_forms.asm")

# Names a program may define. They contain each other (AB, ABC, X in 0x...), look like hexadecimal
# numbers with an H suffix (FADEH, BEACH, ABH, DEADH) or begin like register words (HLTOP, IXTAB,
# SPX). None is a register, condition, mnemonic or operator word of either assembler.
NAMES = [
    "AB", "ABC", "ABCD", "X", "XX", "X1", "FADEH", "BEACH", "ABH", "DEADH", "CAFE", "FACE",
    "HLTOP", "HLX", "IXTAB", "IYBUF", "SPX", "BCD", "DEF", "AFX", "LOOP", "LOOP2", "NEXT", "START",
    "DONE", "MSG", "TABLE", "OFS", "COUNT", "N1", "N10", "BASE", "SCREEN", "E1", "D0", "ZAP",
]

STRING_CHARS = ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                "     ,,;;.:!?'-+*/()#$&%=<>@_")
COMMENT_CHARS = STRING_CHARS + '"'


@dataclasses.dataclass
class Line:
    text: str
    kind: str = "code"        # org, later_org, equ, label, code, comment
    defines: str = ""         # the name the line defines, if any
    size_hint: int = 0        # an upper bound of the bytes the line writes


# Forms of all_forms.asm that Debian's pasmo (0.5.3) refuses: a program holding one would only be
# skipped. z80dasm and libz80ex prove them.
PASMO_LACKS = {("IN", ("F", "(C)")), ("OUT", ("(C)", "0"))}


def load_forms(path=ALL_FORMS):
    """The instruction forms of all_forms.asm as (mnemonic, [operand pattern]) pairs; an operand
    pattern is a fixed word or one of the slots n8, n8free, n16, mem16, port, ix, iy, rel."""
    forms = []
    with open(path, encoding="ascii") as source:
        for raw in source:
            line = raw.split(";")[0].strip()
            if not line or line.startswith("ORG") or line.startswith("BACK"):
                continue
            words = line.split(None, 1)
            mnemonic = words[0]
            operands = words[1].split(",") if len(words) > 1 else []
            if (mnemonic, tuple(operands)) in PASMO_LACKS:
                continue
            forms.append((mnemonic, [slot_of(mnemonic, operands, i) for i in range(len(operands))]))
    return forms


def slot_of(mnemonic, operands, index):
    word = operands[index]
    if word == "BACK":
        return "rel"
    if word.startswith("(IX+"):
        return "ix"
    if word.startswith("(IY-"):
        return "iy"
    if word in ("(254)",):
        return "port"
    if word == "(40000)":
        return "mem16"
    if word in ("4660", "40000"):
        return "n16"
    if word in ("200", "17", "99"):
        # Only LD r,n with r other than A (an index half too) reads an operand that begins with a
        # bracket as a value in both assemblers; everywhere else a leading bracket means memory or
        # is refused.
        if mnemonic == "LD" and operands[0] in ("B", "C", "D", "E", "H", "L",
                                                 "IXH", "IXL", "IYH", "IYL"):
            return "n8free"
        return "n8"
    return word


def hex_digits(value, rng):
    text = "%X" % value
    return text.lower() if rng.random() < 0.3 else text


def literal(value, rng, where):
    """value as a literal. where: 'whole' (the whole operand, every form), 'first' (the start of an
    operand: decimal and the prefix forms) or 'inner' (inside an expression: decimal and 0x)."""
    if value < 0:
        return "-" + literal(-value, rng, "inner")
    forms = ["dec", "dec", "dec", "0x"]
    if where in ("whole", "first"):
        forms += ["#", "$", "&"]
    if where == "whole":
        forms += ["h", "h", "%", "b"]
    form = rng.choice(forms)
    if form == "dec":
        return str(value)
    if form == "0x":
        return rng.choice(["0x", "0x", "0X"]) + hex_digits(value, rng)
    if form in "#$&":
        return form + hex_digits(value, rng)
    if form == "h":
        digits = hex_digits(value, rng)
        if not digits[0].isdigit() or rng.random() < 0.3:
            digits = "0" + digits
        return digits + rng.choice("Hh")
    binary = bin(value)[2:]
    return "%" + binary if form == "%" else binary + rng.choice("Bb")


def vary_case(text, rng):
    """Mnemonics, registers and names are read in any letter case; strings are not touched."""
    style = rng.random()
    if style < 0.6:
        return text
    parts = re.split(r'("[^"]*"?)', text)
    out = []
    for part in parts:
        if part.startswith('"'):
            out.append(part)
        elif style < 0.85:
            out.append(part.lower())
        else:
            out.append("".join(c.lower() if rng.random() < 0.5 else c for c in part))
    return "".join(out)


class Generator:
    # Expression texts carry their precedence: 0 a sum, 1 a product, 2 an atom.
    def __init__(self, rng, forms):
        self.rng = rng
        self.forms = forms
        self.values = {}        # EQU name -> value
        self.addresses = []     # address labels defined so far, in order
        self.free_names = list(NAMES)
        rng.shuffle(self.free_names)
        self.lines = [Line(" ORG 32768", kind="org")]
        self.recent_labels = []  # (line index, name) of labels on code lines, for JR and DJNZ

    # ---- expressions -------------------------------------------------------------------------
    def expr(self, target, where="first", depth=2, names=True):
        """(text, precedence) of an expression whose value is target."""
        rng = self.rng
        choice = rng.random()
        known = [n for n, v in self.values.items() if v <= target] if names else []
        if depth <= 0 or choice < 0.35:
            if known and rng.random() < 0.25:
                exact = [n for n in known if self.values[n] == target]
                if exact:
                    return self.name(rng.choice(exact)), 2
            return literal(target, rng, where), (0 if target < 0 else 2)
        if choice < 0.55 and known:
            name = rng.choice(known)
            rest = target - self.values[name]
            if rest == 0:
                return self.name(name), 2
            tail, _ = self.expr(rest, "inner", depth - 1, names)
            if rng.random() < 0.5:
                return self.name(name) + "+" + tail, 0
            head, _ = self.expr(rest, where, depth - 1, names)
            return head + "+" + self.name(name), 0
        if choice < 0.72 and target >= 0:
            left = rng.randint(0, target)
            head, _ = self.expr(left, where, depth - 1, names)
            tail, prec = self.expr(target - left, "inner", depth - 1, names)
            return head + "+" + tail, 0
        if choice < 0.82 and target + 60 <= 65535:
            sub = rng.randint(0, 60)
            head, _ = self.expr(target + sub, where, depth - 1, names)
            tail, prec = self.expr(sub, "inner", depth - 1, names)
            if prec == 0:
                tail = "(" + tail + ")"
            return head + "-" + tail, 0
        factors = [k for k in range(2, 17) if target > 0 and target % k == 0]
        if factors:
            k = rng.choice(factors)
            inner, prec = self.expr(target // k, "inner", depth - 1, names)
            if prec == 0:
                inner = "(" + inner + ")"
            if rng.random() < 0.5:
                return inner + "*" + literal(k, rng, "inner"), 1
            return literal(k, rng, where) + "*" + inner, 1
        text, _ = self.expr(target, "inner", depth - 1, names)
        if where == "first":
            return text, 0
        return "(" + text + ")", 2

    def name(self, name):
        return name.lower() if self.rng.random() < 0.2 else name

    def operand(self, lo, hi, lead_bracket=False, addresses=False, where="whole"):
        """An operand text with a value from lo to hi, or an address label expression. where says
        which literal forms it may hold (see literal): a list item after the second is 'inner'."""
        rng = self.rng
        if addresses and self.addresses and rng.random() < 0.3:
            label = self.name(rng.choice(self.addresses))
            r = rng.random()
            if r < 0.5:
                return label
            return label + rng.choice("+-") + literal(rng.randint(0, 40), rng, "inner")
        if addresses and rng.random() < 0.1 and len(self.addresses) >= 2:
            first, second = sorted(rng.sample(range(len(self.addresses)), 2))
            return self.name(self.addresses[second]) + "-" + self.name(self.addresses[first])
        value = rng.randint(lo, hi) if rng.random() < 0.7 else rng.choice([lo, hi, max(lo, 0)])
        if value < 0:
            # A sign only in front of a lone number: pasmo's unary minus binds looser than its
            # sums (-4-48 is -(4-48) there), so a signed first term means two things.
            return "-" + literal(-value, rng, "inner")
        if rng.random() < 0.3:
            return literal(value, rng, where)
        if rng.random() < 0.005 and value <= hi - 16 and where != "inner":
            # An H, B or % literal inside an expression: KELTRO refuses it by design.
            return literal(value, rng, "first") + "+" + rng.choice(["10H", "0Fh", "1010B", "%11"])
        text, _ = self.expr(value, "inner" if where == "inner" else "first", rng.randint(1, 3))
        if lead_bracket and rng.random() < 0.15 and value > 0:
            k = rng.choice([k for k in range(1, 5) if value % k == 0])
            inner, _ = self.expr(value // k, "inner", 1)
            return "(" + inner + ")" + ("*" + str(k) if k > 1 else "")
        if text.startswith("(") and not lead_bracket:
            text = "0+" + text
        return text

    def displacement(self):
        rng = self.rng
        value = rng.randint(-128, 127) if rng.random() < 0.8 else rng.choice([-128, 0, 127])
        small = [n for n, v in self.values.items() if 0 <= v <= 127]
        if small and rng.random() < 0.25:
            return "+" + self.name(rng.choice(small))
        if value == 0 and rng.random() < 0.3:
            return ""
        text = literal(abs(value), rng, "inner")
        return ("-" if value < 0 else "+") + text

    # ---- statements --------------------------------------------------------------------------
    def instruction(self):
        rng = self.rng
        mnemonic, slots = rng.choice(self.forms)
        operands = []
        size = 4
        for slot in slots:
            if slot == "n8":
                operands.append(self.operand(-128 if rng.random() < 0.1 else 0, 255))
            elif slot == "n8free":
                operands.append(self.operand(0, 255, lead_bracket=True))
            elif slot == "n16":
                operands.append(self.operand(0, 65535, addresses=True))
            elif slot == "mem16":
                operands.append("(" + self.operand(0, 65535, addresses=True) + ")")
            elif slot == "port":
                operands.append("(" + self.operand(0, 255) + ")")
            elif slot in ("ix", "iy"):
                operands.append("(" + slot.upper() + self.displacement() + ")")
            elif slot == "rel":
                operands.append(self.relative_target())
            else:
                operands.append(slot)
        if mnemonic in ("JR", "DJNZ") and rng.random() < 0.03:
            # A number after JR or DJNZ is the displacement byte itself (a documented difference).
            operands[-1] = str(rng.randint(0, 127))
        if mnemonic == "LD" and slots[-1:] == ["n16"] and rng.random() < 0.04:
            # Real division: a documented difference, on literal numbers only.
            a, b = rng.randint(1, 9000), rng.randint(1, 9)
            operands[1] = "%d/%d" % (a, b) + ("*%d" % b if rng.random() < 0.5 else "")
        return mnemonic, operands, size

    def relative_target(self):
        rng = self.rng
        # Labels whose lines write few enough bytes to keep the jump in range.
        near = [name for index, name in self.recent_labels
                if sum(line.size_hint for line in self.lines[index:]) <= 100]
        if near and rng.random() < 0.8:
            return self.name(rng.choice(near))
        return None  # the statement labels itself

    def data(self):
        rng = self.rng
        kind = rng.choice(["DEFB"] * 5 + ["DEFW"] * 3 + ["DEFM"] * 3 + ["DEFS"])
        if kind == "DEFS":
            count = rng.randint(0, 6)
            text = literal(count, rng, "whole") if rng.random() < 0.5 else self.expr(count)[0]
            if rng.random() < 0.03:
                text += "," + str(rng.randint(0, 255))
            return kind, [text], count
        if kind == "DEFM":
            items = [self.string()]
            if rng.random() < 0.05:
                items.append(self.operand(0, 255))
            return kind, items, sum(len(i) for i in items)
        items = []
        length = rng.choice([1, 1, 2, 2, 3, 4, 6])
        for index in range(length):
            # The first comma separates the two operands: the first item, and the rest of the
            # list as one operand, which only decimal and 0x numbers may follow into.
            where = "whole" if index == 0 or length == 2 else "first" if index == 1 else "inner"
            if kind == "DEFB" and rng.random() < 0.25:
                items.append(self.string())
            elif kind == "DEFB":
                items.append(self.operand(-128 if rng.random() < 0.1 else 0, 255,
                                          lead_bracket=True, where=where))
            else:
                items.append(self.operand(0, 65535, addresses=True, where=where))
        return kind, items, sum(len(i) + 2 for i in items)

    def string(self):
        rng = self.rng
        length = rng.choice([1, 1, 2, 3, 5, 8, 12])
        return '"' + "".join(rng.choice(STRING_CHARS) for _ in range(length)) + '"'

    def comment(self):
        rng = self.rng
        return ";" + "".join(rng.choice(COMMENT_CHARS) for _ in range(rng.randint(0, 16)))

    def equ(self):
        rng = self.rng
        if not self.free_names:
            return None
        name = self.free_names.pop()
        value = rng.randint(0, 255) if rng.random() < 0.6 else rng.randint(0, 65535)
        if rng.random() < 0.4:
            text = literal(value, rng, "whole")
        else:
            text, _ = self.expr(value, "first", 2)
            if text.startswith("("):
                text = "0+" + text
        self.values[name] = value
        return Line("%s %s %s" % (self.name(name), vary_case("EQU", rng), text), kind="equ",
                    defines=name)

    def format_statement(self, mnemonic, operands, label):
        rng = self.rng
        separator = " " * rng.choice([1, 1, 1, 2, 4])
        if label and rng.random() < 0.01:
            # A TAB between fields: KELTRO joins the two words and refuses the line. Without a
            # label the joined word could stand alone, which is a label on an empty line.
            separator = "\t"
        comma = ", " if rng.random() < 0.15 else ","
        body = vary_case(mnemonic, rng)
        if operands:
            texts = [o if o.startswith('"') else vary_case(o, rng) for o in operands]
            if rng.random() < 0.005:
                texts = [t.replace("+", " + ") for t in texts]  # blanks inside an operand
            # Only the first comma separates operands; a blank may follow it alone.
            body += separator + comma.join([texts[0], ",".join(texts[1:])] if len(texts) > 1
                                           else texts)
        if label:
            head = label + " " * rng.choice([1, 1, 2, 6])
        else:
            head = rng.choice([" ", "  ", "        ", "\t", "\t\t", " \t"])
        tail = ""
        if rng.random() < 0.3:
            tail = rng.choice([" ", "  ", "\t", " \t", "\t\t"]) + self.comment()
        elif rng.random() < 0.1:
            tail = rng.choice([" ", "\t", "  "])
        return head + body + tail

    def new_label(self):
        if not self.free_names:
            return None
        name = self.free_names.pop()
        self.addresses.append(name)
        return name

    def build(self, statements):
        rng = self.rng
        for _ in range(rng.randint(0, 4)):
            line = self.equ()
            if line:
                self.lines.append(line)
        produced = 0
        while produced < statements:
            r = rng.random()
            if r < 0.06:
                line = self.equ()
                if line:
                    self.lines.append(line)
                    produced += 1
                continue
            if r < 0.1:
                self.lines.append(Line(rng.choice(["", ";" + self.comment(), "\t" + self.comment(),
                                                   "   "]), kind="comment"))
                continue
            if r < 0.13:
                name = self.new_label()
                if name:
                    self.lines.append(Line(self.name(name), kind="label", defines=name))
                    self.recent_labels.append((len(self.lines), name))
                continue
            if r < 0.135 and produced > 0:
                # A later ORG, followed by an instruction so that both outputs end in code.
                self.lines.append(Line(" ORG " + str(rng.choice([34000, 40000, 65520, 65533])),
                                       kind="later_org", size_hint=65536))
                self.lines.append(Line(" LD HL,1234", size_hint=3))
                produced += 1
                continue
            if r < 0.72:
                mnemonic, operands, size = self.instruction()
            else:
                mnemonic, operands, size = self.data()
            label = None
            if None in operands or rng.random() < 0.2:
                label = self.new_label()
                if label is None and None in operands:
                    continue
                if None in operands:
                    operands = [self.name(label) if o is None else o for o in operands]
            text = self.format_statement(mnemonic, operands, self.name(label) if label else None)
            if label:
                self.recent_labels.append((len(self.lines), label))
            self.lines.append(Line(text, kind="code", defines=label or "", size_hint=size))
            produced += 1
        return self.lines


_FORMS = None


def program(seed, number, statements=None):
    """The lines of program `number` of the run seeded with `seed`."""
    global _FORMS
    if _FORMS is None:
        _FORMS = load_forms()
    rng = random.Random("%s/%s" % (seed, number))
    return Generator(rng, _FORMS).build(statements or rng.randint(6, 24))


def source(lines):
    return "".join(line.text + "\r\n" for line in lines).encode("latin-1")


if __name__ == "__main__":
    import sys
    seed = sys.argv[1] if len(sys.argv) > 1 else "1"
    number = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    sys.stdout.write(source(program(seed, number)).decode("latin-1").replace("\r\n", "\n"))
