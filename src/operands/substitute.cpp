#include "operands/substitute.h"

#include <charconv>

#include "operands/classify.h"
#include "syntax/literals.h"

namespace keltro::operands {

Substitution substitute_names(std::string_view operand, const ValueOf& value_of) {
  Substitution result;
  result.text.reserve(operand.size());
  std::size_t copied = 0;  // operand bytes before this position are in the result
  // A label ABS keeps its value wherever the word stands (ABS -3 is the label minus 3 there).
  bool abs_is_name = false;
  for (std::size_t at = 0; !abs_is_name && at + 3 <= operand.size(); ++at) {
    abs_is_name =
        (operand[at] | 0x20) == 'a' && text::equal_ignoring_case(operand.substr(at, 3), "ABS");
  }
  abs_is_name = abs_is_name && value_of("ABS").has_value();
  for_each_label_name(
      operand,
      [&](std::string_view name) {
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
        if (*value < 0) result.text += '(';
        result.text.append(digits, written.ptr);
        if (*value < 0) result.text += ')';
        copied = at + name.size();
      },
      abs_is_name);
  if (result.undefined) {
    result.text.assign(operand);
    return result;
  }
  result.text.append(operand.substr(copied));
  return result;
}

std::size_t operand_position(std::string_view operand, std::string_view text, std::size_t position,
                             bool end) {
  // The names of the operand in order, each found in the text either as written (a number that
  // may be a name, kept) or as the value that replaced it: digits, or "(-" digits ")". Bytes
  // between names are the same in both.
  std::size_t in_operand = 0;  // the operand's bytes before this lie behind
  std::size_t in_text = 0;     // and these of the text
  std::optional<std::size_t> found;
  for_each_label_name(operand, [&](std::string_view name) {
    if (found) return;
    auto at = static_cast<std::size_t>(name.data() - operand.data());
    std::size_t text_at = in_text + (at - in_operand);
    if (position < text_at) {
      found = in_operand + (position - in_text);
      return;
    }
    std::size_t size = name.size();
    if (text.substr(text_at, size) != name) {
      size = 0;
      if (text_at < text.size() && text[text_at] == '(') {
        std::size_t close = text.find(')', text_at);
        size = close == std::string_view::npos ? text.size() - text_at : close + 1 - text_at;
      } else {
        while (text_at + size < text.size() && text[text_at + size] >= '0' &&
               text[text_at + size] <= '9')
          ++size;
      }
    }
    if (position < text_at + size || (end && position == text_at + size)) {
      found = end ? at + name.size() : at;
      return;
    }
    in_operand = at + name.size();
    in_text = text_at + size;
  });
  return found ? *found : in_operand + (position - in_text);
}

}  // namespace keltro::operands
