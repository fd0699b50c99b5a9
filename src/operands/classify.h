#pragma once
// Telling numeric literals, registers and label expressions apart.

#include <vector>

#include "text/text.h"

namespace keltro::operands {

// False for registers, conditions, register-indirect forms, literals, strings.
bool is_label_expression(const Text& operand);
// The label names of an operand, in order, duplicates kept, case as written.
std::vector<Text> label_names(const Text& operand);

}  // namespace keltro::operands
