#pragma once
// What separates statements and comments inside a line, as sjasmplus and pasmo write it: a colon
// between two statements, // before a comment and /* ... */ around one, which may span lines.

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace keltro::syntax {

// Where the quoted piece that starts at `at` ends, as the splitters of statements read it: a
// double-quoted string or a character in single quotes (text::end_of_quoted), or a longer text
// in single quotes in which a doubled quote stands for one ('It''s', ''''). A single quote after
// a word (AF') or one that nothing closes is an ordinary byte: `at` itself.
std::size_t end_of_quoted_text(std::string_view line, std::size_t at);

// Where the statement that begins at `from` of a trimmed, comment-free line ends: at the colon
// that puts a second statement after it, or at the line's end. A colon inside the line's first
// word stays where it is (L1:RET is a label and its statement, NOP:NOP one label), and so does
// a colon that touches the words on both sides of it unless a mnemonic follows it (LD A,X:Y
// names the label X:Y; XOR A:RET is two statements). A colon and a blank at the line's start
// end an empty statement.
std::size_t statement_end(std::string_view line, std::size_t from);

// The line with its block comments (from /* to the matching */, nested ones included) each
// replaced by a blank. `depth` is how many comments are open before the line, and is left at
// how many are open after it. No value when the line neither is inside a comment nor opens one:
// the line stands as written. /* begins a comment where it begins a word (at the line's start,
// or after a blank, a TAB, a comma, a bracket or an operator), outside quotes and before a
// semicolon or // comment.
std::optional<Text> without_block_comments(std::string_view line, int& depth);

// Whether // at `at` of the line begins a comment: it begins a word.
bool begins_line_comment(std::string_view line, std::size_t at);

}  // namespace keltro::syntax
