#include "text/text.h"

#include <gtest/gtest.h>

namespace keltro::text {
namespace {

TEST(Compare, StartsWithIsAPrefixTest) {
  EXPECT_TRUE(STARTSWITH("DEFM", "DEFM"));
  EXPECT_TRUE(STARTSWITH("DEFMX", "DEFM"));
  EXPECT_FALSE(STARTSWITH("DEF", "DEFM"));
  EXPECT_TRUE(STARTSWITH("x", ""));
  EXPECT_TRUE(STARTSWITH("", ""));
  EXPECT_FALSE(STARTSWITH("", "x"));
  EXPECT_FALSE(STARTSWITH("AB", "ABC"));
  EXPECT_FALSE(CONTAINS("", "abc"));
  EXPECT_TRUE(CONTAINS("/l", "-x/lq"));
  EXPECT_FALSE(CONTAINS("/l", "/L"));
}

TEST(Blank, OnlyTheFourWhiteSpaceBytesCount) {
  EXPECT_TRUE(ISBLANK(std::optional<Text>{}));
  EXPECT_TRUE(ISBLANK(Text("")));
  EXPECT_TRUE(ISBLANK(Text("   ")));
  EXPECT_TRUE(ISBLANK(Text("\t")));
  EXPECT_TRUE(ISBLANK(Text("\r\n")));
  EXPECT_FALSE(ISBLANK(Text("0")));
  EXPECT_FALSE(ISBLANK(Text("\x1A")));
  EXPECT_FALSE(ISBLANK(Text("\f")));
}

TEST(Trim, TrailingBlanksOnlyThenLeadingWhiteSpace) {
  EXPECT_EQ(TRIMBOTH("\t LD A \t"), "LD A \t");
  EXPECT_EQ(TRIMBOTH("  \t  "), "");
  EXPECT_EQ(TRIMBOTH("\r\nLD  "), "LD");
  EXPECT_EQ(TRIMLEFT("\t\r\n x "), "x ");
  EXPECT_EQ(TOUPPER("ld a,\"b\"\xE1"), "LD A,\"B\"\xE1");
}

TEST(Positions, EdgesGiveEmptyOrZero) {
  EXPECT_EQ(LEFTTEXT("abc", -1), "");
  EXPECT_EQ(LEFTTEXT("abc", 5), "abc");
  EXPECT_EQ(RIGHTTEXT("prog", 4), "prog");
  EXPECT_EQ(RIGHTTEXT("a.asm", 4), ".asm");
  EXPECT_EQ(RIGHTTEXT("", 4), "");
  EXPECT_EQ(MIDTEXT("abcdef", 0, 2), "ab");
  EXPECT_EQ(MIDTEXT("abcdef", 3), "cdef");
  EXPECT_EQ(MIDTEXT("abc", 4), "");
  EXPECT_EQ(MIDTEXT("abc", 1, 0), "");
  EXPECT_EQ(FINDFIRST("\"", "DEFM \"x\""), 6u);
  EXPECT_EQ(FINDLAST(".", "a.b.asm"), 4u);
  EXPECT_EQ(FINDLAST(".", "abc"), 0u);
  EXPECT_EQ(FINDFIRST("", "abc"), 0u);
  EXPECT_EQ(FINDFIRST("abcd", "abc"), 0u);
  EXPECT_EQ(COUNTOF(",", "\"a,b\",c"), 2u);
  EXPECT_EQ(COUNTOF(",", ""), 0u);
  EXPECT_EQ(COUNTOF("aa", "aaaaa"), 2u);
  EXPECT_EQ(COUNTOF("", "abc"), 0u);
}

TEST(Replace, FirstOccurrenceOrAll) {
  EXPECT_EQ(REPLACETEXT("A,B,C", ",", " ", 1, 1), "A B,C");
  EXPECT_EQ(REPLACETEXT("#10+#20", "#", "0x"), "0x10+0x20");
  EXPECT_EQ(REPLACETEXT("AB+ABC", "AB", "10"), "10+10C");
  EXPECT_EQ(REPLACETEXT("aaa", "a", "aa"), "aaaaaa");  // the replacement is not searched again
  EXPECT_EQ(REPLACETEXT("x,y,z", ",", ";", 2), "x,y;z");
  EXPECT_EQ(REPLACETEXT("ab", "abc", "z"), "ab");
  EXPECT_EQ(REPLACETEXT("ab", "", "z"), "ab");
}

TEST(Lines, OnlyCrLfEndsALine) {
  EXPECT_EQ(SPLITLINES("A\r\nB\r\n"), (Lines{"A", "B", ""}));
  EXPECT_EQ(SPLITLINES("A\nB"), (Lines{"A\nB"}));
  EXPECT_EQ(SPLITLINES("\r\n\r\n"), (Lines{"", "", ""}));
  EXPECT_EQ(SPLITLINES("A\r\r\nB"), (Lines{"A\r", "B"}));
  EXPECT_EQ(SPLITLINES(""), (Lines{""}));
}

TEST(Words, BlankIsTheOnlySeparator) {
  EXPECT_EQ(WORDCOUNT("  LD   A  "), 2u);
  EXPECT_EQ(WORDCOUNT(""), 1u);
  EXPECT_EQ(WORDCOUNT("   "), 1u);
  EXPECT_EQ(WORDAT("   ", 1), "");
  EXPECT_EQ(WORDAT("LD A", 3), "");
  EXPECT_EQ(WORDAT("  LD   A  ", 2), "A");
  EXPECT_EQ(WORDCOUNT("LD\tA,B"), 1u);
  EXPECT_EQ(WORDAT("LD\tA B", 1), "LD\tA");
  EXPECT_EQ(WORDS("  1  2,3 "), (std::vector<Text>{"1", "2,3"}));
  EXPECT_EQ(WORDS("  "), (std::vector<Text>{""}));
}

TEST(Fields, NothingTrimmedAndAdjacentDelimitersEncloseEmpty) {
  EXPECT_EQ(FIELDAT("DEFM \"abc\"", 1, '"'), "DEFM ");
  EXPECT_EQ(FIELDAT("DEFM \"abc\"", 2, '"'), "abc");
  EXPECT_EQ(FIELDAT("DEFM \"abc\"", 3, '"'), "");
  EXPECT_EQ(FIELDAT("DEFM \"a\"\"b\"", 2, '"'), "a");
  EXPECT_EQ(FIELDAT("DEFM", 2, '"'), "");
}

TEST(Padding, CutOrFillToWidth) {
  EXPECT_EQ(PADRIGHT("demo", 10), "demo      ");
  EXPECT_EQ(PADRIGHT("longfilename", 10), "longfilena");
  EXPECT_EQ(PADRIGHT("x", 0), "");
  EXPECT_EQ(REPEATTEXT("ab", 3), "ababab");
  EXPECT_EQ(REPEATTEXT("ab", 0), "");
}

TEST(Bytes, LowEightBitsOfTheTruncatedValue) {
  EXPECT_EQ(BYTECHAR(65), "A");
  EXPECT_EQ(BYTECHAR(256), Text(1, '\0'));
  EXPECT_EQ(BYTECHAR(-1), "\xFF");
  EXPECT_EQ(BYTECHAR(255.9), "\xFF");
  EXPECT_EQ(BYTECODE(""), 0);
  EXPECT_EQ(BYTECODE("\xFF"), 255);
  EXPECT_TRUE(ISDIGITCHAR("7x"));
  EXPECT_FALSE(ISDIGITCHAR(""));
}

TEST(Numbers, ReadingDecimalAndBinary) {
  EXPECT_EQ(TEXTNUM("32768"), 32768);
  EXPECT_EQ(TEXTNUM(" -5"), -5);
  EXPECT_EQ(TEXTNUM("12AB"), 12);
  EXPECT_EQ(TEXTNUM("0FFH"), 0);
  EXPECT_EQ(TEXTNUM("0x8000"), 0);
  EXPECT_EQ(TEXTNUM("65536"), 65536);
  EXPECT_EQ(TEXTNUM(""), 0);
  EXPECT_EQ(TEXTNUM("1.5"), 1.5);
  EXPECT_EQ(TEXTNUM("1.5.7"), 1.5);
  EXPECT_EQ(TEXTNUM("- 5"), 0);
  EXPECT_EQ(BINVALUE("101"), 5u);
  EXPECT_EQ(BINVALUE("0x1"), 0u);
  EXPECT_EQ(BINVALUE("11012"), 13u);
  EXPECT_EQ(BINVALUE(""), 0u);
  EXPECT_EQ(BINVALUE(Text(63, '1')), 0x7FFFFFFFFFFFFFFFu);
  EXPECT_EQ(BINVALUE(Text(200, '1')), 0x7FFFFFFFFFFFFFFFu);
  EXPECT_EQ(NUMTEXT(std::uint64_t{18446744073709551615u}), "18446744073709551615");
}

TEST(Numbers, WritingAsText) {
  EXPECT_EQ(NUMTEXT(0LL), "0");
  EXPECT_EQ(NUMTEXT(-128LL), "-128");
  EXPECT_EQ(NUMTEXT(65536.0), "65536");
  EXPECT_EQ(NUMTEXT(65535.5), "65535.50");
  EXPECT_EQ(NUMTEXT(18446744073709551616.0), "18446744073709551616");
  EXPECT_EQ(NUMTEXT(-0.25), "-0.25");
  EXPECT_EQ(NUMFIELD(32768, 5), "32768");
  EXPECT_EQ(NUMFIELD(7, 5), "    7");
  EXPECT_EQ(NUMFIELD(123456, 5), "*****");
  EXPECT_EQ(MODULO(300, 256), 44);
  EXPECT_EQ(MODULO(-1, 256), -1);
  EXPECT_EQ(TRUNCATE(-2.5), -2);
  EXPECT_EQ(XORBITS(255, 0x0F), 0xF0);
}

}  // namespace
}  // namespace keltro::text
