#include "syntax/split.h"

#include "host/console.h"
#include "syntax/literals.h"
#include "syntax/mnemonics.h"

namespace keltro::syntax {

using text::starts_with;

namespace {

// The decimal text of a run of binary digits, exact at any length: a long binary literal must
// still read as too big after it has been rewritten.
Text binary_to_decimal(const Text& digits) {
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
Text hex_prefix_to_0x(const Text& x, const Text& sign) {
  if (starts_with(x, sign) || starts_with(x, "(" + sign)) return text::replace_text(x, sign, "0x");
  return x;
}

// The suffix letters are accepted in either case, as is_literal accepts them: 0ffh reads like
// 0FFH, and BIN 1010b like BIN 1010B.
bool ends_with_letter(const Text& x, char upper) {
  return !x.empty() && (x.back() == upper || x.back() == upper - 'A' + 'a');
}

// Rewrites the literal notations that the operand encoders do not read themselves.
Text rewrite_literal(Text x) {
  x = hex_prefix_to_0x(x, "#");
  x = hex_prefix_to_0x(x, "&");
  x = hex_prefix_to_0x(x, "$");
  if (is_literal(x) && ends_with_letter(x, 'H')) x = "0x" + x.substr(0, x.size() - 1);
  if (!starts_with(x, "0x") && !starts_with(x, "0X") && is_literal(x) && ends_with_letter(x, 'B')) {
    x = binary_to_decimal(x.substr(0, x.size() - 1));
  }
  if (is_literal(x) && starts_with(x, "%")) x = binary_to_decimal(x.substr(1));
  return x;
}

// Without the blanks, TABs and CRs at its end. A lone LF is not a line end and stays.
Text trim_end(const Text& t) {
  std::size_t end = t.size();
  while (end > 0 && (t[end - 1] == ' ' || t[end - 1] == '\t' || t[end - 1] == '\r')) --end;
  return t.substr(0, end);
}

}  // namespace

Text remove_comment(const Text& t) {
  bool in_string = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '"') in_string = !in_string;
    if (t[i] == ';' && !in_string) return t.substr(0, i);
  }
  return t;
}

bool split_statement(host::Console& console, const Text& file, const Text& t, long long n,
                     Statement& statement) {
  return split_statement(console, file, t, n, statement, !t.empty() && t.back() == ',');
}

bool split_statement(host::Console& console, const Text& file, const Text& t, long long n,
                     Statement& statement, bool written_with_final_comma) {
  const Text& incoming = t;
  Text line = t;
  std::size_t q = text::find_first("\"", line);
  if (written_with_final_comma) {
    console.report(file, "Statement not recognized", n);
    return false;
  }

  // A string at the end of a line with at most one comma is one operand, blanks included.
  std::optional<Text> tail;
  if (q > 0 && text::count_of(",", line) <= 1) {
    if (line.back() != '"') {
      console.report(file, "Unterminated string", n);
      return false;
    }
    tail = line.substr(q - 1);
    line = line.substr(0, q - 1);
  }

  // Only the first comma separates; later ones stay inside their word (DEFB 1,2,3).
  line = text::replace_text(line, ",", " ", 1, 1);
  std::size_t count = text::word_count(line) + (tail ? 1 : 0);
  Text w1 = text::word_at(line, 1);
  Text w2 = text::word_at(line, 2);
  Text w3 = text::word_at(line, 3);
  Text w4 = text::word_at(line, 4);

  statement = Statement{};
  statement.line = n;
  statement.operand2 = tail;
  bool known_mnemonic = true;
  if (count == 1) {
    if (is_mnemonic(w1)) {
      statement.mnemonic = w1;
    } else {
      // A lone label reserves zero bytes.
      statement.label = w1;
      statement.mnemonic = "DEFS";
      statement.operand1 = "0";
    }
  } else if (count == 2) {
    if (is_mnemonic(w1)) {
      statement.mnemonic = w1;
      statement.operand1 = tail ? *tail : w2;
      statement.operand2 = std::nullopt;
    } else if (is_mnemonic(w2)) {
      statement.label = w1;
      statement.mnemonic = w2;
    } else {
      console.report(file, "Statement not recognized", n);
      return false;
    }
  } else if (count == 3) {
    if (is_mnemonic(w2)) {
      statement.label = w1;
      statement.mnemonic = w2;
      statement.operand1 = tail ? *tail : w3;
      statement.operand2 = std::nullopt;
    } else if (is_mnemonic(w1)) {
      statement.mnemonic = w1;
      statement.operand1 = w2;
      statement.operand2 = tail ? *tail : w3;
    } else {
      console.report(file, "Statement not recognized", n);
      return false;
    }
  } else {
    statement.label = w1;
    statement.mnemonic = w2;
    statement.operand1 = w3;
    statement.operand2 = tail ? *tail : w4;
    known_mnemonic = is_mnemonic(w2);
    // Four words without a mnemonic second are a string only where one was written: a DEFM
    // line whose string holds two or more commas, or a label before such a string. Anything
    // else (DEFB 1, 2, 3, blanks inside operands, a mistyped mnemonic) would lose its bytes.
    bool string_written = text::same_text(text::to_upper(w1), "DEFM") ||
                          (!is_mnemonic(w1) && text::count_of("\"", incoming) >= 2);
    if (!known_mnemonic && !string_written) {
      console.report(file, "Statement not recognized", n);
      return false;
    }
  }

  // A character string: the text between the first two double quotes of the line, whatever
  // the words made of it. Words that landed in the mnemonic field are dropped with it.
  if (!known_mnemonic || starts_with(text::to_upper(statement.mnemonic), "DEFM")) {
    // The word DEFM itself lands in the label field when the string holds two or more commas.
    // Other labels, DEFMSG included, are kept.
    if (statement.label && text::same_text(text::to_upper(*statement.label), "DEFM")) {
      statement.label = std::nullopt;
    }
    statement.mnemonic = "DEFM";
    statement.operand1 = "\"" + text::field_at(incoming, 2, '"') + "\"";
    statement.operand2 = std::nullopt;
  }

  if (!text::is_blank(statement.operand1))
    statement.operand1 = rewrite_literal(*statement.operand1);
  if (!text::is_blank(statement.operand2))
    statement.operand2 = rewrite_literal(*statement.operand2);
  return true;
}

bool read_statements(host::Console& console, const Text& file, const Text& text,
                     const std::function<bool(const Statement&, bool& stop)>& visit) {
  Lines lines = text::split_lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // White space left before a comment, or at the end of the line, belongs to no field. A
    // comma that white space followed is not a final comma: DEFW 1,2, ; note keeps its words.
    Text written = remove_comment(text::trim_line(lines[i]));
    Text t = trim_end(written);
    if (text::is_blank(t)) continue;
    Statement statement;
    bool final_comma = !written.empty() && written.back() == ',';
    if (!split_statement(console, file, t, static_cast<long long>(i + 1), statement, final_comma)) {
      return false;
    }
    bool stop = false;
    if (!visit(statement, stop)) return false;
    if (stop) break;
  }
  return true;
}

}  // namespace keltro::syntax
