#pragma once
// Cutting source text into statements: the line loop, comments and the tokenizer.

#include <functional>
#include <optional>

#include "host/console.h"
#include "syntax/directive_words.h"
#include "syntax/source_lines.h"
#include "text/text.h"

namespace keltro::syntax {

// One source line cut into its fields.
struct Statement {
  // The label word as written, colon kept; none when absent. A view of the line it was split
  // from, so it lives as long as that text.
  std::optional<std::string_view> label;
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
// trimmed): only such a final comma makes the line "Statement not recognized".
bool split_statement(host::Console& console, const host::SourceName& file,
                     std::string_view source_line, long long line_number, Statement& statement,
                     bool written_with_final_comma);

// The line loop shared by every pass: reads the source's lines piece by piece, trims each line,
// drops its comment and the white space before it, skips blank lines and hands each statement to
// `visit` (a row of an INCBIN's bytes as a statement with `bytes`, never split). Messages name
// the place where a line was written. Returns false when split_statement failed (its message is
// written) or when `visit` returned false; `visit` returns true to go on. Reading also ends early
// when `visit` sets `stop`. A condition line left for the passes is read as a statement.
bool read_statements(host::Console& console, const host::SourceName& file, const SourceLines& lines,
                     const std::function<bool(const Statement&, bool& stop)>& visit);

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

// A line the passes read as a condition: IF expression, ELSE or ENDIF (the words of
// kDirectiveWords that are decided by the passes), with the text after its word.
struct ConditionLine {
  Directive directive;
  std::string_view operand;
};
// The condition that the trimmed, comment-free line is; no value for any other line.
std::optional<ConditionLine> condition_line(std::string_view line);

// Whether the lines after `IF expression` at `line` are assembled; no value after a message.
using IfEvaluator = std::function<std::optional<bool>(std::string_view expression, long long line)>;
// The same, where the condition lines IF expression, ELSE and ENDIF (left for the passes when the
// expression could not be decided before them) are carried out with `evaluate_if`: the lines of
// a false branch are skipped, never split.
bool read_statements(host::Console& console, const host::SourceName& file, const SourceLines& lines,
                     const std::function<bool(const Statement&, bool& stop)>& visit,
                     const IfEvaluator& evaluate_if);

}  // namespace keltro::syntax
