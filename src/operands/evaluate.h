#pragma once
// The arithmetic evaluator of operand expressions.

#include <cstddef>
#include <optional>

#include "text/text.h"

namespace keltro::operands {

// The value of an expression over numbers (labels already replaced). A malformed text, a
// division by zero or nesting deeper than the evaluator allows ends the run through abort_run.
double evaluate(const Text& text);

// An expression read twice where a division in it left a fraction: with real division, as this
// assembler divides, and with whole-number division at each step (the fraction dropped towards
// zero), as other assemblers divide.
struct Evaluation {
  double value;                 // with real division
  std::optional<double> whole;  // with whole-number division; none when no quotient had a fraction
  // The first division whose quotient had a fraction: its dividend and divisor, as positions in
  // the text from `division_begin` up to `division_end`.
  std::size_t division_begin;
  std::size_t division_end;
  bool division_negative;  // whether its quotient is below 0
};
Evaluation evaluate_both_ways(const Text& text);

}  // namespace keltro::operands
