#include "operands/substitute.h"

#include <charconv>

#include "operands/classify.h"
#include "syntax/literals.h"

namespace keltro::operands {

Substitution substitute_names(std::string_view operand, const ValueOf& value_of) {
  Substitution result;
  result.text.reserve(operand.size());
  std::size_t copied = 0;  // operand bytes before this position are in the result
  for_each_label_name(operand, [&](std::string_view name) {
    if (result.undefined) return;
    std::optional<long long> value = value_of(name);
    if (!value) {
      // A number that could have been a name stays the number.
      if (syntax::is_literal(name)) return;
      result.undefined = name;
      return;
    }
    auto at = static_cast<std::size_t>(name.data() - operand.data());
    result.text.append(operand.substr(copied, at - copied));
    char digits[24];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, *value);
    result.text.append(digits, written.ptr);
    copied = at + name.size();
  });
  if (result.undefined) {
    result.text.assign(operand);
    return result;
  }
  result.text.append(operand.substr(copied));
  return result;
}

}  // namespace keltro::operands
