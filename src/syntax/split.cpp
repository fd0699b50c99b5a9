#include "syntax/split.h"

#include <algorithm>

#include "host/console.h"
#include "syntax/literals.h"
#include "syntax/mnemonics.h"

namespace keltro::syntax {

namespace {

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

// Turns a leading #, & or $ (also right after an opening parenthesis) into 0x, everywhere in
// the operand.
void hex_prefix_to_0x(Text& x, char sign) {
  if (x.starts_with(sign) || (x.starts_with('(') && x.size() > 1 && x[1] == sign)) {
    x = text::replace_all(x, std::string_view(&sign, 1), "0x");
  }
}

// The suffix letters are accepted in either case, as is_literal accepts them: 0ffh reads like
// 0FFH, and BIN 1010b like BIN 1010B.
bool ends_with_letter(const Text& x, char upper) {
  return !x.empty() && (x.back() == upper || x.back() == upper - 'A' + 'a');
}

// Rewrites the literal notations that the operand encoders do not read themselves.
void rewrite_literal(Text& x) {
  if (x.empty()) return;
  if (x[0] == '#' || x[0] == '&' || x[0] == '$' || x[0] == '(') {
    hex_prefix_to_0x(x, '#');
    hex_prefix_to_0x(x, '&');
    hex_prefix_to_0x(x, '$');
  }
  if (ends_with_letter(x, 'H') && is_literal(x)) {
    x.pop_back();
    x.insert(0, "0x");
  }
  if (ends_with_letter(x, 'B') && !x.starts_with("0x") && !x.starts_with("0X") && is_literal(x)) {
    x = binary_to_decimal(std::string_view(x).substr(0, x.size() - 1));
  }
  if (x.starts_with('%') && is_literal(x)) x = binary_to_decimal(std::string_view(x).substr(1));
}

// Without the blanks, TABs and CRs at its end. A lone LF is not a line end and stays.
std::string_view trim_end(std::string_view t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
    t.remove_suffix(1);
  return t;
}

// The text between the first double quote of the line and the next one (or the line's end);
// empty without any quote.
Text first_string(std::string_view line) {
  std::size_t open = line.find('"');
  if (open == std::string_view::npos) return Text();
  std::size_t close = line.find('"', open + 1);
  return Text(line.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
}

}  // namespace

std::string_view remove_comment(std::string_view t) {
  bool in_string = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '"') in_string = !in_string;
    if (t[i] == ';' && !in_string) return t.substr(0, i);
  }
  return t;
}

bool split_statement(host::Console& console, const Text& file, std::string_view source_line,
                     long long line_number, Statement& statement) {
  return split_statement(console, file, source_line, line_number, statement,
                         !source_line.empty() && source_line.back() == ',');
}

bool split_statement(host::Console& console, const Text& file, std::string_view source_line,
                     long long line_number, Statement& statement, bool written_with_final_comma) {
  std::string_view line = source_line;
  std::size_t quote = line.find('"');
  if (written_with_final_comma) {
    console.report(file, "Statement not recognized", line_number);
    return false;
  }

  // A string at the end of a line with at most one comma is one operand, blanks included.
  std::optional<std::string_view> tail;
  if (quote != std::string_view::npos && std::count(line.begin(), line.end(), ',') <= 1) {
    if (line.back() != '"') {
      console.report(file, "Unterminated string", line_number);
      return false;
    }
    tail = line.substr(quote);
    line = line.substr(0, quote);
  }

  // Only the first comma separates; later ones stay inside their word (DEFB 1,2,3). Words are
  // separated by blanks; the first four are all that the fields need.
  std::size_t comma = line.find(',');
  auto separates = [&](std::size_t i) { return line[i] == ' ' || i == comma; };
  std::string_view words[4];
  std::size_t found = 0;
  for (std::size_t i = 0; i < line.size() && found < 4;) {
    while (i < line.size() && separates(i)) ++i;
    if (i == line.size()) break;
    std::size_t begin = i;
    while (i < line.size() && !separates(i)) ++i;
    words[found++] = line.substr(begin, i - begin);
  }
  // A text without any word is one empty word.
  std::size_t count = (found == 0 ? 1 : found) + (tail ? 1 : 0);
  std::string_view w1 = words[0];
  std::string_view w2 = words[1];
  std::string_view w3 = words[2];
  std::string_view w4 = words[3];
  // The fields as views of the line first; the statement's texts are filled at the end, reusing
  // their storage from the statement before.
  std::optional<std::string_view> label;
  std::string_view mnemonic;
  std::optional<std::string_view> operand1;
  std::optional<std::string_view> operand2 = tail;
  bool known_mnemonic = true;
  if (count == 1) {
    if (is_mnemonic(w1)) {
      mnemonic = w1;
    } else {
      // A lone label reserves zero bytes.
      label = w1;
      mnemonic = "DEFS";
      operand1 = "0";
    }
  } else if (count == 2) {
    if (is_mnemonic(w1)) {
      mnemonic = w1;
      operand1 = tail ? *tail : w2;
      operand2 = std::nullopt;
    } else if (is_mnemonic(w2)) {
      label = w1;
      mnemonic = w2;
    } else {
      console.report(file, "Statement not recognized", line_number);
      return false;
    }
  } else if (count == 3) {
    if (is_mnemonic(w2)) {
      label = w1;
      mnemonic = w2;
      operand1 = tail ? *tail : w3;
      operand2 = std::nullopt;
    } else if (is_mnemonic(w1)) {
      mnemonic = w1;
      operand1 = w2;
      operand2 = tail ? *tail : w3;
    } else {
      console.report(file, "Statement not recognized", line_number);
      return false;
    }
  } else {
    label = w1;
    mnemonic = w2;
    operand1 = w3;
    operand2 = tail ? *tail : w4;
    known_mnemonic = is_mnemonic(w2);
    // Four words without a mnemonic second are a string only where one was written: a DEFM
    // line whose string holds two or more commas, or a label before such a string. Anything
    // else (DEFB 1, 2, 3, blanks inside operands, a mistyped mnemonic) would lose its bytes.
    bool string_written =
        text::equal_ignoring_case(w1, "DEFM") ||
        (!is_mnemonic(w1) && std::count(source_line.begin(), source_line.end(), '"') >= 2);
    if (!known_mnemonic && !string_written) {
      console.report(file, "Statement not recognized", line_number);
      return false;
    }
  }

  // A character string: the text between the first two double quotes of the line, whatever
  // the words made of it. Words that landed in the mnemonic field are dropped with it.
  bool string_operand =
      !known_mnemonic ||
      (mnemonic.size() >= 4 && text::equal_ignoring_case(mnemonic.substr(0, 4), "DEFM"));
  if (string_operand) {
    // The word DEFM itself lands in the label field when the string holds two or more commas.
    // Other labels, DEFMSG included, are kept.
    if (label && text::equal_ignoring_case(*label, "DEFM")) label = std::nullopt;
    mnemonic = "DEFM";
    operand1 = std::nullopt;
    operand2 = std::nullopt;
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
  if (string_operand) {
    Text& quoted = statement.operand1.emplace("\"");
    quoted += first_string(source_line);
    quoted += '"';
  }

  if (!text::is_blank(statement.operand1)) rewrite_literal(*statement.operand1);
  if (!text::is_blank(statement.operand2)) rewrite_literal(*statement.operand2);
  return true;
}

bool read_statements(host::Console& console, const Text& file, std::string_view text,
                     const std::function<bool(const Statement&, bool& stop)>& visit) {
  Statement statement;
  long long number = 0;
  for (std::optional<std::string_view> rest = text; rest;) {
    std::string_view physical = text::next_line(rest);
    ++number;
    // White space left before a comment, or at the end of the line, belongs to no field. A
    // comma that white space followed is not a final comma: DEFW 1,2, ; note keeps its words.
    std::string_view written = remove_comment(text::trim_line(physical));
    std::string_view statement_text = trim_end(written);
    // Trimmed at both ends, the line is blank exactly when nothing is left.
    if (statement_text.empty()) continue;
    bool final_comma = !written.empty() && written.back() == ',';
    if (!split_statement(console, file, statement_text, number, statement, final_comma)) {
      return false;
    }
    bool stop = false;
    if (!visit(statement, stop)) return false;
    if (stop) break;
  }
  return true;
}

}  // namespace keltro::syntax
