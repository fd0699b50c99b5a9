#pragma once
// The arithmetic evaluator of operand expressions.

#include "text/text.h"

namespace keltro::operands {

// The value of an expression over numbers (labels already replaced). A malformed text, a
// division by zero or nesting deeper than the evaluator allows ends the run through abort_run.
double evaluate(const Text& text);

}  // namespace keltro::operands
