#include "syntax/literals.h"

#include <limits>

namespace keltro::syntax {

namespace {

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

}  // namespace keltro::syntax
