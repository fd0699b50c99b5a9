#pragma once
// Numeric literals: the five notations and their values.

#include <cstdint>

#include "text/text.h"

namespace keltro::syntax {

// One of the five literal forms (0x.., ..H, ..B, %.., decimal); the empty text is a literal.
bool ISALLDIGIT(const Text& t);
// The exact value of a literal ISALLDIGIT accepts; saturates at UINT64_MAX so that a long
// literal still compares as too big.
std::uint64_t LITERALVALUE(const Text& t);

}  // namespace keltro::syntax
