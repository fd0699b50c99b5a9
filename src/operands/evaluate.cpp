#include "operands/evaluate.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "host/console.h"
#include "syntax/literals.h"

namespace keltro::operands {

namespace {

// Parentheses, signs and HIGH/LOW together; deeper text is refused before the stack is at risk.
constexpr int kMaxDepth = 256;

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) {
  return is_decimal_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_word_byte(char c) { return is_letter(c) || is_decimal_digit(c) || c == '_'; }

// The whole number of a value, for the operators that work on bits and remainders: the fraction
// is dropped, towards zero.
std::int64_t whole(double v) {
  if (!(v > -9.2e18 && v < 9.2e18)) return 0;
  return static_cast<std::int64_t>(std::trunc(v));
}

double truth(bool b) { return b ? -1 : 0; }

// A recursive-descent reader over one expression. Every failure ends the run. Binary operators
// bind as in C, loosest first: || && (| OR) (^ XOR) (& AND) (= == != <>) (< <= > >=)
// (<< >> SHL SHR) (+ -) (* / MOD %) **; the signs, ~, ! (and NOT), HIGH and LOW bind tightest,
// and chain: --5 is 5, HIGH(X)+8 is (HIGH X)+8. The words are the operators of sjasmplus; a word
// left in the text after names were replaced stands where an operator does.
struct Parser {
  const Text& text;
  // Whether "/" divides in whole numbers, dropping the fraction towards zero at each step, as
  // other assemblers divide; real division otherwise.
  bool whole_division = false;
  std::size_t at = 0;  // index of the next byte to read
  int depth = 0;
  // The first division whose quotient has a fraction, as positions in the text: from the start
  // of its dividend to the end of its divisor. Empty when none has.
  std::size_t fraction_begin = 0;
  std::size_t fraction_end = 0;
  bool fraction_negative = false;  // whether that quotient is below 0

  [[noreturn]] void fail(const Text& what) const {
    host::abort_run("malformed expression " + text + " (" + what + ")");
  }

  Text where() const { return " at position " + text::number_text(static_cast<long long>(at) + 1); }

  // Blanks and TABs between symbols are skipped.
  void skip_blanks() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  }

  // The next byte after blanks; NUL at the end, which no comparison below is looking for.
  char peek() {
    skip_blanks();
    return at < text.size() ? text[at] : '\0';
  }

  bool at_end() {
    skip_blanks();
    return at >= text.size();
  }

  // Whether the text at the next symbol starts with `symbol`.
  bool next_is(std::string_view symbol) {
    skip_blanks();
    // Symbols are one or two bytes: compared in place, without a view of the rest.
    if (text.size() - at < symbol.size()) return false;
    for (std::size_t k = 0; k < symbol.size(); ++k) {
      if (text[at + k] != symbol[k]) return false;
    }
    return true;
  }

  // Whether the next symbol is the word (any letter case), standing alone.
  bool next_is_word(std::string_view word) {
    skip_blanks();
    if (at + word.size() > text.size()) return false;
    if (!text::equal_ignoring_case(std::string_view(text).substr(at, word.size()), word))
      return false;
    return at + word.size() == text.size() || !is_word_byte(text[at + word.size()]);
  }

  // Whether the next symbol is the word MOD; only an M is compared further.
  bool next_is_mod() {
    char c = static_cast<char>(peek() | 0x20);
    return c == 'm' && next_is_word("MOD");
  }

  // The size of the next symbol when it is `sign` (not followed by `not_after`, when given) or
  // the word `word`; 0 when it is neither.
  std::size_t next_operator(std::string_view sign, std::string_view word,
                            std::string_view not_after = {}) {
    if (next_is(sign) && (not_after.empty() || !next_is(not_after))) return sign.size();
    char c = static_cast<char>(peek() | 0x20);
    return c == (word[0] | 0x20) && next_is_word(word) ? word.size() : 0;
  }

  void enter() {
    if (++depth > kMaxDepth) {
      host::abort_run("expression nested deeper than " + text::number_text(kMaxDepth) +
                      " levels: " + text);
    }
  }

  double checked(double v, const char* operation) const {
    if (!std::isfinite(v)) {
      host::abort_run(Text(operation) + " without a finite value in " + text);
    }
    return v;
  }

  [[noreturn]] void unexpected() {
    if (at_end()) fail("operand missing at the end");
    fail("unexpected " + Text(1, text[at]) + where());
  }

  // list = [ expression ] { "," [ expression ] } ; the last element may not be empty
  double list() {
    double value = 0;
    while (true) {
      char c = peek();
      bool empty = c == ',' || c == ')' || at_end();
      if (!empty) value = logical_or();
      if (peek() != ',') {
        if (empty) fail("empty last list element" + where());
        return value;
      }
      ++at;
    }
  }

  // logical_or = logical_and { "||" logical_and }
  double logical_or() {
    double value = logical_and();
    while (next_is("||")) {
      at += 2;
      double right = logical_and();
      value = truth(value != 0 || right != 0);
    }
    return value;
  }

  // logical_and = bit_or { "&&" bit_or }
  double logical_and() {
    double value = bit_or();
    while (next_is("&&")) {
      at += 2;
      double right = bit_or();
      value = truth(value != 0 && right != 0);
    }
    return value;
  }

  // bit_or = bit_xor { ("|" | "OR") bit_xor }
  double bit_or() {
    double value = bit_xor();
    while (std::size_t size = next_operator("|", "OR", "||")) {
      at += size;
      value = static_cast<double>(whole(value) | whole(bit_xor()));
    }
    return value;
  }

  // bit_xor = bit_and { ("^" | "XOR") bit_and }
  double bit_xor() {
    double value = bit_and();
    while (std::size_t size = next_operator("^", "XOR")) {
      at += size;
      value = static_cast<double>(whole(value) ^ whole(bit_and()));
    }
    return value;
  }

  // bit_and = equality { ("&" | "AND") equality }
  double bit_and() {
    double value = equality();
    while (std::size_t size = next_operator("&", "AND", "&&")) {
      at += size;
      value = static_cast<double>(whole(value) & whole(equality()));
    }
    return value;
  }

  // equality = relation { ("==" | "=" | "!=" | "<>") relation }
  double equality() {
    double value = relation();
    while (true) {
      bool equal = next_is("==") || (next_is("=") && !next_is("=="));
      bool different = next_is("!=") || next_is("<>");
      if (!equal && !different) return value;
      at += next_is("=") && !next_is("==") ? 1 : 2;
      double right = relation();
      value = truth(equal ? value == right : value != right);
    }
  }

  // relation = shift { ("<=" | ">=" | "<" | ">") shift }
  double relation() {
    double value = shift();
    while (true) {
      std::string_view op;
      if (next_is("<=")) {
        op = "<=";
      } else if (next_is(">=")) {
        op = ">=";
      } else if (next_is("<") && !next_is("<<") && !next_is("<>")) {
        op = "<";
      } else if (next_is(">") && !next_is(">>")) {
        op = ">";
      } else {
        return value;
      }
      at += op.size();
      double right = shift();
      if (op == "<=") value = truth(value <= right);
      if (op == ">=") value = truth(value >= right);
      if (op == "<") value = truth(value < right);
      if (op == ">") value = truth(value > right);
    }
  }

  // shift = sum { ("<<" | ">>" | "SHL" | "SHR") sum }
  double shift() {
    double value = sum();
    while (true) {
      std::size_t size = next_operator("<<", "SHL");
      bool left = size != 0;
      if (!left && !(size = next_operator(">>", "SHR"))) break;
      at += size;
      std::int64_t count = whole(sum());
      std::int64_t v = whole(value);
      if (count < 0 || count > 62) {
        value = left || v >= 0 ? 0 : -1;
      } else {
        value = static_cast<double>(left ? v * (std::int64_t{1} << count) : v >> count);
      }
    }
    return value;
  }

  // sum = product { ("+" | "-") product }
  double sum() {
    double value = product();
    while (peek() == '+' || peek() == '-') {
      char op = text[at++];
      double right = product();
      value = checked(op == '+' ? value + right : value - right, "sum");
    }
    return value;
  }

  bool power_next() {
    return !at_end() && text[at] == '*' && at + 1 < text.size() && text[at + 1] == '*';
  }

  // product = power { ("*" | "/" | "MOD" | "%") power }
  double product() {
    skip_blanks();
    std::size_t begin = at;
    double value = power();
    while (true) {
      bool mod_word = next_is_mod();
      bool modulo = mod_word || next_is("%");
      if (!modulo && peek() != '*' && peek() != '/') return value;
      char op = text[at];
      at += mod_word ? 3 : 1;
      double right = power();
      if (modulo) {
        std::int64_t divisor = whole(right);
        if (divisor == 0) host::abort_run("division by zero in " + text);
        value = static_cast<double>(whole(value) % divisor);
      } else if (op == '*') {
        value = checked(value * right, "product");
      } else {
        if (right == 0) host::abort_run("division by zero in " + text);
        double quotient = checked(value / right, "quotient");
        if (quotient != std::trunc(quotient) && fraction_end == 0) {
          fraction_begin = begin;
          fraction_end = at;
          fraction_negative = quotient < 0;
        }
        value = whole_division ? std::trunc(quotient) : quotient;
      }
    }
  }

  // power = signed { "**" signed }   (left to right: 2**3**2 is 64)
  double power() {
    double value = signed_term();
    while (power_next()) {
      at += 2;
      double right = signed_term();
      value = checked(std::pow(value, right), "power");
    }
    return value;
  }

  // signed = ("+" | "-" | "~" | "!" | "NOT" | "HIGH" | "LOW") signed | primary
  double signed_term() {
    char c = peek();
    // NOT is the logical not, as sjasmplus reads it: NOT 0 is -1.
    if ((c | 0x20) == 'n' && next_is_word("NOT")) {
      enter();
      at += 3;
      double value = signed_term();
      --depth;
      return truth(value == 0);
    }
    // Only a word that starts with H or L can be HIGH or LOW: other terms are not compared.
    char lower = static_cast<char>(c | 0x20);
    bool high = lower == 'h' && next_is_word("HIGH");
    if (high || (lower == 'l' && next_is_word("LOW"))) {
      enter();
      at += high ? 4 : 3;
      std::int64_t v = whole(signed_term()) & 0xFFFF;
      --depth;
      return static_cast<double>(high ? v >> 8 : v & 0xFF);
    }
    if (at_end() || (c != '+' && c != '-' && c != '~' && c != '!')) return primary();
    enter();
    ++at;
    double value = signed_term();
    --depth;
    if (c == '-') return -value;
    if (c == '~') return static_cast<double>(~whole(value));
    if (c == '!') return truth(value == 0);
    return value;
  }

  // primary = number | character | "(" list ")"
  double primary() {
    if (at_end()) unexpected();
    char c = text[at];
    if (is_decimal_digit(c)) return number();
    if ((c == '#' || c == '$' || c == '&') && at + 1 < text.size() && is_hex_digit(text[at + 1]))
      return prefixed_number();
    if (c == '%' && at + 1 < text.size() && (text[at + 1] == '0' || text[at + 1] == '1'))
      return prefixed_number();
    if (c == '\'' || c == '"') return character();
    if (is_letter(c)) return letter_number();
    if (c != '(') unexpected();
    enter();
    std::size_t open = at++;
    if (peek() == ')') fail("empty parentheses" + where());
    double value = list();
    if (at_end()) {
      at = open;
      fail("( without )" + where());
    }
    if (text[at] != ')') unexpected();
    ++at;
    --depth;
    return value;
  }

  // character = "'" byte "'" | '"' byte '"' : the code of one character; between double quotes
  // it may be an escape ("\n").
  double character() {
    char quote = text[at];
    if (quote == '"') {
      std::size_t close = keltro::text::closing_quote(text, at);
      if (close != std::string_view::npos) {
        keltro::text::StringBytes bytes =
            keltro::text::string_bytes(std::string_view(text).substr(at + 1, close - at - 1));
        if (bytes.bad_escape.empty() && bytes.bytes.size() == 1) {
          at = close + 1;
          return static_cast<unsigned char>(bytes.bytes[0]);
        }
      }
      unexpected();
    }
    if (at + 2 < text.size() && text[at + 2] == quote) {
      double value = static_cast<unsigned char>(text[at + 1]);
      at += 3;
      return value;
    }
    unexpected();
  }

  // The end of the word of letters, digits and underscores from `from`.
  std::size_t word_end(std::size_t from) const {
    while (from < text.size() && is_word_byte(text[from])) ++from;
    return from;
  }

  // A literal read whole by the literal rules: the value of the word from `start` to `end`.
  double literal(std::size_t start, std::size_t end) {
    std::string_view word = std::string_view(text).substr(start, end - start);
    std::uint64_t v = syntax::literal_value(word);
    if (v > (std::uint64_t{1} << 53)) host::abort_run("number too large to evaluate in " + text);
    at = end;
    return static_cast<double>(v);
  }

  // number = "#" | "$" | "&" hexdigit {hexdigit} ; "%" bit {bit}
  double prefixed_number() {
    std::size_t start = at;
    std::size_t end = word_end(at + 1);
    if (!syntax::is_literal(std::string_view(text).substr(start, end - start))) {
      at = start + 1;
      fail("letter or digit after the number " + text.substr(start, end - start) + where());
    }
    return literal(start, end);
  }

  // A word that begins with a letter and reads as a number: FFH, with no label of that name.
  double letter_number() {
    std::size_t end = word_end(at);
    std::string_view word = std::string_view(text).substr(at, end - at);
    if (!syntax::is_literal(word)) unexpected();
    return literal(at, end);
  }

  // Whether the integer part of the decimal number at `start` holds a digit other than 0.
  bool has_units(std::size_t start) const {
    for (std::size_t i = start; i < text.size() && is_decimal_digit(text[i]); ++i) {
      if (text[i] != '0') return true;
    }
    return false;
  }

  // number = ("0X" | "0x") hexdigit { hexdigit } | digit { digit } [ "." digit { digit } ]
  //        | hexdigit { hexdigit } ("H" | "h") | bit { bit } ("B" | "b")
  //        | "0" ("B" | "b") bit { bit }
  double number() {
    std::size_t start = at;
    double value = 0;
    std::from_chars_result read;
    bool hex =
        text[at] == '0' && at + 1 < text.size() && (text[at + 1] == 'X' || text[at + 1] == 'x');
    if (hex) {
      at += 2;
      std::size_t digits = at;
      while (at < text.size() && is_hex_digit(text[at])) ++at;
      if (at == digits) fail("no digit after 0X" + where());
      read = std::from_chars(text.data() + digits, text.data() + at, value, std::chars_format::hex);
    } else {
      while (at < text.size() && is_decimal_digit(text[at])) ++at;
      // A word of digits and letters that ends in H or B is a number with a suffix: 0FFH, 101B.
      std::size_t end = word_end(at);
      if (end > at && (at == text.size() || text[at] != '.')) {
        char suffix = text::upper(text[end - 1]);
        std::string_view word = std::string_view(text).substr(start, end - start);
        if ((suffix == 'H' || suffix == 'B' || syntax::is_0b_literal(word)) &&
            syntax::is_literal(word))
          return literal(start, end);
      }
      if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t fraction = at;
        while (at < text.size() && is_decimal_digit(text[at])) ++at;
        if (at == fraction) fail("no digit after the point" + where());
      }
      read =
          std::from_chars(text.data() + start, text.data() + at, value, std::chars_format::fixed);
    }
    if (read.ec == std::errc::result_out_of_range && !hex && !has_units(start)) {
      value = 0;  // far below the smallest double: 0.000...1
    } else if (read.ec != std::errc{} || !std::isfinite(value)) {
      host::abort_run("number too large to evaluate in " + text);
    }
    // 10C, 0X1G, 1.5.2: a number must be followed by an operator, a comma or ")".
    if (at < text.size()) {
      char next = text[at];
      if (is_hex_digit(next) || (next >= 'G' && next <= 'Z') || (next >= 'g' && next <= 'z') ||
          next == '.' || next == '_') {
        fail("letter or digit after the number " + text.substr(start, at - start) + where());
      }
    }
    return value;
  }
};

// The value of the whole text, with the reader that read it.
struct Read {
  Parser parser;
  double value;
};

Read read_value(const Text& text, bool whole_division) {
  Read read{
      Parser{text, whole_division},
      0
  };
  if (read.parser.at_end()) host::abort_run("empty expression");
  read.value = read.parser.list();
  if (!read.parser.at_end()) read.parser.unexpected();
  return read;
}

}  // namespace

double evaluate(const Text& text) { return read_value(text, false).value; }

Evaluation evaluate_both_ways(const Text& text) {
  Read real = read_value(text, false);
  Evaluation result{real.value, std::nullopt, 0, 0, false};
  if (real.parser.fraction_end == 0) return result;
  result.whole = read_value(text, true).value;
  result.division_begin = real.parser.fraction_begin;
  result.division_end = real.parser.fraction_end;
  result.division_negative = real.parser.fraction_negative;
  return result;
}

}  // namespace keltro::operands
