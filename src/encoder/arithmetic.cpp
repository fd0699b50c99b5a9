// Arithmetic and logic: the 8-bit group with its operand shapes, 16-bit adds, INC and DEC.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

// Register codes: B 0, C 1, D 2, E 3, H 4, L 5, (HL) 6, A 7; pairs BC 0, DE 1, HL/IX/IY 2, SP 3.
// ADD A,r and ADD r are 80 + r; a second operand no earlier form took is ignored.
constexpr Row ADD[] = {
    {IS("A"),    IS("A"),        "87"      },
    {IS("A"),    IS("B"),        "80"      },
    {IS("A"),    IS("C"),        "81"      },
    {IS("A"),    IS("D"),        "82"      },
    {IS("A"),    IS("E"),        "83"      },
    {IS("A"),    IS("H"),        "84"      },
    {IS("A"),    IS("L"),        "85"      },
    {IS("A"),    IS("(HL)"),     "86"      },
    {IS("A"),    ABSENT(),       "87"      },
    {IS("B"),    ABSENT(),       "80"      },
    {IS("C"),    ABSENT(),       "81"      },
    {IS("D"),    ABSENT(),       "82"      },
    {IS("E"),    ABSENT(),       "83"      },
    {IS("H"),    ABSENT(),       "84"      },
    {IS("L"),    ABSENT(),       "85"      },
    {IS("(HL)"), ABSENT(),       "86"      },
    {IS("A"),    BEGINS("(IX"),  "DD 86 d2"},
    {IS("A"),    BEGINS("(IY"),  "FD 86 d2"},
 // ADD A alone was taken above, so operand 2 is present here.
    {IS("A"),    NOTBEGINS("("), "C6 n2"   },
    {IS("HL"),   IS("BC"),       "09"      },
    {IS("HL"),   IS("DE"),       "19"      },
    {IS("HL"),   IS("HL"),       "29"      },
    {IS("HL"),   IS("SP"),       "39"      },
    {IS("IX"),   IS("BC"),       "DD 09"   },
    {IS("IX"),   IS("DE"),       "DD 19"   },
    {IS("IX"),   IS("IX"),       "DD 29"   },
    {IS("IX"),   IS("SP"),       "DD 39"   },
    {IS("IY"),   IS("BC"),       "FD 09"   },
    {IS("IY"),   IS("DE"),       "FD 19"   },
    {IS("IY"),   IS("IY"),       "FD 29"   },
    {IS("IY"),   IS("SP"),       "FD 39"   },
 // ADD 5,7 gives C6 05; ADD HL,5 evaluates HL as an expression.
    {PRESENT(),  NOTBEGINS("("), "C6 n1"   },
};

// ADC A,r is 88 + r; only A and (HL) stand alone.
constexpr Row ADC[] = {
    {IS("A"),    IS("A"),        "8F"      },
    {IS("A"),    ABSENT(),       "8F"      },
    {IS("A"),    IS("B"),        "88"      },
    {IS("A"),    IS("C"),        "89"      },
    {IS("A"),    IS("D"),        "8A"      },
    {IS("A"),    IS("E"),        "8B"      },
    {IS("A"),    IS("H"),        "8C"      },
    {IS("A"),    IS("L"),        "8D"      },
    {IS("A"),    IS("(HL)"),     "8E"      },
    {IS("(HL)"), ABSENT(),       "8E"      },
    {IS("A"),    BEGINS("(IX"),  "DD 8E d2"},
    {IS("A"),    BEGINS("(IY"),  "FD 8E d2"},
 // ADC A alone was taken above, so operand 2 is present here.
    {IS("A"),    NOTBEGINS("("), "CE n2"   },
    {IS("HL"),   IS("BC"),       "ED 4A"   },
    {IS("HL"),   IS("DE"),       "ED 5A"   },
    {IS("HL"),   IS("HL"),       "ED 6A"   },
    {IS("HL"),   IS("SP"),       "ED 7A"   },
};

// SUB A,r and SUB r are 90 + r; the indexed form has one operand only.
constexpr Row SUB[] = {
    {IS("A"),       IS("A"),    "97"      },
    {IS("A"),       IS("B"),    "90"      },
    {IS("A"),       IS("C"),    "91"      },
    {IS("A"),       IS("D"),    "92"      },
    {IS("A"),       IS("E"),    "93"      },
    {IS("A"),       IS("H"),    "94"      },
    {IS("A"),       IS("L"),    "95"      },
    {IS("A"),       IS("(HL)"), "96"      },
    {IS("A"),       ABSENT(),   "97"      },
    {IS("B"),       ABSENT(),   "90"      },
    {IS("C"),       ABSENT(),   "91"      },
    {IS("D"),       ABSENT(),   "92"      },
    {IS("E"),       ABSENT(),   "93"      },
    {IS("H"),       ABSENT(),   "94"      },
    {IS("L"),       ABSENT(),   "95"      },
    {IS("(HL)"),    ABSENT(),   "96"      },
    {BEGINS("(IX"), ABSENT(),   "DD 96 d1"},
    {BEGINS("(IY"), ABSENT(),   "FD 96 d1"},
    {IS("A"),       PRESENT(),  "D6 n2"   },
    {PRESENT(),     ABSENT(),   "D6 n1"   },
};

// SBC A,r is 98 + r; only (HL) stands alone.
constexpr Row SBC[] = {
    {IS("A"),    IS("A"),       "9F"      },
    {IS("A"),    IS("B"),       "98"      },
    {IS("A"),    IS("C"),       "99"      },
    {IS("A"),    IS("D"),       "9A"      },
    {IS("A"),    IS("E"),       "9B"      },
    {IS("A"),    IS("H"),       "9C"      },
    {IS("A"),    IS("L"),       "9D"      },
    {IS("A"),    IS("(HL)"),    "9E"      },
    {IS("(HL)"), ABSENT(),      "9E"      },
    {IS("A"),    BEGINS("(IX"), "DD 9E d2"},
    {IS("A"),    BEGINS("(IY"), "FD 9E d2"},
    {IS("A"),    PRESENT(),     "DE n2"   },
    {IS("HL"),   IS("BC"),      "ED 42"   },
    {IS("HL"),   IS("DE"),      "ED 52"   },
    {IS("HL"),   IS("HL"),      "ED 62"   },
    {IS("HL"),   IS("SP"),      "ED 72"   },
};

// The logic and compare mnemonics take one operand: base + r, or the immediate byte.
constexpr Row AND[] = {
    {IS("A"),       ABSENT(), "A7"      },
    {IS("B"),       ABSENT(), "A0"      },
    {IS("C"),       ABSENT(), "A1"      },
    {IS("D"),       ABSENT(), "A2"      },
    {IS("E"),       ABSENT(), "A3"      },
    {IS("H"),       ABSENT(), "A4"      },
    {IS("L"),       ABSENT(), "A5"      },
    {IS("(HL)"),    ABSENT(), "A6"      },
    {BEGINS("(IX"), ABSENT(), "DD A6 d1"},
    {BEGINS("(IY"), ABSENT(), "FD A6 d1"},
    {PRESENT(),     ABSENT(), "E6 n1"   },
};
constexpr Row XOR[] = {
    {IS("A"),       ABSENT(), "AF"      },
    {IS("B"),       ABSENT(), "A8"      },
    {IS("C"),       ABSENT(), "A9"      },
    {IS("D"),       ABSENT(), "AA"      },
    {IS("E"),       ABSENT(), "AB"      },
    {IS("H"),       ABSENT(), "AC"      },
    {IS("L"),       ABSENT(), "AD"      },
    {IS("(HL)"),    ABSENT(), "AE"      },
    {BEGINS("(IX"), ABSENT(), "DD AE d1"},
    {BEGINS("(IY"), ABSENT(), "FD AE d1"},
    {PRESENT(),     ABSENT(), "EE n1"   },
};
constexpr Row OR[] = {
    {IS("A"),       ABSENT(), "B7"      },
    {IS("B"),       ABSENT(), "B0"      },
    {IS("C"),       ABSENT(), "B1"      },
    {IS("D"),       ABSENT(), "B2"      },
    {IS("E"),       ABSENT(), "B3"      },
    {IS("H"),       ABSENT(), "B4"      },
    {IS("L"),       ABSENT(), "B5"      },
    {IS("(HL)"),    ABSENT(), "B6"      },
    {BEGINS("(IX"), ABSENT(), "DD B6 d1"},
    {BEGINS("(IY"), ABSENT(), "FD B6 d1"},
    {PRESENT(),     ABSENT(), "F6 n1"   },
};
constexpr Row CP[] = {
    {IS("A"),       ABSENT(), "BF"      },
    {IS("B"),       ABSENT(), "B8"      },
    {IS("C"),       ABSENT(), "B9"      },
    {IS("D"),       ABSENT(), "BA"      },
    {IS("E"),       ABSENT(), "BB"      },
    {IS("H"),       ABSENT(), "BC"      },
    {IS("L"),       ABSENT(), "BD"      },
    {IS("(HL)"),    ABSENT(), "BE"      },
    {BEGINS("(IX"), ABSENT(), "DD BE d1"},
    {BEGINS("(IY"), ABSENT(), "FD BE d1"},
    {PRESENT(),     ABSENT(), "FE n1"   },
};

// INC r is 04 + 8*r, DEC r 05 + 8*r; INC ss is 03 + 16*ss, DEC ss 0B + 16*ss.
constexpr Row INC[] = {
    {IS("A"),       ABSENT(), "3C"      },
    {IS("B"),       ABSENT(), "04"      },
    {IS("C"),       ABSENT(), "0C"      },
    {IS("D"),       ABSENT(), "14"      },
    {IS("E"),       ABSENT(), "1C"      },
    {IS("H"),       ABSENT(), "24"      },
    {IS("L"),       ABSENT(), "2C"      },
    {IS("(HL)"),    ABSENT(), "34"      },
    {BEGINS("(IX"), ABSENT(), "DD 34 d1"},
    {BEGINS("(IY"), ABSENT(), "FD 34 d1"},
    {IS("BC"),      ABSENT(), "03"      },
    {IS("DE"),      ABSENT(), "13"      },
    {IS("HL"),      ABSENT(), "23"      },
    {IS("SP"),      ABSENT(), "33"      },
    {IS("IX"),      ABSENT(), "DD 23"   },
    {IS("IY"),      ABSENT(), "FD 23"   },
};
constexpr Row DEC[] = {
    {IS("A"),       ABSENT(), "3D"      },
    {IS("B"),       ABSENT(), "05"      },
    {IS("C"),       ABSENT(), "0D"      },
    {IS("D"),       ABSENT(), "15"      },
    {IS("E"),       ABSENT(), "1D"      },
    {IS("H"),       ABSENT(), "25"      },
    {IS("L"),       ABSENT(), "2D"      },
    {IS("(HL)"),    ABSENT(), "35"      },
    {BEGINS("(IX"), ABSENT(), "DD 35 d1"},
    {BEGINS("(IY"), ABSENT(), "FD 35 d1"},
    {IS("BC"),      ABSENT(), "0B"      },
    {IS("DE"),      ABSENT(), "1B"      },
    {IS("HL"),      ABSENT(), "2B"      },
    {IS("SP"),      ABSENT(), "3B"      },
    {IS("IX"),      ABSENT(), "DD 2B"   },
    {IS("IY"),      ABSENT(), "FD 2B"   },
};

constexpr Row DAA[] = {
    {ABSENT(), ABSENT(), "27"}
};
constexpr Row CPL[] = {
    {ABSENT(), ABSENT(), "2F"}
};
constexpr Row NEG[] = {
    {ABSENT(), ABSENT(), "ED 44"}
};
constexpr Row CCF[] = {
    {ABSENT(), ABSENT(), "3F"}
};
constexpr Row SCF[] = {
    {ABSENT(), ABSENT(), "37"}
};
constexpr Row CPI[] = {
    {ABSENT(), ABSENT(), "ED A1"}
};
constexpr Row CPIR[] = {
    {ABSENT(), ABSENT(), "ED B1"}
};
constexpr Row CPD[] = {
    {ABSENT(), ABSENT(), "ED A9"}
};
constexpr Row CPDR[] = {
    {ABSENT(), ABSENT(), "ED B9"}
};

constexpr Mnemonic FAMILY[] = {
    {"ADD",  ADD,  {}},
    {"ADC",  ADC,  {}},
    {"SUB",  SUB,  {}},
    {"SBC",  SBC,  {}},
    {"AND",  AND,  {}},
    {"XOR",  XOR,  {}},
    {"OR",   OR,   {}},
    {"CP",   CP,   {}},
    {"INC",  INC,  {}},
    {"DEC",  DEC,  {}},
    {"DAA",  DAA,  {}},
    {"CPL",  CPL,  {}},
    {"NEG",  NEG,  {}},
    {"CCF",  CCF,  {}},
    {"SCF",  SCF,  {}},
    {"CPI",  CPI,  {}},
    {"CPIR", CPIR, {}},
    {"CPD",  CPD,  {}},
    {"CPDR", CPDR, {}},
};

}  // namespace

std::span<const Mnemonic> ARITHMETIC() { return FAMILY; }

}  // namespace keltro::encoder
