#pragma once
// Telling numeric literals, registers and label expressions apart.

#include <vector>

#include "text/text.h"

namespace keltro::operands {

// False for registers, conditions, register-indirect forms, literals, strings.
bool ISLABEL(const Text& operand);
// The label names of an operand, in order, duplicates kept, case as written.
std::vector<Text> EXTRACTLABEL(const Text& operand);

}  // namespace keltro::operands
