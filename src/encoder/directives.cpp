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
    {"EQU",  kEqu,  {}},
    {"ORG",  kOrg,  {}},
};

}  // namespace

std::span<const Mnemonic> directive_forms() { return kFamily; }

}  // namespace keltro::encoder
