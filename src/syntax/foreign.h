#pragma once
// Words that other common Z80 assemblers (sjasmplus, pasmo) know and KELTRO does not take: their
// directives, and mnemonics of other instruction sets or spellings that may stand alone on a
// line. A line that uses one is refused with a note that names it, never read as a label and its
// string (DISPLAY "built") or as a lone label (HLT).

#include <optional>
#include <string_view>

#include "text/text.h"

namespace keltro::syntax {

// The note for a directive of another assembler (DISPLAY, OUTPUT, DEVICE, DEFL, ...), in any
// letter case and with or without a leading point; no value for any other word.
std::optional<Text> foreign_directive_note(std::string_view word);

// A mnemonic of another assembler that stands alone on a line: one that KELTRO takes as the
// instruction it spells (EXA is EX AF,AF'), or the note that says what to write.
struct ForeignMnemonic {
  std::string_view mnemonic;  // for one that is taken: KELTRO's mnemonic and operands
  std::string_view operand1;
  std::string_view operand2;
  Text note;  // for one that is refused
};
std::optional<ForeignMnemonic> foreign_mnemonic(std::string_view word);

// The note for an operator that other assemblers write as a word (AND, SHL, NOT, ...) and
// KELTRO writes as a sign; no value for any other word.
std::optional<Text> word_operator_note(std::string_view word);

// KELTRO's sign for an operator that other assemblers write as a word (SHL is <<, NOT is ~).
std::optional<std::string_view> word_operator_sign(std::string_view word);

// Why an operand with blanks in it cannot be read, where it is written as other assemblers
// write it: with an operator written as a word (5 AND 3, NOT 1, 1 SHL 2). No value otherwise.
std::optional<Text> foreign_words_note(std::string_view piece);

}  // namespace keltro::syntax
