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
    std::size_t text_at = result.text.size();
    char digits[24];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, *value);
    if (*value < 0) result.text += '(';
    result.text.append(digits, written.ptr);
    if (*value < 0) result.text += ')';
    result.replacements.push_back({at, name.size(), text_at, result.text.size() - text_at});
    copied = at + name.size();
  });
  if (result.undefined) {
    result.text.assign(operand);
    return result;
  }
  result.text.append(operand.substr(copied));
  return result;
}

std::size_t Substitution::operand_position(std::size_t position, bool end) const {
  // Bytes outside the values are the operand's own, shifted by what the values before added.
  long long shift = 0;
  for (const Replacement& r : replacements) {
    if (position < r.text_at) break;
    if (position < r.text_at + r.text_size || (end && position == r.text_at + r.text_size)) {
      return end ? r.operand_at + r.operand_size : r.operand_at;
    }
    shift += static_cast<long long>(r.text_size) - static_cast<long long>(r.operand_size);
  }
  return static_cast<std::size_t>(static_cast<long long>(position) - shift);
}

}  // namespace keltro::operands
