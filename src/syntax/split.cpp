#include "syntax/split.h"

#include <algorithm>
#include <span>

#include "host/console.h"
#include "syntax/data_words.h"
#include "syntax/foreign.h"
#include "syntax/layout.h"
#include "syntax/literals.h"
#include "syntax/mnemonics.h"
#include "syntax/output_lines.h"
#include "syntax/refusals.h"
#include "syntax/separators.h"
#include "syntax/temporary.h"

namespace keltro::syntax {

namespace {

using text::is_blank_or_tab;

// Quoted pieces as the statement splitter reads them: a text in single quotes may be longer than
// one character (DEFB 'PASSED').
std::size_t end_of_quoted(std::string_view t, std::size_t at) { return end_of_quoted_text(t, at); }

// The first byte `c` outside quoted pieces, or npos.
std::size_t find_unquoted(std::string_view t, char c) {
  for (std::size_t i = 0; i < t.size();) {
    std::size_t quoted = end_of_quoted(t, i);
    if (quoted != i) {
      i = quoted;
      continue;
    }
    if (t[i] == c) return i;
    ++i;
  }
  return std::string_view::npos;
}

// Whether the mnemonic takes a list of bytes and strings, where a text in single quotes is a
// string: DEFB, DB, DEFM, DM, DZ and DC.
bool takes_strings(std::string_view mnemonic) {
  for (std::string_view m : {"DEFB", "DB", "DEFM", "DM", "DZ", "DC"}) {
    if (text::equal_ignoring_case(mnemonic, m)) return true;
  }
  return false;
}

// Rewrites each text in single quotes of a list that is not one character ('PASSED', 'It''s')
// as the double-quoted string of the same bytes: a doubled quote is one quote, a backslash and a
// double quote stand for themselves. 'A' stays a character.
void texts_to_strings(Text& x) {
  if (x.find('\'') == Text::npos) return;
  Text out;
  for (std::size_t i = 0; i < x.size();) {
    std::size_t end = end_of_quoted(x, i);
    if (end == i) {
      out += x[i++];
      continue;
    }
    std::string_view piece = std::string_view(x).substr(i, end - i);
    i = end;
    if (piece[0] != '\'' || (piece.size() == 3 && piece != "'''")) {
      out += piece;
      continue;
    }
    out += '"';
    for (std::size_t k = 1; k + 1 < piece.size(); ++k) {
      char c = piece[k];
      if (c == '\'') ++k;  // the first of a doubled quote
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  x = std::move(out);
}

// The decimal text of a run of binary digits, exact at any length: a long binary literal must
// still read as too big after it has been rewritten.
Text binary_to_decimal(std::string_view digits) {
  Text decimal = "0";  // least significant digit first
  for (char bit : digits) {
    if (bit != '0' && bit != '1') break;
    int carry = bit - '0';
    for (char& d : decimal) {
      int v = (d - '0') * 2 + carry;
      d = static_cast<char>('0' + v % 10);
      carry = v / 10;
    }
    if (carry) decimal += static_cast<char>('0' + carry);
  }
  return Text(decimal.rbegin(), decimal.rend());
}

// Calls `visit(piece, quoted)` for the runs of the operand outside double-quoted strings and for
// each string, quotes included, left to right. An unclosed string runs to the end.
template <typename Visit>
void for_each_part(std::string_view x, Visit visit) {
  std::size_t i = 0;
  while (i < x.size()) {
    std::size_t quote = x.find('"', i);
    if (quote != i) {
      std::size_t end = quote == std::string_view::npos ? x.size() : quote;
      visit(x.substr(i, end - i), false);
      i = end;
      continue;
    }
    std::size_t end = end_of_quoted(x, i);
    visit(x.substr(i, end - i), true);
    i = end;
  }
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Each sign followed by a hexadecimal digit becomes 0x; a sign before anything else stays ($ alone
// is the current address, & between values is the AND operator).
Text signs_to_0x(std::string_view part, char sign) {
  Text out;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == sign && i + 1 < part.size() && is_hex_digit(part[i + 1])) {
      out += "0x";
    } else {
      out += part[i];
    }
  }
  return out;
}

// Turns a leading #, & or $ (also right after an opening parenthesis) into 0x, everywhere in
// the operand but inside its strings: DEFB $41,"$" keeps its dollar sign.
void hex_prefix_to_0x(Text& x, char sign) {
  if (!x.starts_with(sign) && !(x.starts_with('(') && x.size() > 1 && x[1] == sign)) return;
  if (x.find('"') == Text::npos) {
    x = signs_to_0x(x, sign);
    return;
  }
  Text rewritten;
  for_each_part(x, [&](std::string_view part, bool quoted) {
    rewritten += quoted ? Text(part) : signs_to_0x(part, sign);
  });
  x = std::move(rewritten);
}

// The suffix letters are accepted in either case, as is_literal accepts them: 0ffh reads like
// 0FFH, and BIN 1010b like BIN 1010B.
bool ends_with_letter(const Text& x, char upper) {
  return !x.empty() && (x.back() == upper || x.back() == upper - 'A' + 'a');
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Rewrites the literal notations that the operand encoders do not read themselves. A number with
// an H suffix that begins with a letter (FADEH) is left as written: it names a label where the
// source defines one, and the encoders read it as a number otherwise.
void rewrite_literal(Text& x) {
  if (x.empty()) return;
  if (x[0] == '#' || x[0] == '&' || x[0] == '$' || x[0] == '(') {
    // & is left as written: the encoders read &FF themselves, and between values it is the AND
    // operator (&A5&&1, &A5&1) that a rewriting would turn into a number.
    hex_prefix_to_0x(x, '#');
    hex_prefix_to_0x(x, '$');
  }
  // &FF is read by the encoders as it stands: its last digit is no suffix (&AB, &2B).
  if (x[0] == '&') return;
  if (ends_with_letter(x, 'H') && !is_letter(x[0]) && is_literal(x)) {
    x.pop_back();
    x.insert(0, "0x");
  }
  if (ends_with_letter(x, 'B') && !x.starts_with("0x") && !x.starts_with("0X") && is_literal(x)) {
    x = binary_to_decimal(std::string_view(x).substr(0, x.size() - 1));
  }
  if (x.starts_with('%') && is_literal(x)) x = binary_to_decimal(std::string_view(x).substr(1));
}

// A byte that may stand inside a word of an operand: anything but blanks, the operators, the
// comma and the brackets.
bool is_word_byte(char c) { return !text::separates_operand_words(c); }

// An operand with the blanks and TABs outside quotes taken out, as `LD A, (IX + 5)` means
// (IX+5). A blank between two words stays only beside MOD, HIGH or LOW (X MOD 8, HIGH X); any
// other (1 2) leaves no value: the operand cannot be read as written.
std::optional<Text> without_blanks(std::string_view x) {
  Text out;
  std::string_view last_word;  // the word the output ends with, if it ends with one
  for (std::size_t i = 0; i < x.size();) {
    std::size_t quoted = end_of_quoted(x, i);
    if (quoted != i) {
      out.append(x.substr(i, quoted - i));
      last_word = {};
      i = quoted;
      continue;
    }
    if (!is_blank_or_tab(x[i])) {
      std::size_t begin = i;
      if (is_word_byte(x[i])) {
        while (i < x.size() && is_word_byte(x[i]) && end_of_quoted(x, i) == i) ++i;
        last_word = x.substr(begin, i - begin);
      } else {
        ++i;
        last_word = {};
      }
      out.append(x.substr(begin, i - begin));
      continue;
    }
    while (i < x.size() && is_blank_or_tab(x[i])) ++i;
    if (i == x.size() || out.empty()) continue;
    bool word_before = !last_word.empty();
    bool word_after = is_word_byte(x[i]) || end_of_quoted(x, i) != i;
    // Two operator signs stay apart: & &20 is AND with the number &20, not &&.
    auto is_sign = [](char c) { return !is_word_byte(c) && c != '(' && c != ')' && c != ','; };
    if (!out.empty() && is_sign(out.back()) && is_sign(x[i])) {
      out += ' ';
      continue;
    }
    if (!word_before || !word_after) continue;
    std::size_t next_end = i;
    while (next_end < x.size() && is_word_byte(x[next_end])) ++next_end;
    if (!is_operator_word(last_word) && !is_operator_word(x.substr(i, next_end - i)))
      return std::nullopt;
    out += ' ';
  }
  return out;
}

// The reading of a line that the word rule refuses, as other assemblers take it: blanks and
// TABs are one separator between fields, a label may end with a colon, and blanks may stand
// inside operands (after commas, around operators, inside brackets). The label is the first word
// when it ends with a colon or is no mnemonic; the mnemonic the next word; the operands the rest,
// cut at its first comma outside quotes. False when the line does not read this way either.
bool split_fields(std::string_view line, long long line_number, Statement& statement,
                  std::size_t glue, bool data_words = false) {
  // With `data_words`, sjasmplus's BYTE, WORD and BLOCK stand for DEFB, DEFW and DEFS.
  auto is_mnemonic = [&](std::string_view word) {
    return syntax::is_mnemonic(word) || (data_words && data_word_mnemonic(word));
  };
  auto next_word = [&](std::size_t& i) {
    while (i < line.size() && is_blank_or_tab(line[i])) ++i;
    std::size_t begin = i;
    while (i < line.size() && !is_blank_or_tab(line[i]) && line[i] != '"') ++i;
    return line.substr(begin, i - begin);
  };
  std::size_t at = 0;
  std::string_view first = next_word(at);
  if (glue != std::string_view::npos) {
    at = glue + 1;
    first = line.substr(0, at);
  }
  std::optional<std::string_view> label;
  std::string_view mnemonic = first;
  if (first.ends_with(':') || !is_mnemonic(first)) {
    label = first.ends_with(':') ? first.substr(0, first.size() - 1) : first;
    mnemonic = next_word(at);
    if (mnemonic.empty() && at == line.size()) {
      // A label alone on its line.
      if (label->empty()) return false;
      statement.line = line_number;
      statement.written = line;
      statement.label = label;
      statement.mnemonic.assign("DEFS");
      statement.operand1.emplace("0");
      statement.operand2.reset();
      return true;
    }
  }
  if (!is_mnemonic(mnemonic)) return false;
  if (label && (label->empty() || label->find_first_of("\t\"") != std::string_view::npos))
    return false;
  std::string_view rest = text::trim_start(line.substr(at), is_blank_or_tab);
  std::size_t comma = find_unquoted(rest, ',');
  std::optional<Text> operand1;
  std::optional<Text> operand2;
  if (!rest.empty()) {
    operand1 = without_blanks(rest.substr(0, comma));
    if (!operand1 || operand1->empty()) return false;
    if (comma != std::string_view::npos) {
      operand2 = without_blanks(rest.substr(comma + 1));
      if (!operand2 || operand2->empty()) return false;
    }
  }
  statement.line = line_number;
  statement.written = line;
  statement.label = label;
  statement.mnemonic.assign(data_word_mnemonic(mnemonic).value_or(mnemonic));
  statement.operand1 = std::move(operand1);
  statement.operand2 = std::move(operand2);
  return true;
}

// Whether the word begins with an operator that stands between two values (+1, -1, *2, <<2,
// !=2): after a blank, it goes on the value before the blank.
bool begins_with_operator(std::string_view word) {
  if (word.empty()) return false;
  switch (word[0]) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '&':
    case '|':
    case '^':
    case '<':
    case '>':
    case '=':
      return true;
    case '!':
      return word.size() > 1 && word[1] == '=';
    default:
      return false;
  }
}

}  // namespace

std::string_view remove_comment(std::string_view t) {
  // Most lines hold no quote: the first semicolon is the comment.
  if (!text::has_quote(t)) {
    std::size_t semicolon = t.find(';');
    t = semicolon == std::string_view::npos ? t : t.substr(0, semicolon);
  } else {
    t = t.substr(0, find_unquoted(t, ';'));
  }
  // A // that begins a word begins a comment too.
  if (t.find("//") == std::string_view::npos) return t;
  return t.substr(
      0, text::find_unquoted_if(t, 0, [&](std::size_t i) { return begins_line_comment(t, i); }));
}

bool split_statement(host::Console& console, const host::SourceName& file,
                     std::string_view source_line, long long line_number, Statement& statement) {
  return split_statement(console, file, source_line, line_number, statement,
                         !source_line.empty() && source_line.back() == ',');
}

bool split_statement(host::Console& console, const host::SourceName& file,
                     std::string_view source_line, long long line_number, Statement& statement,
                     bool written_with_final_comma) {
  if (!split_as_written(console, file, source_line, line_number, statement,
                        written_with_final_comma)) {
    return false;
  }
  rewrite_literals(statement);
  return true;
}

void rewrite_literals(Statement& statement) {
  if (takes_strings(statement.mnemonic)) {
    if (statement.operand1) texts_to_strings(*statement.operand1);
    if (statement.operand2) texts_to_strings(*statement.operand2);
  }
  if (!text::is_blank(statement.operand1)) rewrite_literal(*statement.operand1);
  if (!text::is_blank(statement.operand2)) rewrite_literal(*statement.operand2);
}

bool split_as_written(host::Console& console, const host::SourceName& file,
                      std::string_view source_line, long long line_number, Statement& statement,
                      bool written_with_final_comma) {
  std::string_view line = source_line;
  // Most lines hold no colon: the check that looks for a glued label is not made.
  const bool has_colon = line.find(':') != std::string_view::npos;
  // B2:OUTI is the label B2 and the statement OUTI: the colon separates like a blank.
  std::size_t glue = std::string_view::npos;
  std::size_t data_glue = std::string_view::npos;  // the same before BYTE, WORD or BLOCK
  if (std::optional<GluedLabel> glued = has_colon ? glued_label(line) : std::nullopt; glued) {
    if (is_mnemonic(glued->word)) glue = glued->label.size() - 1;
    if (data_word_mnemonic(glued->word)) data_glue = glued->label.size() - 1;
  }
  // DEVICE, SAVEBIN, OUTPUT and the like: their operands are a list of their own (a file name,
  // a type word, values), which the pass cuts at its commas.
  if (std::optional<OutputLine> output = output_directive_line(line, false)) {
    statement.line = line_number;
    statement.written = line;
    statement.label.reset();
    statement.mnemonic.assign(output->word);
    statement.operand1.emplace(output->operands);
    statement.operand2.reset();
    statement.bytes = {};
    return true;
  }
  // A line the word rule refuses may still read as fields separated by blanks and TABs.
  auto refuse = [&](const char* message, std::string_view note) {
    if (split_fields(line, line_number, statement, glue)) return true;
    // BYTE 1,2 is read only where nothing else reads the line: a label BYTE keeps its meaning.
    if (split_fields(line, line_number, statement, data_glue, true)) return true;
    Text why;  // DG 1-1----1 and ABYTE 2 4,9 the same way
    if (read_data_line(line, line_number, statement, why)) return true;
    if (!why.empty()) note = why;
    console.report(file, message, line_number, note);
    return false;
  };
  if (written_with_final_comma) {
    console.report(file, "Statement not recognized", line_number,
                   "the line ends in a comma: write the value after it, or remove it");
    return false;
  }

  // A double-quoted string, or a character in single quotes, is one piece of the word it stands
  // in: its blanks and commas do not separate. Outside them, the first comma separates like a
  // blank; later ones stay inside their word (DEFB 1,2,3).
  std::size_t comma = std::string_view::npos;
  bool in_string = false;
  const bool has_quotes = text::has_quote(line);
  if (!has_quotes) comma = line.find(',');
  for (std::size_t i = 0; has_quotes && i < line.size();) {
    std::size_t quoted = end_of_quoted(line, i);
    if (quoted != i) {
      if (line[i] == '"' && text::closing_quote(line, i) == std::string_view::npos)
        in_string = true;
      i = quoted;
      continue;
    }
    if (line[i] == ',' && comma == std::string_view::npos) comma = i;
    ++i;
  }
  if (in_string) {
    console.report(file, "Unterminated string", line_number, unterminated_note(line));
    return false;
  }

  auto separates = [&](std::size_t i) {
    return line[i] == ' ' || line[i] == '\t' || i == comma || i == glue;
  };
  // ALIGN, PHASE, DISPLAY, ASSERT and their kin, where the line reads no other way.
  if (split_layout_statement(line, line_number, statement)) return true;
  constexpr std::size_t kMostWords = 4;  // label, mnemonic and two operands
  std::string_view words[kMostWords];
  std::size_t found = 0;
  // Why the words of a line that has more of them than a statement has fields were refused.
  auto too_many_words = [&](std::span<const std::string_view> all) {
    for (std::size_t m = 0; m < 2 && m < all.size(); ++m) {
      if (is_mnemonic(all[m])) {
        return extra_words_note(line, all[m],
                                static_cast<std::size_t>(all[m].data() - line.data()));
      }
    }
    return unknown_mnemonic_note(all[0], all[1], all.size() > 2 ? all[2] : "value");
  };
  for (std::size_t i = 0; i < line.size();) {
    while (i < line.size() && separates(i)) ++i;
    if (i == line.size()) break;
    // Every word is used: one more than a statement has room for is refused, never dropped.
    if (found == kMostWords) return refuse("Statement not recognized", too_many_words(words));
    std::size_t begin = i;
    if (has_quotes) {
      while (i < line.size() && !separates(i)) i = std::max(end_of_quoted(line, i), i + 1);
    } else {
      // Without quotes a word ends at a blank, a TAB, the first comma or the glue colon, the
      // nearest of which after the word's start bounds the scan.
      std::size_t limit = line.size();
      if (comma > i && comma < limit) limit = comma;
      if (glue > i && glue < limit) limit = glue;
      while (i < limit && line[i] != ' ' && line[i] != '\t') ++i;
    }
    words[found++] = line.substr(begin, i - begin);
  }
  // A text without any word is one empty word.
  std::size_t count = found == 0 ? 1 : found;
  std::string_view w1 = words[0];
  std::string_view w2 = words[1];
  std::string_view w3 = words[2];
  std::string_view w4 = words[3];
  // The fields as views of the line first; the statement's texts are filled at the end, reusing
  // their storage from the statement before.
  std::optional<std::string_view> label;
  std::string_view mnemonic;
  std::optional<std::string_view> operand1;
  std::optional<std::string_view> operand2;
  if (count == 1) {
    std::optional<ForeignMnemonic> foreign;
    if (is_mnemonic(w1)) {
      mnemonic = w1;
    } else if (w1.size() == 3 && (foreign = foreign_mnemonic(w1)) && !foreign->mnemonic.empty()) {
      // EXA alone is sjasmplus's EX AF,AF'.
      mnemonic = foreign->mnemonic;
      operand1 = foreign->operand1;
      operand2 = foreign->operand2;
    } else {
      // A lone label reserves zero bytes.
      label = w1;
      mnemonic = "DEFS";
      operand1 = "0";
    }
  } else if (count == 2) {
    if (is_mnemonic(w1)) {
      mnemonic = w1;
      operand1 = w2;
    } else if (is_mnemonic(w2)) {
      label = w1;
      mnemonic = w2;
    } else if (std::optional<ForeignMnemonic> foreign =
                   w2.size() == 3 ? foreign_mnemonic(w2) : std::nullopt;
               foreign && !foreign->mnemonic.empty()) {
      // LOOP EXA: a label and sjasmplus's EX AF,AF'.
      label = w1;
      mnemonic = foreign->mnemonic;
      operand1 = foreign->operand1;
      operand2 = foreign->operand2;
    } else if (w2.starts_with('"')) {
      // A label before a string defines the string's bytes, as DEFM does; a directive of
      // another assembler (DISPLAY "built") is no label.
      if (data_word_mnemonic(w1) && split_fields(line, line_number, statement, data_glue, true))
        return true;  // BYTE "abc"
      if (std::optional<Text> note = foreign_directive_note(w1)) {
        console.report(file, "Statement not recognized", line_number, *note);
        return false;
      }
      label = w1;
      mnemonic = "DEFM";
      operand1 = w2;
    } else {
      return refuse("Statement not recognized", too_many_words(std::span(words, 2)));
    }
  } else if (count == 3) {
    if (is_mnemonic(w2)) {
      label = w1;
      mnemonic = w2;
      operand1 = w3;
    } else if (is_mnemonic(w1)) {
      mnemonic = w1;
      operand1 = w2;
      operand2 = w3;
    } else {
      return refuse("Statement not recognized", too_many_words(std::span(words, 3)));
    }
  } else {
    if (!is_mnemonic(w2)) return refuse("Statement not recognized", too_many_words(words));
    label = w1;
    mnemonic = w2;
    operand1 = w3;
    operand2 = w4;
  }
  // A blank inside a value is only a blank: DB 0 +1 is the one value 0+1, not the list 0,1. A
  // list item ends only at a comma, so a word that begins with an operator after a blank goes
  // on the value before it; the fields are read again with the blanks taken out.
  if (operand1 && operand2 && begins_with_operator(*operand2) &&
      !(comma >= static_cast<std::size_t>(operand1->data() + operand1->size() - line.data()) &&
        comma < static_cast<std::size_t>(operand2->data() - line.data()))) {
    return refuse("Statement not recognized", too_many_words(std::span(words, found)));
  }
  // A blank after an operator cut an operand in two: in X EQU 5& 3 the & takes the 3.
  auto ends_with_operator = [](const std::optional<std::string_view>& o) {
    if (!o || o->empty()) return false;
    switch (o->back()) {
      case '+':
      case '-':
      case '*':
      case '/':
      case '&':
      case '|':
      case '^':
      case '<':
      case '>':
      case '=':
      case '!':
      case '~':
      case '%':
        return true;
      default:
        return false;
    }
  };
  if (ends_with_operator(operand1) || ends_with_operator(operand2)) {
    return refuse("Statement not recognized",
                  "an operator ends an operand: write the value after it");
  }
  // A blank inside brackets cut an operand in two: (HIGH X)+1 is one value.
  if ((operand1 && !text::brackets_balance(*operand1)) ||
      (operand2 && !text::brackets_balance(*operand2))) {
    return refuse("Statement not recognized", "the brackets in the operands do not pair up");
  }
  // HIGH and LOW before a value are operators: DEFB HIGH X is one value, not the list HIGH,X.
  // (DEFB NOT X stays the list NOT,X it always was.)
  if (operand1 && operand2 && operand1->size() <= 4 &&
      (text::equal_ignoring_case(*operand1, "HIGH") ||
       text::equal_ignoring_case(*operand1, "LOW")) &&
      line.substr(0, static_cast<std::size_t>(operand2->data() - line.data())).find(',') ==
          std::string_view::npos) {
    return refuse("Statement not recognized",
                  Text(*operand1) + " takes the value after it: write them without a comma");
  }
  // A colon ends a label; it is not part of the name: START: is the label START.
  if (label && label->ends_with(':')) {
    label = label->substr(0, label->size() - 1);
    if (label->empty()) {
      return refuse("Statement not recognized",
                    "a colon alone names no label: write NAME: before it");
    }
  }
  // DEFM DEFM "x" defines no label DEFM, as it never did.
  if (label && text::equal_ignoring_case(mnemonic, "DEFM") &&
      text::equal_ignoring_case(*label, "DEFM"))
    label = std::nullopt;
  // A label is one word of the line: a TAB or a string inside it means the line was not read as
  // its author meant it (DEFB<TAB>1 is no label).
  if (label && text::has_either(*label, '\t', '"')) {
    return refuse("Statement not recognized", label_note(*label));
  }

  auto fill = [](std::optional<Text>& field, std::optional<std::string_view> value) {
    if (!value) {
      field.reset();
    } else if (field) {
      field->assign(*value);
    } else {
      field.emplace(*value);
    }
  };
  statement.line = line_number;
  statement.written = source_line;
  statement.label = label;
  statement.mnemonic.assign(mnemonic);
  fill(statement.operand1, operand1);
  fill(statement.operand2, operand2);
  return true;
}

std::optional<GluedLabel> glued_label(std::string_view line) {
  std::size_t colon = 0;
  while (colon < line.size() && line[colon] != ':') {
    char c = line[colon];
    // A name: no blank, operator, bracket, comma, quote or semicolon.
    if (text::separates_operand_words(c) || c == '"' || c == '\'' || c == ';') return std::nullopt;
    ++colon;
  }
  if (colon == 0 || colon + 1 >= line.size()) return std::nullopt;
  std::string_view name = line.substr(0, colon);
  if (is_mnemonic(name)) return std::nullopt;  // NOP:NOP is no label
  std::size_t end = colon + 1;
  while (end < line.size() && !is_blank_or_tab(line[end])) ++end;
  std::string_view word = line.substr(colon + 1, end - colon - 1);
  if (word.empty() || word.find_first_of(":\"") != std::string_view::npos) return std::nullopt;
  return GluedLabel{line.substr(0, colon + 1), word};
}

bool is_if_with_bracket(std::string_view word) {
  return word.size() > 2 && word[2] == '(' && text::equal_ignoring_case(word.substr(0, 2), "IF");
}

}  // namespace keltro::syntax
