#pragma once
// The text rules of KELTRO that the standard library does not have. Texts are byte strings: one
// byte is one character, positions count from 0, and "no value" (std::nullopt) is distinct from
// the empty text. No locale is consulted anywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace keltro {

using Text = std::string;  // bytes
using Code = std::string;  // machine code bytes

}  // namespace keltro

namespace keltro::text {

// White space is exactly four bytes: blank, TAB, LF and CR.
constexpr bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True for no value, the empty text and a text of white space only.
bool is_blank(std::string_view t);
bool is_blank(const std::optional<Text>& t);
inline bool is_blank(const std::optional<std::string_view>& t) { return !t || is_blank(*t); }
inline bool is_blank(const Text& t) { return is_blank(std::string_view(t)); }
// a-z become A-Z and every other byte is kept, whatever the locale.
Text to_upper(std::string_view t);
constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Equal when upper-cased, without making an upper-cased copy.
bool equal_same_size_ignoring_case(std::string_view a, std::string_view b);
inline bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && equal_same_size_ignoring_case(a, b);
}
// A hash that gives the same value for texts equal_ignoring_case calls equal.
std::uint64_t hash_ignoring_case(std::string_view t);
// The next line of `rest`, which ends at a CR LF pair or at a lone LF (the whole of `rest` when it
// holds no LF); `rest` then starts after that line end, or is no value once the last line was
// taken. A lone CR is an ordinary byte of its line.
std::string_view next_line(std::optional<std::string_view>& rest);
// The sets of bytes a text is trimmed of: the blank alone; blanks and TABs (what separates the
// words of a line); blanks, TABs and CRs (what a line may also carry before its LF).
constexpr bool is_blank_byte(char c) { return c == ' '; }
constexpr bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }
constexpr bool is_blank_tab_or_cr(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// The text without the bytes of the set (`drops`, one of the four above) at its start, at its
// end, or at both ends.
template <typename Drops>
constexpr std::string_view trim_start(std::string_view t, Drops drops) {
  while (!t.empty() && drops(t.front())) t.remove_prefix(1);
  return t;
}
template <typename Drops>
constexpr std::string_view trim_end(std::string_view t, Drops drops) {
  while (!t.empty() && drops(t.back())) t.remove_suffix(1);
  return t;
}
template <typename Drops>
constexpr std::string_view trim(std::string_view t, Drops drops) {
  return trim_end(trim_start(t, drops), drops);
}
// Blanks (and only blanks) go from the end first, then white space from the start.
inline std::string_view trim_line(std::string_view t) {
  return trim_start(trim_end(t, is_blank_byte), is_white_space);
}
// Every occurrence of `from`, left to right, becomes `to`; a replacement is not searched again.
Text replace_all(std::string_view t, std::string_view from, std::string_view to);
// The text cut at every CR LF pair and every lone LF; a lone CR is an ordinary byte.
std::vector<std::string_view> split_lines(std::string_view t);
// Calls `visit` with each maximal run of bytes that `separates` refuses, left to right: the words
// of the text between its separators, as views of it.
template <typename Separates, typename Visit>
void for_each_word(std::string_view t, Separates separates, Visit visit) {
  std::size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && separates(t[i])) ++i;
    if (i == t.size()) break;
    std::size_t begin = i;
    while (i < t.size() && !separates(t[i])) ++i;
    visit(t.substr(begin, i - begin));
  }
}
// The words between blanks (a TAB is no separator); a text without any word is one empty word.
std::vector<std::string_view> words(std::string_view t);

// Whether the byte separates the words of an operand: the operators, the comma, the grouping
// brackets, the blank and the TAB.
constexpr bool separates_operand_words(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case ',':
    case '+':
    case '-':
    case '*':
    case '/':
    case '(':
    case ')':
    case '&':
    case '|':
    case '^':
    case '~':
    case '!':
    case '<':
    case '>':
    case '=':
    case '%':
      return true;
    default:
      return false;
  }
}
// Whether the brackets of the text, outside quoted pieces (end_of_quoted), pair up.
bool brackets_balance(std::string_view t);
// Whether the text holds the byte `a` or the byte `b`: one pass, where find_first_of searches
// its set once for every byte of the text.
inline bool has_either(std::string_view t, char a, char b) {
  for (char c : t) {
    if (c == a || c == b) return true;
  }
  return false;
}
// Whether the text holds a double or a single quote.
inline bool has_quote(std::string_view t) { return has_either(t, '"', '\''); }
// The position of the quote that closes the double-quoted string opening at `at`, or npos when
// it is not closed. Inside the string a backslash takes the byte after it along: \" and \\ do
// not end it.
inline std::size_t closing_quote(std::string_view t, std::size_t at) {
  for (std::size_t i = t.find_first_of("\"\\", at + 1); i != std::string_view::npos;
       i = t.find_first_of("\"\\", i + 2)) {
    if (t[i] == '"') return i;
  }
  return std::string_view::npos;
}
// Where the quoted piece that starts at `at` ends: after the closing quote of a double-quoted
// string (the text's end when it is not closed), or after a character in single quotes ('A').
// `at` itself when no quoted piece starts there: a lone single quote is an ordinary byte, as in
// AF'.
inline std::size_t end_of_quoted(std::string_view t, std::size_t at) {
  if (at >= t.size()) return at;
  char c = t[at];
  if (c == '"') {
    std::size_t close = closing_quote(t, at);
    return close == std::string_view::npos ? t.size() : close + 1;
  }
  if (c == '\'' && at + 2 < t.size() && t[at + 2] == '\'') return at + 3;
  return at;
}
// The position of the first byte from `from` on that lies outside every quoted piece
// (end_of_quoted) and for which `wanted(position)` holds, or npos: the one walk that skips
// strings and characters in quotes.
template <typename Wanted>
std::size_t find_unquoted_if(std::string_view t, std::size_t from, Wanted wanted) {
  for (std::size_t i = from; i < t.size();) {
    std::size_t quoted = end_of_quoted(t, i);
    if (quoted != i) {
      i = quoted;
      continue;
    }
    if (wanted(i)) return i;
    ++i;
  }
  return std::string_view::npos;
}
// The first byte `c` outside quoted pieces, from `from` on, or npos.
inline std::size_t find_unquoted(std::string_view t, char c, std::size_t from = 0) {
  return find_unquoted_if(t, from, [&](std::size_t i) { return t[i] == c; });
}

// The bytes of a double-quoted string, given the text between its quotes: each escape is one
// byte (\n 0A, \r 0D, \t 09, \0 00, \a 07, \? 3F, \\ 5C, \" 22, \' 27, \xH or \xHH), every
// other byte stands for itself. `bad_escape` is the first escape that is none (\q, \x without a
// digit, \0 before an octal digit), or empty; its bytes are then not all given.
struct StringBytes {
  Text bytes;
  std::string_view bad_escape;
};
StringBytes string_bytes(std::string_view inside);
// Why the escape string_bytes refused is none, and what to write instead.
Text bad_escape_note(std::string_view escape);

// The decimal number at the start: white space, a sign, digits with at most one point; 0 when
// there is none.
double leading_number(std::string_view t);
// The leading run of binary digits; a run too long for 63 bits gives the largest 63-bit value.
std::uint64_t leading_binary(std::string_view t);
// Whole numbers as plain digits, any other value with two decimals, rounded.
Text number_text(long long v);
Text number_text(double v);
template <typename Integer>
requires std::is_integral_v<Integer> Text number_text(Integer v) { return std::to_string(v); }
// Rounded, right-aligned in `width` characters; `width` asterisks when it does not fit.
Text number_field(double v, long long width);

}  // namespace keltro::text
