#pragma once
// Words that other common Z80 assemblers (sjasmplus, pasmo) know and KELTRO does not take: their
// directives, and mnemonics of other instruction sets or spellings that may stand alone on a
// line. A line that uses one is refused with a note that names it, never read as a label and its
// string (DISPLAY "built") or as a lone label (HLT).

#include <functional>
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

// The note for a number in a notation of other assemblers that KELTRO does not read (0b101);
// no value for any other word.
std::optional<Text> foreign_number_note(std::string_view word);

// Why an operand with blanks in it cannot be read, where it is written as other assemblers
// write it: a colon between two statements (LD A,1 : LD B,2) or an operator written as a word
// (5 AND 3, NOT 1, 1 SHL 2). No value otherwise.
std::optional<Text> foreign_words_note(std::string_view piece);

// The note on a word of the line that begins a comment (//) or a second statement (a colon
// alone) in other assemblers; no value for a line without one. Strings and characters in quotes
// are skipped; `separates(i)` tells whether byte i of the line stands between words.
std::optional<Text> foreign_separator_note(std::string_view line,
                                           const std::function<bool(std::size_t)>& separates);

}  // namespace keltro::syntax
