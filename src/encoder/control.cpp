// Control transfer, input/output and processor control.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

// Condition codes: NZ 0, Z 1, NC 2, C 3, PO 4, PE 5, P 6, M 7.
// JP cc is C2 + 8*cc. A condition name alone is the target of the plain jump: JP Z jumps to
// a label Z. Only the exact (HL), (IX) and (IY) are indirect; JP (40000) is JP 40000.
constexpr Row JP[] = {
    {IS("NZ"),   PRESENT(), "C2 nn2"},
    {IS("Z"),    PRESENT(), "CA nn2"},
    {IS("NC"),   PRESENT(), "D2 nn2"},
    {IS("C"),    PRESENT(), "DA nn2"},
    {IS("PO"),   PRESENT(), "E2 nn2"},
    {IS("PE"),   PRESENT(), "EA nn2"},
    {IS("P"),    PRESENT(), "F2 nn2"},
    {IS("M"),    PRESENT(), "FA nn2"},
    {IS("(HL)"), ABSENT(),  "E9"    },
    {IS("(IX)"), ABSENT(),  "DD E9" },
    {IS("(IY)"), ABSENT(),  "FD E9" },
    {PRESENT(),  ABSENT(),  "C3 nn1"},
};
// JR cc is 20 + 8*cc, for the first four conditions only.
constexpr Row JR[] = {
    {IS("NZ"),  PRESENT(), "20 e2"},
    {IS("Z"),   PRESENT(), "28 e2"},
    {IS("NC"),  PRESENT(), "30 e2"},
    {IS("C"),   PRESENT(), "38 e2"},
    {PRESENT(), ABSENT(),  "18 e1"},
};
constexpr Row DJNZ[] = {
    {PRESENT(), ABSENT(), "10 e1"}
};
// CALL cc is C4 + 8*cc and takes the conditional form whatever operand 2 holds.
constexpr Row CALL[] = {
    {IS("NZ"),  ANY(),    "C4 nn2"},
    {IS("Z"),   ANY(),    "CC nn2"},
    {IS("NC"),  ANY(),    "D4 nn2"},
    {IS("C"),   ANY(),    "DC nn2"},
    {IS("PO"),  ANY(),    "E4 nn2"},
    {IS("PE"),  ANY(),    "EC nn2"},
    {IS("P"),   ANY(),    "F4 nn2"},
    {IS("M"),   ANY(),    "FC nn2"},
    {PRESENT(), ABSENT(), "CD nn1"},
};
// RET cc is C0 + 8*cc; operand 2 is not looked at (RET NZ,5 is RET NZ).
constexpr Row RET[] = {
    {IS("NZ"), ANY(),    "C0"},
    {IS("Z"),  ANY(),    "C8"},
    {IS("NC"), ANY(),    "D0"},
    {IS("C"),  ANY(),    "D8"},
    {IS("PO"), ANY(),    "E0"},
    {IS("PE"), ANY(),    "E8"},
    {IS("P"),  ANY(),    "F0"},
    {IS("M"),  ANY(),    "F8"},
    {ABSENT(), ABSENT(), "C9"},
};
// RST is C7 + the address, written in decimal and matched as text.
constexpr Row RST[] = {
    {IS("0"),  ABSENT(), "C7"},
    {IS("8"),  ABSENT(), "CF"},
    {IS("16"), ABSENT(), "D7"},
    {IS("24"), ABSENT(), "DF"},
    {IS("32"), ABSENT(), "E7"},
    {IS("40"), ABSENT(), "EF"},
    {IS("48"), ABSENT(), "F7"},
    {IS("56"), ABSENT(), "FF"},
};
// IN r,(C) is ED, 40 + 8*r; only A reads a numbered port.
constexpr Row IN[] = {
    {IS("A"), IS("(C)"),   "ED 78"},
    {IS("B"), IS("(C)"),   "ED 40"},
    {IS("C"), IS("(C)"),   "ED 48"},
    {IS("D"), IS("(C)"),   "ED 50"},
    {IS("E"), IS("(C)"),   "ED 58"},
    {IS("H"), IS("(C)"),   "ED 60"},
    {IS("L"), IS("(C)"),   "ED 68"},
    {IS("A"), BEGINS("("), "DB p2"},
};
// OUT (C),r is ED, 41 + 8*r; only A is written to a numbered port.
constexpr Row OUT[] = {
    {BEGINS("(C)"), IS("A"), "ED 79"},
    {BEGINS("(C)"), IS("B"), "ED 41"},
    {BEGINS("(C)"), IS("C"), "ED 49"},
    {BEGINS("(C)"), IS("D"), "ED 51"},
    {BEGINS("(C)"), IS("E"), "ED 59"},
    {BEGINS("(C)"), IS("H"), "ED 61"},
    {BEGINS("(C)"), IS("L"), "ED 69"},
    {BEGINS("("),   IS("A"), "D3 p1"},
};
// The interrupt mode is read from the first character only: IM 10 is IM 1.
constexpr Row IM[] = {
    {BEGINS("0"), ABSENT(), "ED 46"},
    {BEGINS("1"), ABSENT(), "ED 56"},
    {BEGINS("2"), ABSENT(), "ED 5E"},
};

constexpr Row RETI[] = {
    {ABSENT(), ABSENT(), "ED 4D"}
};
constexpr Row RETN[] = {
    {ABSENT(), ABSENT(), "ED 45"}
};
constexpr Row INI[] = {
    {ABSENT(), ABSENT(), "ED A2"}
};
constexpr Row INIR[] = {
    {ABSENT(), ABSENT(), "ED B2"}
};
constexpr Row IND[] = {
    {ABSENT(), ABSENT(), "ED AA"}
};
constexpr Row INDR[] = {
    {ABSENT(), ABSENT(), "ED BA"}
};
constexpr Row OUTI[] = {
    {ABSENT(), ABSENT(), "ED A3"}
};
constexpr Row OTIR[] = {
    {ABSENT(), ABSENT(), "ED B3"}
};
constexpr Row OUTD[] = {
    {ABSENT(), ABSENT(), "ED AB"}
};
constexpr Row OTDR[] = {
    {ABSENT(), ABSENT(), "ED BB"}
};
constexpr Row HALT[] = {
    {ABSENT(), ABSENT(), "76"}
};
constexpr Row DI[] = {
    {ABSENT(), ABSENT(), "F3"}
};
constexpr Row EI[] = {
    {ABSENT(), ABSENT(), "FB"}
};
constexpr Row IM0[] = {
    {ABSENT(), ABSENT(), "ED 46"}
};
constexpr Row IM1[] = {
    {ABSENT(), ABSENT(), "ED 56"}
};
constexpr Row IM2[] = {
    {ABSENT(), ABSENT(), "ED 5E"}
};
constexpr Row NOP[] = {
    {ABSENT(), ABSENT(), "00"}
};

constexpr Mnemonic FAMILY[] = {
    {"JP",   JP,   {}},
    {"JR",   JR,   {}},
    {"DJNZ", DJNZ, {}},
    {"CALL", CALL, {}},
    {"RET",  RET,  {}},
    {"RST",  RST,  {}},
    {"IN",   IN,   {}},
    {"OUT",  OUT,  {}},
    {"IM",   IM,   {}},
    {"RETI", RETI, {}},
    {"RETN", RETN, {}},
    {"INI",  INI,  {}},
    {"INIR", INIR, {}},
    {"IND",  IND,  {}},
    {"INDR", INDR, {}},
    {"OUTI", OUTI, {}},
    {"OTIR", OTIR, {}},
    {"OUTD", OUTD, {}},
    {"OTDR", OTDR, {}},
    {"HALT", HALT, {}},
    {"DI",   DI,   {}},
    {"EI",   EI,   {}},
    {"IM0",  IM0,  {}},
    {"IM1",  IM1,  {}},
    {"IM2",  IM2,  {}},
    {"NOP",  NOP,  {}},
};

}  // namespace

std::span<const Mnemonic> CONTROL() { return FAMILY; }

}  // namespace keltro::encoder
