#include "source/split.h"

#include "driver/console.h"
#include "encoder/frame.h"
#include "operands/classify.h"

namespace keltro::source {

using text::STARTSWITH;

namespace {

// The decimal text of a run of binary digits, exact at any length: a long binary literal must
// still read as too big after it has been rewritten.
Text BINARYDECIMAL(const Text& digits) {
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
Text PREFIXTOHEX(const Text& x, const Text& sign) {
  if (STARTSWITH(x, sign) || STARTSWITH(x, "(" + sign)) return text::REPLACETEXT(x, sign, "0x");
  return x;
}

// The suffix letters are accepted in either case, as ISALLDIGIT accepts them: 0ffh reads like
// 0FFH, and BIN 1010b like BIN 1010B.
bool ENDSWITH(const Text& x, char upper) {
  return !x.empty() && (x.back() == upper || x.back() == upper - 'A' + 'a');
}

// Rewrites the literal notations that the operand encoders do not read themselves.
Text REWRITELITERAL(Text x) {
  x = PREFIXTOHEX(x, "#");
  x = PREFIXTOHEX(x, "&");
  x = PREFIXTOHEX(x, "$");
  if (operands::ISALLDIGIT(x) && ENDSWITH(x, 'H')) x = "0x" + x.substr(0, x.size() - 1);
  if (!STARTSWITH(x, "0x") && !STARTSWITH(x, "0X") && operands::ISALLDIGIT(x) && ENDSWITH(x, 'B')) {
    x = BINARYDECIMAL(x.substr(0, x.size() - 1));
  }
  if (operands::ISALLDIGIT(x) && STARTSWITH(x, "%")) x = BINARYDECIMAL(x.substr(1));
  return x;
}

// Without the blanks, TABs and CRs at its end. A lone LF is not a line end and stays.
Text TRIMEND(const Text& t) {
  std::size_t end = t.size();
  while (end > 0 && (t[end - 1] == ' ' || t[end - 1] == '\t' || t[end - 1] == '\r')) --end;
  return t.substr(0, end);
}

}  // namespace

Text REMOVECOMMENT(const Text& t) {
  bool in_string = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '"') in_string = !in_string;
    if (t[i] == ';' && !in_string) return t.substr(0, i);
  }
  return t;
}

bool GETTOKENS(const Text& file, const Text& t, long long n, Statement& statement) {
  return GETTOKENS(file, t, n, statement, !t.empty() && t.back() == ',');
}

bool GETTOKENS(const Text& file, const Text& t, long long n, Statement& statement,
               bool written_with_final_comma) {
  const Text& incoming = t;
  Text line = t;
  std::size_t q = text::FINDFIRST("\"", line);
  if (written_with_final_comma) {
    driver::REPORT(file, "Statement not recognized", n);
    return false;
  }

  // A string at the end of a line with at most one comma is one operand, blanks included.
  std::optional<Text> tail;
  if (q > 0 && text::COUNTOF(",", line) <= 1) {
    if (line.back() != '"') {
      driver::REPORT(file, "Unterminated string", n);
      return false;
    }
    tail = line.substr(q - 1);
    line = line.substr(0, q - 1);
  }

  // Only the first comma separates; later ones stay inside their word (DEFB 1,2,3).
  line = text::REPLACETEXT(line, ",", " ", 1, 1);
  std::size_t count = text::WORDCOUNT(line) + (tail ? 1 : 0);
  Text w1 = text::WORDAT(line, 1);
  Text w2 = text::WORDAT(line, 2);
  Text w3 = text::WORDAT(line, 3);
  Text w4 = text::WORDAT(line, 4);

  statement = Statement{};
  statement.line = n;
  statement.operand2 = tail;
  bool is_mnemonic = true;
  if (count == 1) {
    if (encoder::ISOPCODE(w1)) {
      statement.mnemonic = w1;
    } else {
      // A lone label reserves zero bytes.
      statement.label = w1;
      statement.mnemonic = "DEFS";
      statement.operand1 = "0";
    }
  } else if (count == 2) {
    if (encoder::ISOPCODE(w1)) {
      statement.mnemonic = w1;
      statement.operand1 = tail ? *tail : w2;
      statement.operand2 = std::nullopt;
    } else if (encoder::ISOPCODE(w2)) {
      statement.label = w1;
      statement.mnemonic = w2;
    } else {
      driver::REPORT(file, "Statement not recognized", n);
      return false;
    }
  } else if (count == 3) {
    if (encoder::ISOPCODE(w2)) {
      statement.label = w1;
      statement.mnemonic = w2;
      statement.operand1 = tail ? *tail : w3;
      statement.operand2 = std::nullopt;
    } else if (encoder::ISOPCODE(w1)) {
      statement.mnemonic = w1;
      statement.operand1 = w2;
      statement.operand2 = tail ? *tail : w3;
    } else {
      driver::REPORT(file, "Statement not recognized", n);
      return false;
    }
  } else {
    statement.label = w1;
    statement.mnemonic = w2;
    statement.operand1 = w3;
    statement.operand2 = tail ? *tail : w4;
    is_mnemonic = encoder::ISOPCODE(w2);
    // Four words without a mnemonic second are a string only where one was written: a DEFM
    // line whose string holds two or more commas, or a label before such a string. Anything
    // else (DEFB 1, 2, 3, blanks inside operands, a mistyped mnemonic) would lose its bytes.
    bool string_written = text::SAMETEXT(text::TOUPPER(w1), "DEFM") ||
                          (!encoder::ISOPCODE(w1) && text::COUNTOF("\"", incoming) >= 2);
    if (!is_mnemonic && !string_written) {
      driver::REPORT(file, "Statement not recognized", n);
      return false;
    }
  }

  // A character string: the text between the first two double quotes of the line, whatever
  // the words made of it. Words that landed in the mnemonic field are dropped with it.
  if (!is_mnemonic || STARTSWITH(text::TOUPPER(statement.mnemonic), "DEFM")) {
    // The word DEFM itself lands in the label field when the string holds two or more commas.
    // Other labels, DEFMSG included, are kept.
    if (statement.label && text::SAMETEXT(text::TOUPPER(*statement.label), "DEFM")) {
      statement.label = std::nullopt;
    }
    statement.mnemonic = "DEFM";
    Text quoted = "\"";
    quoted += text::FIELDAT(incoming, 2, '"');
    quoted += '"';
    statement.operand1 = quoted;
    statement.operand2 = std::nullopt;
  }

  if (!text::ISBLANK(statement.operand1)) statement.operand1 = REWRITELITERAL(*statement.operand1);
  if (!text::ISBLANK(statement.operand2)) statement.operand2 = REWRITELITERAL(*statement.operand2);
  return true;
}

bool READSTATEMENTS(const Text& file, const Text& text,
                    const std::function<bool(const Statement&, bool& stop)>& visit) {
  Lines lines = text::SPLITLINES(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // White space left before a comment, or at the end of the line, belongs to no field. A
    // comma that white space followed is not a final comma: DEFW 1,2, ; note keeps its words.
    Text written = REMOVECOMMENT(text::TRIMBOTH(lines[i]));
    Text t = TRIMEND(written);
    if (text::ISBLANK(t)) continue;
    Statement statement;
    bool final_comma = !written.empty() && written.back() == ',';
    if (!GETTOKENS(file, t, static_cast<long long>(i + 1), statement, final_comma)) return false;
    bool stop = false;
    if (!visit(statement, stop)) return false;
    if (stop) break;
  }
  return true;
}

}  // namespace keltro::source
