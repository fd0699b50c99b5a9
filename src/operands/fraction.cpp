#include "operands/fraction.h"

#include <cmath>

#include "operands/classify.h"
#include "operands/substitute.h"

namespace keltro::operands {

namespace {

using text::number_text;
using text::to_upper;

// The division of the operand whose quotient had a fraction, as written: the names in it.
Text division_as_written(std::string_view operand, std::string_view text, const Evaluation& e) {
  std::size_t begin = operand_position(operand, text, e.division_begin, false);
  std::size_t end = operand_position(operand, text, e.division_end, true);
  std::string_view division = operand.substr(begin, end - begin);
  while (division.starts_with('+')) division.remove_prefix(1);  // +7/2 in (IX+7/2) is 7/2
  return to_upper(division);
}

// For a division by a power of two written as a number (ROW/8), the shift that divides in whole
// numbers (ROW>>3); empty otherwise.
Text shift_for(std::string_view division) {
  std::size_t slash = division.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return {};
  std::string_view divisor = division.substr(slash + 1);
  if (divisor.empty() || divisor.size() > 5 ||
      divisor.find_first_not_of("0123456789") != std::string_view::npos)
    return {};
  long long n = 0;
  for (char c : divisor) n = n * 10 + (c - '0');
  int bits = 0;
  while (n > 1 && n % 2 == 0) {
    n /= 2;
    ++bits;
  }
  if (n != 1 || bits == 0) return {};
  std::string_view dividend = division.substr(0, slash);
  bool word =
      dividend.find_first_of("+-*/%&|^<>=!~( ") == std::string_view::npos || is_enclosed(dividend);
  return (word ? Text(dividend) : "(" + Text(dividend) + ")") + ">>" + number_text(bits);
}

}  // namespace

Text fraction_note(std::string_view operand, std::string_view text, const Evaluation& e,
                   long long code_value) {
  Text division = division_as_written(operand, text, e);
  Text code_text = number_text(static_cast<double>(code_value));
  Text note = division + " leaves a fraction and division is real here, so the code gets " +
              code_text + "; dividing in whole numbers at each step, as other assemblers do, " +
              "gives " + number_text(std::floor(near_whole(e.whole.value_or(0))));
  // A name keeps the whole part of a positive value; a negative one goes to the lower number.
  if (!e.division_negative) {
    Text shift = shift_for(division);
    note += ": for that, give " + division + " a name of its own (NAME EQU " + division + ")" +
            (shift.empty() ? Text() : " or write " + shift);
  }
  return note + "; to keep " + code_text + ", multiply before dividing";
}

}  // namespace keltro::operands
