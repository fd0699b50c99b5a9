#pragma once
// sjasmplus's words for data that KELTRO spells otherwise. They are read only in a line that no
// other reading takes, so a label named BYTE, WORD or BLOCK keeps its meaning.

#include <optional>
#include <string_view>

#include "text/text.h"

namespace keltro::syntax {

// KELTRO's mnemonic for BYTE (DEFB), WORD (DEFW) and BLOCK (DEFS), in any letter case; no value
// for any other word.
inline std::optional<std::string_view> data_word_mnemonic(std::string_view word) {
  if (word.size() < 4 || word.size() > 5) return std::nullopt;
  if (text::equal_ignoring_case(word, "BYTE")) return "DEFB";
  if (text::equal_ignoring_case(word, "WORD")) return "DEFW";
  if (text::equal_ignoring_case(word, "BLOCK")) return "DEFS";
  return std::nullopt;
}

}  // namespace keltro::syntax
