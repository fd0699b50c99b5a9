// Directives: data bytes, reserved space, the origin, and the names that give no bytes.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

constexpr Row kBin[] = {
    {present(), absent(), "b1"}
};
// DEFB and DEFM take the same list: values of one byte and strings of any length.
constexpr Row kDefb[] = {
    {present(), absent(),  "nl1"    },
    {present(), present(), "nl1 nl2"},
};
constexpr Row kDefm[] = {
    {absent(),  absent(),  ""       },
    {present(), absent(),  "nl1"    },
    {present(), present(), "nl1 nl2"},
};
// DZ: the list followed by a zero byte; DC: the list with bit 7 set in the last byte of each
// double-quoted string (a character in single quotes is a value, not a string).
constexpr Row kDz[] = {
    {present(), absent(),  "nl1 00"    },
    {present(), present(), "nl1 nl2 00"},
};
constexpr Row kDc[] = {
    {present(), absent(),  "cl1"    },
    {present(), present(), "cl1 cl2"},
};
// DEFP and EQU are defined by the first pass; here they only need the right shape.
constexpr Row kDefp[] = {
    {present(), absent(), ""}
};
// DEFS n gives n zero bytes, DEFS n,v n bytes of the value v.
constexpr Row kDefs[] = {
    {present(), absent(),  "z1"   },
    {present(), present(), "z1 f2"},
};
constexpr Row kDefw[] = {
    {present(), absent(),  "nn1"    },
    {present(), present(), "nn1 wl2"},
};
constexpr Row kEqu[] = {
    {present(), absent(), ""}
};
constexpr Row kOrg[] = {
    {present(), absent(), "o1"}
};

constexpr Mnemonic kFamily[] = {
    {"BIN",  kBin,  {}},
    {"DEFB", kDefb, {}},
    {"DEFM", kDefm, {}},
    {"DEFP", kDefp, {}},
    {"DEFS", kDefs, {}},
    {"DEFW", kDefw, {}},
 // The short names other assemblers use.
    {"DB",   kDefb, {}},
    {"DM",   kDefm, {}},
    {"DS",   kDefs, {}},
    {"DW",   kDefw, {}},
    {"DZ",   kDz,   {}},
    {"DC",   kDc,   {}},
    {"EQU",  kEqu,  {}},
    {"ORG",  kOrg,  {}},
};

}  // namespace

std::span<const Mnemonic> directive_forms() { return kFamily; }

}  // namespace keltro::encoder
