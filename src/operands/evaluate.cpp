#include "operands/evaluate.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "host/console.h"

namespace keltro::operands {

namespace {

// Parentheses and signs together; deeper text is refused before the stack is at risk.
constexpr int kMaxDepth = 256;

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) {
  return is_decimal_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A recursive-descent reader over one expression. Every failure ends the run.
struct Parser {
  const Text& text;
  std::size_t at = 0;  // index of the next byte to read
  int depth = 0;

  [[noreturn]] void fail(const Text& what) const {
    host::abort_run("malformed expression " + text + " (" + what + ")");
  }

  Text where() const { return " at position " + text::number_text(static_cast<long long>(at + 1)); }

  // Blanks and TABs between symbols are skipped; "++" and "--" are refused even across them.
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

  // Consumes a "+" or "-" and refuses the same sign right after it.
  void take_sign() {
    char sign = text[at++];
    if (peek() == sign) fail(Text(2, sign) + where());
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

  // list = [ sum ] { "," [ sum ] } ; the last element may not be empty
  double list() {
    double value = 0;
    while (true) {
      char c = peek();
      bool empty = c == ',' || c == ')' || at_end();
      if (!empty) value = sum();
      if (peek() != ',') {
        if (empty) fail("empty last list element" + where());
        return value;
      }
      ++at;
    }
  }

  // sum = product { ("+" | "-") product }
  double sum() {
    double value = product();
    while (peek() == '+' || peek() == '-') {
      char op = text[at];
      take_sign();
      double right = product();
      value = checked(op == '+' ? value + right : value - right, "sum");
    }
    return value;
  }

  bool power_next() {
    return !at_end() && text[at] == '*' && at + 1 < text.size() && text[at + 1] == '*';
  }

  // product = power { ("*" | "/") power }
  double product() {
    double value = power();
    while (peek() == '*' || peek() == '/') {
      char op = text[at++];
      double right = power();
      if (op == '*') {
        value = checked(value * right, "product");
      } else {
        if (right == 0) host::abort_run("division by zero in " + text);
        value = checked(value / right, "quotient");
      }
    }
    return value;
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

  // signed = ("+" | "-") signed | primary
  double signed_term() {
    char c = peek();
    if (at_end() || (c != '+' && c != '-')) return primary();
    enter();
    take_sign();
    double value = signed_term();
    --depth;
    return c == '-' ? -value : value;
  }

  // primary = number | "(" list ")"
  double primary() {
    if (at_end()) unexpected();
    char c = text[at];
    if (is_decimal_digit(c)) return number();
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

  // Whether the integer part of the decimal number at `start` holds a digit other than 0.
  bool has_units(std::size_t start) const {
    for (std::size_t i = start; i < text.size() && is_decimal_digit(text[i]); ++i) {
      if (text[i] != '0') return true;
    }
    return false;
  }

  // number = ("0X" | "0x") hexdigit { hexdigit } | digit { digit } [ "." digit { digit } ]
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
    // 10C, 1FH, 0X1G, 1.5.2: a number must be followed by an operator, a comma or ")".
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

}  // namespace

double evaluate(const Text& text) {
  Parser parser{text};
  if (parser.at_end()) host::abort_run("empty expression");
  double value = parser.list();
  if (!parser.at_end()) parser.unexpected();
  return value;
}

}  // namespace keltro::operands
