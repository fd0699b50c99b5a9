// Rotates, shifts and bit operations. The indexed forms put the displacement between CB and the
// opcode: DD CB d op.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

// Register codes: B 0, C 1, D 2, E 3, H 4, L 5, (HL) 6, A 7. A rotate or shift is CB, 8*k + r,
// with RLC 0, RRC 1, RL 2, RR 3, SLA 4, SRA 5, SLL 6, SRL 7. SLL shifts a 1 into bit 0.
constexpr Row kRlc[] = {
    {is("A"),        absent(),  "CB 07"      },
    {is("B"),        absent(),  "CB 00"      },
    {is("C"),        absent(),  "CB 01"      },
    {is("D"),        absent(),  "CB 02"      },
    {is("E"),        absent(),  "CB 03"      },
    {is("H"),        absent(),  "CB 04"      },
    {is("L"),        absent(),  "CB 05"      },
    {is("(HL)"),     absent(),  "CB 06"      },
    {indexed("(IX"), absent(),  "DD CB d1 06"},
    {indexed("(IY"), absent(),  "FD CB d1 06"},
    {present(),      present(), "RLC*"       },
};
constexpr Row kRrc[] = {
    {is("A"),        absent(),  "CB 0F"      },
    {is("B"),        absent(),  "CB 08"      },
    {is("C"),        absent(),  "CB 09"      },
    {is("D"),        absent(),  "CB 0A"      },
    {is("E"),        absent(),  "CB 0B"      },
    {is("H"),        absent(),  "CB 0C"      },
    {is("L"),        absent(),  "CB 0D"      },
    {is("(HL)"),     absent(),  "CB 0E"      },
    {indexed("(IX"), absent(),  "DD CB d1 0E"},
    {indexed("(IY"), absent(),  "FD CB d1 0E"},
    {present(),      present(), "RRC*"       },
};
constexpr Row kRl[] = {
    {is("A"),        absent(),  "CB 17"      },
    {is("B"),        absent(),  "CB 10"      },
    {is("C"),        absent(),  "CB 11"      },
    {is("D"),        absent(),  "CB 12"      },
    {is("E"),        absent(),  "CB 13"      },
    {is("H"),        absent(),  "CB 14"      },
    {is("L"),        absent(),  "CB 15"      },
    {is("(HL)"),     absent(),  "CB 16"      },
    {indexed("(IX"), absent(),  "DD CB d1 16"},
    {indexed("(IY"), absent(),  "FD CB d1 16"},
 // sjasmplus's shifts of a pair: the byte the carry leaves first, then the other through it
    {is("BC"),       absent(),  "CB 11 CB 10"},
    {is("DE"),       absent(),  "CB 13 CB 12"},
    {is("HL"),       absent(),  "CB 15 CB 14"},
    {present(),      present(), "RL*"        },
};
constexpr Row kRr[] = {
    {is("A"),        absent(),  "CB 1F"      },
    {is("B"),        absent(),  "CB 18"      },
    {is("C"),        absent(),  "CB 19"      },
    {is("D"),        absent(),  "CB 1A"      },
    {is("E"),        absent(),  "CB 1B"      },
    {is("H"),        absent(),  "CB 1C"      },
    {is("L"),        absent(),  "CB 1D"      },
    {is("(HL)"),     absent(),  "CB 1E"      },
    {indexed("(IX"), absent(),  "DD CB d1 1E"},
    {indexed("(IY"), absent(),  "FD CB d1 1E"},
    {is("BC"),       absent(),  "CB 18 CB 19"},
    {is("DE"),       absent(),  "CB 1A CB 1B"},
    {is("HL"),       absent(),  "CB 1C CB 1D"},
    {present(),      present(), "RR*"        },
};
constexpr Row kSla[] = {
    {is("A"),        absent(),  "CB 27"      },
    {is("B"),        absent(),  "CB 20"      },
    {is("C"),        absent(),  "CB 21"      },
    {is("D"),        absent(),  "CB 22"      },
    {is("E"),        absent(),  "CB 23"      },
    {is("H"),        absent(),  "CB 24"      },
    {is("L"),        absent(),  "CB 25"      },
    {is("(HL)"),     absent(),  "CB 26"      },
    {indexed("(IX"), absent(),  "DD CB d1 26"},
    {indexed("(IY"), absent(),  "FD CB d1 26"},
    {is("BC"),       absent(),  "CB 21 CB 10"},
    {is("DE"),       absent(),  "CB 23 CB 12"},
    {is("HL"),       absent(),  "29"         },
    {present(),      present(), "SLA*"       },
};
constexpr Row kSll[] = {
    {is("A"),        absent(),  "CB 37"      },
    {is("B"),        absent(),  "CB 30"      },
    {is("C"),        absent(),  "CB 31"      },
    {is("D"),        absent(),  "CB 32"      },
    {is("E"),        absent(),  "CB 33"      },
    {is("H"),        absent(),  "CB 34"      },
    {is("L"),        absent(),  "CB 35"      },
    {is("(HL)"),     absent(),  "CB 36"      },
    {indexed("(IX"), absent(),  "DD CB d1 36"},
    {indexed("(IY"), absent(),  "FD CB d1 36"},
    {is("BC"),       absent(),  "CB 31 CB 10"},
    {is("DE"),       absent(),  "CB 33 CB 12"},
    {is("HL"),       absent(),  "CB 35 CB 14"},
    {present(),      present(), "SLL*"       },
};
constexpr Row kSra[] = {
    {is("A"),        absent(),  "CB 2F"      },
    {is("B"),        absent(),  "CB 28"      },
    {is("C"),        absent(),  "CB 29"      },
    {is("D"),        absent(),  "CB 2A"      },
    {is("E"),        absent(),  "CB 2B"      },
    {is("H"),        absent(),  "CB 2C"      },
    {is("L"),        absent(),  "CB 2D"      },
    {is("(HL)"),     absent(),  "CB 2E"      },
    {indexed("(IX"), absent(),  "DD CB d1 2E"},
    {indexed("(IY"), absent(),  "FD CB d1 2E"},
    {is("BC"),       absent(),  "CB 28 CB 19"},
    {is("DE"),       absent(),  "CB 2A CB 1B"},
    {is("HL"),       absent(),  "CB 2C CB 1D"},
    {present(),      present(), "SRA*"       },
};
constexpr Row kSrl[] = {
    {is("A"),        absent(),  "CB 3F"      },
    {is("B"),        absent(),  "CB 38"      },
    {is("C"),        absent(),  "CB 39"      },
    {is("D"),        absent(),  "CB 3A"      },
    {is("E"),        absent(),  "CB 3B"      },
    {is("H"),        absent(),  "CB 3C"      },
    {is("L"),        absent(),  "CB 3D"      },
    {is("(HL)"),     absent(),  "CB 3E"      },
    {indexed("(IX"), absent(),  "DD CB d1 3E"},
    {indexed("(IY"), absent(),  "FD CB d1 3E"},
    {is("BC"),       absent(),  "CB 38 CB 19"},
    {is("DE"),       absent(),  "CB 3A CB 1B"},
    {is("HL"),       absent(),  "CB 3C CB 1D"},
    {present(),      present(), "SRL*"       },
};

// The bit number is matched as one digit, never evaluated; each digit is a group of its own.
// The opcode is the base (BIT 40, RES 80, SET C0) + 8*b + r.
constexpr Form kBit0[] = {
    {is("A"),        "CB 47"      },
    {is("B"),        "CB 40"      },
    {is("C"),        "CB 41"      },
    {is("D"),        "CB 42"      },
    {is("E"),        "CB 43"      },
    {is("H"),        "CB 44"      },
    {is("L"),        "CB 45"      },
    {is("(HL)"),     "CB 46"      },
    {indexed("(IX"), "DD CB d2 46"},
    {indexed("(IY"), "FD CB d2 46"},
};
constexpr Form kBit1[] = {
    {is("A"),        "CB 4F"      },
    {is("B"),        "CB 48"      },
    {is("C"),        "CB 49"      },
    {is("D"),        "CB 4A"      },
    {is("E"),        "CB 4B"      },
    {is("H"),        "CB 4C"      },
    {is("L"),        "CB 4D"      },
    {is("(HL)"),     "CB 4E"      },
    {indexed("(IX"), "DD CB d2 4E"},
    {indexed("(IY"), "FD CB d2 4E"},
};
constexpr Form kBit2[] = {
    {is("A"),        "CB 57"      },
    {is("B"),        "CB 50"      },
    {is("C"),        "CB 51"      },
    {is("D"),        "CB 52"      },
    {is("E"),        "CB 53"      },
    {is("H"),        "CB 54"      },
    {is("L"),        "CB 55"      },
    {is("(HL)"),     "CB 56"      },
    {indexed("(IX"), "DD CB d2 56"},
    {indexed("(IY"), "FD CB d2 56"},
};
constexpr Form kBit3[] = {
    {is("A"),        "CB 5F"      },
    {is("B"),        "CB 58"      },
    {is("C"),        "CB 59"      },
    {is("D"),        "CB 5A"      },
    {is("E"),        "CB 5B"      },
    {is("H"),        "CB 5C"      },
    {is("L"),        "CB 5D"      },
    {is("(HL)"),     "CB 5E"      },
    {indexed("(IX"), "DD CB d2 5E"},
    {indexed("(IY"), "FD CB d2 5E"},
};
constexpr Form kBit4[] = {
    {is("A"),        "CB 67"      },
    {is("B"),        "CB 60"      },
    {is("C"),        "CB 61"      },
    {is("D"),        "CB 62"      },
    {is("E"),        "CB 63"      },
    {is("H"),        "CB 64"      },
    {is("L"),        "CB 65"      },
    {is("(HL)"),     "CB 66"      },
    {indexed("(IX"), "DD CB d2 66"},
    {indexed("(IY"), "FD CB d2 66"},
};
constexpr Form kBit5[] = {
    {is("A"),        "CB 6F"      },
    {is("B"),        "CB 68"      },
    {is("C"),        "CB 69"      },
    {is("D"),        "CB 6A"      },
    {is("E"),        "CB 6B"      },
    {is("H"),        "CB 6C"      },
    {is("L"),        "CB 6D"      },
    {is("(HL)"),     "CB 6E"      },
    {indexed("(IX"), "DD CB d2 6E"},
    {indexed("(IY"), "FD CB d2 6E"},
};
constexpr Form kBit6[] = {
    {is("A"),        "CB 77"      },
    {is("B"),        "CB 70"      },
    {is("C"),        "CB 71"      },
    {is("D"),        "CB 72"      },
    {is("E"),        "CB 73"      },
    {is("H"),        "CB 74"      },
    {is("L"),        "CB 75"      },
    {is("(HL)"),     "CB 76"      },
    {indexed("(IX"), "DD CB d2 76"},
    {indexed("(IY"), "FD CB d2 76"},
};
constexpr Form kBit7[] = {
    {is("A"),        "CB 7F"      },
    {is("B"),        "CB 78"      },
    {is("C"),        "CB 79"      },
    {is("D"),        "CB 7A"      },
    {is("E"),        "CB 7B"      },
    {is("H"),        "CB 7C"      },
    {is("L"),        "CB 7D"      },
    {is("(HL)"),     "CB 7E"      },
    {indexed("(IX"), "DD CB d2 7E"},
    {indexed("(IY"), "FD CB d2 7E"},
};
constexpr Form kRes0[] = {
    {is("A"),        "CB 87"      },
    {is("B"),        "CB 80"      },
    {is("C"),        "CB 81"      },
    {is("D"),        "CB 82"      },
    {is("E"),        "CB 83"      },
    {is("H"),        "CB 84"      },
    {is("L"),        "CB 85"      },
    {is("(HL)"),     "CB 86"      },
    {indexed("(IX"), "DD CB d2 86"},
    {indexed("(IY"), "FD CB d2 86"},
};
constexpr Form kRes1[] = {
    {is("A"),        "CB 8F"      },
    {is("B"),        "CB 88"      },
    {is("C"),        "CB 89"      },
    {is("D"),        "CB 8A"      },
    {is("E"),        "CB 8B"      },
    {is("H"),        "CB 8C"      },
    {is("L"),        "CB 8D"      },
    {is("(HL)"),     "CB 8E"      },
    {indexed("(IX"), "DD CB d2 8E"},
    {indexed("(IY"), "FD CB d2 8E"},
};
constexpr Form kRes2[] = {
    {is("A"),        "CB 97"      },
    {is("B"),        "CB 90"      },
    {is("C"),        "CB 91"      },
    {is("D"),        "CB 92"      },
    {is("E"),        "CB 93"      },
    {is("H"),        "CB 94"      },
    {is("L"),        "CB 95"      },
    {is("(HL)"),     "CB 96"      },
    {indexed("(IX"), "DD CB d2 96"},
    {indexed("(IY"), "FD CB d2 96"},
};
constexpr Form kRes3[] = {
    {is("A"),        "CB 9F"      },
    {is("B"),        "CB 98"      },
    {is("C"),        "CB 99"      },
    {is("D"),        "CB 9A"      },
    {is("E"),        "CB 9B"      },
    {is("H"),        "CB 9C"      },
    {is("L"),        "CB 9D"      },
    {is("(HL)"),     "CB 9E"      },
    {indexed("(IX"), "DD CB d2 9E"},
    {indexed("(IY"), "FD CB d2 9E"},
};
constexpr Form kRes4[] = {
    {is("A"),        "CB A7"      },
    {is("B"),        "CB A0"      },
    {is("C"),        "CB A1"      },
    {is("D"),        "CB A2"      },
    {is("E"),        "CB A3"      },
    {is("H"),        "CB A4"      },
    {is("L"),        "CB A5"      },
    {is("(HL)"),     "CB A6"      },
    {indexed("(IX"), "DD CB d2 A6"},
    {indexed("(IY"), "FD CB d2 A6"},
};
constexpr Form kRes5[] = {
    {is("A"),        "CB AF"      },
    {is("B"),        "CB A8"      },
    {is("C"),        "CB A9"      },
    {is("D"),        "CB AA"      },
    {is("E"),        "CB AB"      },
    {is("H"),        "CB AC"      },
    {is("L"),        "CB AD"      },
    {is("(HL)"),     "CB AE"      },
    {indexed("(IX"), "DD CB d2 AE"},
    {indexed("(IY"), "FD CB d2 AE"},
};
constexpr Form kRes6[] = {
    {is("A"),        "CB B7"      },
    {is("B"),        "CB B0"      },
    {is("C"),        "CB B1"      },
    {is("D"),        "CB B2"      },
    {is("E"),        "CB B3"      },
    {is("H"),        "CB B4"      },
    {is("L"),        "CB B5"      },
    {is("(HL)"),     "CB B6"      },
    {indexed("(IX"), "DD CB d2 B6"},
    {indexed("(IY"), "FD CB d2 B6"},
};
constexpr Form kRes7[] = {
    {is("A"),        "CB BF"      },
    {is("B"),        "CB B8"      },
    {is("C"),        "CB B9"      },
    {is("D"),        "CB BA"      },
    {is("E"),        "CB BB"      },
    {is("H"),        "CB BC"      },
    {is("L"),        "CB BD"      },
    {is("(HL)"),     "CB BE"      },
    {indexed("(IX"), "DD CB d2 BE"},
    {indexed("(IY"), "FD CB d2 BE"},
};
constexpr Form kSet0[] = {
    {is("A"),        "CB C7"      },
    {is("B"),        "CB C0"      },
    {is("C"),        "CB C1"      },
    {is("D"),        "CB C2"      },
    {is("E"),        "CB C3"      },
    {is("H"),        "CB C4"      },
    {is("L"),        "CB C5"      },
    {is("(HL)"),     "CB C6"      },
    {indexed("(IX"), "DD CB d2 C6"},
    {indexed("(IY"), "FD CB d2 C6"},
};
constexpr Form kSet1[] = {
    {is("A"),        "CB CF"      },
    {is("B"),        "CB C8"      },
    {is("C"),        "CB C9"      },
    {is("D"),        "CB CA"      },
    {is("E"),        "CB CB"      },
    {is("H"),        "CB CC"      },
    {is("L"),        "CB CD"      },
    {is("(HL)"),     "CB CE"      },
    {indexed("(IX"), "DD CB d2 CE"},
    {indexed("(IY"), "FD CB d2 CE"},
};
constexpr Form kSet2[] = {
    {is("A"),        "CB D7"      },
    {is("B"),        "CB D0"      },
    {is("C"),        "CB D1"      },
    {is("D"),        "CB D2"      },
    {is("E"),        "CB D3"      },
    {is("H"),        "CB D4"      },
    {is("L"),        "CB D5"      },
    {is("(HL)"),     "CB D6"      },
    {indexed("(IX"), "DD CB d2 D6"},
    {indexed("(IY"), "FD CB d2 D6"},
};
constexpr Form kSet3[] = {
    {is("A"),        "CB DF"      },
    {is("B"),        "CB D8"      },
    {is("C"),        "CB D9"      },
    {is("D"),        "CB DA"      },
    {is("E"),        "CB DB"      },
    {is("H"),        "CB DC"      },
    {is("L"),        "CB DD"      },
    {is("(HL)"),     "CB DE"      },
    {indexed("(IX"), "DD CB d2 DE"},
    {indexed("(IY"), "FD CB d2 DE"},
};
constexpr Form kSet4[] = {
    {is("A"),        "CB E7"      },
    {is("B"),        "CB E0"      },
    {is("C"),        "CB E1"      },
    {is("D"),        "CB E2"      },
    {is("E"),        "CB E3"      },
    {is("H"),        "CB E4"      },
    {is("L"),        "CB E5"      },
    {is("(HL)"),     "CB E6"      },
    {indexed("(IX"), "DD CB d2 E6"},
    {indexed("(IY"), "FD CB d2 E6"},
};
constexpr Form kSet5[] = {
    {is("A"),        "CB EF"      },
    {is("B"),        "CB E8"      },
    {is("C"),        "CB E9"      },
    {is("D"),        "CB EA"      },
    {is("E"),        "CB EB"      },
    {is("H"),        "CB EC"      },
    {is("L"),        "CB ED"      },
    {is("(HL)"),     "CB EE"      },
    {indexed("(IX"), "DD CB d2 EE"},
    {indexed("(IY"), "FD CB d2 EE"},
};
constexpr Form kSet6[] = {
    {is("A"),        "CB F7"      },
    {is("B"),        "CB F0"      },
    {is("C"),        "CB F1"      },
    {is("D"),        "CB F2"      },
    {is("E"),        "CB F3"      },
    {is("H"),        "CB F4"      },
    {is("L"),        "CB F5"      },
    {is("(HL)"),     "CB F6"      },
    {indexed("(IX"), "DD CB d2 F6"},
    {indexed("(IY"), "FD CB d2 F6"},
};
constexpr Form kSet7[] = {
    {is("A"),        "CB FF"      },
    {is("B"),        "CB F8"      },
    {is("C"),        "CB F9"      },
    {is("D"),        "CB FA"      },
    {is("E"),        "CB FB"      },
    {is("H"),        "CB FC"      },
    {is("L"),        "CB FD"      },
    {is("(HL)"),     "CB FE"      },
    {indexed("(IX"), "DD CB d2 FE"},
    {indexed("(IY"), "FD CB d2 FE"},
};

// A bit number written any other way (a name, an expression, 03) is evaluated: the byte is the
// bit-0 opcode + 8*b, with b from 0 to 7.
constexpr Form kBitN[] = {
    {is("A"),        "CB 47+bit1"      },
    {is("B"),        "CB 40+bit1"      },
    {is("C"),        "CB 41+bit1"      },
    {is("D"),        "CB 42+bit1"      },
    {is("E"),        "CB 43+bit1"      },
    {is("H"),        "CB 44+bit1"      },
    {is("L"),        "CB 45+bit1"      },
    {is("(HL)"),     "CB 46+bit1"      },
    {indexed("(IX"), "DD CB d2 46+bit1"},
    {indexed("(IY"), "FD CB d2 46+bit1"},
};
constexpr Form kResN[] = {
    {is("A"),        "CB 87+bit1"      },
    {is("B"),        "CB 80+bit1"      },
    {is("C"),        "CB 81+bit1"      },
    {is("D"),        "CB 82+bit1"      },
    {is("E"),        "CB 83+bit1"      },
    {is("H"),        "CB 84+bit1"      },
    {is("L"),        "CB 85+bit1"      },
    {is("(HL)"),     "CB 86+bit1"      },
    {indexed("(IX"), "DD CB d2 86+bit1"},
    {indexed("(IY"), "FD CB d2 86+bit1"},
};
constexpr Form kSetN[] = {
    {is("A"),        "CB C7+bit1"      },
    {is("B"),        "CB C0+bit1"      },
    {is("C"),        "CB C1+bit1"      },
    {is("D"),        "CB C2+bit1"      },
    {is("E"),        "CB C3+bit1"      },
    {is("H"),        "CB C4+bit1"      },
    {is("L"),        "CB C5+bit1"      },
    {is("(HL)"),     "CB C6+bit1"      },
    {indexed("(IX"), "DD CB d2 C6+bit1"},
    {indexed("(IY"), "FD CB d2 C6+bit1"},
};

constexpr Group kBit[] = {
    {is("0"), kBit0},
    {is("1"), kBit1},
    {is("2"), kBit2},
    {is("3"), kBit3},
    {is("4"), kBit4},
    {is("5"), kBit5},
    {is("6"), kBit6},
    {is("7"), kBit7},
    {value(), kBitN},
};
constexpr Group kRes[] = {
    {is("0"), kRes0},
    {is("1"), kRes1},
    {is("2"), kRes2},
    {is("3"), kRes3},
    {is("4"), kRes4},
    {is("5"), kRes5},
    {is("6"), kRes6},
    {is("7"), kRes7},
    {value(), kResN},
};
constexpr Group kSet[] = {
    {is("0"), kSet0},
    {is("1"), kSet1},
    {is("2"), kSet2},
    {is("3"), kSet3},
    {is("4"), kSet4},
    {is("5"), kSet5},
    {is("6"), kSet6},
    {is("7"), kSet7},
    {value(), kSetN},
};

constexpr Row kRlca[] = {
    {absent(), absent(), "07"}
};
constexpr Row kRla[] = {
    {absent(), absent(), "17"}
};
constexpr Row kRrca[] = {
    {absent(), absent(), "0F"}
};
constexpr Row kRra[] = {
    {absent(), absent(), "1F"}
};
constexpr Row kRld[] = {
    {absent(), absent(), "ED 6F"}
};
constexpr Row kRrd[] = {
    {absent(), absent(), "ED 67"}
};

constexpr Mnemonic kFamily[] = {
    {"RLC",  kRlc,  {}  },
    {"RRC",  kRrc,  {}  },
    {"RL",   kRl,   {}  },
    {"RR",   kRr,   {}  },
    {"SLA",  kSla,  {}  },
    {"SLL",  kSll,  {}  },
    {"SRA",  kSra,  {}  },
    {"SRL",  kSrl,  {}  },
    {"BIT",  {},    kBit},
    {"RES",  {},    kRes},
    {"SET",  {},    kSet},
    {"RLCA", kRlca, {}  },
    {"RLA",  kRla,  {}  },
    {"RRCA", kRrca, {}  },
    {"RRA",  kRra,  {}  },
    {"RLD",  kRld,  {}  },
    {"RRD",  kRrd,  {}  },
};

}  // namespace

std::span<const Mnemonic> bit_forms() { return kFamily; }

}  // namespace keltro::encoder
