#pragma once
// Text, number and list primitives. Texts are byte strings: one byte is one character, positions
// count from 1, and "no value" (std::nullopt) is distinct from the empty text. White space is
// exactly blank, TAB, LF and CR. No locale is consulted anywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace keltro {

using Text = std::string;  // bytes
using Code = std::string;  // machine code bytes
using Lines = std::vector<Text>;

}  // namespace keltro

namespace keltro::text {

// True for blank, TAB, LF and CR; no other byte.
constexpr bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// b is empty, or a is at least as long as b and begins with it.
bool starts_with(const Text& a, const Text& b);
// Same length and same bytes.
bool same_text(const Text& a, const Text& b);
// x occurs in y; the empty text occurs in nothing.
bool contains(const Text& x, const Text& y);
// True for no value, the empty text and white space only.
bool is_blank(const Text& t);
bool is_blank(const std::optional<Text>& t);
// a-z become A-Z; every other byte is kept.
Text to_upper(const Text& t);
// Trailing blanks (20h only) first, then every leading white-space byte.
Text trim_line(const Text& t);
Text trim_left(const Text& t);
Text left_text(const Text& t, long long n);
Text right_text(const Text& t, long long n);
// From position s (0 counts as 1), at most n bytes when n is given.
Text mid_text(const Text& t, long long s, std::optional<long long> n = std::nullopt);
// Position of the first / last occurrence of x in t, 0 when none or x is empty or too long.
std::size_t find_first(const Text& x, const Text& t);
std::size_t find_last(const Text& x, const Text& t);
// Non-overlapping occurrences, left to right; 0 for an empty x.
std::size_t count_of(const Text& x, const Text& t);
// Occurrences of x found left to right; the first k-1 kept, the next at most m replaced by r.
Text replace_text(const Text& t, const Text& x, const Text& r,
                  std::optional<long long> k = std::nullopt,
                  std::optional<long long> m = std::nullopt);
// Lines cut at every CR LF pair; a lone CR or LF is an ordinary byte.
Lines split_lines(const Text& t);
// Blank-separated words; a text without any word counts as one empty word.
std::size_t word_count(const Text& t);
Text word_at(const Text& t, std::size_t n);
// Words 1 to word_count(t) in one sweep: a text without any word gives one empty word.
std::vector<Text> words(const Text& t);
// Field n between delimiters d, nothing trimmed, adjacent delimiters enclose an empty field.
Text field_at(const Text& t, std::size_t n, char d);
Text repeat_text(const Text& t, long long n);
Text pad_right(const Text& t, long long w);
bool is_digit_char(const Text& t);
// The low 8 bits of the number truncated toward zero, as a one-byte text.
Text byte_of(double v);
int byte_code(const Text& t);

// The decimal number at the start of t: white space, sign, digits, at most one point.
double leading_number(const Text& t);
// The leading run of binary digits; a run too long for 63 bits gives the largest 63-bit value.
std::uint64_t leading_binary(const Text& t);
// Integers as plain digits; a value with a fractional part with two decimals, rounded.
Text number_text(long long v);
Text number_text(double v);
template <typename Integer>
requires std::is_integral_v<Integer> Text number_text(Integer v) { return std::to_string(v); }
// Rounded, right-aligned in w characters; w asterisks when it does not fit.
Text number_field(double v, long long w);
double truncate(double v);
double modulo(double a, double b);
long long xor_bits(double a, double b);

}  // namespace keltro::text
