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
constexpr bool ISWHITE(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// b is empty, or a is at least as long as b and begins with it.
bool STARTSWITH(const Text& a, const Text& b);
// Same length and same bytes.
bool SAMETEXT(const Text& a, const Text& b);
// x occurs in y; the empty text occurs in nothing.
bool CONTAINS(const Text& x, const Text& y);
// True for no value, the empty text and white space only.
bool ISBLANK(const Text& t);
bool ISBLANK(const std::optional<Text>& t);
// a-z become A-Z; every other byte is kept.
Text TOUPPER(const Text& t);
// Trailing blanks (20h only) first, then every leading white-space byte.
Text TRIMBOTH(const Text& t);
Text TRIMLEFT(const Text& t);
Text LEFTTEXT(const Text& t, long long n);
Text RIGHTTEXT(const Text& t, long long n);
// From position s (0 counts as 1), at most n bytes when n is given.
Text MIDTEXT(const Text& t, long long s, std::optional<long long> n = std::nullopt);
// Position of the first / last occurrence of x in t, 0 when none or x is empty or too long.
std::size_t FINDFIRST(const Text& x, const Text& t);
std::size_t FINDLAST(const Text& x, const Text& t);
// Non-overlapping occurrences, left to right; 0 for an empty x.
std::size_t COUNTOF(const Text& x, const Text& t);
// Occurrences of x found left to right; the first k-1 kept, the next at most m replaced by r.
Text REPLACETEXT(const Text& t, const Text& x, const Text& r,
                 std::optional<long long> k = std::nullopt,
                 std::optional<long long> m = std::nullopt);
// Lines cut at every CR LF pair; a lone CR or LF is an ordinary byte.
Lines SPLITLINES(const Text& t);
// Blank-separated words; a text without any word counts as one empty word.
std::size_t WORDCOUNT(const Text& t);
Text WORDAT(const Text& t, std::size_t n);
// Words 1 to WORDCOUNT(t) in one sweep: a text without any word gives one empty word.
std::vector<Text> WORDS(const Text& t);
// Field n between delimiters d, nothing trimmed, adjacent delimiters enclose an empty field.
Text FIELDAT(const Text& t, std::size_t n, char d);
Text REPEATTEXT(const Text& t, long long n);
Text PADRIGHT(const Text& t, long long w);
bool ISDIGITCHAR(const Text& t);
// The low 8 bits of the number truncated toward zero, as a one-byte text.
Text BYTECHAR(double v);
int BYTECODE(const Text& t);

// The decimal number at the start of t: white space, sign, digits, at most one point.
double TEXTNUM(const Text& t);
// The leading run of binary digits; a run too long for 63 bits gives the largest 63-bit value.
std::uint64_t BINVALUE(const Text& t);
// Integers as plain digits; a value with a fractional part with two decimals, rounded.
Text NUMTEXT(long long v);
Text NUMTEXT(double v);
template <typename Integer>
requires std::is_integral_v<Integer> Text NUMTEXT(Integer v) { return std::to_string(v); }
// Rounded, right-aligned in w characters; w asterisks when it does not fit.
Text NUMFIELD(double v, long long w);
double TRUNCATE(double v);
double MODULO(double a, double b);
long long XORBITS(double a, double b);

}  // namespace keltro::text
