#pragma once
// sjasmplus's words for data that KELTRO spells otherwise. They are read only in a line that no
// other reading takes, so a label named BYTE, WORD, BLOCK, DG or ABYTE keeps its meaning.

#include <optional>
#include <string_view>

#include "syntax/split.h"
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

// Whether the word is one of sjasmplus's data words above, or DG, DEFG, ABYTE, ABYTEC or
// ABYTEZ below: after a label it begins a statement.
bool is_data_word(std::string_view word);

// Reads a line of bit graphics or bytes with an offset, [label[:]] then one of
//   DG bits        (DEFG too) a byte for each eight characters, blanks left out: - . _ are 0
//                  bits, any other character a 1 bit (DG ...# #... is 18h, 60h);
//   ABYTE n list   the list of DEFB with n added to each byte, of its strings too;
//   ABYTEC n list  the same with bit 7 set in the last byte of each string;
//   ABYTEZ n list  the same followed by a zero byte;
// as the DEFB statement of those bytes. False when the line is none of these; then `why` is
// empty, or says what is wrong with one (a count of bit characters that is no multiple of
// eight, a missing list, an unknown escape).
bool read_data_line(std::string_view line, long long line_number, Statement& statement, Text& why);

}  // namespace keltro::syntax
