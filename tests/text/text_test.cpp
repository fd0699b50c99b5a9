#include "text/text.h"

#include <gtest/gtest.h>

namespace keltro::text {
namespace {

TEST(Compare, StartsWithIsAPrefixTest) {
  EXPECT_TRUE(starts_with("DEFM", "DEFM"));
  EXPECT_TRUE(starts_with("DEFMX", "DEFM"));
  EXPECT_FALSE(starts_with("DEF", "DEFM"));
  EXPECT_TRUE(starts_with("x", ""));
  EXPECT_TRUE(starts_with("", ""));
  EXPECT_FALSE(starts_with("", "x"));
  EXPECT_FALSE(starts_with("AB", "ABC"));
  EXPECT_FALSE(contains("", "abc"));
  EXPECT_TRUE(contains("/l", "-x/lq"));
  EXPECT_FALSE(contains("/l", "/L"));
}

TEST(Blank, OnlyTheFourWhiteSpaceBytesCount) {
  EXPECT_TRUE(is_blank(std::optional<Text>{}));
  EXPECT_TRUE(is_blank(Text("")));
  EXPECT_TRUE(is_blank(Text("   ")));
  EXPECT_TRUE(is_blank(Text("\t")));
  EXPECT_TRUE(is_blank(Text("\r\n")));
  EXPECT_FALSE(is_blank(Text("0")));
  EXPECT_FALSE(is_blank(Text("\x1A")));
  EXPECT_FALSE(is_blank(Text("\f")));
}

TEST(Trim, TrailingBlanksOnlyThenLeadingWhiteSpace) {
  EXPECT_EQ(trim_line("\t LD A \t"), "LD A \t");
  EXPECT_EQ(trim_line("  \t  "), "");
  EXPECT_EQ(trim_line("\r\nLD  "), "LD");
  EXPECT_EQ(trim_left("\t\r\n x "), "x ");
  EXPECT_EQ(to_upper("ld a,\"b\"\xE1"), "LD A,\"B\"\xE1");
}

TEST(Positions, EdgesGiveEmptyOrZero) {
  EXPECT_EQ(left_text("abc", -1), "");
  EXPECT_EQ(left_text("abc", 5), "abc");
  EXPECT_EQ(right_text("prog", 4), "prog");
  EXPECT_EQ(right_text("a.asm", 4), ".asm");
  EXPECT_EQ(right_text("", 4), "");
  EXPECT_EQ(mid_text("abcdef", 0, 2), "ab");
  EXPECT_EQ(mid_text("abcdef", 3), "cdef");
  EXPECT_EQ(mid_text("abc", 4), "");
  EXPECT_EQ(mid_text("abc", 1, 0), "");
  EXPECT_EQ(find_first("\"", "DEFM \"x\""), 6u);
  EXPECT_EQ(find_last(".", "a.b.asm"), 4u);
  EXPECT_EQ(find_last(".", "abc"), 0u);
  EXPECT_EQ(find_first("", "abc"), 0u);
  EXPECT_EQ(find_first("abcd", "abc"), 0u);
  EXPECT_EQ(count_of(",", "\"a,b\",c"), 2u);
  EXPECT_EQ(count_of(",", ""), 0u);
  EXPECT_EQ(count_of("aa", "aaaaa"), 2u);
  EXPECT_EQ(count_of("", "abc"), 0u);
}

TEST(Replace, FirstOccurrenceOrAll) {
  EXPECT_EQ(replace_text("A,B,C", ",", " ", 1, 1), "A B,C");
  EXPECT_EQ(replace_text("#10+#20", "#", "0x"), "0x10+0x20");
  EXPECT_EQ(replace_text("AB+ABC", "AB", "10"), "10+10C");
  EXPECT_EQ(replace_text("aaa", "a", "aa"), "aaaaaa");  // the replacement is not searched again
  EXPECT_EQ(replace_text("x,y,z", ",", ";", 2), "x,y;z");
  EXPECT_EQ(replace_text("ab", "abc", "z"), "ab");
  EXPECT_EQ(replace_text("ab", "", "z"), "ab");
}

TEST(Lines, OnlyCrLfEndsALine) {
  EXPECT_EQ(split_lines("A\r\nB\r\n"), (Lines{"A", "B", ""}));
  EXPECT_EQ(split_lines("A\nB"), (Lines{"A\nB"}));
  EXPECT_EQ(split_lines("\r\n\r\n"), (Lines{"", "", ""}));
  EXPECT_EQ(split_lines("A\r\r\nB"), (Lines{"A\r", "B"}));
  EXPECT_EQ(split_lines(""), (Lines{""}));
}

TEST(Words, BlankIsTheOnlySeparator) {
  EXPECT_EQ(word_count("  LD   A  "), 2u);
  EXPECT_EQ(word_count(""), 1u);
  EXPECT_EQ(word_count("   "), 1u);
  EXPECT_EQ(word_at("   ", 1), "");
  EXPECT_EQ(word_at("LD A", 3), "");
  EXPECT_EQ(word_at("  LD   A  ", 2), "A");
  EXPECT_EQ(word_count("LD\tA,B"), 1u);
  EXPECT_EQ(word_at("LD\tA B", 1), "LD\tA");
  EXPECT_EQ(words("  1  2,3 "), (std::vector<Text>{"1", "2,3"}));
  EXPECT_EQ(words("  "), (std::vector<Text>{""}));
}

TEST(Fields, NothingTrimmedAndAdjacentDelimitersEncloseEmpty) {
  EXPECT_EQ(field_at("DEFM \"abc\"", 1, '"'), "DEFM ");
  EXPECT_EQ(field_at("DEFM \"abc\"", 2, '"'), "abc");
  EXPECT_EQ(field_at("DEFM \"abc\"", 3, '"'), "");
  EXPECT_EQ(field_at("DEFM \"a\"\"b\"", 2, '"'), "a");
  EXPECT_EQ(field_at("DEFM", 2, '"'), "");
}

TEST(Padding, CutOrFillToWidth) {
  EXPECT_EQ(pad_right("demo", 10), "demo      ");
  EXPECT_EQ(pad_right("longfilename", 10), "longfilena");
  EXPECT_EQ(pad_right("x", 0), "");
  EXPECT_EQ(repeat_text("ab", 3), "ababab");
  EXPECT_EQ(repeat_text("ab", 0), "");
}

TEST(Bytes, LowEightBitsOfTheTruncatedValue) {
  EXPECT_EQ(byte_of(65), "A");
  EXPECT_EQ(byte_of(256), Text(1, '\0'));
  EXPECT_EQ(byte_of(-1), "\xFF");
  EXPECT_EQ(byte_of(255.9), "\xFF");
  EXPECT_EQ(byte_code(""), 0);
  EXPECT_EQ(byte_code("\xFF"), 255);
  EXPECT_TRUE(is_digit_char("7x"));
  EXPECT_FALSE(is_digit_char(""));
}

TEST(Numbers, ReadingDecimalAndBinary) {
  EXPECT_EQ(leading_number("32768"), 32768);
  EXPECT_EQ(leading_number(" -5"), -5);
  EXPECT_EQ(leading_number("12AB"), 12);
  EXPECT_EQ(leading_number("0FFH"), 0);
  EXPECT_EQ(leading_number("0x8000"), 0);
  EXPECT_EQ(leading_number("65536"), 65536);
  EXPECT_EQ(leading_number(""), 0);
  EXPECT_EQ(leading_number("1.5"), 1.5);
  EXPECT_EQ(leading_number("1.5.7"), 1.5);
  EXPECT_EQ(leading_number("- 5"), 0);
  EXPECT_EQ(leading_binary("101"), 5u);
  EXPECT_EQ(leading_binary("0x1"), 0u);
  EXPECT_EQ(leading_binary("11012"), 13u);
  EXPECT_EQ(leading_binary(""), 0u);
  EXPECT_EQ(leading_binary(Text(63, '1')), 0x7FFFFFFFFFFFFFFFu);
  EXPECT_EQ(leading_binary(Text(200, '1')), 0x7FFFFFFFFFFFFFFFu);
  EXPECT_EQ(number_text(std::uint64_t{18446744073709551615u}), "18446744073709551615");
}

TEST(Numbers, WritingAsText) {
  EXPECT_EQ(number_text(0LL), "0");
  EXPECT_EQ(number_text(-128LL), "-128");
  EXPECT_EQ(number_text(65536.0), "65536");
  EXPECT_EQ(number_text(65535.5), "65535.50");
  EXPECT_EQ(number_text(18446744073709551616.0), "18446744073709551616");
  EXPECT_EQ(number_text(-0.25), "-0.25");
  EXPECT_EQ(number_field(32768, 5), "32768");
  EXPECT_EQ(number_field(7, 5), "    7");
  EXPECT_EQ(number_field(123456, 5), "*****");
  EXPECT_EQ(modulo(300, 256), 44);
  EXPECT_EQ(modulo(-1, 256), -1);
  EXPECT_EQ(truncate(-2.5), -2);
  EXPECT_EQ(xor_bits(255, 0x0F), 0xF0);
}

}  // namespace
}  // namespace keltro::text
