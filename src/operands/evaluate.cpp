// Placeholder until the evaluator lands.
#include "operands/evaluate.h"

#include <cstdlib>

namespace keltro::operands {

double EVALEXPR(const Text& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace keltro::operands
