#include "text/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace keltro::text {

bool starts_with(const Text& a, const Text& b) {
  return a.size() >= b.size() && a.compare(0, b.size(), b) == 0;
}

bool same_text(const Text& a, const Text& b) { return a == b; }

bool contains(const Text& x, const Text& y) { return find_first(x, y) > 0; }

bool is_blank(const Text& t) {
  for (char c : t) {
    if (!is_white_space(c)) return false;
  }
  return true;
}

bool is_blank(const std::optional<Text>& t) { return !t || is_blank(*t); }

Text to_upper(const Text& t) {
  Text out = t;
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

Text trim_line(const Text& t) {
  std::size_t end = t.size();
  while (end > 0 && t[end - 1] == ' ') --end;
  std::size_t begin = 0;
  while (begin < end && is_white_space(t[begin])) ++begin;
  return t.substr(begin, end - begin);
}

Text trim_left(const Text& t) {
  std::size_t begin = 0;
  while (begin < t.size() && is_white_space(t[begin])) ++begin;
  return t.substr(begin);
}

Text left_text(const Text& t, long long n) {
  if (n < 1) return {};
  return t.substr(0, static_cast<std::size_t>(n));
}

Text right_text(const Text& t, long long n) {
  if (n < 1) return {};
  if (static_cast<std::size_t>(n) >= t.size()) return t;
  return t.substr(t.size() - static_cast<std::size_t>(n));
}

Text mid_text(const Text& t, long long s, std::optional<long long> n) {
  if (s < 1) s = 1;
  if (static_cast<std::size_t>(s) > t.size()) return {};
  if (n && *n < 1) return {};
  std::size_t from = static_cast<std::size_t>(s - 1);
  return n ? t.substr(from, static_cast<std::size_t>(*n)) : t.substr(from);
}

std::size_t find_first(const Text& x, const Text& t) {
  if (x.empty() || x.size() > t.size()) return 0;
  std::size_t p = t.find(x);
  return p == Text::npos ? 0 : p + 1;
}

std::size_t find_last(const Text& x, const Text& t) {
  if (x.empty() || x.size() > t.size()) return 0;
  std::size_t p = t.rfind(x);
  return p == Text::npos ? 0 : p + 1;
}

std::size_t count_of(const Text& x, const Text& t) {
  if (x.empty()) return 0;
  std::size_t count = 0;
  for (std::size_t p = t.find(x); p != Text::npos; p = t.find(x, p + x.size())) ++count;
  return count;
}

Text replace_text(const Text& t, const Text& x, const Text& r, std::optional<long long> k,
                  std::optional<long long> m) {
  if (x.empty() || x.size() > t.size()) return t;
  long long first = k.value_or(1);
  Text out;
  long long seen = 0;
  long long replaced = 0;
  std::size_t from = 0;
  for (std::size_t p = t.find(x); p != Text::npos; p = t.find(x, from)) {
    ++seen;
    out.append(t, from, p - from);
    if (seen >= first && (!m || replaced < *m)) {
      out += r;
      ++replaced;
    } else {
      out += x;
    }
    from = p + x.size();
  }
  out.append(t, from, Text::npos);
  return out;
}

Lines split_lines(const Text& t) {
  Lines lines;
  std::size_t from = 0;
  for (std::size_t p = t.find("\r\n"); p != Text::npos; p = t.find("\r\n", from)) {
    lines.push_back(t.substr(from, p - from));
    from = p + 2;
  }
  lines.push_back(t.substr(from));
  return lines;
}

namespace {

// Calls visit(begin, end) for each blank-separated word until it returns false.
template <typename Visit>
void for_each_word(const Text& t, Visit visit) {
  std::size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && t[i] == ' ') ++i;
    if (i == t.size()) break;
    std::size_t begin = i;
    while (i < t.size() && t[i] != ' ') ++i;
    if (!visit(begin, i)) return;
  }
}

}  // namespace

std::size_t word_count(const Text& t) {
  std::size_t count = 0;
  for_each_word(t, [&](std::size_t, std::size_t) {
    ++count;
    return true;
  });
  return count == 0 ? 1 : count;
}

Text word_at(const Text& t, std::size_t n) {
  Text word;
  std::size_t index = 0;
  for_each_word(t, [&](std::size_t begin, std::size_t end) {
    if (++index < n) return true;
    if (index == n) word = t.substr(begin, end - begin);
    return false;
  });
  return word;
}

std::vector<Text> words(const Text& t) {
  std::vector<Text> words;
  for_each_word(t, [&](std::size_t begin, std::size_t end) {
    words.push_back(t.substr(begin, end - begin));
    return true;
  });
  if (words.empty()) words.emplace_back();
  return words;
}

Text field_at(const Text& t, std::size_t n, char d) {
  if (n < 1) return {};
  std::size_t from = 0;
  for (std::size_t field = 1; field < n; ++field) {
    std::size_t p = t.find(d, from);
    if (p == Text::npos) return {};
    from = p + 1;
  }
  std::size_t end = t.find(d, from);
  return t.substr(from, end == Text::npos ? Text::npos : end - from);
}

Text repeat_text(const Text& t, long long n) {
  Text out;
  for (long long i = 0; i < n; ++i) out += t;
  return out;
}

Text pad_right(const Text& t, long long w) {
  if (w < 1) return {};
  Text out = t.substr(0, static_cast<std::size_t>(w));
  out.resize(static_cast<std::size_t>(w), ' ');
  return out;
}

bool is_digit_char(const Text& t) { return !t.empty() && t[0] >= '0' && t[0] <= '9'; }

Text byte_of(double v) {
  double whole = std::trunc(v);
  // The low 8 bits of the integer part; fmod keeps huge values from overflowing a conversion.
  double low = std::fmod(whole, 256.0);
  if (low < 0) low += 256.0;
  if (!std::isfinite(low)) low = 0;
  return Text(1, static_cast<char>(static_cast<unsigned char>(static_cast<int>(low))));
}

int byte_code(const Text& t) { return t.empty() ? 0 : static_cast<unsigned char>(t[0]); }

double leading_number(const Text& t) {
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

std::uint64_t leading_binary(const Text& t) {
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

Text number_field(double v, long long w) {
  Text digits = number_text(std::round(v));
  if (w < 1) return {};
  if (static_cast<long long>(digits.size()) > w) return Text(static_cast<std::size_t>(w), '*');
  return Text(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

double truncate(double v) { return std::trunc(v); }

double modulo(double a, double b) { return std::fmod(a, b); }

long long xor_bits(double a, double b) {
  return static_cast<long long>(std::trunc(a)) ^ static_cast<long long>(std::trunc(b));
}

}  // namespace keltro::text
