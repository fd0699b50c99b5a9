#include "output/basic.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace keltro::output {

namespace {

struct Keyword {
  std::string_view text;  // as a Spectrum shows it, without the blanks the listing adds
  unsigned char token;
};

// The keywords of the 48K Spectrum (A5h to FFh) and the two of the 128K (A3h, A4h), with the
// spellings without a blank that many listings use for GO TO and GO SUB.
constexpr std::array kKeywords{
    Keyword{"SPECTRUM",  0xA3},
    Keyword{"PLAY",      0xA4},
    Keyword{"RND",       0xA5},
    Keyword{"INKEY$",    0xA6},
    Keyword{"PI",        0xA7},
    Keyword{"FN",        0xA8},
    Keyword{"POINT",     0xA9},
    Keyword{"SCREEN$",   0xAA},
    Keyword{"ATTR",      0xAB},
    Keyword{"AT",        0xAC},
    Keyword{"TAB",       0xAD},
    Keyword{"VAL$",      0xAE},
    Keyword{"CODE",      0xAF},
    Keyword{"VAL",       0xB0},
    Keyword{"LEN",       0xB1},
    Keyword{"SIN",       0xB2},
    Keyword{"COS",       0xB3},
    Keyword{"TAN",       0xB4},
    Keyword{"ASN",       0xB5},
    Keyword{"ACS",       0xB6},
    Keyword{"ATN",       0xB7},
    Keyword{"LN",        0xB8},
    Keyword{"EXP",       0xB9},
    Keyword{"INT",       0xBA},
    Keyword{"SQR",       0xBB},
    Keyword{"SGN",       0xBC},
    Keyword{"ABS",       0xBD},
    Keyword{"PEEK",      0xBE},
    Keyword{"IN",        0xBF},
    Keyword{"USR",       0xC0},
    Keyword{"STR$",      0xC1},
    Keyword{"CHR$",      0xC2},
    Keyword{"NOT",       0xC3},
    Keyword{"BIN",       0xC4},
    Keyword{"OR",        0xC5},
    Keyword{"AND",       0xC6},
    Keyword{"<=",        0xC7},
    Keyword{">=",        0xC8},
    Keyword{"<>",        0xC9},
    Keyword{"LINE",      0xCA},
    Keyword{"THEN",      0xCB},
    Keyword{"TO",        0xCC},
    Keyword{"STEP",      0xCD},
    Keyword{"DEF FN",    0xCE},
    Keyword{"CAT",       0xCF},
    Keyword{"FORMAT",    0xD0},
    Keyword{"MOVE",      0xD1},
    Keyword{"ERASE",     0xD2},
    Keyword{"OPEN #",    0xD3},
    Keyword{"CLOSE #",   0xD4},
    Keyword{"MERGE",     0xD5},
    Keyword{"VERIFY",    0xD6},
    Keyword{"BEEP",      0xD7},
    Keyword{"CIRCLE",    0xD8},
    Keyword{"INK",       0xD9},
    Keyword{"PAPER",     0xDA},
    Keyword{"FLASH",     0xDB},
    Keyword{"BRIGHT",    0xDC},
    Keyword{"INVERSE",   0xDD},
    Keyword{"OVER",      0xDE},
    Keyword{"OUT",       0xDF},
    Keyword{"LPRINT",    0xE0},
    Keyword{"LLIST",     0xE1},
    Keyword{"STOP",      0xE2},
    Keyword{"READ",      0xE3},
    Keyword{"DATA",      0xE4},
    Keyword{"RESTORE",   0xE5},
    Keyword{"NEW",       0xE6},
    Keyword{"BORDER",    0xE7},
    Keyword{"CONTINUE",  0xE8},
    Keyword{"DIM",       0xE9},
    Keyword{"REM",       0xEA},
    Keyword{"FOR",       0xEB},
    Keyword{"GO TO",     0xEC},
    Keyword{"GOTO",      0xEC},
    Keyword{"GO SUB",    0xED},
    Keyword{"GOSUB",     0xED},
    Keyword{"INPUT",     0xEE},
    Keyword{"LOAD",      0xEF},
    Keyword{"LIST",      0xF0},
    Keyword{"LET",       0xF1},
    Keyword{"PAUSE",     0xF2},
    Keyword{"NEXT",      0xF3},
    Keyword{"POKE",      0xF4},
    Keyword{"PRINT",     0xF5},
    Keyword{"PLOT",      0xF6},
    Keyword{"RUN",       0xF7},
    Keyword{"SAVE",      0xF8},
    Keyword{"RANDOMIZE", 0xF9},
    Keyword{"IF",        0xFA},
    Keyword{"CLS",       0xFB},
    Keyword{"DRAW",      0xFC},
    Keyword{"CLEAR",     0xFD},
    Keyword{"RETURN",    0xFE},
    Keyword{"COPY",      0xFF},
};

constexpr unsigned char kNumberMark = 0x0E;  // precedes the hidden form of a number
constexpr unsigned char kEnter = 0x0D;       // ends every line
constexpr unsigned char kRem = 0xEA;
constexpr unsigned char kBin = 0xC4;
constexpr unsigned char kDefFn = 0xCE;
constexpr long long kLastLine = 9999;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alphanumeric(char c) { return is_letter(c) || is_digit(c); }

// A statement begins with one of these: the commands, DEF FN to COPY, and SPECTRUM and PLAY.
bool is_command(unsigned char token) { return token >= kDefFn || token == 0xA3 || token == 0xA4; }

// The keyword that begins at `at`, the longest one there; a keyword of letters stands apart
// from the letters and digits of a name around it. Null when none does.
const Keyword* keyword_at(std::string_view line, std::size_t at) {
  if (at > 0 && is_alphanumeric(line[at - 1]) && is_letter(line[at])) return nullptr;
  const Keyword* found = nullptr;
  for (const Keyword& keyword : kKeywords) {
    if (!line.substr(at).starts_with(keyword.text)) continue;
    std::size_t after = at + keyword.text.size();
    if (is_letter(keyword.text.back()) && after < line.size() && is_alphanumeric(line[after])) {
      continue;
    }
    if (!found || keyword.text.size() > found->text.size()) found = &keyword;
  }
  return found;
}

// The length of the number written at `at`: digits, an optional point and digits, and an
// exponent E or e with an optional sign and digits. 0 when no number begins there.
std::size_t number_length(std::string_view line, std::size_t at) {
  std::size_t end = at;
  while (end < line.size() && is_digit(line[end])) ++end;
  std::size_t whole = end - at;
  if (end < line.size() && line[end] == '.') {
    ++end;
    while (end < line.size() && is_digit(line[end])) ++end;
  }
  if (end - at == 0 || (whole == 0 && end - at == 1)) return 0;  // no digit at all
  if (end < line.size() && (line[end] == 'E' || line[end] == 'e')) {
    std::size_t exponent = end + 1;
    if (exponent < line.size() && (line[exponent] == '+' || line[exponent] == '-')) ++exponent;
    if (exponent < line.size() && is_digit(line[exponent])) {
      end = exponent;
      while (end < line.size() && is_digit(line[end])) ++end;
    }
  }
  return end - at;
}

// The line with every {NAME} replaced by the value of label NAME; no value after `error` is set.
std::optional<Text> put_in_labels(std::string_view line, const LabelLookup& label_value,
                                  Text& error) {
  Text out;
  while (!line.empty()) {
    std::size_t open = line.find('{');
    out += line.substr(0, open);
    if (open == std::string_view::npos) break;
    std::size_t close = line.find('}', open);
    if (close == std::string_view::npos) {
      error = "a { begins a label name that no } ends";
      return std::nullopt;
    }
    std::string_view name = line.substr(open + 1, close - open - 1);
    std::optional<long long> value = label_value ? label_value(name) : std::nullopt;
    if (!value) {
      error = "{" + Text(name) + "} names no label of the program";
      return std::nullopt;
    }
    out += text::number_text(*value);
    line.remove_prefix(close + 1);
  }
  return out;
}

// A byte of the Spectrum's character set for the text at `at`, which it passes: printable ASCII,
// with the pound sign and the copyright sign also taken as UTF-8. No value for any other byte.
std::optional<char> spectrum_character(std::string_view line, std::size_t& at) {
  unsigned char c = static_cast<unsigned char>(line[at]);
  if (c >= 0x20 && c < 0x7F) {
    ++at;
    return static_cast<char>(c);
  }
  if (line.substr(at).starts_with("\xC2\xA3")) {
    at += 2;
    return '\x60';
  }
  if (line.substr(at).starts_with("\xC2\xA9")) {
    at += 2;
    return '\x7F';
  }
  return std::nullopt;
}

void drop_trailing_blanks(Code& out, std::size_t from) {
  while (out.size() > from && out.back() == ' ') out.pop_back();
}

// The text of one line after its number, as the editor stores it; no value after `error` is set.
std::optional<Code> tokenize_statements(std::string_view line, Text& error) {
  Code out;
  bool in_string = false;
  bool statement_start = true;
  bool after_bin = false;
  int def_fn = 0;  // 1: after DEF FN, 2: inside its parameter list
  std::size_t at = 0;
  while (at < line.size()) {
    char c = line[at];
    if (in_string) {
      std::optional<char> byte = spectrum_character(line, at);
      if (!byte) {
        error = "the Spectrum has no character for byte " +
                text::number_text(static_cast<unsigned char>(c));
        return std::nullopt;
      }
      out += *byte;
      if (*byte == '"') in_string = false;
      continue;
    }
    if (c == ' ' || c == '\t') {
      if (!statement_start) out += ' ';
      ++at;
      continue;
    }
    if (const Keyword* keyword = keyword_at(line, at)) {
      if (statement_start && !is_command(keyword->token)) {
        error = Text(keyword->text) + " begins no statement";
        return std::nullopt;
      }
      // The blanks a listing shows around a keyword are no part of the line.
      drop_trailing_blanks(out, 0);
      out += static_cast<char>(keyword->token);
      at += keyword->text.size();
      while (at < line.size() && line[at] == ' ') ++at;
      statement_start = false;
      after_bin = keyword->token == kBin;
      if (keyword->token == kDefFn) def_fn = 1;
      if (keyword->token == kRem) {
        // The rest of the line is the remark, as it is.
        while (at < line.size()) {
          std::optional<char> byte = spectrum_character(line, at);
          if (!byte) {
            error = "the Spectrum has no character for byte " +
                    text::number_text(static_cast<unsigned char>(line[at]));
            return std::nullopt;
          }
          out += *byte;
        }
      }
      continue;
    }
    if (statement_start) {
      error = "a statement begins with a keyword in capitals, such as PRINT or LET";
      return std::nullopt;
    }
    std::size_t length = 0;
    bool starts_name_digit = at > 0 && is_alphanumeric(line[at - 1]);
    if (after_bin) {
      while (at + length < line.size() && (line[at + length] == '0' || line[at + length] == '1'))
        ++length;
    } else if (!starts_name_digit) {
      length = number_length(line, at);
    }
    after_bin = false;
    if (length > 0) {
      std::string_view digits = line.substr(at, length);
      double value = 0;
      bool binary = out.size() > 0 && static_cast<unsigned char>(out.back()) == kBin;
      if (binary) {
        for (char d : digits) value = value * 2 + (d - '0');
      } else {
        value = std::strtod(std::string(digits).c_str(), nullptr);
      }
      std::optional<Code> hidden = hidden_number(value);
      if (!hidden) {
        error = "the number " + Text(digits) + " is too big";
        return std::nullopt;
      }
      out += digits;
      out += static_cast<char>(kNumberMark);
      out += *hidden;
      at += length;
      continue;
    }
    std::optional<char> byte = spectrum_character(line, at);
    if (!byte) {
      error = "the Spectrum has no character for byte " +
              text::number_text(static_cast<unsigned char>(c));
      return std::nullopt;
    }
    out += *byte;
    if (*byte == '"') in_string = true;
    if (*byte == ':') statement_start = true;
    // DEF FN keeps room for the value of each parameter after its name.
    if (def_fn == 1 && *byte == '(') def_fn = 2;
    if (def_fn == 2 && *byte == ')') def_fn = 0;
    if (def_fn == 2 && is_letter(*byte)) {
      if (at < line.size() && line[at] == '$') out += line[at++];
      out += Code{static_cast<char>(kNumberMark), 0, 0, 0, 0, 0};
    }
  }
  if (in_string) {
    error = "a string has no closing \"";
    return std::nullopt;
  }
  if (statement_start) {
    error = "a statement is missing after its line number or a colon";
    return std::nullopt;
  }
  drop_trailing_blanks(out, 0);
  return out;
}

Text word_bytes(long long x) {
  return {static_cast<char>(x & 0xFF), static_cast<char>((x >> 8) & 0xFF)};
}

Text block(unsigned char flag, const Text& content) {
  unsigned char sum = flag;
  for (unsigned char b : content) sum ^= b;
  return word_bytes(static_cast<long long>(content.size()) + 2) + static_cast<char>(flag) +
         content + static_cast<char>(sum);
}

}  // namespace

bool looks_like_basic_listing(std::string_view text) {
  std::optional<std::string_view> rest = text;
  while (rest) {
    std::string_view line = text::trim_line(text::next_line(rest));
    if (!line.empty()) return is_digit(line.front());
  }
  return false;
}

std::optional<Code> hidden_number(double value) {
  if (value == 0 || (value > 0 && value <= 65535 && value == std::floor(value))) {
    long long whole = static_cast<long long>(value);
    return Code{0, 0, static_cast<char>(whole & 0xFF), static_cast<char>(whole >> 8), 0};
  }
  if (!std::isfinite(value)) return std::nullopt;
  int exponent = 0;
  double fraction = std::frexp(std::fabs(value), &exponent);  // 0.5 <= fraction < 1
  auto mantissa = static_cast<std::uint64_t>(std::llround(std::ldexp(fraction, 32)));
  if (mantissa >> 32) {  // rounded up to the next power of two
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent + 128 > 255) return std::nullopt;
  if (exponent + 128 < 1) return Code(5, '\0');  // too small for the form: zero
  char sign = value < 0 ? '\x80' : '\0';
  return Code{static_cast<char>(exponent + 128),
              static_cast<char>(((mantissa >> 24) & 0x7F) | static_cast<unsigned char>(sign)),
              static_cast<char>((mantissa >> 16) & 0xFF), static_cast<char>((mantissa >> 8) & 0xFF),
              static_cast<char>(mantissa & 0xFF)};
}

BasicProgram tokenize_basic(std::string_view text, const LabelLookup& label_value) {
  BasicProgram program;
  std::optional<std::string_view> rest = text;
  long long physical = 0;
  long long previous = 0;
  auto fail = [&](Text why) {
    program.error_line = physical;
    program.error = std::move(why);
    program.bytes.clear();
    return program;
  };
  while (rest) {
    ++physical;
    std::string_view line = text::trim_line(text::next_line(rest));
    // An end-of-file mark that an old editor left.
    if (!rest && line == "\x1A") break;
    if (line.empty()) continue;
    std::size_t digits = 0;
    while (digits < line.size() && is_digit(line[digits])) ++digits;
    if (digits == 0) return fail("a line begins with its number, 1 to 9999");
    long long number = digits > 4 ? kLastLine + 1 : std::stoll(Text(line.substr(0, digits)));
    if (number < 1 || number > kLastLine) return fail("line numbers run from 1 to 9999");
    if (number <= previous) {
      return fail("line " + text::number_text(number) + " follows line " +
                  text::number_text(previous) + "; line numbers ascend");
    }
    Text why;
    std::optional<Text> substituted = put_in_labels(line.substr(digits), label_value, why);
    if (!substituted) return fail(why);
    std::optional<Code> stored = tokenize_statements(*substituted, why);
    if (!stored) return fail(why);
    *stored += static_cast<char>(kEnter);
    if (program.bytes.empty()) program.first_line = number;
    program.bytes += static_cast<char>(number >> 8);
    program.bytes += static_cast<char>(number & 0xFF);
    program.bytes += word_bytes(static_cast<long long>(stored->size()));
    program.bytes += *stored;
    // The data block's length must fit its 16 bits: flag, program and checksum.
    if (program.bytes.size() > 0xFFFF - 2) return fail("the program is too long for a tape block");
    previous = number;
  }
  if (program.bytes.empty()) {
    physical = 1;
    return fail("the listing holds no line");
  }
  return program;
}

Code basic_loader_blocks(const Text& name, const BasicProgram& program) {
  Text field = name.substr(0, 10);
  field.resize(10, ' ');
  long long length = static_cast<long long>(program.bytes.size());
  Text header = Text(1, '\0') + field + word_bytes(length) + word_bytes(program.first_line) +
                word_bytes(length);
  return block(0x00, header) + block(0xFF, program.bytes);
}

}  // namespace keltro::output
