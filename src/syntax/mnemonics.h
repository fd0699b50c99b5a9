#pragma once
// The mnemonic set: the words of the source language.

#include "text/text.h"

namespace keltro::syntax {

// One of the 79 words of the source language, in any letter case.
bool is_mnemonic(const Text& word);

}  // namespace keltro::syntax
