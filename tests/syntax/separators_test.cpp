#include "syntax/separators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keltro::syntax {
namespace {

// The statements of a comment-free line as statement_end cuts it, joined by " | ".
std::string statements(std::string_view line) {
  std::string out;
  for (std::size_t from = 0; from <= line.size();) {
    std::size_t end = statement_end(line, from);
    if (!out.empty() || from > 0) out += " | ";
    out += line.substr(from, end - from);
    from = end + 1;
  }
  return out;
}

TEST(StatementEnd, CutsAtColonsThatSeparateStatementsOnly) {
  struct Case {
    const char* line;
    const char* statements;
  };
  const Case cases[] = {
      {"LD A,1 : LD B,2",          "LD A,1  |  LD B,2"         },
      {"XOR A:RET",                "XOR A | RET"               },
      {"LOOP: LD A,B : DJNZ LOOP", "LOOP: LD A,B  |  DJNZ LOOP"},
      {"RET :",                    "RET  | "                   },
      {": NOP",                    " |  NOP"                   },
 // Colons in the first word, in quotes and in names stay.
      {"L1:RET",                   "L1:RET"                    },
      {"NOP:NOP",                  "NOP:NOP"                   },
      {"LD A,X:Y",                 "LD A,X:Y"                  },
      {"LD A,':'",                 "LD A,':'"                  },
      {"DEFM \"a:b\\\":c\"",       "DEFM \"a:b\\\":c\""        },
      {"DEFM 'a:''b'",             "DEFM 'a:''b'"              },
 // The quote of AF' opens no text: the colon after it separates.
      {"EX AF,AF':NOP",            "EX AF,AF' | NOP"           },
      {"EX AF,af' : LD A,':'",     "EX AF,af'  |  LD A,':'"    },
  };
  for (const Case& c : cases) EXPECT_EQ(statements(c.line), c.statements) << c.line;
}

TEST(EndOfQuotedText, ReadsTextsInSingleQuotesAndKeepsCharacters) {
  struct Case {
    const char* line;
    std::size_t at;
    std::size_t end;
  };
  const Case cases[] = {
      {"'PASSED',0", 0, 8},
      {"'It''s'",    0, 7},
      {"''''",       0, 4},
      {"';''',1",    0, 5},
      {"'''pt'",     0, 6},
 // A character where a value may end after it; a quote after a word; an unclosed quote.
      {"'''+'a'",    0, 3},
      {"'a',1",      0, 3},
      {"EX AF,AF'",  8, 8},
      {"'abc",       0, 0},
      {"\"a'b\"'c'", 0, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(end_of_quoted_text(c.line, c.at), c.end) << c.line;
}

TEST(WithoutBlockComments, ReplacesEachCommentByABlankAcrossLines) {
  struct Case {
    std::vector<const char*> lines;
    std::vector<const char*> read;  // "=" : the line stands as written
    int depth_after;
  };
  const Case cases[] = {
      {{"NOP"},                          {"="},                 0},
      {{"LD /* r */ A,1"},               {"LD   A,1"},          0},
      {{"/* a /* b */ c */ NOP"},        {"  NOP"},             0},
      {{"NOP /* a", "LD A,1", "*/ RET"}, {"NOP ", "", "  RET"}, 0},
      {{"NOP /* a /* b */", "*/"},       {"NOP ", " "},         0},
      {{"/*"},                           {""},                  1},
 // Quotes, a comment and a word around /* keep it as written.
      {{"DEFM \"/*\""},                  {"="},                 0},
      {{"NOP ; /* no"},                  {"="},                 0},
      {{"NOP // /* no"},                 {"="},                 0},
      {{"X/*Y"},                         {"="},                 0},
  };
  for (const Case& c : cases) {
    int depth = 0;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      std::optional<Text> read = without_block_comments(c.lines[i], depth);
      EXPECT_EQ(read ? *read : Text("="), c.read[i]) << c.lines[i];
    }
    EXPECT_EQ(depth, c.depth_after) << c.lines[0];
  }
}

}  // namespace
}  // namespace keltro::syntax
