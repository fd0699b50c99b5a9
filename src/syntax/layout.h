#pragma once
// The words of layout and checking that sources written for sjasmplus use: ALIGN, PHASE and DISP
// with their ends (DEPHASE, UNPHASE, ENT), DISPLAY and ASSERT. A line is read with one of them
// only where no other reading of it stands: a lone word (ALIGN, DEPHASE) stays a label, and so
// does a word followed by a mnemonic (ALIGN NOP) or a colon (DISPLAY:).

#include <string_view>
#include <vector>

#include "syntax/split.h"

namespace keltro::syntax {

enum class LayoutWord {
  none,
  align,      // ALIGN [n[,fill]]
  phase,      // PHASE addr, DISP addr
  end_phase,  // DEPHASE, UNPHASE, ENT
  display,    // DISPLAY item,item,...
  assertion,  // ASSERT expression[,message]
};

// The layout word the word is, in any letter case and with or without a point before it.
LayoutWord layout_word(std::string_view word);

// The mnemonic a statement of the layout word carries (ALIGN, PHASE, DEPHASE, DISPLAY, ASSERT):
// DISP is PHASE and UNPHASE and ENT are DEPHASE.
std::string_view layout_mnemonic(LayoutWord word);

// Reads a trimmed, comment-free line `[label[:]] WORD operands` whose WORD is a layout word.
// ALIGN and PHASE take their operands as the other statements do (cut at the first comma, blanks
// outside quotes taken out); DISPLAY and ASSERT keep the whole list, as written, in operand 1.
// False, with the statement untouched, for any other line.
bool split_layout_statement(std::string_view line, long long line_number, Statement& statement);

// The items of a DISPLAY or ASSERT list: cut at the commas outside quotes and brackets, each
// trimmed.
std::vector<std::string_view> list_items(std::string_view list);

// Whether the statement's mnemonic is DISPLAY or ASSERT, whose operand 1 is a whole list.
bool is_value_list(std::string_view mnemonic);

// The items of such a list that are values: not a text in quotes, not /D, /H or /A.
std::vector<std::string_view> list_values(std::string_view list);

// Whether the item of a DISPLAY list is a text: in double quotes, or in single quotes ('ab').
bool is_display_text(std::string_view item);

// Whether the item of a DISPLAY list chooses the format of the value after it: /D, /H or /A.
bool is_display_format(std::string_view item);

}  // namespace keltro::syntax
