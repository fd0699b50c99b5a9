#pragma once
// Cutting source text into statements: the line loop, comments and the tokenizer.

#include <optional>

#include "host/console.h"
#include "text/text.h"

namespace keltro::syntax {

// One source line cut into its fields.
struct Statement {
  // The label word as written, colon kept; none when absent. A view of the line it was split
  // from, so it lives as long as that text.
  std::optional<std::string_view> label;
  // Whether the label is a name the line loop gave it (a local label's full name), which lives
  // only while the statement is handed on: a table that keeps it keeps a copy.
  bool label_copied = false;
  Text mnemonic;  // a word is_mnemonic accepts, or DEFS/DEFM put there by the splitter
  std::optional<Text> operand1;  // literal forms rewritten; never the empty text when present
  std::optional<Text> operand2;
  long long line = 0;        // physical line number, from 1
  std::string_view written;  // the line as it was split: trimmed, without its comment
  // A row of an INCBIN's bytes, placed as they stand (mnemonic DEFB, no operands); a null view
  // for any other statement.
  std::string_view bytes;
};

// The line without its comment: from the first semicolon outside double quotes.
std::string_view remove_comment(std::string_view t);
// Splits a trimmed, comment-free, non-blank line. False after it has written its message.
bool split_statement(host::Console& console, const host::SourceName& file,
                     std::string_view source_line, long long line_number, Statement& statement);
// The same, told whether the line as written ended in a comma (before white space at its end was
// trimmed): only such a final comma makes the line "Statement not recognized". It is the two
// steps below, one after the other.
bool split_statement(host::Console& console, const host::SourceName& file,
                     std::string_view source_line, long long line_number, Statement& statement,
                     bool written_with_final_comma);
// The fields of the line as written, told whether it ended in a comma. False after a message.
bool split_as_written(host::Console& console, const host::SourceName& file,
                      std::string_view source_line, long long line_number, Statement& statement,
                      bool written_with_final_comma);
// The literal notations of the operands that the encoders do not read rewritten ($FF, 0FFH,
// %1010 and 1010B). The line loop names temporary labels between the two steps.
void rewrite_literals(Statement& statement);

// A label glued to its statement by a colon, with no blank after it (B2:OUTI, T:INCBIN "f"):
// the label with its colon, and the word after the colon. No value when the first word of the
// line is not a name (no mnemonic), a colon and a word; the caller decides whether that word
// begins a statement.
struct GluedLabel {
  std::string_view label;  // colon included
  std::string_view word;   // up to the next blank or TAB
};
std::optional<GluedLabel> glued_label(std::string_view line);

// Whether the word is IF directly followed by an opening bracket: IF(DEBUG) is IF (DEBUG).
bool is_if_with_bracket(std::string_view word);

}  // namespace keltro::syntax
