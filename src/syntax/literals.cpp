#include "syntax/literals.h"

#include <limits>

namespace keltro::syntax {

namespace {

using text::upper;

// The value of a digit in the given base, either letter case, or -1.
int digit_value(char c, int base) {
  c = upper(c);
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

bool all_digits(std::string_view t, int base) {
  for (char c : t) {
    if (digit_value(c, base) < 0) return false;
  }
  return true;
}

// Digits already checked; the value saturates instead of wrapping.
std::uint64_t read_digits(std::string_view t, int base) {
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t v = 0;
  for (char c : t) {
    auto d = static_cast<std::uint64_t>(digit_value(c, base));
    if (v > (kMost - d) / static_cast<std::uint64_t>(base)) return kMost;
    v = v * static_cast<std::uint64_t>(base) + d;
  }
  return v;
}

enum class Form {
  hex_prefix,
  hex_sign,
  hex_suffix,
  binary_suffix,
  binary_prefix,
  binary_0b,
  decimal
};

// The one form a text is judged by: the first shape that matches, whatever its characters.
// Letters count in either case.
Form literal_form(std::string_view u) {
  if (u.size() >= 2 && u[0] == '0' && upper(u[1]) == 'X') return Form::hex_prefix;
  // 0b101, as sjasmplus and pasmo write binary; 0B1H and 0B are read by their suffix.
  if (u.size() >= 3 && u[0] == '0' && upper(u[1]) == 'B' && all_digits(u.substr(2), 2))
    return Form::binary_0b;
  if (!u.empty() && (u[0] == '#' || u[0] == '$' || u[0] == '&')) return Form::hex_sign;
  if (!u.empty() && upper(u.back()) == 'H') return Form::hex_suffix;
  if (!u.empty() && upper(u.back()) == 'B') return Form::binary_suffix;
  if (!u.empty() && u.front() == '%') return Form::binary_prefix;
  return Form::decimal;
}

// The digits of a literal of the given form, without prefix or suffix.
std::string_view digits_of(std::string_view u, Form form) {
  switch (form) {
    case Form::hex_prefix:
    case Form::binary_0b:
      return u.substr(2);
    case Form::hex_suffix:
    case Form::binary_suffix:
      return u.substr(0, u.size() - 1);
    case Form::hex_sign:
    case Form::binary_prefix:
      return u.substr(1);
    case Form::decimal:
      break;
  }
  return u;
}

int base_of(Form form) {
  switch (form) {
    case Form::hex_prefix:
    case Form::hex_sign:
    case Form::hex_suffix:
      return 16;
    case Form::binary_suffix:
    case Form::binary_prefix:
    case Form::binary_0b:
      return 2;
    case Form::decimal:
      break;
  }
  return 10;
}

}  // namespace

bool is_literal(std::string_view u) {
  Form form = literal_form(u);
  std::string_view digits = digits_of(u, form);
  // Every form but the decimal one needs at least one digit beside its marker.
  if (form != Form::decimal && digits.empty()) return false;
  return all_digits(digits, base_of(form));
}

bool is_0b_literal(std::string_view u) { return literal_form(u) == Form::binary_0b; }

std::uint64_t literal_value(std::string_view u) {
  Form form = literal_form(u);
  return read_digits(digits_of(u, form), base_of(form));
}

}  // namespace keltro::syntax
