#pragma once
// The line loop that every pass reads a source through, and the conditions it carries out.

#include <functional>
#include <optional>
#include <string_view>

#include "host/console.h"
#include "syntax/directive_words.h"
#include "syntax/source_lines.h"
#include "syntax/split.h"

namespace keltro::syntax {

// The line loop shared by every pass: reads the source's lines piece by piece, trims each line,
// drops its comment and the white space before it, skips blank lines and hands each statement to
// `visit` (a row of an INCBIN's bytes as a statement with `bytes`, never split). Messages name
// the place where a line was written. Returns false when split_statement failed (its message is
// written) or when `visit` returned false; `visit` returns true to go on. Reading also ends early
// when `visit` sets `stop`. A condition line left for the passes is read as a statement.
bool read_statements(host::Console& console, const host::SourceName& file, const SourceLines& lines,
                     const std::function<bool(const Statement&, bool& stop)>& visit);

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
