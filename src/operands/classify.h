#pragma once
// Telling numeric literals, registers and label expressions apart.

#include <vector>

#include "syntax/literals.h"
#include "text/text.h"

namespace keltro::operands {

// The text without `front` bytes at its start and `back` bytes at its end, whatever they are;
// empty when it is not longer than both together.
std::string_view inner_text(std::string_view t, std::size_t front, std::size_t back);
// False for registers, conditions, register-indirect forms, literals, strings.
bool is_label_expression(std::string_view operand);
// Whether the byte separates the words of an operand: the operators, the comma, the grouping
// brackets and the blank.
constexpr bool separates_names(char c) {
  return c == ' ' || c == ',' || c == '+' || c == '-' || c == '*' || c == '/' || c == '(' ||
         c == ')';
}
// Calls `visit` with each label name of an operand, in order, duplicates kept, case as written:
// views of it. The operators, the comma and the grouping brackets separate words like blanks:
// 0x8001-(L2-L1) names L2 and L1, 2*(3+4) names nothing; one pair of enclosing brackets is
// dropped first.
template <typename Visit>
void for_each_label_name(std::string_view operand, Visit visit) {
  std::string_view t = operand.starts_with('(') ? inner_text(operand, 1, 1) : operand;
  text::for_each_word(t, separates_names, [&](std::string_view word) {
    if (!syntax::is_literal(word)) visit(word);
  });
}
// The same names as a list.
std::vector<std::string_view> label_name_views(std::string_view operand);
// The same as texts.
std::vector<Text> label_names(std::string_view operand);

}  // namespace keltro::operands
