// Placeholder until the operand encoders land.
#include "operands/encode.h"

namespace keltro::operands {

Code OP16(const Text&, const Text&, const LabelTable*, long long) { return Code(2, '\0'); }
Code OP16LIST(const Text&, const Text&, const LabelTable*, long long) { return {}; }
long long GETVAL16(const Code& code) {
  return (code.size() > 0 ? static_cast<unsigned char>(code[0]) : 0) +
         256 * (code.size() > 1 ? static_cast<unsigned char>(code[1]) : 0);
}
Code OP8(const Text&, const Text&, const LabelTable*, long long) { return Code(1, '\0'); }
Code OP8LIST(const Text&, const Text&, const LabelTable*, long long) { return {}; }
Code OPSTR(const Text&, const Text&, long long) { return {}; }
Code OPDSP(const Text&, const Text&, const LabelTable*, long long) { return Code(1, '\0'); }
Code OPJRL(const Text&, long long, const Text&, const LabelTable*, long long) {
  return Code(1, '\0');
}
Code OPPRT(const Text&, const Text&, const LabelTable*, long long) { return Code(1, '\0'); }

}  // namespace keltro::operands
