#include "operands/classify.h"

#include <cstdint>
#include <limits>

namespace keltro::operands {

namespace {

using text::LEFTTEXT;
using text::MIDTEXT;
using text::SAMETEXT;
using text::STARTSWITH;
using text::TOUPPER;

// The value of an upper-case digit in the given base, or -1.
int DIGITVALUE(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

bool ALLDIGITS(const Text& t, int base) {
  for (char c : t) {
    if (DIGITVALUE(c, base) < 0) return false;
  }
  return true;
}

// Digits already checked; the value saturates instead of wrapping.
std::uint64_t READDIGITS(const Text& t, int base) {
  constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t v = 0;
  for (char c : t) {
    auto d = static_cast<std::uint64_t>(DIGITVALUE(c, base));
    if (v > (most - d) / static_cast<std::uint64_t>(base)) return most;
    v = v * static_cast<std::uint64_t>(base) + d;
  }
  return v;
}

enum class Form { hex_prefix, hex_suffix, binary_suffix, binary_prefix, decimal };

// The one form a text is judged by: the first shape that matches, whatever its characters.
Form SHAPE(const Text& u) {
  if (STARTSWITH(u, "0X")) return Form::hex_prefix;
  if (!u.empty() && u.back() == 'H') return Form::hex_suffix;
  if (!u.empty() && u.back() == 'B') return Form::binary_suffix;
  if (!u.empty() && u.front() == '%') return Form::binary_prefix;
  return Form::decimal;
}

// The digits of an upper-cased literal of the given form, without prefix or suffix.
Text DIGITS(const Text& u, Form form) {
  switch (form) {
    case Form::hex_prefix:
      return u.substr(2);
    case Form::hex_suffix:
    case Form::binary_suffix:
      return u.substr(0, u.size() - 1);
    case Form::binary_prefix:
      return u.substr(1);
    case Form::decimal:
      break;
  }
  return u;
}

int BASE(Form form) {
  switch (form) {
    case Form::hex_prefix:
    case Form::hex_suffix:
      return 16;
    case Form::binary_suffix:
    case Form::binary_prefix:
      return 2;
    case Form::decimal:
      break;
  }
  return 10;
}

constexpr const char* REGISTER_FORMS[] = {
    "A",  "B",  "C",    "D",    "E",    "H",    "L",    "I",    "R",   "BC", "DE",
    "HL", "SP", "IX",   "IY",   "AF",   "AF'",  "NZ",   "Z",    "NC",  "PO", "PE",
    "P",  "M",  "(BC)", "(DE)", "(HL)", "(SP)", "(IX)", "(IY)", "(C)",
};

}  // namespace

bool ISALLDIGIT(const Text& t) {
  Text u = TOUPPER(t);
  Form form = SHAPE(u);
  Text digits = DIGITS(u, form);
  // Every form but the decimal one needs at least one digit beside its marker.
  if (form != Form::decimal && digits.empty()) return false;
  return ALLDIGITS(digits, BASE(form));
}

std::uint64_t LITERALVALUE(const Text& t) {
  Text u = TOUPPER(t);
  Form form = SHAPE(u);
  return READDIGITS(DIGITS(u, form), BASE(form));
}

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
