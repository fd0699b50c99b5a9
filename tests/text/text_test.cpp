#include "text/text.h"

#include <gtest/gtest.h>

namespace keltro::text {
namespace {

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
  EXPECT_EQ(to_upper("ld a,\"b\"\xE1"), "LD A,\"B\"\xE1");
}

TEST(Replace, EveryOccurrenceLeftToRight) {
  EXPECT_EQ(replace_all("#10+#20", "#", "0x"), "0x10+0x20");
  EXPECT_EQ(replace_all("AB+ABC", "AB", "10"), "10+10C");
  EXPECT_EQ(replace_all("aaa", "a", "aa"), "aaaaaa");  // the replacement is not searched again
  EXPECT_EQ(replace_all("ab", "abc", "z"), "ab");
  EXPECT_EQ(replace_all("ab", "", "z"), "ab");
}

// A lone LF ends a line as CR LF does (a file with LF line ends used to read as one line, so a
// comment on its first line swallowed the program); a lone CR is still an ordinary byte.
TEST(Lines, CrLfOrLoneLfEndsALine) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(split_lines("A\r\nB\r\n"), (Lines{"A", "B", ""}));
  EXPECT_EQ(split_lines("A\nB"), (Lines{"A", "B"}));
  EXPECT_EQ(split_lines("A ; note\nB\n"), (Lines{"A ; note", "B", ""}));
  EXPECT_EQ(split_lines("A\nB\r\nC"), (Lines{"A", "B", "C"}));  // mixed ends in one file
  EXPECT_EQ(split_lines("\n\r\n\n"), (Lines{"", "", "", ""}));
  EXPECT_EQ(split_lines("\r\n\r\n"), (Lines{"", "", ""}));
  EXPECT_EQ(split_lines("A\r\r\nB"), (Lines{"A\r", "B"}));  // only the CR next to the LF goes
  EXPECT_EQ(split_lines("A\rB\r"), (Lines{"A\rB\r"}));      // a lone CR ends nothing
  EXPECT_EQ(split_lines("\n"), (Lines{"", ""}));
  EXPECT_EQ(split_lines(""), (Lines{""}));
}

TEST(Words, BlankIsTheOnlySeparator) {
  using Words = std::vector<std::string_view>;
  EXPECT_EQ(words("  LD   A  "), (Words{"LD", "A"}));
  EXPECT_EQ(words(""), (Words{""}));
  EXPECT_EQ(words("   "), (Words{""}));
  EXPECT_EQ(words("LD\tA,B"), (Words{"LD\tA,B"}));
  EXPECT_EQ(words("LD\tA B"), (Words{"LD\tA", "B"}));
  EXPECT_EQ(words("  1  2,3 "), (Words{"1", "2,3"}));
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
}

// A backslash inside a double-quoted string takes the byte after it along: \" and \\ do not end
// the string, and a single-quoted character has no escapes.
TEST(Quoted, EscapesDoNotEndAString) {
  struct Case {
    std::string_view text;
    std::size_t end;
  };
  const Case cases[] = {
      {R"("ab")",    4},
      {R"("a\"b")",  6},
      {R"("a\\")",   5},
      {R"("a\\"b")", 5},
      {R"("a\")",    4},
      {R"('\')",     3},
      {R"(AF')",     0},
      {R"("")",      2},
  };
  for (const Case& c : cases) EXPECT_EQ(end_of_quoted(c.text, 0), c.end) << c.text;
}

TEST(Quoted, EachEscapeIsOneByte) {
  struct Case {
    std::string_view inside;
    std::string_view bytes;  // as pasmo and sjasmplus give them; \xHH as pasmo
    std::string_view bad;    // the escape refused, or empty
  };
  using namespace std::string_view_literals;
  const Case cases[] = {
      {R"(a\nb)",         "a\nb",        ""       },
      {R"(\r\t\0\a\?)",   "\r\t\0\a?"sv, ""       },
      {R"(\\\"\')",       "\\\"'",       ""       },
      {R"(\x41\x4\x7F0)",
       "A\x04\x7F"
       "0",                              ""       },
      {R"(\08)",
       "\0"
       "8"sv,                            ""       },
      {R"(C:\games)",     "",            R"(\g)"  },
      {R"(\e[0m)",        "",            R"(\e)"  },
      {R"(\N)",           "",            R"(\N)"  },
      {R"(\012)",         "",            R"(\012)"},
      {R"(\xg)",          "",            R"(\x)"  },
      {R"(ab\)",          "",            R"(\)"   },
  };
  for (const Case& c : cases) {
    StringBytes got = string_bytes(c.inside);
    EXPECT_EQ(got.bad_escape, c.bad) << c.inside;
    if (c.bad.empty()) {
      EXPECT_EQ(got.bytes, c.bytes) << c.inside;
    }
  }
}

}  // namespace
}  // namespace keltro::text
