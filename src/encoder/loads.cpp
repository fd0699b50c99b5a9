// Loads and exchanges: LD with its operand groups, EX, PUSH, POP and the block loads.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

// Register codes: B 0, C 1, D 2, E 3, H 4, L 5, (HL) 6, A 7.
// LD r,r' is 40 + 8*r + r'; LD r,n is 06 + 8*r; LD (HL),r is 70 + r.
constexpr Form kLdA[] = {
    {is("A"),        "7F"      },
    {is("B"),        "78"      },
    {is("C"),        "79"      },
    {is("D"),        "7A"      },
    {is("E"),        "7B"      },
    {is("H"),        "7C"      },
    {is("L"),        "7D"      },
    {is("I"),        "ED 57"   },
    {is("R"),        "ED 5F"   },
    {is("(BC)"),     "0A"      },
    {is("(DE)"),     "1A"      },
    {is("(HL)"),     "7E"      },
    {is("IXH"),      "DD 7C"   },
    {is("IXL"),      "DD 7D"   },
    {is("IYH"),      "FD 7C"   },
    {is("IYL"),      "FD 7D"   },
    {indexed("(IX"), "DD 7E d2"},
    {indexed("(IY"), "FD 7E d2"},
    {memory(),       "3A nn2"  },
    {present(),      "3E n2"   },
};
constexpr Form kLdB[] = {
    {is("A"),        "47"      },
    {is("B"),        "40"      },
    {is("C"),        "41"      },
    {is("D"),        "42"      },
    {is("E"),        "43"      },
    {is("H"),        "44"      },
    {is("L"),        "45"      },
    {is("(HL)"),     "46"      },
    {is("IXH"),      "DD 44"   },
    {is("IXL"),      "DD 45"   },
    {is("IYH"),      "FD 44"   },
    {is("IYL"),      "FD 45"   },
    {indexed("(IX"), "DD 46 d2"},
    {indexed("(IY"), "FD 46 d2"},
    {present(),      "06 n2"   },
};
constexpr Form kLdC[] = {
    {is("A"),        "4F"      },
    {is("B"),        "48"      },
    {is("C"),        "49"      },
    {is("D"),        "4A"      },
    {is("E"),        "4B"      },
    {is("H"),        "4C"      },
    {is("L"),        "4D"      },
    {is("(HL)"),     "4E"      },
    {is("IXH"),      "DD 4C"   },
    {is("IXL"),      "DD 4D"   },
    {is("IYH"),      "FD 4C"   },
    {is("IYL"),      "FD 4D"   },
    {indexed("(IX"), "DD 4E d2"},
    {indexed("(IY"), "FD 4E d2"},
    {present(),      "0E n2"   },
};
constexpr Form kLdD[] = {
    {is("A"),        "57"      },
    {is("B"),        "50"      },
    {is("C"),        "51"      },
    {is("D"),        "52"      },
    {is("E"),        "53"      },
    {is("H"),        "54"      },
    {is("L"),        "55"      },
    {is("(HL)"),     "56"      },
    {is("IXH"),      "DD 54"   },
    {is("IXL"),      "DD 55"   },
    {is("IYH"),      "FD 54"   },
    {is("IYL"),      "FD 55"   },
    {indexed("(IX"), "DD 56 d2"},
    {indexed("(IY"), "FD 56 d2"},
    {present(),      "16 n2"   },
};
constexpr Form kLdE[] = {
    {is("A"),        "5F"      },
    {is("B"),        "58"      },
    {is("C"),        "59"      },
    {is("D"),        "5A"      },
    {is("E"),        "5B"      },
    {is("H"),        "5C"      },
    {is("L"),        "5D"      },
    {is("(HL)"),     "5E"      },
    {is("IXH"),      "DD 5C"   },
    {is("IXL"),      "DD 5D"   },
    {is("IYH"),      "FD 5C"   },
    {is("IYL"),      "FD 5D"   },
    {indexed("(IX"), "DD 5E d2"},
    {indexed("(IY"), "FD 5E d2"},
    {present(),      "1E n2"   },
};
constexpr Form kLdH[] = {
    {is("A"),        "67"      },
    {is("B"),        "60"      },
    {is("C"),        "61"      },
    {is("D"),        "62"      },
    {is("E"),        "63"      },
    {is("H"),        "64"      },
    {is("L"),        "65"      },
    {is("(HL)"),     "66"      },
    {indexed("(IX"), "DD 66 d2"},
    {indexed("(IY"), "FD 66 d2"},
    {present(),      "26 n2"   },
};
constexpr Form kLdL[] = {
    {is("A"),        "6F"      },
    {is("B"),        "68"      },
    {is("C"),        "69"      },
    {is("D"),        "6A"      },
    {is("E"),        "6B"      },
    {is("H"),        "6C"      },
    {is("L"),        "6D"      },
    {is("(HL)"),     "6E"      },
    {indexed("(IX"), "DD 6E d2"},
    {indexed("(IY"), "FD 6E d2"},
    {present(),      "2E n2"   },
};
constexpr Form kLdHli[] = {
    {is("A"),   "77"   },
    {is("B"),   "70"   },
    {is("C"),   "71"   },
    {is("D"),   "72"   },
    {is("E"),   "73"   },
    {is("H"),   "74"   },
    {is("L"),   "75"   },
    {present(), "36 n2"},
};
constexpr Form kLdIxd[] = {
    {is("A"),   "DD 77 d1"   },
    {is("B"),   "DD 70 d1"   },
    {is("C"),   "DD 71 d1"   },
    {is("D"),   "DD 72 d1"   },
    {is("E"),   "DD 73 d1"   },
    {is("H"),   "DD 74 d1"   },
    {is("L"),   "DD 75 d1"   },
    {present(), "DD 36 d1 n2"},
};
constexpr Form kLdIyd[] = {
    {is("A"),   "FD 77 d1"   },
    {is("B"),   "FD 70 d1"   },
    {is("C"),   "FD 71 d1"   },
    {is("D"),   "FD 72 d1"   },
    {is("E"),   "FD 73 d1"   },
    {is("H"),   "FD 74 d1"   },
    {is("L"),   "FD 75 d1"   },
    {present(), "FD 36 d1 n2"},
};
constexpr Form kLdI[] = {
    {is("A"), "ED 47"}
};
constexpr Form kLdR[] = {
    {is("A"), "ED 4F"}
};
// The halves of IX and IY are H and L behind the DD or FD prefix, so each pairs with A to E and
// with the halves of its own register only: H, L, (HL) and the other index register's halves
// cannot follow the prefix. A bracket around a value is no memory form: LD IXH,(5) loads 5, as
// LD B,(5) does.
constexpr Form kLdIxh[] = {
    {is("A"),   "DD 67"   },
    {is("B"),   "DD 60"   },
    {is("C"),   "DD 61"   },
    {is("D"),   "DD 62"   },
    {is("E"),   "DD 63"   },
    {is("IXH"), "DD 64"   },
    {is("IXL"), "DD 65"   },
    {value(),   "DD 26 n2"},
};
constexpr Form kLdIxl[] = {
    {is("A"),   "DD 6F"   },
    {is("B"),   "DD 68"   },
    {is("C"),   "DD 69"   },
    {is("D"),   "DD 6A"   },
    {is("E"),   "DD 6B"   },
    {is("IXH"), "DD 6C"   },
    {is("IXL"), "DD 6D"   },
    {value(),   "DD 2E n2"},
};
constexpr Form kLdIyh[] = {
    {is("A"),   "FD 67"   },
    {is("B"),   "FD 60"   },
    {is("C"),   "FD 61"   },
    {is("D"),   "FD 62"   },
    {is("E"),   "FD 63"   },
    {is("IYH"), "FD 64"   },
    {is("IYL"), "FD 65"   },
    {value(),   "FD 26 n2"},
};
constexpr Form kLdIyl[] = {
    {is("A"),   "FD 6F"   },
    {is("B"),   "FD 68"   },
    {is("C"),   "FD 69"   },
    {is("D"),   "FD 6A"   },
    {is("E"),   "FD 6B"   },
    {is("IYH"), "FD 6C"   },
    {is("IYL"), "FD 6D"   },
    {value(),   "FD 2E n2"},
};
// A memory operand is enclosed in brackets: (40000) is memory, (BASE+2)*2 a value.
constexpr Form kLdBc[] = {
    {memory(),  "ED 4B nn2"},
    {present(), "01 nn2"   },
};
constexpr Form kLdDe[] = {
    {memory(),  "ED 5B nn2"},
    {present(), "11 nn2"   },
};
constexpr Form kLdHl[] = {
    {memory(),  "2A nn2"},
    {present(), "21 nn2"},
};
// LD SP,HLTOP loads the label HLTOP: only the whole word is a register.
constexpr Form kLdSp[] = {
    {is("HL"),  "F9"       },
    {is("IX"),  "DD F9"    },
    {is("IY"),  "FD F9"    },
    {memory(),  "ED 7B nn2"},
    {present(), "31 nn2"   },
};
constexpr Form kLdIx[] = {
    {memory(),  "DD 2A nn2"},
    {present(), "DD 21 nn2"},
};
constexpr Form kLdIy[] = {
    {memory(),  "FD 2A nn2"},
    {present(), "FD 21 nn2"},
};
constexpr Form kLdBci[] = {
    {is("A"), "02"}
};
constexpr Form kLdDei[] = {
    {is("A"), "12"}
};
// Stores to memory.
constexpr Form kLdMemory[] = {
    {is("A"),  "32 nn1"   },
    {is("BC"), "ED 43 nn1"},
    {is("DE"), "ED 53 nn1"},
    {is("HL"), "22 nn1"   },
    {is("SP"), "ED 73 nn1"},
    {is("IX"), "DD 22 nn1"},
    {is("IY"), "FD 22 nn1"},
};

// (IX and (IY stand before the general ( group: an indexed operand is never a memory address.
constexpr Group kLd[] = {
    {is("A"),        kLdA     },
    {is("B"),        kLdB     },
    {is("C"),        kLdC     },
    {is("D"),        kLdD     },
    {is("E"),        kLdE     },
    {is("H"),        kLdH     },
    {is("L"),        kLdL     },
    {is("I"),        kLdI     },
    {is("R"),        kLdR     },
    {is("BC"),       kLdBc    },
    {is("DE"),       kLdDe    },
    {is("HL"),       kLdHl    },
    {is("SP"),       kLdSp    },
    {is("IX"),       kLdIx    },
    {is("IY"),       kLdIy    },
    {is("IXH"),      kLdIxh   },
    {is("IXL"),      kLdIxl   },
    {is("IYH"),      kLdIyh   },
    {is("IYL"),      kLdIyl   },
    {is("(BC)"),     kLdBci   },
    {is("(DE)"),     kLdDei   },
    {is("(HL)"),     kLdHli   },
    {indexed("(IX"), kLdIxd   },
    {indexed("(IY"), kLdIyd   },
    {memory(),       kLdMemory},
};

// EX AF,AF is accepted without the apostrophe.
constexpr Row kEx[] = {
    {is("DE"),   is("HL"),  "EB"   },
    {is("AF"),   is("AF"),  "08"   },
    {is("AF"),   is("AF'"), "08"   },
    {is("(SP)"), is("HL"),  "E3"   },
    {is("(SP)"), is("IX"),  "DD E3"},
    {is("(SP)"), is("IY"),  "FD E3"},
};

// PUSH is C5 + 16*qq, POP C1 + 16*qq, with BC 0, DE 1, HL 2, AF 3. A list is each register in
// the order written: POP DE,BC,AF pops DE first.
constexpr Row kPush[] = {
    {is("BC"),  absent(),  "C5"   },
    {is("DE"),  absent(),  "D5"   },
    {is("HL"),  absent(),  "E5"   },
    {is("AF"),  absent(),  "F5"   },
    {is("IX"),  absent(),  "DD E5"},
    {is("IY"),  absent(),  "FD E5"},
    {present(), present(), "PUSH*"},
};
constexpr Row kPop[] = {
    {is("BC"),  absent(),  "C1"   },
    {is("DE"),  absent(),  "D1"   },
    {is("HL"),  absent(),  "E1"   },
    {is("AF"),  absent(),  "F1"   },
    {is("IX"),  absent(),  "DD E1"},
    {is("IY"),  absent(),  "FD E1"},
    {present(), present(), "POP*" },
};

constexpr Row kExx[] = {
    {absent(), absent(), "D9"}
};
constexpr Row kLdi[] = {
    {absent(), absent(), "ED A0"}
};
constexpr Row kLdir[] = {
    {absent(), absent(), "ED B0"}
};
constexpr Row kLdd[] = {
    {absent(), absent(), "ED A8"}
};
constexpr Row kLddr[] = {
    {absent(), absent(), "ED B8"}
};

constexpr Mnemonic kFamily[] = {
    {"LD",   {},    kLd},
    {"EX",   kEx,   {} },
    {"PUSH", kPush, {} },
    {"POP",  kPop,  {} },
    {"EXX",  kExx,  {} },
    {"LDI",  kLdi,  {} },
    {"LDIR", kLdir, {} },
    {"LDD",  kLdd,  {} },
    {"LDDR", kLddr, {} },
};

}  // namespace

std::span<const Mnemonic> load_forms() { return kFamily; }

}  // namespace keltro::encoder
