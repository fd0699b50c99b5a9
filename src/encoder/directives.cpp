// Directives: data bytes, reserved space, the origin, and the names that give no bytes.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

constexpr Row BIN[] = {
    {PRESENT(), ABSENT(), "b1"}
};
constexpr Row DEFB[] = {
    {PRESENT(), ABSENT(),  "n1"    },
    {PRESENT(), PRESENT(), "n1 nl2"},
};
constexpr Row DEFM[] = {
    {PRESENT(), ABSENT(), "s1"}
};
// DEFP and EQU are defined by the first pass; here they only need the right shape.
constexpr Row DEFP[] = {
    {PRESENT(), ABSENT(), ""}
};
constexpr Row DEFS[] = {
    {PRESENT(), ABSENT(), "z1"}
};
constexpr Row DEFW[] = {
    {PRESENT(), ABSENT(),  "nn1"    },
    {PRESENT(), PRESENT(), "nn1 wl2"},
};
constexpr Row EQU[] = {
    {PRESENT(), ABSENT(), ""}
};
constexpr Row ORG[] = {
    {PRESENT(), ABSENT(), "o1"}
};

constexpr Mnemonic FAMILY[] = {
    {"BIN",  BIN,  {}},
    {"DEFB", DEFB, {}},
    {"DEFM", DEFM, {}},
    {"DEFP", DEFP, {}},
    {"DEFS", DEFS, {}},
    {"DEFW", DEFW, {}},
    {"EQU",  EQU,  {}},
    {"ORG",  ORG,  {}},
};

}  // namespace

std::span<const Mnemonic> DIRECTIVES() { return FAMILY; }

}  // namespace keltro::encoder
