#include "operands/classify.h"

#include "syntax/literals.h"

namespace keltro::operands {

namespace {

using syntax::ISALLDIGIT;

using text::LEFTTEXT;
using text::MIDTEXT;
using text::SAMETEXT;
using text::STARTSWITH;
using text::TOUPPER;

constexpr const char* REGISTER_FORMS[] = {
    "A",  "B",  "C",    "D",    "E",    "H",    "L",    "I",    "R",   "BC", "DE",
    "HL", "SP", "IX",   "IY",   "AF",   "AF'",  "NZ",   "Z",    "NC",  "PO", "PE",
    "P",  "M",  "(BC)", "(DE)", "(HL)", "(SP)", "(IX)", "(IY)", "(C)",
};

}  // namespace

bool ISLABEL(const Text& operand) {
  Text u = TOUPPER(operand);
  auto length = static_cast<long long>(u.size());
  for (const char* form : REGISTER_FORMS) {
    if (SAMETEXT(u, form)) return false;
  }
  // The sign after (IX / (IY is not looked at: (IX+) counts as a literal displacement.
  if ((STARTSWITH(u, "(IX") || STARTSWITH(u, "(IY")) && ISALLDIGIT(MIDTEXT(u, 5, length - 5))) {
    return false;
  }
  if (STARTSWITH(u, "(") && ISALLDIGIT(MIDTEXT(u, 2, length - 2))) return false;
  if (u.find('"') != Text::npos) return false;
  if (ISALLDIGIT(u)) return false;
  // Catches 0X1FH and %101H, which the literal test alone refuses.
  if (!u.empty() && u.back() == 'H' && ISALLDIGIT(LEFTTEXT(u, length - 1))) return false;
  return true;
}

std::vector<Text> EXTRACTLABEL(const Text& operand) {
  Text t = operand;
  if (STARTSWITH(t, "(")) t = MIDTEXT(t, 2, static_cast<long long>(t.size()) - 2);
  std::vector<Text> names;
  Text word;
  auto finish_word = [&] {
    if (!ISALLDIGIT(word)) names.push_back(word);
    word.clear();
  };
  // The operators and the comma separate words like blanks; every other byte, brackets
  // included, belongs to its word.
  for (char c : t) {
    if (c == ' ' || c == ',' || c == '+' || c == '-' || c == '*' || c == '/') {
      if (!word.empty()) finish_word();
    } else {
      word += c;
    }
  }
  if (!word.empty()) finish_word();
  return names;
}

}  // namespace keltro::operands
