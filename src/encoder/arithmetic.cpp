// Arithmetic and logic: the 8-bit group with its operand shapes, 16-bit adds, INC and DEC.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

// Register codes: B 0, C 1, D 2, E 3, H 4, L 5, (HL) 6, A 7; pairs BC 0, DE 1, HL/IX/IY 2, SP 3.
// IXH and IXL are H and L behind DD, IYH and IYL behind FD; they take H's shapes (ADD IXH is ADD
// A,IXH, ADC and SBC want the A).
// ADD A,r and ADD r are 80 + r.
constexpr Row kAdd[] = {
    {is("A"),    is("A"),        "87"      },
    {is("A"),    is("B"),        "80"      },
    {is("A"),    is("C"),        "81"      },
    {is("A"),    is("D"),        "82"      },
    {is("A"),    is("E"),        "83"      },
    {is("A"),    is("H"),        "84"      },
    {is("A"),    is("L"),        "85"      },
    {is("A"),    is("(HL)"),     "86"      },
    {is("A"),    is("IXH"),      "DD 84"   },
    {is("A"),    is("IXL"),      "DD 85"   },
    {is("A"),    is("IYH"),      "FD 84"   },
    {is("A"),    is("IYL"),      "FD 85"   },
    {is("A"),    absent(),       "87"      },
    {is("B"),    absent(),       "80"      },
    {is("C"),    absent(),       "81"      },
    {is("D"),    absent(),       "82"      },
    {is("E"),    absent(),       "83"      },
    {is("H"),    absent(),       "84"      },
    {is("L"),    absent(),       "85"      },
    {is("(HL)"), absent(),       "86"      },
    {is("IXH"),  absent(),       "DD 84"   },
    {is("IXL"),  absent(),       "DD 85"   },
    {is("IYH"),  absent(),       "FD 84"   },
    {is("IYL"),  absent(),       "FD 85"   },
    {is("A"),    indexed("(IX"), "DD 86 d2"},
    {is("A"),    indexed("(IY"), "FD 86 d2"},
 // ADD A alone was taken above, so operand 2 is present here.
    {is("A"),    not_memory(),   "C6 n2"   },
    {is("HL"),   is("BC"),       "09"      },
    {is("HL"),   is("DE"),       "19"      },
    {is("HL"),   is("HL"),       "29"      },
    {is("HL"),   is("SP"),       "39"      },
    {is("IX"),   is("BC"),       "DD 09"   },
    {is("IX"),   is("DE"),       "DD 19"   },
    {is("IX"),   is("IX"),       "DD 29"   },
    {is("IX"),   is("SP"),       "DD 39"   },
    {is("IY"),   is("BC"),       "FD 09"   },
    {is("IY"),   is("DE"),       "FD 19"   },
    {is("IY"),   is("IY"),       "FD 29"   },
    {is("IY"),   is("SP"),       "FD 39"   },
 // sjasmplus's DE forms: DE and HL exchanged around the HL form
    {is("DE"),   is("BC"),       "EB 09 EB"},
    {is("DE"),   is("DE"),       "EB 29 EB"},
    {is("DE"),   is("HL"),       "EB 19 EB"},
    {is("DE"),   is("SP"),       "EB 39 EB"},
 // ADD n; a second operand after a value is refused (ADD 5,7).
    {present(),  absent(),       "C6 n1"   },
};

// ADC A,r is 88 + r; only A and (HL) stand alone.
constexpr Row kAdc[] = {
    {is("A"),        is("A"),        "8F"         },
    {is("A"),        absent(),       "8F"         },
    {is("A"),        is("B"),        "88"         },
    {is("A"),        is("C"),        "89"         },
    {is("A"),        is("D"),        "8A"         },
    {is("A"),        is("E"),        "8B"         },
    {is("A"),        is("H"),        "8C"         },
    {is("A"),        is("L"),        "8D"         },
    {is("A"),        is("(HL)"),     "8E"         },
    {is("A"),        is("IXH"),      "DD 8C"      },
    {is("A"),        is("IXL"),      "DD 8D"      },
    {is("A"),        is("IYH"),      "FD 8C"      },
    {is("A"),        is("IYL"),      "FD 8D"      },
    {is("(HL)"),     absent(),       "8E"         },
 // ADC r and ADC n without the A, as sjasmplus takes them
    {is("B"),        absent(),       "88"         },
    {is("C"),        absent(),       "89"         },
    {is("D"),        absent(),       "8A"         },
    {is("E"),        absent(),       "8B"         },
    {is("H"),        absent(),       "8C"         },
    {is("L"),        absent(),       "8D"         },
    {is("IXH"),      absent(),       "DD 8C"      },
    {is("IXL"),      absent(),       "DD 8D"      },
    {is("IYH"),      absent(),       "FD 8C"      },
    {is("IYL"),      absent(),       "FD 8D"      },
    {indexed("(IX"), absent(),       "DD 8E d1"   },
    {indexed("(IY"), absent(),       "FD 8E d1"   },
    {value(),        absent(),       "CE n1"      },
    {is("A"),        indexed("(IX"), "DD 8E d2"   },
    {is("A"),        indexed("(IY"), "FD 8E d2"   },
 // ADC A alone was taken above, so operand 2 is present here.
    {is("A"),        not_memory(),   "CE n2"      },
    {is("HL"),       is("BC"),       "ED 4A"      },
    {is("HL"),       is("DE"),       "ED 5A"      },
    {is("HL"),       is("HL"),       "ED 6A"      },
    {is("HL"),       is("SP"),       "ED 7A"      },
 // sjasmplus's DE forms: DE and HL exchanged around the HL form
    {is("DE"),       is("BC"),       "EB ED 4A EB"},
    {is("DE"),       is("DE"),       "EB ED 6A EB"},
    {is("DE"),       is("HL"),       "EB ED 5A EB"},
    {is("DE"),       is("SP"),       "EB ED 7A EB"},
};

// SUB A,r and SUB r are 90 + r; the indexed form has one operand only.
constexpr Row kSub[] = {
    {is("A"),        is("A"),    "97"            },
    {is("A"),        is("B"),    "90"            },
    {is("A"),        is("C"),    "91"            },
    {is("A"),        is("D"),    "92"            },
    {is("A"),        is("E"),    "93"            },
    {is("A"),        is("H"),    "94"            },
    {is("A"),        is("L"),    "95"            },
    {is("A"),        is("(HL)"), "96"            },
    {is("A"),        is("IXH"),  "DD 94"         },
    {is("A"),        is("IXL"),  "DD 95"         },
    {is("A"),        is("IYH"),  "FD 94"         },
    {is("A"),        is("IYL"),  "FD 95"         },
    {is("A"),        absent(),   "97"            },
    {is("B"),        absent(),   "90"            },
    {is("C"),        absent(),   "91"            },
    {is("D"),        absent(),   "92"            },
    {is("E"),        absent(),   "93"            },
    {is("H"),        absent(),   "94"            },
    {is("L"),        absent(),   "95"            },
    {is("(HL)"),     absent(),   "96"            },
    {is("IXH"),      absent(),   "DD 94"         },
    {is("IXL"),      absent(),   "DD 95"         },
    {is("IYH"),      absent(),   "FD 94"         },
    {is("IYL"),      absent(),   "FD 95"         },
    {indexed("(IX"), absent(),   "DD 96 d1"      },
    {indexed("(IY"), absent(),   "FD 96 d1"      },
    {is("A"),        present(),  "D6 n2"         },
    {present(),      absent(),   "D6 n1"         },
 // SUB of a pair: OR A clears the carry, then SBC
    {is("HL"),       is("BC"),   "B7 ED 42"      },
    {is("HL"),       is("DE"),   "B7 ED 52"      },
    {is("HL"),       is("HL"),   "B7 ED 62"      },
    {is("HL"),       is("SP"),   "B7 ED 72"      },
    {is("DE"),       is("BC"),   "B7 EB ED 42 EB"},
    {is("DE"),       is("DE"),   "B7 EB ED 62 EB"},
    {is("DE"),       is("HL"),   "B7 EB ED 52 EB"},
    {is("DE"),       is("SP"),   "B7 EB ED 72 EB"},
};

// SBC A,r is 98 + r; only (HL) stands alone.
constexpr Row kSbc[] = {
    {is("A"),        is("A"),        "9F"         },
    {is("A"),        is("B"),        "98"         },
    {is("A"),        is("C"),        "99"         },
    {is("A"),        is("D"),        "9A"         },
    {is("A"),        is("E"),        "9B"         },
    {is("A"),        is("H"),        "9C"         },
    {is("A"),        is("L"),        "9D"         },
    {is("A"),        is("(HL)"),     "9E"         },
    {is("A"),        is("IXH"),      "DD 9C"      },
    {is("A"),        is("IXL"),      "DD 9D"      },
    {is("A"),        is("IYH"),      "FD 9C"      },
    {is("A"),        is("IYL"),      "FD 9D"      },
    {is("(HL)"),     absent(),       "9E"         },
 // SBC r and SBC n without the A, as sjasmplus takes them
    {is("A"),        absent(),       "9F"         },
    {is("B"),        absent(),       "98"         },
    {is("C"),        absent(),       "99"         },
    {is("D"),        absent(),       "9A"         },
    {is("E"),        absent(),       "9B"         },
    {is("H"),        absent(),       "9C"         },
    {is("L"),        absent(),       "9D"         },
    {is("IXH"),      absent(),       "DD 9C"      },
    {is("IXL"),      absent(),       "DD 9D"      },
    {is("IYH"),      absent(),       "FD 9C"      },
    {is("IYL"),      absent(),       "FD 9D"      },
    {indexed("(IX"), absent(),       "DD 9E d1"   },
    {indexed("(IY"), absent(),       "FD 9E d1"   },
    {value(),        absent(),       "DE n1"      },
    {is("A"),        indexed("(IX"), "DD 9E d2"   },
    {is("A"),        indexed("(IY"), "FD 9E d2"   },
    {is("A"),        present(),      "DE n2"      },
    {is("HL"),       is("BC"),       "ED 42"      },
    {is("HL"),       is("DE"),       "ED 52"      },
    {is("HL"),       is("HL"),       "ED 62"      },
    {is("HL"),       is("SP"),       "ED 72"      },
    {is("DE"),       is("BC"),       "EB ED 42 EB"},
    {is("DE"),       is("DE"),       "EB ED 62 EB"},
    {is("DE"),       is("HL"),       "EB ED 52 EB"},
    {is("DE"),       is("SP"),       "EB ED 72 EB"},
};

// The logic and compare mnemonics take one operand: base + r, or the immediate byte.
constexpr Row kAnd[] = {
    {is("A"),        absent(),  "A7"      },
    {is("B"),        absent(),  "A0"      },
    {is("C"),        absent(),  "A1"      },
    {is("D"),        absent(),  "A2"      },
    {is("E"),        absent(),  "A3"      },
    {is("H"),        absent(),  "A4"      },
    {is("L"),        absent(),  "A5"      },
    {is("(HL)"),     absent(),  "A6"      },
    {is("IXH"),      absent(),  "DD A4"   },
    {is("IXL"),      absent(),  "DD A5"   },
    {is("IYH"),      absent(),  "FD A4"   },
    {is("IYL"),      absent(),  "FD A5"   },
    {indexed("(IX"), absent(),  "DD A6 d1"},
    {indexed("(IY"), absent(),  "FD A6 d1"},
    {present(),      absent(),  "E6 n1"   },
    {present(),      present(), "AND*"    },
};
constexpr Row kXor[] = {
    {is("A"),        absent(),  "AF"      },
    {is("B"),        absent(),  "A8"      },
    {is("C"),        absent(),  "A9"      },
    {is("D"),        absent(),  "AA"      },
    {is("E"),        absent(),  "AB"      },
    {is("H"),        absent(),  "AC"      },
    {is("L"),        absent(),  "AD"      },
    {is("(HL)"),     absent(),  "AE"      },
    {is("IXH"),      absent(),  "DD AC"   },
    {is("IXL"),      absent(),  "DD AD"   },
    {is("IYH"),      absent(),  "FD AC"   },
    {is("IYL"),      absent(),  "FD AD"   },
    {indexed("(IX"), absent(),  "DD AE d1"},
    {indexed("(IY"), absent(),  "FD AE d1"},
    {present(),      absent(),  "EE n1"   },
    {present(),      present(), "XOR*"    },
};
constexpr Row kOr[] = {
    {is("A"),        absent(),  "B7"      },
    {is("B"),        absent(),  "B0"      },
    {is("C"),        absent(),  "B1"      },
    {is("D"),        absent(),  "B2"      },
    {is("E"),        absent(),  "B3"      },
    {is("H"),        absent(),  "B4"      },
    {is("L"),        absent(),  "B5"      },
    {is("(HL)"),     absent(),  "B6"      },
    {is("IXH"),      absent(),  "DD B4"   },
    {is("IXL"),      absent(),  "DD B5"   },
    {is("IYH"),      absent(),  "FD B4"   },
    {is("IYL"),      absent(),  "FD B5"   },
    {indexed("(IX"), absent(),  "DD B6 d1"},
    {indexed("(IY"), absent(),  "FD B6 d1"},
    {present(),      absent(),  "F6 n1"   },
    {present(),      present(), "OR*"     },
};
constexpr Row kCp[] = {
    {is("A"),        absent(),  "BF"      },
    {is("B"),        absent(),  "B8"      },
    {is("C"),        absent(),  "B9"      },
    {is("D"),        absent(),  "BA"      },
    {is("E"),        absent(),  "BB"      },
    {is("H"),        absent(),  "BC"      },
    {is("L"),        absent(),  "BD"      },
    {is("(HL)"),     absent(),  "BE"      },
    {is("IXH"),      absent(),  "DD BC"   },
    {is("IXL"),      absent(),  "DD BD"   },
    {is("IYH"),      absent(),  "FD BC"   },
    {is("IYL"),      absent(),  "FD BD"   },
    {indexed("(IX"), absent(),  "DD BE d1"},
    {indexed("(IY"), absent(),  "FD BE d1"},
    {present(),      absent(),  "FE n1"   },
    {present(),      present(), "CP*"     },
};

// INC r is 04 + 8*r, DEC r 05 + 8*r; INC ss is 03 + 16*ss, DEC ss 0B + 16*ss.
constexpr Row kInc[] = {
    {is("A"),        absent(),  "3C"      },
    {is("B"),        absent(),  "04"      },
    {is("C"),        absent(),  "0C"      },
    {is("D"),        absent(),  "14"      },
    {is("E"),        absent(),  "1C"      },
    {is("H"),        absent(),  "24"      },
    {is("L"),        absent(),  "2C"      },
    {is("(HL)"),     absent(),  "34"      },
    {is("IXH"),      absent(),  "DD 24"   },
    {is("IXL"),      absent(),  "DD 2C"   },
    {is("IYH"),      absent(),  "FD 24"   },
    {is("IYL"),      absent(),  "FD 2C"   },
    {indexed("(IX"), absent(),  "DD 34 d1"},
    {indexed("(IY"), absent(),  "FD 34 d1"},
    {is("BC"),       absent(),  "03"      },
    {is("DE"),       absent(),  "13"      },
    {is("HL"),       absent(),  "23"      },
    {is("SP"),       absent(),  "33"      },
    {is("IX"),       absent(),  "DD 23"   },
    {is("IY"),       absent(),  "FD 23"   },
    {present(),      present(), "INC*"    },
};
constexpr Row kDec[] = {
    {is("A"),        absent(),  "3D"      },
    {is("B"),        absent(),  "05"      },
    {is("C"),        absent(),  "0D"      },
    {is("D"),        absent(),  "15"      },
    {is("E"),        absent(),  "1D"      },
    {is("H"),        absent(),  "25"      },
    {is("L"),        absent(),  "2D"      },
    {is("(HL)"),     absent(),  "35"      },
    {is("IXH"),      absent(),  "DD 25"   },
    {is("IXL"),      absent(),  "DD 2D"   },
    {is("IYH"),      absent(),  "FD 25"   },
    {is("IYL"),      absent(),  "FD 2D"   },
    {indexed("(IX"), absent(),  "DD 35 d1"},
    {indexed("(IY"), absent(),  "FD 35 d1"},
    {is("BC"),       absent(),  "0B"      },
    {is("DE"),       absent(),  "1B"      },
    {is("HL"),       absent(),  "2B"      },
    {is("SP"),       absent(),  "3B"      },
    {is("IX"),       absent(),  "DD 2B"   },
    {is("IY"),       absent(),  "FD 2B"   },
    {present(),      present(), "DEC*"    },
};

constexpr Row kDaa[] = {
    {absent(), absent(), "27"}
};
constexpr Row kCpl[] = {
    {absent(), absent(), "2F"}
};
constexpr Row kNeg[] = {
    {absent(), absent(), "ED 44"}
};
constexpr Row kCcf[] = {
    {absent(), absent(), "3F"}
};
constexpr Row kScf[] = {
    {absent(), absent(), "37"}
};
constexpr Row kCpi[] = {
    {absent(), absent(), "ED A1"}
};
constexpr Row kCpir[] = {
    {absent(), absent(), "ED B1"}
};
constexpr Row kCpd[] = {
    {absent(), absent(), "ED A9"}
};
constexpr Row kCpdr[] = {
    {absent(), absent(), "ED B9"}
};

constexpr Mnemonic kFamily[] = {
    {"ADD",  kAdd,  {}},
    {"ADC",  kAdc,  {}},
    {"SUB",  kSub,  {}},
    {"SBC",  kSbc,  {}},
    {"AND",  kAnd,  {}},
    {"XOR",  kXor,  {}},
    {"OR",   kOr,   {}},
    {"CP",   kCp,   {}},
    {"INC",  kInc,  {}},
    {"DEC",  kDec,  {}},
    {"DAA",  kDaa,  {}},
    {"CPL",  kCpl,  {}},
    {"NEG",  kNeg,  {}},
    {"CCF",  kCcf,  {}},
    {"SCF",  kScf,  {}},
    {"CPI",  kCpi,  {}},
    {"CPIR", kCpir, {}},
    {"CPD",  kCpd,  {}},
    {"CPDR", kCpdr, {}},
};

}  // namespace

std::span<const Mnemonic> arithmetic_forms() { return kFamily; }

}  // namespace keltro::encoder
