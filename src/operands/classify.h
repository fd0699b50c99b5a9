#pragma once
// Telling numeric literals, registers and label expressions apart.

#include <vector>

#include "text/text.h"

namespace keltro::operands {

// The text without `front` bytes at its start and `back` bytes at its end, whatever they are;
// empty when it is not longer than both together.
std::string_view inner_text(std::string_view t, std::size_t front, std::size_t back);
// False for registers, conditions, register-indirect forms, literals, strings.
bool is_label_expression(const Text& operand);
// The label names of an operand, in order, duplicates kept, case as written.
std::vector<Text> label_names(const Text& operand);

}  // namespace keltro::operands
