#pragma once
// Replacing the label names of an operand by their values: each name that stands as a whole word
// becomes its decimal value, and the text is then evaluated. A name is never found inside a longer
// word or a number: with AB = 10 and ABC = 20, AB+ABC is 10+20, and with X = 7, 0X10+X is 0X10+7.

#include <functional>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace keltro::operands {

// The value of a name, or no value for a name that is not defined.
using ValueOf = std::function<std::optional<long long>(std::string_view name)>;

struct Substitution {
  Text text;  // the operand with its names replaced; incomplete when a name is undefined
  std::optional<std::string_view> undefined;  // the first name, in order, without a value
};

// One pass over the words of the operand (the words for_each_label_name gives), replacing each
// name by its value. A word that reads as a number but may name a label (FADEH) is replaced when
// it has a value and kept as written otherwise; double-quoted strings are kept as they are. A
// negative value is written in brackets, so that it stays one value whatever stands before it:
// 5-X with X = -2 is 5-(-2).
Substitution substitute_names(std::string_view operand, const ValueOf& value_of);

// The position in the operand of what stands at `position` of `text`, the operand's complete
// substitution: a position inside a value is the start of its name, or its end when `end` is set.
std::size_t operand_position(std::string_view operand, std::string_view text, std::size_t position,
                             bool end);

}  // namespace keltro::operands
