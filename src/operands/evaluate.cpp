#include "operands/evaluate.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "host/console.h"

namespace keltro::operands {

namespace {

// Parentheses and signs together; deeper text is refused before the stack is at risk.
constexpr int max_depth = 256;

bool ISDECIMAL(char c) { return c >= '0' && c <= '9'; }
bool ISHEX(char c) { return ISDECIMAL(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// A recursive-descent reader over one expression. Every failure ends the run.
struct Parser {
  const Text& text;
  std::size_t at = 0;  // index of the next byte to read
  int depth = 0;

  [[noreturn]] void FAIL(const Text& what) const {
    host::ABORTRUN("malformed expression " + text + " (" + what + ")");
  }

  Text WHERE() const { return " at position " + text::NUMTEXT(static_cast<long long>(at + 1)); }

  // Blanks and TABs between symbols are skipped; "++" and "--" are refused even across them.
  void SKIP() {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  }

  // The next byte after blanks; NUL at the end, which no comparison below is looking for.
  char PEEK() {
    SKIP();
    return at < text.size() ? text[at] : '\0';
  }

  bool ATEND() {
    SKIP();
    return at >= text.size();
  }

  // Consumes a "+" or "-" and refuses the same sign right after it.
  void TAKESIGN() {
    char sign = text[at++];
    if (PEEK() == sign) FAIL(Text(2, sign) + WHERE());
  }

  void ENTER() {
    if (++depth > max_depth) {
      host::ABORTRUN("expression nested deeper than " + text::NUMTEXT(max_depth) +
                       " levels: " + text);
    }
  }

  double CHECKED(double v, const char* operation) const {
    if (!std::isfinite(v)) {
      host::ABORTRUN(Text(operation) + " without a finite value in " + text);
    }
    return v;
  }

  [[noreturn]] void UNEXPECTED() {
    if (ATEND()) FAIL("operand missing at the end");
    FAIL("unexpected " + Text(1, text[at]) + WHERE());
  }

  // list = [ sum ] { "," [ sum ] } ; the last element may not be empty
  double LIST() {
    double value = 0;
    while (true) {
      char c = PEEK();
      bool empty = c == ',' || c == ')' || ATEND();
      if (!empty) value = SUM();
      if (PEEK() != ',') {
        if (empty) FAIL("empty last list element" + WHERE());
        return value;
      }
      ++at;
    }
  }

  // sum = product { ("+" | "-") product }
  double SUM() {
    double value = PRODUCT();
    while (PEEK() == '+' || PEEK() == '-') {
      char op = text[at];
      TAKESIGN();
      double right = PRODUCT();
      value = CHECKED(op == '+' ? value + right : value - right, "sum");
    }
    return value;
  }

  bool POWERNEXT() {
    return !ATEND() && text[at] == '*' && at + 1 < text.size() && text[at + 1] == '*';
  }

  // product = power { ("*" | "/") power }
  double PRODUCT() {
    double value = POWER();
    while (PEEK() == '*' || PEEK() == '/') {
      char op = text[at++];
      double right = POWER();
      if (op == '*') {
        value = CHECKED(value * right, "product");
      } else {
        if (right == 0) host::ABORTRUN("division by zero in " + text);
        value = CHECKED(value / right, "quotient");
      }
    }
    return value;
  }

  // power = signed { "**" signed }   (left to right: 2**3**2 is 64)
  double POWER() {
    double value = SIGNED();
    while (POWERNEXT()) {
      at += 2;
      double right = SIGNED();
      value = CHECKED(std::pow(value, right), "power");
    }
    return value;
  }

  // signed = ("+" | "-") signed | primary
  double SIGNED() {
    char c = PEEK();
    if (ATEND() || (c != '+' && c != '-')) return PRIMARY();
    ENTER();
    TAKESIGN();
    double value = SIGNED();
    --depth;
    return c == '-' ? -value : value;
  }

  // primary = number | "(" list ")"
  double PRIMARY() {
    if (ATEND()) UNEXPECTED();
    char c = text[at];
    if (ISDECIMAL(c)) return NUMBER();
    if (c != '(') UNEXPECTED();
    ENTER();
    std::size_t open = at++;
    if (PEEK() == ')') FAIL("empty parentheses" + WHERE());
    double value = LIST();
    if (ATEND()) {
      at = open;
      FAIL("( without )" + WHERE());
    }
    if (text[at] != ')') UNEXPECTED();
    ++at;
    --depth;
    return value;
  }

  // Whether the integer part of the decimal number at `start` holds a digit other than 0.
  bool UNITS(std::size_t start) const {
    for (std::size_t i = start; i < text.size() && ISDECIMAL(text[i]); ++i) {
      if (text[i] != '0') return true;
    }
    return false;
  }

  // number = ("0X" | "0x") hexdigit { hexdigit } | digit { digit } [ "." digit { digit } ]
  double NUMBER() {
    std::size_t start = at;
    double value = 0;
    std::from_chars_result read;
    bool hex =
        text[at] == '0' && at + 1 < text.size() && (text[at + 1] == 'X' || text[at + 1] == 'x');
    if (hex) {
      at += 2;
      std::size_t digits = at;
      while (at < text.size() && ISHEX(text[at])) ++at;
      if (at == digits) FAIL("no digit after 0X" + WHERE());
      read = std::from_chars(text.data() + digits, text.data() + at, value, std::chars_format::hex);
    } else {
      while (at < text.size() && ISDECIMAL(text[at])) ++at;
      if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t fraction = at;
        while (at < text.size() && ISDECIMAL(text[at])) ++at;
        if (at == fraction) FAIL("no digit after the point" + WHERE());
      }
      read =
          std::from_chars(text.data() + start, text.data() + at, value, std::chars_format::fixed);
    }
    if (read.ec == std::errc::result_out_of_range && !hex && !UNITS(start)) {
      value = 0;  // far below the smallest double: 0.000...1
    } else if (read.ec != std::errc{} || !std::isfinite(value)) {
      host::ABORTRUN("number too large to evaluate in " + text);
    }
    // 10C, 1FH, 0X1G, 1.5.2: a number must be followed by an operator, a comma or ")".
    if (at < text.size()) {
      char next = text[at];
      if (ISHEX(next) || (next >= 'G' && next <= 'Z') || (next >= 'g' && next <= 'z') ||
          next == '.' || next == '_') {
        FAIL("letter or digit after the number " + text.substr(start, at - start) + WHERE());
      }
    }
    return value;
  }
};

}  // namespace

double EVALEXPR(const Text& text) {
  Parser parser{text};
  if (parser.ATEND()) host::ABORTRUN("empty expression");
  double value = parser.LIST();
  if (!parser.ATEND()) parser.UNEXPECTED();
  return value;
}

}  // namespace keltro::operands
