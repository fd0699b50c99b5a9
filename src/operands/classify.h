#pragma once
// Telling numeric literals, registers and label expressions apart.

#include <cstdint>
#include <vector>

#include "text/text.h"

namespace keltro::operands {

// One of the five literal forms (0x.., ..H, ..B, %.., decimal); the empty text is a literal.
bool ISALLDIGIT(const Text& t);
// The exact value of a literal ISALLDIGIT accepts; saturates at UINT64_MAX so that a long
// literal still compares as too big.
std::uint64_t LITERALVALUE(const Text& t);
// False for registers, conditions, register-indirect forms, literals, strings.
bool ISLABEL(const Text& operand);
// The label names of an operand, in order, duplicates kept, case as written.
std::vector<Text> EXTRACTLABEL(const Text& operand);

}  // namespace keltro::operands
