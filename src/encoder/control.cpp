// Control transfer, input/output and processor control.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

// Condition codes: NZ 0, Z 1, NC 2, C 3, PO 4, PE 5, P 6, M 7.
// JP cc is C2 + 8*cc. A condition name alone is the target of the plain jump: JP Z jumps to
// a label Z. Only the exact (HL), (IX) and (IY) are indirect; JP (40000) is JP 40000.
constexpr Row kJp[] = {
    {is("NZ"),   present(), "C2 nn2"},
    {is("Z"),    present(), "CA nn2"},
    {is("NC"),   present(), "D2 nn2"},
    {is("C"),    present(), "DA nn2"},
    {is("PO"),   present(), "E2 nn2"},
    {is("PE"),   present(), "EA nn2"},
    {is("P"),    present(), "F2 nn2"},
    {is("M"),    present(), "FA nn2"},
    {is("(HL)"), absent(),  "E9"    },
    {is("(IX)"), absent(),  "DD E9" },
    {is("(IY)"), absent(),  "FD E9" },
 // JP HL, JP IX and JP IY without brackets, as sjasmplus takes them
    {is("HL"),   absent(),  "E9"    },
    {is("IX"),   absent(),  "DD E9" },
    {is("IY"),   absent(),  "FD E9" },
    {present(),  absent(),  "C3 nn1"},
};
// JR cc is 20 + 8*cc, for the first four conditions only.
constexpr Row kJr[] = {
    {is("NZ"),  present(), "20 e2"},
    {is("Z"),   present(), "28 e2"},
    {is("NC"),  present(), "30 e2"},
    {is("C"),   present(), "38 e2"},
    {present(), absent(),  "18 e1"},
};
constexpr Row kDjnz[] = {
    {present(), absent(), "10 e1"}
};
// CALL cc is C4 + 8*cc and takes the conditional form whatever operand 2 holds.
constexpr Row kCall[] = {
    {is("NZ"),  any(),    "C4 nn2"},
    {is("Z"),   any(),    "CC nn2"},
    {is("NC"),  any(),    "D4 nn2"},
    {is("C"),   any(),    "DC nn2"},
    {is("PO"),  any(),    "E4 nn2"},
    {is("PE"),  any(),    "EC nn2"},
    {is("P"),   any(),    "F4 nn2"},
    {is("M"),   any(),    "FC nn2"},
    {present(), absent(), "CD nn1"},
};
// RET cc is C0 + 8*cc.
constexpr Row kRet[] = {
    {is("NZ"), absent(), "C0"},
    {is("Z"),  absent(), "C8"},
    {is("NC"), absent(), "D0"},
    {is("C"),  absent(), "D8"},
    {is("PO"), absent(), "E0"},
    {is("PE"), absent(), "E8"},
    {is("P"),  absent(), "F0"},
    {is("M"),  absent(), "F8"},
    {absent(), absent(), "C9"},
};
// RST is C7 + the address. The decimal ones are matched as text; any other spelling of the eight
// addresses (RST 10h, RST #38, RST 2*8) is evaluated.
constexpr Row kRst[] = {
    {is("0"),   absent(), "C7"},
    {is("8"),   absent(), "CF"},
    {is("16"),  absent(), "D7"},
    {is("24"),  absent(), "DF"},
    {is("32"),  absent(), "E7"},
    {is("40"),  absent(), "EF"},
    {is("48"),  absent(), "F7"},
    {is("56"),  absent(), "FF"},
    {present(), absent(), "r1"},
};
// IN r,(C) is ED, 40 + 8*r; only A reads a numbered port. ED 70 sets the flags from the port
// and keeps no byte: IN F,(C), or IN (C).
constexpr Row kIn[] = {
    {is("A"),   is("(C)"), "ED 78"},
    {is("B"),   is("(C)"), "ED 40"},
    {is("C"),   is("(C)"), "ED 48"},
    {is("D"),   is("(C)"), "ED 50"},
    {is("E"),   is("(C)"), "ED 58"},
    {is("H"),   is("(C)"), "ED 60"},
    {is("L"),   is("(C)"), "ED 68"},
    {is("F"),   is("(C)"), "ED 70"},
    {is("(C)"), absent(),  "ED 70"},
    {is("A"),   memory(),  "DB p2"},
 // IN A,n without brackets, as sjasmplus takes it
    {is("A"),   value(),   "DB n2"},
};
// OUT (C),r is ED, 41 + 8*r; only A is written to a numbered port. ED 71 writes 0 (on an NMOS
// Z80; a CMOS one writes FF).
constexpr Row kOut[] = {
    {is("(C)"), is("A"), "ED 79"},
    {is("(C)"), is("B"), "ED 41"},
    {is("(C)"), is("C"), "ED 49"},
    {is("(C)"), is("D"), "ED 51"},
    {is("(C)"), is("E"), "ED 59"},
    {is("(C)"), is("H"), "ED 61"},
    {is("(C)"), is("L"), "ED 69"},
    {is("(C)"), is("0"), "ED 71"},
    {memory(),  is("A"), "D3 p1"},
 // OUT n,A without brackets, as sjasmplus takes it
    {value(),   is("A"), "D3 n1"},
};
// IM takes a value too (IM MODE): 0, 1 or 2 once it is known.
constexpr Row kIm[] = {
    {is("0"), absent(), "ED 46" },
    {is("1"), absent(), "ED 56" },
    {is("2"), absent(), "ED 5E" },
    {value(), absent(), "ED im1"},
};

constexpr Row kReti[] = {
    {absent(), absent(), "ED 4D"}
};
constexpr Row kRetn[] = {
    {absent(), absent(), "ED 45"}
};
constexpr Row kIni[] = {
    {absent(), absent(), "ED A2"}
};
constexpr Row kInir[] = {
    {absent(), absent(), "ED B2"}
};
constexpr Row kInd[] = {
    {absent(), absent(), "ED AA"}
};
constexpr Row kIndr[] = {
    {absent(), absent(), "ED BA"}
};
constexpr Row kOuti[] = {
    {absent(), absent(), "ED A3"}
};
constexpr Row kOtir[] = {
    {absent(), absent(), "ED B3"}
};
constexpr Row kOutd[] = {
    {absent(), absent(), "ED AB"}
};
constexpr Row kOtdr[] = {
    {absent(), absent(), "ED BB"}
};
constexpr Row kHalt[] = {
    {absent(), absent(), "76"}
};
constexpr Row kDi[] = {
    {absent(), absent(), "F3"}
};
constexpr Row kEi[] = {
    {absent(), absent(), "FB"}
};
constexpr Row kIm0[] = {
    {absent(), absent(), "ED 46"}
};
constexpr Row kIm1[] = {
    {absent(), absent(), "ED 56"}
};
constexpr Row kIm2[] = {
    {absent(), absent(), "ED 5E"}
};
constexpr Row kNop[] = {
    {absent(), absent(), "00"}
};

constexpr Mnemonic kFamily[] = {
    {"JP",   kJp,   {}},
    {"JR",   kJr,   {}},
    {"DJNZ", kDjnz, {}},
    {"CALL", kCall, {}},
    {"RET",  kRet,  {}},
    {"RST",  kRst,  {}},
    {"IN",   kIn,   {}},
    {"OUT",  kOut,  {}},
    {"IM",   kIm,   {}},
    {"RETI", kReti, {}},
    {"RETN", kRetn, {}},
    {"INI",  kIni,  {}},
    {"INIR", kInir, {}},
    {"IND",  kInd,  {}},
    {"INDR", kIndr, {}},
    {"OUTI", kOuti, {}},
    {"OTIR", kOtir, {}},
    {"OUTD", kOutd, {}},
    {"OTDR", kOtdr, {}},
    {"HALT", kHalt, {}},
    {"DI",   kDi,   {}},
    {"EI",   kEi,   {}},
    {"IM0",  kIm0,  {}},
    {"IM1",  kIm1,  {}},
    {"IM2",  kIm2,  {}},
    {"NOP",  kNop,  {}},
};

}  // namespace

std::span<const Mnemonic> control_forms() { return kFamily; }

}  // namespace keltro::encoder
