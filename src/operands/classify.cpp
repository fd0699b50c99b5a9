// Placeholder until the operand classification lands.
#include "operands/classify.h"

namespace keltro::operands {

bool ISALLDIGIT(const Text&) { return false; }
std::uint64_t LITERALVALUE(const Text&) { return 0; }
bool ISLABEL(const Text&) { return false; }
std::vector<Text> EXTRACTLABEL(const Text&) { return {}; }

}  // namespace keltro::operands
