#pragma once
// The mnemonic set: the words of the source language.

#include <optional>
#include <string_view>

#include "text/text.h"

namespace keltro::syntax {

// How many words the source language has.
constexpr int kMnemonicCount = 86;

// The position of the word in the alphabetical mnemonic set, in any letter case; -1 for a word
// that is not a mnemonic.
int mnemonic_index(std::string_view word);
// One of the words of the source language, in any letter case.
inline bool is_mnemonic(std::string_view word) { return mnemonic_index(word) >= 0; }
// The mnemonic a mistyped word most likely meant: one letter added, dropped, changed, or two
// neighbours swapped (CAL -> CALL, RTE -> RET). None for a word that is a mnemonic, holds no
// letter, or is further from every mnemonic; of equally near ones the first in alphabetical order.
std::optional<std::string_view> nearest_mnemonic(std::string_view word);

// Whether `a` becomes `b` by one edit, letter case aside: a letter added, dropped or changed, or
// two neighbouring letters swapped (PRINTZ and PRINTS).
bool one_edit_apart_ignoring_case(std::string_view a, std::string_view b);

// Whether the word, in any letter case, is an operator written as a word: MOD, AND, OR, XOR, SHL
// and SHR between two values, HIGH, LOW and NOT before one.
bool is_operator_word(std::string_view word);
// Whether it is one of those that stand between two values.
bool is_binary_operator_word(std::string_view word);

}  // namespace keltro::syntax
