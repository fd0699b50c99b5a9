#include "output/basic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support.h"

namespace keltro::output {
namespace {

using support::hex;

std::optional<long long> no_labels(std::string_view) { return std::nullopt; }

// The stored text of the first line, between its length and its ENTER.
Text first_line_text(std::string_view listing) {
  BasicProgram program = tokenize_basic(listing, no_labels);
  EXPECT_EQ(program.error, "") << listing;
  if (program.bytes.size() < 5) return {};
  return program.bytes.substr(4, program.bytes.size() - 5);
}

TEST(HiddenNumber, WholeNumbersUpTo65535AreSmallIntegersTheRestFloating) {
  struct Case {
    double value;
    const char* bytes;
  } cases[] = {
      {0,       "00 00 00 00 00"},
      {1,       "00 00 01 00 00"},
      {32768,   "00 00 00 80 00"},
      {65535,   "00 00 FF FF 00"},
      {65536,   "91 00 00 00 00"},
      {0.5,     "80 00 00 00 00"},
      {0.1,     "7D 4C CC CC CD"},
      {1.5,     "81 40 00 00 00"},
      {0x1p126, "FF 00 00 00 00"},
      {1e-39,   "00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    std::optional<Code> bytes = hidden_number(c.value);
    ASSERT_TRUE(bytes) << c.value;
    EXPECT_EQ(hex(*bytes), c.bytes) << c.value;
  }
  EXPECT_FALSE(hidden_number(0x1p127));  // past the largest exponent
}

TEST(Tokenize, NumbersGetTheirHiddenFormOutsideStringsRemarksAndNames) {
  EXPECT_EQ(hex(first_line_text("10 PRINT 7")), "F5 37 0E 00 00 07 00 00");
  EXPECT_EQ(hex(first_line_text("10 PRINT BIN 11")), "F5 C4 31 31 0E 00 00 03 00 00");
  EXPECT_EQ(hex(first_line_text("10 PRINT 2e2")), "F5 32 65 32 0E 00 00 C8 00 00");
  EXPECT_EQ(hex(first_line_text("10 PRINT \"7\"")), "F5 22 37 22");
  EXPECT_EQ(hex(first_line_text("10 REM 7 PRINT")), "EA 37 20 50 52 49 4E 54");
  EXPECT_EQ(hex(first_line_text("10 LET a7=1")), "F1 61 37 3D 31 0E 00 00 01 00 00");
  // A word that holds a keyword is a name: TOTAL holds TO, STOP is one keyword.
  EXPECT_EQ(hex(first_line_text("10 LET TOTAL=0: STOP")),
            "F1 54 4F 54 41 4C 3D 30 0E 00 00 00 00 00 3A E2");
  EXPECT_EQ(hex(first_line_text("10 IF a<=b THEN GO SUB 1")),
            "FA 61 C7 62 CB ED 31 0E 00 00 01 00 00");
}

TEST(Tokenize, LabelsInBracesTakeTheirValues) {
  BasicProgram program = tokenize_basic("10 RANDOMIZE USR {go}\n", [](std::string_view name) {
    return name == "go" ? std::optional<long long>(40000) : std::nullopt;
  });
  EXPECT_EQ(program.error, "");
  EXPECT_EQ(hex(program.bytes), "00 0A 0E 00 F9 C0 34 30 30 30 30 0E 00 00 40 9C 00 0D");
}

TEST(Tokenize, ALineThatDoesNotTokenizeIsNamedWithItsPhysicalLine) {
  struct Case {
    const char* listing;
    long long line;
    const char* error;
  } cases[] = {
      {"10 CLS\n\nPRINT 1\n", 3, "a line begins with its number, 1 to 9999"                           },
      {"0 CLS\n",             1, "line numbers run from 1 to 9999"                                    },
      {"10000 CLS\n",         1, "line numbers run from 1 to 9999"                                    },
      {"20 CLS\n10 CLS\n",    2, "line 10 follows line 20; line numbers ascend"                       },
      {"10\n",                1, "a statement is missing after its line number or a colon"            },
      {"10 CLS:\n",           1, "a statement is missing after its line number or a colon"            },
      {"10 PRINT \"a\n",      1, "a string has no closing \""                                         },
      {"10 print 1\n",        1, "a statement begins with a keyword in capitals, such as PRINT or LET"},
      {"10 USR 1\n",          1, "USR begins no statement"                                            },
      {"10 PRINT {X\n",       1, "a { begins a label name that no } ends"                             },
      {"10 PRINT {X}\n",      1, "{X} names no label of the program"                                  },
      {"10 PRINT 1E39\n",     1, "the number 1E39 is too big"                                         },
      {"10 PRINT \"\x80\"\n", 1, "the Spectrum has no character for byte 128"                         },
      {"\n \n",               1, "the listing holds no line"                                          },
  };
  for (const Case& c : cases) {
    BasicProgram program = tokenize_basic(c.listing, no_labels);
    EXPECT_EQ(program.error, c.error) << c.listing;
    EXPECT_EQ(program.error_line, c.line) << c.listing;
    EXPECT_TRUE(program.bytes.empty());
  }
}

TEST(Tokenize, OnlyAListingWhoseFirstLineHasANumberIsTakenForOne) {
  EXPECT_TRUE(looks_like_basic_listing("\r\n  10 CLS\r\n"));
  EXPECT_FALSE(looks_like_basic_listing("CLS\n10 CLS\n"));
  EXPECT_FALSE(looks_like_basic_listing(""));
}

// Every keyword and every number form, read back by Debian's listbasic from the tape the
// tokenizer's program makes: the text it prints is the text written, blanks aside.
TEST(Tokenize, ListbasicReadsBackEveryKeywordAndNumberForm) {
  if (std::system("command -v listbasic > /dev/null 2>&1") != 0) GTEST_SKIP() << "no listbasic";
  const std::vector<std::string> functions = {
      "SPECTRUM", "PLAY", "RND", "INKEY$", "PI",  "FN",   "POINT", "SCREEN$", "ATTR", "AT",   "TAB",
      "VAL$",     "CODE", "VAL", "LEN",    "SIN", "COS",  "TAN",   "ASN",     "ACS",  "ATN",  "LN",
      "EXP",      "INT",  "SQR", "SGN",    "ABS", "PEEK", "IN",    "USR",     "STR$", "CHR$", "NOT",
      "BIN",      "OR",   "AND", "<=",     ">=",  "<>",   "LINE",  "THEN",    "TO",   "STEP"};
  const std::vector<std::string> commands = {
      "DEF FN", "CAT",    "FORMAT",   "MOVE",      "ERASE", "OPEN #", "CLOSE #", "MERGE",
      "VERIFY", "BEEP",   "CIRCLE",   "INK",       "PAPER", "FLASH",  "BRIGHT",  "INVERSE",
      "OVER",   "OUT",    "LPRINT",   "LLIST",     "STOP",  "READ",   "DATA",    "RESTORE",
      "NEW",    "BORDER", "CONTINUE", "DIM",       "REM",   "FOR",    "GO TO",   "GO SUB",
      "INPUT",  "LOAD",   "LIST",     "LET",       "PAUSE", "NEXT",   "POKE",    "PRINT",
      "PLOT",   "RUN",    "SAVE",     "RANDOMIZE", "IF",    "CLS",    "DRAW",    "CLEAR",
      "RETURN", "COPY",   "SPECTRUM", "PLAY"};
  std::vector<std::string> lines;
  for (const std::string& keyword : functions) lines.push_back("PRINT a " + keyword + " b");
  for (const std::string& keyword : commands) lines.push_back(keyword);
  lines.push_back("PRINT 0+7+65535+65536+1.5+.25+3.14159265+1E3+2e-3+1E+2+123456789+BIN 1011");
  Text listing;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    listing += std::to_string(i + 1) + " " + lines[i] + "\r\n";
  }
  BasicProgram program = tokenize_basic(listing, no_labels);
  ASSERT_EQ(program.error, "");
  std::filesystem::path tape = std::filesystem::temp_directory_path() / "keltro-listbasic.tap";
  {
    std::ofstream out(tape, std::ios::binary);
    out << basic_loader_blocks("every", program);
  }
  Text printed;
  if (FILE* pipe = popen(("listbasic '" + tape.string() + "'").c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) printed.append(buffer, n);
    pclose(pipe);
  }
  std::filesystem::remove(tape);
  auto without_blanks = [](std::string_view t) {
    Text out;
    for (char c : t) {
      if (c != ' ') out += c;
    }
    return out;
  };
  Text expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    expected += std::to_string(i + 1) + without_blanks(lines[i]) + "\n";
  }
  EXPECT_EQ(without_blanks(printed), expected);
}

}  // namespace
}  // namespace keltro::output
