#pragma once
// Telling numeric literals, registers and label expressions apart.

#include <vector>

#include "syntax/literals.h"
#include "text/text.h"

namespace keltro::operands {

// The text without `front` bytes at its start and `back` bytes at its end, whatever they are;
// empty when it is not longer than both together.
std::string_view inner_text(std::string_view t, std::size_t front, std::size_t back);
// A register, condition or register-indirect form, the whole operand, in any letter case.
bool is_register_form(std::string_view operand);
// False for registers, conditions, register-indirect forms, indexed forms with a number, and
// numbers that cannot name a label.
bool is_label_expression(std::string_view operand);
// Whether the byte separates the words of an operand: the operators, the comma, the grouping
// brackets and the blank.
constexpr bool separates_names(char c) {
  return c == ' ' || c == ',' || c == '+' || c == '-' || c == '*' || c == '/' || c == '(' ||
         c == ')';
}
// Whether a number may also be a label's name: one that begins with a letter (FADEH, ABH). It is
// the label where one is defined, and the number otherwise.
constexpr bool may_name_label(std::string_view word) {
  return !word.empty() && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
}
// Whether an operand is indexed: (IX or (IY followed by +, - or the closing bracket. (IXTAB) is
// memory at the label IXTAB.
bool is_indexed(std::string_view operand);
// Calls `visit` with each word of an operand that may name a label, in order, duplicates kept,
// case as written: views of it. The operators, the comma and the grouping brackets separate
// words like blanks: 0x8001-(L2-L1) names L2 and L1, 2*(3+4) names nothing; one pair of enclosing
// brackets is dropped first. Double-quoted strings name nothing. Numbers are left out, except
// those that may name a label (may_name_label).
template <typename Visit>
void for_each_label_name(std::string_view operand, Visit visit) {
  std::string_view t = operand.starts_with('(') ? inner_text(operand, 1, 1) : operand;
  auto visit_words = [&](std::string_view part) {
    text::for_each_word(part, separates_names, [&](std::string_view word) {
      if (!syntax::is_literal(word) || may_name_label(word)) visit(word);
    });
  };
  if (t.find('"') == std::string_view::npos) {
    visit_words(t);
    return;
  }
  // Between strings only; an unclosed string runs to the end.
  for (std::size_t i = 0; i < t.size();) {
    std::size_t quote = t.find('"', i);
    visit_words(t.substr(i, quote == std::string_view::npos ? std::string_view::npos : quote - i));
    if (quote == std::string_view::npos) break;
    std::size_t close = t.find('"', quote + 1);
    if (close == std::string_view::npos) break;
    i = close + 1;
  }
}
// The same names as a list.
std::vector<std::string_view> label_name_views(std::string_view operand);
// The same as texts.
std::vector<Text> label_names(std::string_view operand);

}  // namespace keltro::operands
