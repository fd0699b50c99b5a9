#pragma once
// The directives that choose the machine whose memory a source fills (DEVICE) and that write
// files the source names itself: SAVEBIN, SAVESNA, SAVETAP, EMPTYTAP, OUTPUT and OUTEND.

#include <optional>
#include <string_view>

namespace keltro::syntax {

// Whether the word is one of those directives, in any letter case, with or without a point
// before it.
bool is_output_directive(std::string_view word);

// A line that is one of those directives: its word in upper case and the text after it.
struct OutputLine {
  std::string_view word;
  std::string_view operands;  // trimmed; empty when none
};

// The trimmed, comment-free line read as one of those directives; no value for any other line.
// A line whose second word is a mnemonic keeps its meaning (OUTPUT NOP is the label OUTPUT and
// a NOP), and so does a word alone, a lone label, unless it is OUTEND and `after_one` says that
// a line of these directives came above in the same reading.
std::optional<OutputLine> output_directive_line(std::string_view line, bool after_one);

}  // namespace keltro::syntax
