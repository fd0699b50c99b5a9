#include "operands/classify.h"

#include <array>
#include <cstdint>
#include <iterator>

#include "syntax/literals.h"

namespace keltro::operands {

namespace {

using syntax::is_literal;

// F only stands in IN F,(C); IXH, IXL, IYH and IYL are the halves of the index registers.
constexpr std::string_view kRegisterForms[] = {
    "A",  "B",   "C",   "D",   "E",   "H",    "L",    "I",    "R",    "BC",   "DE",   "HL",
    "SP", "IX",  "IY",  "AF",  "AF'", "NZ",   "Z",    "NC",   "PO",   "PE",   "P",    "M",
    "F",  "IXH", "IXL", "IYH", "IYL", "(BC)", "(DE)", "(HL)", "(SP)", "(IX)", "(IY)", "(C)",
};

constexpr std::size_t kLongestRegisterForm = 4;

// A text of at most four bytes as one number, its length in the top byte: equal numbers are
// equal texts.
constexpr std::uint64_t packed(std::string_view t) {
  std::uint64_t code = t.size();
  for (char c : t) code = code << 8 | static_cast<unsigned char>(c);
  return code;
}

constexpr auto kPackedRegisterForms = [] {
  std::array<std::uint64_t, std::size(kRegisterForms)> codes{};
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = packed(kRegisterForms[i]);
  return codes;
}();

}  // namespace

bool is_register_form(std::string_view operand) {
  if (operand.size() > kLongestRegisterForm) return false;
  char upper[kLongestRegisterForm];
  for (std::size_t i = 0; i < operand.size(); ++i) upper[i] = text::upper(operand[i]);
  std::uint64_t code = packed(std::string_view(upper, operand.size()));
  for (std::uint64_t form : kPackedRegisterForms) {
    if (form == code) return true;
  }
  return false;
}

std::string_view inner_text(std::string_view t, std::size_t front, std::size_t back) {
  if (t.size() <= front + back) return {};
  return t.substr(front, t.size() - front - back);
}

bool is_enclosed(std::string_view operand) {
  // The first bracket closes at the end exactly when what lies between pairs up on its own:
  // (1)+(2) leaves 1)+(2, whose ) comes first.
  if (operand.size() < 2 || operand.front() != '(' || operand.back() != ')') return false;
  return text::brackets_balance(operand.substr(1, operand.size() - 2));
}

bool is_indexed(std::string_view operand) {
  if (operand.size() < 4 || operand[0] != '(' || text::upper(operand[1]) != 'I') return false;
  char r = text::upper(operand[2]);
  char after = operand[3];
  return (r == 'X' || r == 'Y') && (after == '+' || after == '-' || after == ')');
}

bool is_index_half_spelling(std::string_view word) {
  if (word.size() != 2) return false;
  char a = text::upper(word[0]);
  char b = text::upper(word[1]);
  bool half = (a == 'H' || a == 'L') && (b == 'X' || b == 'Y');
  bool register_first = (a == 'X' || a == 'Y') && (b == 'H' || b == 'L');
  return half || register_first;
}

bool is_label_expression(std::string_view operand) {
  // Every test below ignores the case of a-z, as if the operand were upper-cased.
  if (is_register_form(operand)) return false;
  // The sign after (IX / (IY is not looked at: (IX+) counts as a literal displacement.
  if (is_indexed(operand) && is_literal(inner_text(operand, 4, 1))) return false;
  if (operand.starts_with('(') && is_literal(inner_text(operand, 1, 1)) &&
      !may_name_label(inner_text(operand, 1, 1)))
    return false;
  if (is_literal(operand) && !may_name_label(operand)) return false;
  // Catches 0X1FH and %101H, which the literal test alone refuses.
  if (!operand.empty() && text::upper(operand.back()) == 'H' &&
      is_literal(operand.substr(0, operand.size() - 1)))
    return false;
  return true;
}

std::vector<std::string_view> label_name_views(std::string_view operand) {
  std::vector<std::string_view> names;
  for_each_label_name(operand, [&](std::string_view name) { names.push_back(name); });
  return names;
}

std::vector<Text> label_names(std::string_view operand) {
  std::vector<std::string_view> views = label_name_views(operand);
  return std::vector<Text>(views.begin(), views.end());
}

}  // namespace keltro::operands
