#pragma once
// The words of a line that decide whether it is a directive of the expansion: INCLUDE, INCBIN,
// MACRO, REPT, the IF family, ENDM and LOCAL.

#include <optional>
#include <string_view>
#include <vector>

#include "syntax/directive_words.h"
#include "text/text.h"

namespace keltro::expansion {

// The directive words themselves are one table, syntax::kDirectiveWords.
using syntax::Directive;
using syntax::directive_of;

// The first two words of a line without its comment, and the text after each, trimmed. Blanks
// and TABs separate the words.
struct LineWords {
  std::string_view first;
  std::string_view second;
  std::string_view after_first;
  std::string_view after_second;
};
// A label glued to its statement by a colon (T:INCBIN "f", L1:RET) is the first word, colon
// kept, where the word after the colon is a mnemonic or a directive.
LineWords line_words(std::string_view line);
// Whether the line's words open a DUP block: DUP n, or a label and DUP n. DUP alone on a line,
// or before a mnemonic, is a label.
bool opens_dup_block(const LineWords& words);
// Whether the line's words open a STRUCT: STRUCT name[,offset]. STRUCT alone on a line, or
// before a mnemonic, is a label.
bool opens_structure(const LineWords& words);
// The words of a line whose first word is a label glued to any word (W:WAITK, where WAITK may be
// a macro); no value when the line does not begin so.
std::optional<LineWords> glued_line_words(std::string_view line);

// Whether any line of the text has a directive as its first or second word: a text without one is
// assembled as it was read.
bool has_directive(std::string_view text);

// The operand's items between commas outside quotes and brackets, each without the blanks
// around it. An empty operand has no item.
std::vector<std::string_view> comma_items(std::string_view operand);

// The text without the UTF-8 byte order mark (EF BB BF) that some editors put at its start.
std::string_view without_byte_order_mark(std::string_view text);

// A file name as INCLUDE and INCBIN take it: in double or single quotes, or as it stands.
std::string_view unquoted(std::string_view name);

}  // namespace keltro::expansion
