#pragma once
// The words that begin a directive of the expansion (INCLUDE, INCBIN, MACRO, REPT, the IF family,
// ENDM, LOCAL, DUP and EDUP, STRUCT and ENDS): one table, from which every reader of them takes
// what it needs.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace keltro::syntax {

enum class Directive {
  none,
  include,         // INCLUDE "file"
  include_binary,  // INCBIN "file"[,offset[,length]]
  macro,           // NAME MACRO p1,p2 or MACRO NAME p1,p2
  repeat,          // REPT n
  if_value,        // IF expression
  if_defined,      // IFDEF name
  if_not_defined,  // IFNDEF name
  otherwise,       // ELSE
  end_if,          // ENDIF
  end_block,       // ENDM (or ENDR after REPT)
  local,           // LOCAL n1,n2 inside a macro
  dup_block,       // DUP n, sjasmplus's REPT (DUP alone, or before a mnemonic, is a label)
  end_dup_block,   // EDUP, the end of a DUP block (elsewhere a label)
  structure,       // STRUCT name[,offset] (STRUCT alone, or before a mnemonic, is a label)
  end_structure,   // ENDS, the end of a STRUCT (elsewhere a label)
  define,          // DEFINE name text: the text stands for the name in the lines below
  undefine,        // UNDEFINE name
};

struct DirectiveWord {
  std::string_view word;  // in upper case; any letter case is read
  Directive directive;
  // The line may reach the passes as a condition they decide: an IF whose value needs a code
  // address or a name defined further down, with its ELSE and ENDIF.
  bool decided_by_passes = false;
};

// Every word that begins a directive of the expansion. A word added here is read by the
// expansion, by the search for sources that need it and by the passes' reading of conditions.
inline constexpr DirectiveWord kDirectiveWords[] = {
    {"INCLUDE",  Directive::include,        false},
    {"INCBIN",   Directive::include_binary, false},
    {"MACRO",    Directive::macro,          false},
    {"REPT",     Directive::repeat,         false},
    {"IF",       Directive::if_value,       true },
    {"IFDEF",    Directive::if_defined,     false},
    {"IFNDEF",   Directive::if_not_defined, false},
    {"ELSE",     Directive::otherwise,      true },
    {"ENDIF",    Directive::end_if,         true },
    {"ENDM",     Directive::end_block,      false},
    {"ENDR",     Directive::end_block,      false},
    {"LOCAL",    Directive::local,          false},
    {"DUP",      Directive::dup_block,      false},
    {"EDUP",     Directive::end_dup_block,  false},
    {"STRUCT",   Directive::structure,      false},
    {"ENDS",     Directive::end_structure,  false},
    {"IFDEF",    Directive::if_defined,     false},
    {"IFNDEF",   Directive::if_not_defined, false},
    {"DEFINE",   Directive::define,         false},
    {"UNDEFINE", Directive::undefine,       false},
};

// The lengths of the shortest and the longest word of the table: a word outside them is no
// directive, and is not compared.
inline constexpr std::size_t kShortestDirectiveWord = [] {
  std::size_t shortest = kDirectiveWords[0].word.size();
  for (const DirectiveWord& w : kDirectiveWords) shortest = std::min(shortest, w.word.size());
  return shortest;
}();
inline constexpr std::size_t kLongestDirectiveWord = [] {
  std::size_t longest = 0;
  for (const DirectiveWord& w : kDirectiveWords) longest = std::max(longest, w.word.size());
  return longest;
}();

// By byte: whether a word that begins with it may be a directive (the first letters of the
// table's words, in either case).
inline constexpr std::array<bool, 256> kBeginsDirective = [] {
  std::array<bool, 256> begins{};
  for (const DirectiveWord& w : kDirectiveWords) {
    auto first = static_cast<unsigned char>(w.word[0]);
    begins[first] = true;
    if (first >= 'A' && first <= 'Z') begins[first - 'A' + 'a'] = true;
  }
  return begins;
}();

// The directive that the word (in any letter case) begins, or none.
constexpr Directive directive_of(std::string_view word) {
  if (word.size() < kShortestDirectiveWord || word.size() > kLongestDirectiveWord ||
      !kBeginsDirective[static_cast<unsigned char>(word[0])]) {
    return Directive::none;
  }
  for (const DirectiveWord& w : kDirectiveWords) {
    if (w.word.size() != word.size()) continue;
    std::size_t i = 0;
    while (i < word.size() && text::upper(word[i]) == w.word[i]) ++i;
    if (i == word.size()) return w.directive;
  }
  return Directive::none;
}

// Whether a line that begins with the directive may be a condition the passes decide.
constexpr bool is_decided_by_passes(Directive directive) {
  for (const DirectiveWord& w : kDirectiveWords) {
    if (w.directive == directive) return w.decided_by_passes;
  }
  return false;
}

}  // namespace keltro::syntax
