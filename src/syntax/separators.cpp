#include "syntax/separators.h"

#include <algorithm>

#include "syntax/data_words.h"
#include "syntax/mnemonics.h"

namespace keltro::syntax {

namespace {

// Whether byte `at` of the line begins a word: the line's first byte, or one after a blank, a
// TAB, a comma, a bracket or an operator.
bool begins_word(std::string_view line, std::size_t at) {
  return at == 0 || text::separates_operand_words(line[at - 1]);
}

// Whether the colon at `at` (outside quotes, after the line's first word or at its start) ends a
// statement: a blank stands beside it, nothing follows it, or a mnemonic follows it directly.
bool separates_statements(std::string_view line, std::size_t at) {
  std::size_t next = at + 1;
  // A colon that begins the line stands apart from what follows (: NOP after the end of a
  // block comment), like one with blanks beside it.
  if (at == 0) return next == line.size() || text::is_blank_or_tab(line[next]);
  if (text::is_blank_or_tab(line[at - 1])) return true;
  if (next == line.size() || text::is_blank_or_tab(line[next])) return true;
  std::size_t end = next;
  while (end < line.size() && !text::is_blank_or_tab(line[end]) && line[end] != ':') ++end;
  std::string_view word = line.substr(next, end - next);
  return is_mnemonic(word) || data_word_mnemonic(word);
}

}  // namespace

std::size_t end_of_quoted_text(std::string_view line, std::size_t at) {
  std::size_t end = text::end_of_quoted(line, at);
  if (at >= line.size() || line[at] != '\'') return end;
  // A character in quotes ('A', ''') is one where a value may end after it: '''+'a' is two
  // characters. Where a quote or a word byte follows, the quotes begin a text: ';''' is ;' and
  // '''pt' is 'pt.
  if (end != at &&
      (end == line.size() || (line[end] != '\'' && (text::separates_operand_words(line[end]) ||
                                                    line[end] == ';' || line[end] == ':')))) {
    return end;
  }
  // A quote after a word is part of it, as in the register AF'.
  if (at > 0 && !text::separates_operand_words(line[at - 1])) return at;
  for (std::size_t i = at + 1; i < line.size(); ++i) {
    if (line[i] != '\'') continue;
    if (i + 1 < line.size() && line[i + 1] == '\'') {
      ++i;  // a doubled quote stands for one
      continue;
    }
    return i + 1;
  }
  return end;
}

std::size_t statement_end(std::string_view line, std::size_t from) {
  // Most lines hold no colon.
  if (line.find(':', from) == std::string_view::npos) return line.size();
  std::size_t first_word_end = 0;
  if (from == 0 && line.starts_with(':') && separates_statements(line, 0)) return 0;
  while (first_word_end < line.size() && !text::is_blank_or_tab(line[first_word_end])) {
    first_word_end = std::max(end_of_quoted_text(line, first_word_end), first_word_end + 1);
  }
  for (std::size_t i = std::max(from, first_word_end); i < line.size();) {
    std::size_t quoted = end_of_quoted_text(line, i);
    if (quoted != i) {
      i = quoted;
      continue;
    }
    if (line[i] == ':' && separates_statements(line, i)) return i;
    ++i;
  }
  return line.size();
}

bool begins_line_comment(std::string_view line, std::size_t at) {
  return line.substr(at).starts_with("//") &&
         (at == 0 || text::is_blank_or_tab(line[at - 1]) || line[at - 1] == ',');
}

std::optional<Text> without_block_comments(std::string_view line, int& depth) {
  if (depth == 0 && line.find("/*") == std::string_view::npos) return std::nullopt;
  Text out;
  bool changed = depth > 0;
  std::size_t copied = 0;  // the bytes before it are in `out`, or inside a comment
  for (std::size_t i = 0; i < line.size();) {
    if (depth > 0) {
      // Inside a comment only its own marks count, nested ones too.
      if (line.substr(i).starts_with("*/")) {
        i += 2;
        if (--depth == 0) {
          out += ' ';
          copied = i;
        }
      } else if (line.substr(i).starts_with("/*")) {
        i += 2;
        ++depth;
      } else {
        ++i;
      }
      continue;
    }
    std::size_t quoted = end_of_quoted_text(line, i);
    if (quoted != i) {
      i = quoted;
      continue;
    }
    if (line[i] == ';' || begins_line_comment(line, i)) break;
    if (line.substr(i).starts_with("/*") && begins_word(line, i)) {
      out.append(line.substr(copied, i - copied));
      i += 2;
      ++depth;
      changed = true;
      continue;
    }
    ++i;
  }
  if (!changed) return std::nullopt;
  if (depth == 0) out.append(line.substr(copied));
  return out;
}

}  // namespace keltro::syntax
