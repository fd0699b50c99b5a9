// Loads and exchanges: LD with its operand groups, EX, PUSH, POP and the block loads.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

// Register codes: B 0, C 1, D 2, E 3, H 4, L 5, (HL) 6, A 7.
// LD r,r' is 40 + 8*r + r'; LD r,n is 06 + 8*r; LD (HL),r is 70 + r.
constexpr Form LD_A[] = {
    {IS("A"),       "7F"      },
    {IS("B"),       "78"      },
    {IS("C"),       "79"      },
    {IS("D"),       "7A"      },
    {IS("E"),       "7B"      },
    {IS("H"),       "7C"      },
    {IS("L"),       "7D"      },
    {IS("I"),       "ED 57"   },
    {IS("R"),       "ED 5F"   },
    {IS("(BC)"),    "0A"      },
    {IS("(DE)"),    "1A"      },
    {IS("(HL)"),    "7E"      },
    {BEGINS("(IX"), "DD 7E d2"},
    {BEGINS("(IY"), "FD 7E d2"},
    {BEGINS("("),   "3A nn2"  },
    {PRESENT(),     "3E n2"   },
};
constexpr Form LD_B[] = {
    {IS("A"),       "47"      },
    {IS("B"),       "40"      },
    {IS("C"),       "41"      },
    {IS("D"),       "42"      },
    {IS("E"),       "43"      },
    {IS("H"),       "44"      },
    {IS("L"),       "45"      },
    {IS("(HL)"),    "46"      },
    {BEGINS("(IX"), "DD 46 d2"},
    {BEGINS("(IY"), "FD 46 d2"},
    {PRESENT(),     "06 n2"   },
};
constexpr Form LD_C[] = {
    {IS("A"),       "4F"      },
    {IS("B"),       "48"      },
    {IS("C"),       "49"      },
    {IS("D"),       "4A"      },
    {IS("E"),       "4B"      },
    {IS("H"),       "4C"      },
    {IS("L"),       "4D"      },
    {IS("(HL)"),    "4E"      },
    {BEGINS("(IX"), "DD 4E d2"},
    {BEGINS("(IY"), "FD 4E d2"},
    {PRESENT(),     "0E n2"   },
};
constexpr Form LD_D[] = {
    {IS("A"),       "57"      },
    {IS("B"),       "50"      },
    {IS("C"),       "51"      },
    {IS("D"),       "52"      },
    {IS("E"),       "53"      },
    {IS("H"),       "54"      },
    {IS("L"),       "55"      },
    {IS("(HL)"),    "56"      },
    {BEGINS("(IX"), "DD 56 d2"},
    {BEGINS("(IY"), "FD 56 d2"},
    {PRESENT(),     "16 n2"   },
};
constexpr Form LD_E[] = {
    {IS("A"),       "5F"      },
    {IS("B"),       "58"      },
    {IS("C"),       "59"      },
    {IS("D"),       "5A"      },
    {IS("E"),       "5B"      },
    {IS("H"),       "5C"      },
    {IS("L"),       "5D"      },
    {IS("(HL)"),    "5E"      },
    {BEGINS("(IX"), "DD 5E d2"},
    {BEGINS("(IY"), "FD 5E d2"},
    {PRESENT(),     "1E n2"   },
};
constexpr Form LD_H[] = {
    {IS("A"),       "67"      },
    {IS("B"),       "60"      },
    {IS("C"),       "61"      },
    {IS("D"),       "62"      },
    {IS("E"),       "63"      },
    {IS("H"),       "64"      },
    {IS("L"),       "65"      },
    {IS("(HL)"),    "66"      },
    {BEGINS("(IX"), "DD 66 d2"},
    {BEGINS("(IY"), "FD 66 d2"},
    {PRESENT(),     "26 n2"   },
};
constexpr Form LD_L[] = {
    {IS("A"),       "6F"      },
    {IS("B"),       "68"      },
    {IS("C"),       "69"      },
    {IS("D"),       "6A"      },
    {IS("E"),       "6B"      },
    {IS("H"),       "6C"      },
    {IS("L"),       "6D"      },
    {IS("(HL)"),    "6E"      },
    {BEGINS("(IX"), "DD 6E d2"},
    {BEGINS("(IY"), "FD 6E d2"},
    {PRESENT(),     "2E n2"   },
};
constexpr Form LD_HLI[] = {
    {IS("A"),   "77"   },
    {IS("B"),   "70"   },
    {IS("C"),   "71"   },
    {IS("D"),   "72"   },
    {IS("E"),   "73"   },
    {IS("H"),   "74"   },
    {IS("L"),   "75"   },
    {PRESENT(), "36 n2"},
};
constexpr Form LD_IXD[] = {
    {IS("A"),   "DD 77 d1"   },
    {IS("B"),   "DD 70 d1"   },
    {IS("C"),   "DD 71 d1"   },
    {IS("D"),   "DD 72 d1"   },
    {IS("E"),   "DD 73 d1"   },
    {IS("H"),   "DD 74 d1"   },
    {IS("L"),   "DD 75 d1"   },
    {PRESENT(), "DD 36 d1 n2"},
};
constexpr Form LD_IYD[] = {
    {IS("A"),   "FD 77 d1"   },
    {IS("B"),   "FD 70 d1"   },
    {IS("C"),   "FD 71 d1"   },
    {IS("D"),   "FD 72 d1"   },
    {IS("E"),   "FD 73 d1"   },
    {IS("H"),   "FD 74 d1"   },
    {IS("L"),   "FD 75 d1"   },
    {PRESENT(), "FD 36 d1 n2"},
};
constexpr Form LD_I[] = {
    {IS("A"), "ED 47"}
};
constexpr Form LD_R[] = {
    {IS("A"), "ED 4F"}
};
// A memory operand is told from an immediate by its first character.
constexpr Form LD_BC[] = {
    {BEGINS("("), "ED 4B nn2"},
    {PRESENT(),   "01 nn2"   },
};
constexpr Form LD_DE[] = {
    {BEGINS("("), "ED 5B nn2"},
    {PRESENT(),   "11 nn2"   },
};
constexpr Form LD_HL[] = {
    {BEGINS("("), "2A nn2"},
    {PRESENT(),   "21 nn2"},
};
// LD SP,HLTOP loads from HL: the register sources are matched by their prefix, before the
// memory and immediate forms.
constexpr Form LD_SP[] = {
    {BEGINS("HL"), "F9"       },
    {BEGINS("IX"), "DD F9"    },
    {BEGINS("IY"), "FD F9"    },
    {BEGINS("("),  "ED 7B nn2"},
    {PRESENT(),    "31 nn2"   },
};
constexpr Form LD_IX[] = {
    {BEGINS("("), "DD 2A nn2"},
    {PRESENT(),   "DD 21 nn2"},
};
constexpr Form LD_IY[] = {
    {BEGINS("("), "FD 2A nn2"},
    {PRESENT(),   "FD 21 nn2"},
};
constexpr Form LD_BCI[] = {
    {IS("A"), "02"}
};
constexpr Form LD_DEI[] = {
    {IS("A"), "12"}
};
// Stores to memory; the register pairs are matched by their prefix.
constexpr Form LD_MEMORY[] = {
    {IS("A"),      "32 nn1"   },
    {BEGINS("BC"), "ED 43 nn1"},
    {BEGINS("DE"), "ED 53 nn1"},
    {BEGINS("HL"), "22 nn1"   },
    {BEGINS("SP"), "ED 73 nn1"},
    {BEGINS("IX"), "DD 22 nn1"},
    {BEGINS("IY"), "FD 22 nn1"},
};

// (IX and (IY stand before the general ( group: an indexed operand is never a memory address.
constexpr Group LD[] = {
    {IS("A"),       LD_A     },
    {IS("B"),       LD_B     },
    {IS("C"),       LD_C     },
    {IS("D"),       LD_D     },
    {IS("E"),       LD_E     },
    {IS("H"),       LD_H     },
    {IS("L"),       LD_L     },
    {IS("I"),       LD_I     },
    {IS("R"),       LD_R     },
    {IS("BC"),      LD_BC    },
    {IS("DE"),      LD_DE    },
    {IS("HL"),      LD_HL    },
    {IS("SP"),      LD_SP    },
    {IS("IX"),      LD_IX    },
    {IS("IY"),      LD_IY    },
    {IS("(BC)"),    LD_BCI   },
    {IS("(DE)"),    LD_DEI   },
    {IS("(HL)"),    LD_HLI   },
    {BEGINS("(IX"), LD_IXD   },
    {BEGINS("(IY"), LD_IYD   },
    {BEGINS("("),   LD_MEMORY},
};

// EX AF,AF is accepted without the apostrophe.
constexpr Row EX[] = {
    {IS("DE"),   IS("HL"),  "EB"   },
    {IS("AF"),   IS("AF"),  "08"   },
    {IS("AF"),   IS("AF'"), "08"   },
    {IS("(SP)"), IS("HL"),  "E3"   },
    {IS("(SP)"), IS("IX"),  "DD E3"},
    {IS("(SP)"), IS("IY"),  "FD E3"},
};

// PUSH is C5 + 16*qq, POP C1 + 16*qq, with BC 0, DE 1, HL 2, AF 3.
constexpr Row PUSH[] = {
    {IS("BC"), ABSENT(), "C5"   },
    {IS("DE"), ABSENT(), "D5"   },
    {IS("HL"), ABSENT(), "E5"   },
    {IS("AF"), ABSENT(), "F5"   },
    {IS("IX"), ABSENT(), "DD E5"},
    {IS("IY"), ABSENT(), "FD E5"},
};
constexpr Row POP[] = {
    {IS("BC"), ABSENT(), "C1"   },
    {IS("DE"), ABSENT(), "D1"   },
    {IS("HL"), ABSENT(), "E1"   },
    {IS("AF"), ABSENT(), "F1"   },
    {IS("IX"), ABSENT(), "DD E1"},
    {IS("IY"), ABSENT(), "FD E1"},
};

constexpr Row EXX[] = {
    {ABSENT(), ABSENT(), "D9"}
};
constexpr Row LDI[] = {
    {ABSENT(), ABSENT(), "ED A0"}
};
constexpr Row LDIR[] = {
    {ABSENT(), ABSENT(), "ED B0"}
};
constexpr Row LDD[] = {
    {ABSENT(), ABSENT(), "ED A8"}
};
constexpr Row LDDR[] = {
    {ABSENT(), ABSENT(), "ED B8"}
};

constexpr Mnemonic FAMILY[] = {
    {"LD",   {},   LD},
    {"EX",   EX,   {}},
    {"PUSH", PUSH, {}},
    {"POP",  POP,  {}},
    {"EXX",  EXX,  {}},
    {"LDI",  LDI,  {}},
    {"LDIR", LDIR, {}},
    {"LDD",  LDD,  {}},
    {"LDDR", LDDR, {}},
};

}  // namespace

std::span<const Mnemonic> LOADS() { return FAMILY; }

}  // namespace keltro::encoder
