#pragma once
// Numeric literals: the five notations and their values.

#include <cstdint>

#include "text/text.h"

namespace keltro::syntax {

// One of the literal forms (0x.., #.., $.., &.., ..H, ..B, %.., 0b.., decimal); the empty text
// is a literal.
bool is_literal(std::string_view t);
// The exact value of a literal is_literal accepts; saturates at UINT64_MAX so that a long
// literal still compares as too big.
std::uint64_t literal_value(std::string_view t);
// Whether the text is a binary number written 0b101: a number that may also name a label, since
// a name may begin with a digit. It is the label where one is defined, the number otherwise.
bool is_0b_literal(std::string_view t);

}  // namespace keltro::syntax
