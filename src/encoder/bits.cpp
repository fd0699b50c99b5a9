// Rotates, shifts and bit operations. The indexed forms put the displacement between CB and the
// opcode: DD CB d op.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

// Register codes: B 0, C 1, D 2, E 3, H 4, L 5, (HL) 6, A 7. A rotate or shift is CB, 8*k + r,
// with RLC 0, RRC 1, RL 2, RR 3, SLA 4, SRA 5, SRL 7.
constexpr Row RLC[] = {
    {IS("A"),       ABSENT(), "CB 07"      },
    {IS("B"),       ABSENT(), "CB 00"      },
    {IS("C"),       ABSENT(), "CB 01"      },
    {IS("D"),       ABSENT(), "CB 02"      },
    {IS("E"),       ABSENT(), "CB 03"      },
    {IS("H"),       ABSENT(), "CB 04"      },
    {IS("L"),       ABSENT(), "CB 05"      },
    {IS("(HL)"),    ABSENT(), "CB 06"      },
    {BEGINS("(IX"), ABSENT(), "DD CB d1 06"},
    {BEGINS("(IY"), ABSENT(), "FD CB d1 06"},
};
constexpr Row RRC[] = {
    {IS("A"),       ABSENT(), "CB 0F"      },
    {IS("B"),       ABSENT(), "CB 08"      },
    {IS("C"),       ABSENT(), "CB 09"      },
    {IS("D"),       ABSENT(), "CB 0A"      },
    {IS("E"),       ABSENT(), "CB 0B"      },
    {IS("H"),       ABSENT(), "CB 0C"      },
    {IS("L"),       ABSENT(), "CB 0D"      },
    {IS("(HL)"),    ABSENT(), "CB 0E"      },
    {BEGINS("(IX"), ABSENT(), "DD CB d1 0E"},
    {BEGINS("(IY"), ABSENT(), "FD CB d1 0E"},
};
constexpr Row RL[] = {
    {IS("A"),       ABSENT(), "CB 17"      },
    {IS("B"),       ABSENT(), "CB 10"      },
    {IS("C"),       ABSENT(), "CB 11"      },
    {IS("D"),       ABSENT(), "CB 12"      },
    {IS("E"),       ABSENT(), "CB 13"      },
    {IS("H"),       ABSENT(), "CB 14"      },
    {IS("L"),       ABSENT(), "CB 15"      },
    {IS("(HL)"),    ABSENT(), "CB 16"      },
    {BEGINS("(IX"), ABSENT(), "DD CB d1 16"},
    {BEGINS("(IY"), ABSENT(), "FD CB d1 16"},
};
constexpr Row RR[] = {
    {IS("A"),       ABSENT(), "CB 1F"      },
    {IS("B"),       ABSENT(), "CB 18"      },
    {IS("C"),       ABSENT(), "CB 19"      },
    {IS("D"),       ABSENT(), "CB 1A"      },
    {IS("E"),       ABSENT(), "CB 1B"      },
    {IS("H"),       ABSENT(), "CB 1C"      },
    {IS("L"),       ABSENT(), "CB 1D"      },
    {IS("(HL)"),    ABSENT(), "CB 1E"      },
    {BEGINS("(IX"), ABSENT(), "DD CB d1 1E"},
    {BEGINS("(IY"), ABSENT(), "FD CB d1 1E"},
};
constexpr Row SLA[] = {
    {IS("A"),       ABSENT(), "CB 27"      },
    {IS("B"),       ABSENT(), "CB 20"      },
    {IS("C"),       ABSENT(), "CB 21"      },
    {IS("D"),       ABSENT(), "CB 22"      },
    {IS("E"),       ABSENT(), "CB 23"      },
    {IS("H"),       ABSENT(), "CB 24"      },
    {IS("L"),       ABSENT(), "CB 25"      },
    {IS("(HL)"),    ABSENT(), "CB 26"      },
    {BEGINS("(IX"), ABSENT(), "DD CB d1 26"},
    {BEGINS("(IY"), ABSENT(), "FD CB d1 26"},
};
constexpr Row SRA[] = {
    {IS("A"),       ABSENT(), "CB 2F"      },
    {IS("B"),       ABSENT(), "CB 28"      },
    {IS("C"),       ABSENT(), "CB 29"      },
    {IS("D"),       ABSENT(), "CB 2A"      },
    {IS("E"),       ABSENT(), "CB 2B"      },
    {IS("H"),       ABSENT(), "CB 2C"      },
    {IS("L"),       ABSENT(), "CB 2D"      },
    {IS("(HL)"),    ABSENT(), "CB 2E"      },
    {BEGINS("(IX"), ABSENT(), "DD CB d1 2E"},
    {BEGINS("(IY"), ABSENT(), "FD CB d1 2E"},
};
constexpr Row SRL[] = {
    {IS("A"),       ABSENT(), "CB 3F"      },
    {IS("B"),       ABSENT(), "CB 38"      },
    {IS("C"),       ABSENT(), "CB 39"      },
    {IS("D"),       ABSENT(), "CB 3A"      },
    {IS("E"),       ABSENT(), "CB 3B"      },
    {IS("H"),       ABSENT(), "CB 3C"      },
    {IS("L"),       ABSENT(), "CB 3D"      },
    {IS("(HL)"),    ABSENT(), "CB 3E"      },
    {BEGINS("(IX"), ABSENT(), "DD CB d1 3E"},
    {BEGINS("(IY"), ABSENT(), "FD CB d1 3E"},
};

// The bit number is matched as one digit, never evaluated; each digit is a group of its own.
// The opcode is the base (BIT 40, RES 80, SET C0) + 8*b + r.
constexpr Form BIT_0[] = {
    {IS("A"),       "CB 47"      },
    {IS("B"),       "CB 40"      },
    {IS("C"),       "CB 41"      },
    {IS("D"),       "CB 42"      },
    {IS("E"),       "CB 43"      },
    {IS("H"),       "CB 44"      },
    {IS("L"),       "CB 45"      },
    {IS("(HL)"),    "CB 46"      },
    {BEGINS("(IX"), "DD CB d2 46"},
    {BEGINS("(IY"), "FD CB d2 46"},
};
constexpr Form BIT_1[] = {
    {IS("A"),       "CB 4F"      },
    {IS("B"),       "CB 48"      },
    {IS("C"),       "CB 49"      },
    {IS("D"),       "CB 4A"      },
    {IS("E"),       "CB 4B"      },
    {IS("H"),       "CB 4C"      },
    {IS("L"),       "CB 4D"      },
    {IS("(HL)"),    "CB 4E"      },
    {BEGINS("(IX"), "DD CB d2 4E"},
    {BEGINS("(IY"), "FD CB d2 4E"},
};
constexpr Form BIT_2[] = {
    {IS("A"),       "CB 57"      },
    {IS("B"),       "CB 50"      },
    {IS("C"),       "CB 51"      },
    {IS("D"),       "CB 52"      },
    {IS("E"),       "CB 53"      },
    {IS("H"),       "CB 54"      },
    {IS("L"),       "CB 55"      },
    {IS("(HL)"),    "CB 56"      },
    {BEGINS("(IX"), "DD CB d2 56"},
    {BEGINS("(IY"), "FD CB d2 56"},
};
constexpr Form BIT_3[] = {
    {IS("A"),       "CB 5F"      },
    {IS("B"),       "CB 58"      },
    {IS("C"),       "CB 59"      },
    {IS("D"),       "CB 5A"      },
    {IS("E"),       "CB 5B"      },
    {IS("H"),       "CB 5C"      },
    {IS("L"),       "CB 5D"      },
    {IS("(HL)"),    "CB 5E"      },
    {BEGINS("(IX"), "DD CB d2 5E"},
    {BEGINS("(IY"), "FD CB d2 5E"},
};
constexpr Form BIT_4[] = {
    {IS("A"),       "CB 67"      },
    {IS("B"),       "CB 60"      },
    {IS("C"),       "CB 61"      },
    {IS("D"),       "CB 62"      },
    {IS("E"),       "CB 63"      },
    {IS("H"),       "CB 64"      },
    {IS("L"),       "CB 65"      },
    {IS("(HL)"),    "CB 66"      },
    {BEGINS("(IX"), "DD CB d2 66"},
    {BEGINS("(IY"), "FD CB d2 66"},
};
constexpr Form BIT_5[] = {
    {IS("A"),       "CB 6F"      },
    {IS("B"),       "CB 68"      },
    {IS("C"),       "CB 69"      },
    {IS("D"),       "CB 6A"      },
    {IS("E"),       "CB 6B"      },
    {IS("H"),       "CB 6C"      },
    {IS("L"),       "CB 6D"      },
    {IS("(HL)"),    "CB 6E"      },
    {BEGINS("(IX"), "DD CB d2 6E"},
    {BEGINS("(IY"), "FD CB d2 6E"},
};
constexpr Form BIT_6[] = {
    {IS("A"),       "CB 77"      },
    {IS("B"),       "CB 70"      },
    {IS("C"),       "CB 71"      },
    {IS("D"),       "CB 72"      },
    {IS("E"),       "CB 73"      },
    {IS("H"),       "CB 74"      },
    {IS("L"),       "CB 75"      },
    {IS("(HL)"),    "CB 76"      },
    {BEGINS("(IX"), "DD CB d2 76"},
    {BEGINS("(IY"), "FD CB d2 76"},
};
constexpr Form BIT_7[] = {
    {IS("A"),       "CB 7F"      },
    {IS("B"),       "CB 78"      },
    {IS("C"),       "CB 79"      },
    {IS("D"),       "CB 7A"      },
    {IS("E"),       "CB 7B"      },
    {IS("H"),       "CB 7C"      },
    {IS("L"),       "CB 7D"      },
    {IS("(HL)"),    "CB 7E"      },
    {BEGINS("(IX"), "DD CB d2 7E"},
    {BEGINS("(IY"), "FD CB d2 7E"},
};
constexpr Form RES_0[] = {
    {IS("A"),       "CB 87"      },
    {IS("B"),       "CB 80"      },
    {IS("C"),       "CB 81"      },
    {IS("D"),       "CB 82"      },
    {IS("E"),       "CB 83"      },
    {IS("H"),       "CB 84"      },
    {IS("L"),       "CB 85"      },
    {IS("(HL)"),    "CB 86"      },
    {BEGINS("(IX"), "DD CB d2 86"},
    {BEGINS("(IY"), "FD CB d2 86"},
};
constexpr Form RES_1[] = {
    {IS("A"),       "CB 8F"      },
    {IS("B"),       "CB 88"      },
    {IS("C"),       "CB 89"      },
    {IS("D"),       "CB 8A"      },
    {IS("E"),       "CB 8B"      },
    {IS("H"),       "CB 8C"      },
    {IS("L"),       "CB 8D"      },
    {IS("(HL)"),    "CB 8E"      },
    {BEGINS("(IX"), "DD CB d2 8E"},
    {BEGINS("(IY"), "FD CB d2 8E"},
};
constexpr Form RES_2[] = {
    {IS("A"),       "CB 97"      },
    {IS("B"),       "CB 90"      },
    {IS("C"),       "CB 91"      },
    {IS("D"),       "CB 92"      },
    {IS("E"),       "CB 93"      },
    {IS("H"),       "CB 94"      },
    {IS("L"),       "CB 95"      },
    {IS("(HL)"),    "CB 96"      },
    {BEGINS("(IX"), "DD CB d2 96"},
    {BEGINS("(IY"), "FD CB d2 96"},
};
constexpr Form RES_3[] = {
    {IS("A"),       "CB 9F"      },
    {IS("B"),       "CB 98"      },
    {IS("C"),       "CB 99"      },
    {IS("D"),       "CB 9A"      },
    {IS("E"),       "CB 9B"      },
    {IS("H"),       "CB 9C"      },
    {IS("L"),       "CB 9D"      },
    {IS("(HL)"),    "CB 9E"      },
    {BEGINS("(IX"), "DD CB d2 9E"},
    {BEGINS("(IY"), "FD CB d2 9E"},
};
constexpr Form RES_4[] = {
    {IS("A"),       "CB A7"      },
    {IS("B"),       "CB A0"      },
    {IS("C"),       "CB A1"      },
    {IS("D"),       "CB A2"      },
    {IS("E"),       "CB A3"      },
    {IS("H"),       "CB A4"      },
    {IS("L"),       "CB A5"      },
    {IS("(HL)"),    "CB A6"      },
    {BEGINS("(IX"), "DD CB d2 A6"},
    {BEGINS("(IY"), "FD CB d2 A6"},
};
constexpr Form RES_5[] = {
    {IS("A"),       "CB AF"      },
    {IS("B"),       "CB A8"      },
    {IS("C"),       "CB A9"      },
    {IS("D"),       "CB AA"      },
    {IS("E"),       "CB AB"      },
    {IS("H"),       "CB AC"      },
    {IS("L"),       "CB AD"      },
    {IS("(HL)"),    "CB AE"      },
    {BEGINS("(IX"), "DD CB d2 AE"},
    {BEGINS("(IY"), "FD CB d2 AE"},
};
constexpr Form RES_6[] = {
    {IS("A"),       "CB B7"      },
    {IS("B"),       "CB B0"      },
    {IS("C"),       "CB B1"      },
    {IS("D"),       "CB B2"      },
    {IS("E"),       "CB B3"      },
    {IS("H"),       "CB B4"      },
    {IS("L"),       "CB B5"      },
    {IS("(HL)"),    "CB B6"      },
    {BEGINS("(IX"), "DD CB d2 B6"},
    {BEGINS("(IY"), "FD CB d2 B6"},
};
constexpr Form RES_7[] = {
    {IS("A"),       "CB BF"      },
    {IS("B"),       "CB B8"      },
    {IS("C"),       "CB B9"      },
    {IS("D"),       "CB BA"      },
    {IS("E"),       "CB BB"      },
    {IS("H"),       "CB BC"      },
    {IS("L"),       "CB BD"      },
    {IS("(HL)"),    "CB BE"      },
    {BEGINS("(IX"), "DD CB d2 BE"},
    {BEGINS("(IY"), "FD CB d2 BE"},
};
constexpr Form SET_0[] = {
    {IS("A"),       "CB C7"      },
    {IS("B"),       "CB C0"      },
    {IS("C"),       "CB C1"      },
    {IS("D"),       "CB C2"      },
    {IS("E"),       "CB C3"      },
    {IS("H"),       "CB C4"      },
    {IS("L"),       "CB C5"      },
    {IS("(HL)"),    "CB C6"      },
    {BEGINS("(IX"), "DD CB d2 C6"},
    {BEGINS("(IY"), "FD CB d2 C6"},
};
constexpr Form SET_1[] = {
    {IS("A"),       "CB CF"      },
    {IS("B"),       "CB C8"      },
    {IS("C"),       "CB C9"      },
    {IS("D"),       "CB CA"      },
    {IS("E"),       "CB CB"      },
    {IS("H"),       "CB CC"      },
    {IS("L"),       "CB CD"      },
    {IS("(HL)"),    "CB CE"      },
    {BEGINS("(IX"), "DD CB d2 CE"},
    {BEGINS("(IY"), "FD CB d2 CE"},
};
constexpr Form SET_2[] = {
    {IS("A"),       "CB D7"      },
    {IS("B"),       "CB D0"      },
    {IS("C"),       "CB D1"      },
    {IS("D"),       "CB D2"      },
    {IS("E"),       "CB D3"      },
    {IS("H"),       "CB D4"      },
    {IS("L"),       "CB D5"      },
    {IS("(HL)"),    "CB D6"      },
    {BEGINS("(IX"), "DD CB d2 D6"},
    {BEGINS("(IY"), "FD CB d2 D6"},
};
constexpr Form SET_3[] = {
    {IS("A"),       "CB DF"      },
    {IS("B"),       "CB D8"      },
    {IS("C"),       "CB D9"      },
    {IS("D"),       "CB DA"      },
    {IS("E"),       "CB DB"      },
    {IS("H"),       "CB DC"      },
    {IS("L"),       "CB DD"      },
    {IS("(HL)"),    "CB DE"      },
    {BEGINS("(IX"), "DD CB d2 DE"},
    {BEGINS("(IY"), "FD CB d2 DE"},
};
constexpr Form SET_4[] = {
    {IS("A"),       "CB E7"      },
    {IS("B"),       "CB E0"      },
    {IS("C"),       "CB E1"      },
    {IS("D"),       "CB E2"      },
    {IS("E"),       "CB E3"      },
    {IS("H"),       "CB E4"      },
    {IS("L"),       "CB E5"      },
    {IS("(HL)"),    "CB E6"      },
    {BEGINS("(IX"), "DD CB d2 E6"},
    {BEGINS("(IY"), "FD CB d2 E6"},
};
constexpr Form SET_5[] = {
    {IS("A"),       "CB EF"      },
    {IS("B"),       "CB E8"      },
    {IS("C"),       "CB E9"      },
    {IS("D"),       "CB EA"      },
    {IS("E"),       "CB EB"      },
    {IS("H"),       "CB EC"      },
    {IS("L"),       "CB ED"      },
    {IS("(HL)"),    "CB EE"      },
    {BEGINS("(IX"), "DD CB d2 EE"},
    {BEGINS("(IY"), "FD CB d2 EE"},
};
constexpr Form SET_6[] = {
    {IS("A"),       "CB F7"      },
    {IS("B"),       "CB F0"      },
    {IS("C"),       "CB F1"      },
    {IS("D"),       "CB F2"      },
    {IS("E"),       "CB F3"      },
    {IS("H"),       "CB F4"      },
    {IS("L"),       "CB F5"      },
    {IS("(HL)"),    "CB F6"      },
    {BEGINS("(IX"), "DD CB d2 F6"},
    {BEGINS("(IY"), "FD CB d2 F6"},
};
constexpr Form SET_7[] = {
    {IS("A"),       "CB FF"      },
    {IS("B"),       "CB F8"      },
    {IS("C"),       "CB F9"      },
    {IS("D"),       "CB FA"      },
    {IS("E"),       "CB FB"      },
    {IS("H"),       "CB FC"      },
    {IS("L"),       "CB FD"      },
    {IS("(HL)"),    "CB FE"      },
    {BEGINS("(IX"), "DD CB d2 FE"},
    {BEGINS("(IY"), "FD CB d2 FE"},
};

constexpr Group BIT[] = {
    {IS("0"), BIT_0},
    {IS("1"), BIT_1},
    {IS("2"), BIT_2},
    {IS("3"), BIT_3},
    {IS("4"), BIT_4},
    {IS("5"), BIT_5},
    {IS("6"), BIT_6},
    {IS("7"), BIT_7},
};
constexpr Group RES[] = {
    {IS("0"), RES_0},
    {IS("1"), RES_1},
    {IS("2"), RES_2},
    {IS("3"), RES_3},
    {IS("4"), RES_4},
    {IS("5"), RES_5},
    {IS("6"), RES_6},
    {IS("7"), RES_7},
};
constexpr Group SET[] = {
    {IS("0"), SET_0},
    {IS("1"), SET_1},
    {IS("2"), SET_2},
    {IS("3"), SET_3},
    {IS("4"), SET_4},
    {IS("5"), SET_5},
    {IS("6"), SET_6},
    {IS("7"), SET_7},
};

constexpr Row RLCA[] = {
    {ABSENT(), ABSENT(), "07"}
};
constexpr Row RLA[] = {
    {ABSENT(), ABSENT(), "17"}
};
constexpr Row RRCA[] = {
    {ABSENT(), ABSENT(), "0F"}
};
constexpr Row RRA[] = {
    {ABSENT(), ABSENT(), "1F"}
};
constexpr Row RLD[] = {
    {ABSENT(), ABSENT(), "ED 6F"}
};
constexpr Row RRD[] = {
    {ABSENT(), ABSENT(), "ED 67"}
};

constexpr Mnemonic FAMILY[] = {
    {"RLC",  RLC,  {} },
    {"RRC",  RRC,  {} },
    {"RL",   RL,   {} },
    {"RR",   RR,   {} },
    {"SLA",  SLA,  {} },
    {"SRA",  SRA,  {} },
    {"SRL",  SRL,  {} },
    {"BIT",  {},   BIT},
    {"RES",  {},   RES},
    {"SET",  {},   SET},
    {"RLCA", RLCA, {} },
    {"RLA",  RLA,  {} },
    {"RRCA", RRCA, {} },
    {"RRA",  RRA,  {} },
    {"RLD",  RLD,  {} },
    {"RRD",  RRD,  {} },
};

}  // namespace

std::span<const Mnemonic> BITS() { return FAMILY; }

}  // namespace keltro::encoder
