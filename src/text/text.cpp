#include "text/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace keltro::text {

bool is_blank(std::string_view t) { return std::all_of(t.begin(), t.end(), is_white_space); }

bool is_blank(const std::optional<Text>& t) { return !t || is_blank(std::string_view(*t)); }

Text to_upper(std::string_view t) {
  Text out(t);
  for (char& c : out) c = upper(c);
  return out;
}

bool equal_same_size_ignoring_case(std::string_view a, std::string_view b) {
  if (std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

std::uint64_t hash_ignoring_case(std::string_view t) {
  // Eight bytes at a time, each with bit 5 cleared: that folds a-z onto A-Z (and a few other
  // pairs of bytes together, which only costs a comparison). A multiply-xorshift mix after each
  // word and at the end spreads every byte over every bit.
  constexpr std::uint64_t kFold = 0xDFDFDFDFDFDFDFDFULL;
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t h = t.size() * kMultiplier;
  std::size_t i = 0;
  for (; i + 8 <= t.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, t.data() + i, 8);
    h = (h ^ (word & kFold)) * kMultiplier;
    h ^= h >> 32;
  }
  if (i < t.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, t.data() + i, t.size() - i);
    h = (h ^ (word & kFold)) * kMultiplier;
  }
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 32;
  return h;
}

std::string_view next_line(std::optional<std::string_view>& rest) {
  std::string_view t = *rest;
  std::size_t lf = t.find('\n');
  if (lf == std::string_view::npos) {
    rest.reset();
    return t;
  }
  rest = t.substr(lf + 1);
  // The CR of a CR LF pair belongs to the line end; any other CR is a byte of the line.
  return t.substr(0, lf > 0 && t[lf - 1] == '\r' ? lf - 1 : lf);
}

bool brackets_balance(std::string_view operand) {
  int depth = 0;
  if (!has_quote(operand)) {
    for (char c : operand) {
      depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      if (depth < 0) return false;
    }
    return depth == 0;
  }
  auto is_bracket = [&](std::size_t i) { return operand[i] == '(' || operand[i] == ')'; };
  for (std::size_t i = find_unquoted_if(operand, 0, is_bracket); i != std::string_view::npos;
       i = find_unquoted_if(operand, i + 1, is_bracket)) {
    if (operand[i] == '(') ++depth;
    if (operand[i] == ')' && --depth < 0) return false;
  }
  return depth == 0;
}

Text replace_all(std::string_view t, std::string_view from, std::string_view to) {
  if (from.empty() || from.size() > t.size()) return Text(t);
  Text out;
  std::size_t done = 0;
  for (std::size_t p = t.find(from); p != std::string_view::npos; p = t.find(from, done)) {
    out.append(t.substr(done, p - done));
    out.append(to);
    done = p + from.size();
  }
  out.append(t.substr(done));
  return out;
}

std::vector<std::string_view> split_lines(std::string_view t) {
  std::vector<std::string_view> lines;
  for (std::optional<std::string_view> rest = t; rest;) lines.push_back(next_line(rest));
  return lines;
}

std::vector<std::string_view> words(std::string_view t) {
  std::vector<std::string_view> found;
  for_each_word(
      t, [](char c) { return c == ' '; }, [&](std::string_view w) { found.push_back(w); });
  if (found.empty()) found.emplace_back();
  return found;
}

double leading_number(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && is_white_space(t[i])) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  double value = 0;
  double scale = 1;
  bool point = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (point) {
        scale /= 10;
        value += (c - '0') * scale;
      } else {
        value = value * 10 + (c - '0');
      }
    } else {
      break;
    }
  }
  return negative ? -value : value;
}

std::uint64_t leading_binary(std::string_view t) {
  // A run too long for 63 bits reads as the largest 63-bit value: it must stay too big for
  // every range test instead of wrapping to a small number.
  constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();
  std::uint64_t value = 0;
  for (char c : t) {
    if (c != '0' && c != '1') break;
    value = value > kLargest / 2
                ? kLargest
                : std::min(kLargest, value * 2 + static_cast<std::uint64_t>(c - '0'));
  }
  return value;
}

Text number_text(long long v) { return std::to_string(v); }

Text number_text(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.2e18) {
    return number_text(static_cast<long long>(v));
  }
  // Whole numbers beyond the 64-bit range still print without decimals.
  bool whole = std::isfinite(v) && v == std::trunc(v);
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, whole ? "%.0f" : "%.2f", v);
  return buffer;
}

Text number_field(double v, long long width) {
  Text digits = number_text(std::round(v));
  if (width < 1) return {};
  if (static_cast<long long>(digits.size()) > width) {
    return Text(static_cast<std::size_t>(width), '*');
  }
  return Text(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

}  // namespace keltro::text

namespace keltro::text {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte of a one-letter escape, or -1 for a letter that is none.
int escape_byte(char c) {
  switch (c) {
    case 'n':
      return 0x0A;
    case 'r':
      return 0x0D;
    case 't':
      return 0x09;
    case '0':
      return 0x00;
    case 'a':
      return 0x07;
    case '?':
      return 0x3F;
    case '\\':
      return 0x5C;
    case '"':
      return 0x22;
    case '\'':
      return 0x27;
    default:
      return -1;
  }
}

}  // namespace

StringBytes string_bytes(std::string_view inside) {
  StringBytes result;
  result.bytes.reserve(inside.size());
  for (std::size_t i = 0; i < inside.size(); ++i) {
    if (inside[i] != '\\') {
      result.bytes += inside[i];
      continue;
    }
    std::size_t begin = i;
    char c = i + 1 < inside.size() ? inside[i + 1] : '\0';
    if (c == 'x' || c == 'X') {
      // One or two hexadecimal digits.
      int value = -1;
      std::size_t end = i + 2;
      while (end < inside.size() && end < i + 4 && hex_value(inside[end]) >= 0) {
        value = (value < 0 ? 0 : value * 16) + hex_value(inside[end]);
        ++end;
      }
      if (value < 0) {
        result.bad_escape = inside.substr(begin, 2);
        return result;
      }
      result.bytes += static_cast<char>(value);
      i = end - 1;
      continue;
    }
    // \0 before an octal digit is an octal number to some assemblers, \0 and a digit to others.
    auto is_octal = [&](std::size_t at) {
      return at < inside.size() && inside[at] >= '0' && inside[at] <= '7';
    };
    if (c == '0' && is_octal(i + 2)) {
      result.bad_escape = inside.substr(begin, is_octal(i + 3) ? 4 : 3);
      return result;
    }
    int byte = escape_byte(c);
    if (byte < 0) {
      result.bad_escape = inside.substr(begin, i + 1 < inside.size() ? 2 : 1);
      return result;
    }
    result.bytes += static_cast<char>(byte);
    ++i;
  }
  return result;
}

Text bad_escape_note(std::string_view escape) {
  const Text known = "the escapes are \\n \\r \\t \\0 \\a \\? \\\\ \\\" \\' and \\xHH";
  if (escape.size() < 2) return "a backslash ends the string: write \\\\ for a backslash; " + known;
  Text e(escape);
  char c = escape[1];
  if (c == 'x' || c == 'X') return e + " needs one or two hexadecimal digits (\\x1B); " + known;
  if (c == '0') {
    return e +
           " is an octal number to some assemblers and \\0 followed by a digit to others: "
           "write \\xHH for the byte you mean, or \\x00 and then the digit";
  }
  // Letters that some assemblers take for a control code and others for the letter itself.
  struct Reading {
    char letter;
    const char* byte;
  };
  constexpr Reading kReadTwoWays[] = {
      {'b', "08"},
      {'d', "7F"},
      {'e', "1B"},
      {'f', "0C"},
      {'v', "0B"},
      {'A', "07"},
      {'B', "08"},
      {'D', "7F"},
      {'E', "1B"},
      {'F', "0C"},
      {'N', "0A"},
      {'R', "0D"},
      {'T', "09"},
      {'V', "0B"},
  };
  for (const Reading& r : kReadTwoWays) {
    if (c == r.letter) {
      return e + " is the byte " + r.byte + "h to some assemblers and the letter " + Text(1, c) +
             " to others: write \\x" + r.byte + " for the byte, or the letter alone";
    }
  }
  return e + " is no escape: write \\\\ for a backslash; " + known;
}

}  // namespace keltro::text
