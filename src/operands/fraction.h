#pragma once
// The warning of a division that leaves a fraction: its note, and the nearness to a whole number
// that the value the code gets is read with.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "operands/evaluate.h"
#include "text/text.h"

namespace keltro::operands {

// Real arithmetic leaves 7388/7*7 a hair below 7388: a value that close to a whole number is it.
inline double near_whole(double v) {
  double nearest = std::round(v);
  return std::fabs(v - nearest) < 1e-9 * std::max(1.0, std::fabs(v)) ? nearest : v;
}
// The note of "Division leaves a fraction": the first division of `operand` whose quotient had
// a fraction, as written, the value the code gets and the one whole-number division gives, and
// how to write either. `text` is the operand with its names replaced, as it was evaluated.
Text fraction_note(std::string_view operand, std::string_view text, const Evaluation& evaluation,
                   long long code_value);

}  // namespace keltro::operands
