#pragma once

// The notes that say why the splitter refused a line: what to write instead.

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace keltro::syntax {

// Why a line whose mnemonic is `mnemonic`, at `at` in the line, has more words than fields: the
// operand that holds a blank outside its strings.
Text extra_words_note(std::string_view line, std::string_view mnemonic, std::size_t at);
// Why no word of the first two is a mnemonic: the mistyped word with the mnemonic it is nearest;
// `third` is the word after them, shown in the EQU a NAME = value line means.
Text unknown_mnemonic_note(std::string_view first, std::optional<std::string_view> second,
                           std::string_view third = "value");
// Why a label was refused: it holds a string.
Text label_note(std::string_view label);
// The note on an unclosed string: the string from its opening quote.
Text unterminated_note(std::string_view line);

}  // namespace keltro::syntax
