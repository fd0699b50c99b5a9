#include "operands/classify.h"

#include "syntax/literals.h"

namespace keltro::operands {

namespace {

using syntax::is_literal;

using text::to_upper;

constexpr const char* kRegisterForms[] = {
    "A",  "B",  "C",    "D",    "E",    "H",    "L",    "I",    "R",   "BC", "DE",
    "HL", "SP", "IX",   "IY",   "AF",   "AF'",  "NZ",   "Z",    "NC",  "PO", "PE",
    "P",  "M",  "(BC)", "(DE)", "(HL)", "(SP)", "(IX)", "(IY)", "(C)",
};

}  // namespace

std::string_view inner_text(std::string_view t, std::size_t front, std::size_t back) {
  if (t.size() <= front + back) return {};
  return t.substr(front, t.size() - front - back);
}

bool is_label_expression(std::string_view operand) {
  Text u = to_upper(operand);
  for (const char* form : kRegisterForms) {
    if (u == form) return false;
  }
  // The sign after (IX / (IY is not looked at: (IX+) counts as a literal displacement.
  if ((u.starts_with("(IX") || u.starts_with("(IY")) && is_literal(inner_text(u, 4, 1))) {
    return false;
  }
  if (u.starts_with('(') && is_literal(inner_text(u, 1, 1))) return false;
  if (u.find('"') != Text::npos) return false;
  if (is_literal(u)) return false;
  // Catches 0X1FH and %101H, which the literal test alone refuses.
  if (!u.empty() && u.back() == 'H' && is_literal(std::string_view(u).substr(0, u.size() - 1)))
    return false;
  return true;
}

std::vector<std::string_view> label_name_views(std::string_view operand) {
  std::string_view t = operand;
  if (t.starts_with('(')) t = inner_text(t, 1, 1);
  std::vector<std::string_view> names;
  // The operators, the comma and the grouping brackets separate words like blanks:
  // 0x8001-(L2-L1) names L2 and L1, 2*(3+4) names nothing.
  std::size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && separates_names(t[i])) ++i;
    std::size_t begin = i;
    while (i < t.size() && !separates_names(t[i])) ++i;
    std::string_view word = t.substr(begin, i - begin);
    if (!word.empty() && !is_literal(word)) names.push_back(word);
  }
  return names;
}

std::vector<Text> label_names(std::string_view operand) {
  std::vector<std::string_view> views = label_name_views(operand);
  return std::vector<Text>(views.begin(), views.end());
}

}  // namespace keltro::operands
