#pragma once
// The encoding forms of ALIGN, PHASE and DEPHASE, DISPLAY and ASSERT, and the pieces that give
// ALIGN's bytes, print DISPLAY's line and check ASSERT's value.

#include <optional>
#include <string_view>

#include "encoder/forms.h"
#include "text/text.h"

namespace keltro::encoder {

// The forms of PHASE and DEPHASE: no bytes; the passes know them by their address and move the
// address that labels, `$` and jumps see.
inline constexpr char kPhaseForm[] = "";
inline constexpr char kEndPhaseForm[] = "";

// The form of a statement of a layout word, or the note that says why its operands fit none.
struct LayoutForm {
  const char* form = nullptr;  // null: no layout word, or the note applies
  Text note;
};
// For ALIGN, PHASE, DEPHASE, DISPLAY and ASSERT (the mnemonics syntax::layout_mnemonic gives);
// no form and no note for any other mnemonic.
LayoutForm layout_form(std::string_view mnemonic, const std::optional<Text>& operand1,
                       const std::optional<Text>& operand2);

// The piece of a layout form: `a` (ALIGN's zero bytes up to the next multiple of the operand, 4
// without one), `v` (DISPLAY's line, printed on the error stream in the second pass), `t`
// (ASSERT, an error in the second pass when false). Whether `piece` is one of them; `code`
// takes the bytes, and `ok` turns false after a message.
bool layout_piece(const PieceContext& s, std::string_view piece, std::string_view operand,
                  Code& code, bool& ok);

// Whether the fill operand of DEFS n,fill is a list (1,2) or a double-quoted string, which
// sjasmplus reads as a pattern: its bytes, the last one repeated up to the count.
bool is_fill_list(std::string_view operand);
// Replaces the zero bytes of `code` by the pattern; false after a message (a pattern longer
// than the count, or one without bytes).
bool fill_with_list(const PieceContext& s, std::string_view operand, Code& code);

}  // namespace keltro::encoder
