"""Random programs in the dialect that KELTRO and pasmo share, one seeded generator per program.

program(seed, number) always gives the same lines for the same two numbers. A program is a list of
Line records: a few EQU lines may stand before the ` ORG 32768`, instructions are indented (by blanks
or TABs), labels stand at column 1 with or without a colon, alone or before a statement. The mix is
weighted so that most lines are ones both assemblers are meant to take. Expressions use every
literal form, characters, `$`, and the operators both assemblers share; operators whose precedence
differs between the two are always bracketed, so every expression means one number in both. A few
shapes come at a low rate although one of the two refuses them (a later ORG past the top of memory,
"A" as a number, HIGH and LOW inside brackets), because when KELTRO takes them anyway its code must
still equal pasmo's.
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
    if mnemonic == "RST":
        return "rst"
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


# Characters that may stand between single quotes as a number: any printable one but the quotes
# themselves and the backslash.
CHARACTERS = "".join(chr(c) for c in range(32, 127) if chr(c) not in "'\"\\")


def literal(value, rng, where="whole"):
    """value as a literal in any notation both assemblers read anywhere in an expression: decimal,
    #FF $FF &FF 0FFH %1010 1010B 0x1F, or a character in quotes. where is kept for the callers:
    'inner' (after an operator) takes the same forms as 'whole' and 'first'."""
    if value < 0:
        return "-" + literal(-value, rng, "inner")
    if 32 <= value <= 126 and chr(value) in CHARACTERS and rng.random() < 0.08:
        # "A" as a number is rarer: KELTRO is meant to read it, but refused it when this was made.
        quote = '"' if rng.random() < 0.03 and chr(value) != '"' else "'"
        return quote + chr(value) + quote
    form = rng.choice(["dec", "dec", "dec", "0x", "#", "$", "&", "h", "h", "%", "b"])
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
    """Mnemonics, registers and names are read in any letter case; strings and characters in
    quotes are not touched."""
    style = rng.random()
    if style < 0.6:
        return text
    parts = re.split(r"(\"[^\"]*\"?|'[^']*'?)", text)
    out = []
    for part in parts:
        if part[:1] in "\"'":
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
        self.spans = []         # EQU names of `$-LABEL` with LABEL near: small, value unknown
        self.free_names = list(NAMES)
        rng.shuffle(self.free_names)
        self.lines = []
        self.recent_labels = []  # (line index, name) of labels on code lines, for JR and DJNZ
        self.deferred = []      # EQU lines whose names are used above their definition
        self.spaced = False     # blanks around the operators of the statement being made

    # ---- expressions -------------------------------------------------------------------------
    def join(self, left, operator, right):
        """left operator right, with blanks around the operator when the statement has them. A
        digit right after & or % would begin pasmo's &hex or %binary literal, so a blank comes
        between unless a bracket does."""
        blank = self.spaced and self.rng.random() < 0.8
        if operator.isalpha():
            return left + " " + operator + " " + right
        if operator in ("&", "%") and not right.startswith("("):
            blank = True
        if blank:
            return left + " " + operator + " " + right
        return left + operator + right

    def bracketed(self, target, depth):
        """An expression of value target (0 to 65535) as one atom: a literal, a name, or any
        expression in brackets, so that it means the same whatever operator stands next to it."""
        text, prec = self.expr(target, "inner", depth)
        if prec == 2 and not text.startswith("-"):
            return text
        return "(" + text + ")"

    def operator_expr(self, target, depth):
        """(text, precedence) of an expression of value target (0 to 65535) built with one of the
        shared operators, each operand an atom or bracketed: the two assemblers order these
        operators differently, and pasmo compares as unsigned 16-bit numbers."""
        rng = self.rng
        kind = rng.choice(["|", "&", "<<", ">>", "%", "MOD", "/", "~", "cmp", "cmp", "logic", "!",
                           "+", "high", "low"])
        sub = depth - 1
        if kind == "|":
            mask = rng.randint(0, 65535)
            a, b = target & mask, target & ~mask
            if rng.random() < 0.5:
                a |= target & rng.randint(0, 65535)
            return self.join(self.bracketed(a, sub), "|", self.bracketed(b, sub)), -1
        if kind == "&":
            extra = rng.randint(0, 65535) & ~target
            split = rng.randint(0, 65535)
            a, b = target | (extra & split), target | (extra & ~split & 0xFFFF)
            return self.join(self.bracketed(a, sub), "&", self.bracketed(b, sub)), -1
        if kind == "<<" and target > 0 and target % 2 == 0:
            shift = 0
            while shift < 15 and target % (2 << shift) == 0 and rng.random() < 0.7:
                shift += 1
            return self.join(self.bracketed(target >> shift, sub), "<<",
                             self.bracketed(shift, 0)), -1
        if kind == ">>" and target < 8192:
            shift = rng.randint(0, 3)
            value = (target << shift) | rng.randint(0, (1 << shift) - 1)
            return self.join(self.bracketed(value, sub), ">>", self.bracketed(shift, 0)), -1
        if kind in ("%", "MOD") and target < 65535:
            divisor = rng.randint(target + 1, min(target + 40, 65535))
            value = target + divisor * rng.randint(0, 3)
            if value <= 65535:
                return self.join(self.bracketed(value, sub), vary_case(kind, rng),
                                 self.bracketed(divisor, 0)), -1
        if kind == "/":
            divisor = rng.randint(1, 9)
            if target * divisor <= 65535:  # exact: real and whole division agree
                return self.join(self.bracketed(target * divisor, sub), "/",
                                 self.bracketed(divisor, 0)), -1
        if kind == "~":
            # ~a has every bit of target when a has none of them; & keeps just those.
            other = rng.randint(0, 65535) & ~target
            return self.join("(~" + self.bracketed(other, sub) + ")", "&",
                             self.bracketed(target, sub)), -1
        if kind in ("cmp", "logic", "!"):
            # A true result is -1, all bits set: (true) & target is target, (false) | target too.
            truth = rng.random() < 0.5
            if kind == "cmp":
                op = rng.choice(["<", "<=", ">", ">=", "=", "!="])
                a = rng.randint(0, 300)
                holds = {"<": lambda x, y: x < y, "<=": lambda x, y: x <= y,
                         ">": lambda x, y: x > y, ">=": lambda x, y: x >= y,
                         "=": lambda x, y: x == y, "!=": lambda x, y: x != y}[op]
                options = [b for b in (a - 1, a, a + 1, rng.randint(0, 300))
                           if b >= 0 and holds(a, b) == truth]
                if not options:
                    truth = not truth
                    options = [b for b in (a - 1, a, a + 1) if b >= 0 and holds(a, b) == truth]
                test = self.join(self.bracketed(a, sub), op, self.bracketed(rng.choice(options), 0))
            elif kind == "logic":
                op = rng.choice(["&&", "||"])
                x = rng.randint(1, 300) if (truth or op == "||") and rng.random() < 0.7 else 0
                if op == "&&":
                    y = rng.randint(1, 300) if truth else rng.choice([0, rng.randint(0, 9)])
                    if not truth and x and y:
                        y = 0
                    truth = bool(x and y)
                else:
                    y = 0 if not truth else rng.randint(0, 9)
                    truth = bool(x or y)
                test = self.join(self.bracketed(x, sub), op, self.bracketed(y, 0))
            else:
                value = 0 if truth else rng.randint(1, 300)
                test = "!" + self.bracketed(value, sub)
            if truth:
                return self.join("(" + test + ")", "&", self.bracketed(target, sub)), -1
            return self.join("(" + test + ")", "|", self.bracketed(target, sub)), -1
        if kind in ("high", "low") and rng.random() < 0.1:
            # HIGH and LOW take the whole expression after them, so here they stand in brackets.
            if kind == "high" and target <= 255:
                inner, _ = self.expr(target * 256 + rng.randint(0, 255), "first", sub)
                return "(" + vary_case("HIGH", rng) + " " + inner + ")", 2
            if kind == "low" and target <= 255:
                inner, _ = self.expr(rng.randint(0, 255) * 256 + target, "first", sub)
                return "(" + vary_case("LOW", rng) + " " + inner + ")", 2
        # A sign before an atom; pasmo's minus takes what follows it, so it stands in brackets.
        if rng.random() < 0.5 or target == 0:
            return "+" + self.bracketed(target, sub), -1
        return self.join("(-" + self.bracketed(65536 - target, sub) + ")", "&",
                         self.bracketed(65535, 0)), -1

    def expr(self, target, where="first", depth=2, names=True):
        """(text, precedence) of an expression whose value is target; precedence -1 marks one
        that must be bracketed inside any other expression."""
        rng = self.rng
        choice = rng.random()
        known = [n for n, v in self.values.items() if v <= target] if names else []
        if depth <= 0 or choice < 0.35:
            if known and rng.random() < 0.25:
                exact = [n for n in known if self.values[n] == target]
                if exact:
                    return self.name(rng.choice(exact)), 2
            return literal(target, rng, where), (0 if target < 0 else 2)
        if choice < 0.5 and known:
            name = rng.choice(known)
            rest = target - self.values[name]
            if rest == 0:
                return self.name(name), 2
            tail, prec = self.expr(rest, "inner", depth - 1, names)
            if prec < 0:
                tail = "(" + tail + ")"
            if rng.random() < 0.5:
                return self.join(self.name(name), "+", tail), 0
            head, prec = self.expr(rest, where, depth - 1, names)
            if prec < 0:
                head = "(" + head + ")"
            return self.join(head, "+", self.name(name)), 0
        if choice < 0.62 and target >= 0:
            left = rng.randint(0, target)
            head, prec = self.expr(left, where, depth - 1, names)
            if prec < 0:
                head = "(" + head + ")"
            tail, prec = self.expr(target - left, "inner", depth - 1, names)
            if prec < 0:
                tail = "(" + tail + ")"
            return self.join(head, "+", tail), 0
        if choice < 0.7 and target + 60 <= 65535:
            sub = rng.randint(0, 60)
            head, prec = self.expr(target + sub, where, depth - 1, names)
            if prec < 0:
                head = "(" + head + ")"
            tail, prec = self.expr(sub, "inner", depth - 1, names)
            if prec <= 0:
                tail = "(" + tail + ")"
            return self.join(head, "-", tail), 0
        if choice < 0.8 and 0 <= target <= 65535:
            return self.operator_expr(target, depth)
        factors = [k for k in range(2, 17) if target > 0 and target % k == 0]
        if factors:
            k = rng.choice(factors)
            inner, prec = self.expr(target // k, "inner", depth - 1, names)
            if prec <= 0:
                inner = "(" + inner + ")"
            if rng.random() < 0.5:
                return self.join(inner, "*", literal(k, rng, "inner")), 1
            return self.join(literal(k, rng, where), "*", inner), 1
        text, _ = self.expr(target, "inner", depth - 1, names)
        return "(" + text + ")", 2

    def name(self, name):
        return name.lower() if self.rng.random() < 0.2 else name

    def near_labels(self, limit=100):
        """Labels whose lines up to here write at most limit bytes."""
        return [name for index, name in self.recent_labels
                if sum(line.size_hint for line in self.lines[index:]) <= limit]

    def operand(self, lo, hi, lead_bracket=False, addresses=False, where="whole"):
        """An operand text with a value from lo to hi, or an address label expression."""
        rng = self.rng
        if addresses and self.addresses and rng.random() < 0.3:
            label = self.name(rng.choice(self.addresses))
            r = rng.random()
            if r < 0.5:
                return label
            return self.join(label, rng.choice("+-"), literal(rng.randint(0, 40), rng, "inner"))
        if addresses and rng.random() < 0.1 and len(self.addresses) >= 2:
            first, second = sorted(rng.sample(range(len(self.addresses)), 2))
            return self.join(self.name(self.addresses[second]), "-",
                             self.name(self.addresses[first]))
        if addresses and rng.random() < 0.06:
            # $ alone is the address of the statement.
            return rng.choice(["$", self.join("$", "+", literal(rng.randint(0, 40), rng)),
                               self.join("$", "-", literal(rng.randint(0, 40), rng))])
        if hi >= 100 and rng.random() < 0.06:
            near = self.near_labels()
            if near:
                return self.join("$", "-", self.name(rng.choice(near)))
            if self.spans:
                return self.name(rng.choice(self.spans))
        value = rng.randint(lo, hi) if rng.random() < 0.7 else rng.choice([lo, hi, max(lo, 0)])
        if value < 0:
            # A sign only in front of a lone number: pasmo's unary minus binds looser than its
            # sums (-4-48 is -(4-48) there), so a signed first term means two things.
            return "-" + literal(-value, rng, "inner")
        if rng.random() < 0.3:
            return literal(value, rng, where)
        if rng.random() < 0.04:
            # HIGH and LOW take the whole rest of the operand.
            if value <= 255 and rng.random() < 0.5:
                inner, _ = self.expr(value * 256 + rng.randint(0, 255), "first", 2)
                return vary_case("HIGH", rng) + " " + inner
            inner, _ = self.expr(rng.randint(0, 255 if value <= 255 else 0) * 256 + value,
                                 "first", 2)
            return vary_case("LOW", rng) + " " + inner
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
            return self.join("", "+", self.name(rng.choice(small)))
        if value == 0 and rng.random() < 0.3:
            return ""
        text = literal(abs(value), rng, "inner")
        if text[-1] in "bB" and rng.random() < 0.9:
            # KELTRO refused a B suffix after IX+ when this was made; keep most programs in.
            text = str(abs(value))
        return self.join("", "-" if value < 0 else "+", text)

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
            elif slot == "rst":
                value = int(rng.choice(["0", "8", "16", "24", "32", "40", "48", "56"]))
                operands.append(literal(value, rng) if rng.random() < 0.8
                                else self.expr(value, "first", 1, names=False)[0])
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
        r = rng.random()
        if r < 0.2:
            # $ is the address of the JR itself; the jump ends 2 bytes further on.
            step = rng.randint(-126, 129)
            if step == 0:
                return "$"
            return self.join("$", "+" if step > 0 else "-", literal(abs(step), rng, "inner"))
        # Labels whose lines write few enough bytes to keep the jump in range.
        near = self.near_labels()
        if near and r < 0.85:
            target = self.name(rng.choice(near))
            if rng.random() < 0.25:
                return self.join(target, rng.choice("+-"), literal(rng.randint(0, 8), rng, "inner"))
            return target
        return None  # the statement labels itself

    def data(self):
        rng = self.rng
        kind = rng.choice(["DEFB"] * 5 + ["DEFW"] * 3 + ["DEFM"] * 3 + ["DEFS"])
        if kind == "DEFS":
            count = rng.randint(0, 6)
            text = literal(count, rng, "whole") if rng.random() < 0.5 else self.expr(count)[0]
            if text.startswith("("):
                text = "0+" + text
            items = [text]
            if rng.random() < 0.25:
                items.append(self.operand(0, 255))
            return kind, items, count
        items = []
        length = rng.choice([1, 1, 2, 2, 3, 4, 6])
        for index in range(length):
            if kind != "DEFW" and (rng.random() < 0.25 or (kind == "DEFM" and index == 0)):
                items.append(self.string())
            elif kind != "DEFW":
                items.append(self.operand(-128 if rng.random() < 0.1 else 0, 255,
                                          lead_bracket=True))
            else:
                items.append(self.operand(0, 65535, addresses=True))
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
        self.spaced = rng.random() < 0.15
        near = self.near_labels()
        if near and rng.random() < 0.08:
            self.spans.append(name)
            text = self.join("$", "-", self.name(rng.choice(near)))
        else:
            value = rng.randint(0, 255) if rng.random() < 0.6 else rng.randint(0, 65535)
            if rng.random() < 0.4:
                text = literal(value, rng, "whole")
            else:
                text, _ = self.expr(value, "first", 2)
                if text.startswith("("):
                    text = "0+" + text
            self.values[name] = value
        separator = rng.choice([" ", " ", "\t", "  "])
        return Line("%s%s%s%s%s" % (self.name(name), separator, vary_case("EQU", rng), separator,
                                    text), kind="equ", defines=name)

    def format_statement(self, mnemonic, operands, label):
        rng = self.rng
        separator = rng.choice([" ", " ", " ", "  ", "    ", "\t", "\t", "\t "])
        comma = rng.choice([",", ",", ",", ",", ", ", " , "])
        if rng.random() < 0.02:
            # A blank before a TAB, and a TAB after a comma: KELTRO refused both when this was made.
            separator, comma = rng.choice([(" \t", comma), (separator, ",\t")])
        aliases = {"DEFB": "DB", "DEFW": "DW", "DEFS": "DS"}
        if mnemonic in aliases and rng.random() < 0.3:
            mnemonic = aliases[mnemonic]
        body = vary_case(mnemonic, rng)
        if operands:
            texts = [o if o[:1] in "\"'" and len(o) > 3 else vary_case(o, rng) for o in operands]
            body += separator + comma.join(texts)
        if label:
            head = label + rng.choice(["", ":"]) + rng.choice([" ", " ", "  ", "      ", "\t"])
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
        if rng.random() < 0.3:
            # EQU lines may stand before the ORG.
            for _ in range(rng.randint(1, 2)):
                line = self.equ()
                if line:
                    self.lines.append(line)
        origin = [n for n, v in self.values.items() if v == 32768]
        self.lines.append(Line(" ORG 32768", kind="org"))
        for _ in range(rng.randint(0, 4)):
            line = self.equ()
            if line:
                self.lines.append(line)
        produced = 0
        while produced < statements:
            r = rng.random()
            self.spaced = rng.random() < 0.15
            if self.deferred and rng.random() < 0.1:
                self.lines.append(self.deferred.pop(0))
            if r < 0.06:
                line = self.equ()
                if line:
                    if rng.random() < 0.25:
                        # Defined further down, used from here on.
                        self.deferred.append(line)
                    else:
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
                    text = self.name(name) + rng.choice(["", "", ":", ": ", "\t", ":\t"])
                    if rng.random() < 0.2:
                        text += rng.choice([" ", "\t"]) + self.comment()
                    self.lines.append(Line(text, kind="label", defines=name))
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
        self.lines.extend(self.deferred)
        if origin and rng.random() < 0.1:
            # ORG with a name; KELTRO refused this when it was made.
            index = next(i for i, line in enumerate(self.lines) if line.kind == "org")
            self.lines[index] = Line(" ORG " + self.name(origin[0]), kind="org")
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
