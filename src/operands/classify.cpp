#include "operands/classify.h"

#include "syntax/literals.h"

namespace keltro::operands {

namespace {

using syntax::is_literal;

using text::left_text;
using text::mid_text;
using text::same_text;
using text::starts_with;
using text::to_upper;

constexpr const char* kRegisterForms[] = {
    "A",  "B",  "C",    "D",    "E",    "H",    "L",    "I",    "R",   "BC", "DE",
    "HL", "SP", "IX",   "IY",   "AF",   "AF'",  "NZ",   "Z",    "NC",  "PO", "PE",
    "P",  "M",  "(BC)", "(DE)", "(HL)", "(SP)", "(IX)", "(IY)", "(C)",
};

}  // namespace

bool is_label_expression(const Text& operand) {
  Text u = to_upper(operand);
  auto length = static_cast<long long>(u.size());
  for (const char* form : kRegisterForms) {
    if (same_text(u, form)) return false;
  }
  // The sign after (IX / (IY is not looked at: (IX+) counts as a literal displacement.
  if ((starts_with(u, "(IX") || starts_with(u, "(IY")) && is_literal(mid_text(u, 5, length - 5))) {
    return false;
  }
  if (starts_with(u, "(") && is_literal(mid_text(u, 2, length - 2))) return false;
  if (u.find('"') != Text::npos) return false;
  if (is_literal(u)) return false;
  // Catches 0X1FH and %101H, which the literal test alone refuses.
  if (!u.empty() && u.back() == 'H' && is_literal(left_text(u, length - 1))) return false;
  return true;
}

std::vector<Text> label_names(const Text& operand) {
  Text t = operand;
  if (starts_with(t, "(")) t = mid_text(t, 2, static_cast<long long>(t.size()) - 2);
  std::vector<Text> names;
  Text word;
  auto finish_word = [&] {
    if (!is_literal(word)) names.push_back(word);
    word.clear();
  };
  // The operators, the comma and the grouping brackets separate words like blanks:
  // 0x8001-(L2-L1) names L2 and L1, 2*(3+4) names nothing.
  for (char c : t) {
    if (c == ' ' || c == ',' || c == '+' || c == '-' || c == '*' || c == '/' || c == '(' ||
        c == ')') {
      if (!word.empty()) finish_word();
    } else {
      word += c;
    }
  }
  if (!word.empty()) finish_word();
  return names;
}

}  // namespace keltro::operands
