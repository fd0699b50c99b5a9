#pragma once
// Replacing the label names of an operand by their values. The meaning is textual: each name of
// the operand, in order, has every occurrence replaced by its decimal value in the text left by
// the one before, case-sensitively; with AB and ABC defined, AB+ABC becomes 10+10C.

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

// The reference: one textual replacement of the whole text per name, exactly as described above.
// Its time grows with the number of names times the length of the operand.
Substitution substitute_textually(std::string_view operand, const ValueOf& value_of);
// One pass over the words of the operand, replacing each word that is a name. It answers only
// when no name occurs inside a longer word of the operand (AB inside ABC, B inside 1BH): then
// every occurrence of a name is a whole word, a replaced word becomes digits that no name can
// be part of, and the result is the textual one. No value otherwise.
std::optional<Substitution> substitute_by_words(std::string_view operand, const ValueOf& value_of);
// substitute_by_words where it answers, otherwise substitute_textually.
Substitution substitute_names(std::string_view operand, const ValueOf& value_of);

}  // namespace keltro::operands
