#pragma once
// The mnemonic set: the words of the source language.

#include <string_view>

#include "text/text.h"

namespace keltro::syntax {

// How many words the source language has.
constexpr int kMnemonicCount = 84;

// The position of the word in the alphabetical mnemonic set, in any letter case; -1 for a word
// that is not a mnemonic.
int mnemonic_index(std::string_view word);
// One of the words of the source language, in any letter case.
inline bool is_mnemonic(std::string_view word) { return mnemonic_index(word) >= 0; }

}  // namespace keltro::syntax
