#include "syntax/source_lines.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/console.h"
#include "support.h"
#include "syntax/line_loop.h"
#include "syntax/split.h"

namespace keltro::syntax {
namespace {

// Every line as "number: text", blank lines as "number:".
std::vector<Text> shown_lines(const SourceLines& lines) {
  std::vector<Text> shown;
  lines.for_each_line([&](long long number, std::string_view line) {
    shown.push_back(std::to_string(number) + ":" + (line.empty() ? "" : " " + Text(line)));
  });
  return shown;
}

TEST(SourceLines, ATextIsOnePieceThatViewsIt) {
  const Text text = "ORG 100\r\nNOP\r\n\r\nRET\r\n";
  SourceLines lines(text);
  ASSERT_EQ(lines.pieces().size(), 1u);
  EXPECT_EQ(lines.pieces()[0].text.data(), text.data());
  // A final line break ends the last line; it starts no empty one.
  EXPECT_EQ(lines.line_count(), 4);
  EXPECT_EQ(shown_lines(lines), (std::vector<Text>{"1: ORG 100", "2: NOP", "3:", "4: RET"}));
  EXPECT_EQ(SourceLines(std::string_view("NOP")).line_count(), 1);
  EXPECT_EQ(lines.line_text(2), "NOP");
  EXPECT_EQ(lines.line_text(5), "");
}

// The expansion's lines: those that follow each other in one file stay one view of it; lines it
// makes are kept; blank lines, conditions and bytes keep the numbering.
TEST(SourceLines, BuiltLineByLine) {
  const Text file = "ORG 100\r\nNOP\r\nLAST NOP";
  std::string_view org = std::string_view(file).substr(0, 7);
  std::string_view nop = std::string_view(file).substr(9, 3);
  SourceLines lines;
  lines.add_line(org, std::string_view(file).substr(0, 9));
  lines.add_line(nop, std::string_view(file).substr(9, 5));
  lines.add_blank();
  lines.add_line("LD A,1");  // made by the expansion
  lines.add_line("LD B,2");
  lines.add_condition("IF $ > 100");
  const Text bytes(17, '\x07');
  lines.add_bytes(bytes);
  lines.add_condition("ENDIF");
  lines.add_line("LAST NOP", std::string_view(file).substr(14));  // no line break: kept

  ASSERT_EQ(lines.pieces().size(), 6u);
  EXPECT_EQ(lines.pieces()[0].text, "ORG 100\r\nNOP\r\n");
  EXPECT_EQ(lines.pieces()[0].text.data(), file.data());
  EXPECT_EQ(lines.pieces()[1].text, "LD A,1\nLD B,2\n");
  EXPECT_EQ(lines.pieces()[2].kind, SourcePiece::Kind::condition);
  EXPECT_EQ(lines.pieces()[3].kind, SourcePiece::Kind::bytes);
  EXPECT_EQ(lines.pieces()[3].first_line, 7);
  EXPECT_EQ(lines.pieces()[4].first_line, 9);
  EXPECT_EQ(lines.line_count(), 10);
  EXPECT_EQ(shown_lines(lines),
            (std::vector<Text>{"1: ORG 100", "2: NOP", "3:", "4: LD A,1", "5: LD B,2",
                               "6: IF $ > 100", "7: DEFB 7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7",
                               "8: DEFB 7", "9: ENDIF", "10: LAST NOP"}));
  EXPECT_EQ(lines.line_text(5), "LD B,2");
  EXPECT_EQ(lines.line_text(8), "");
  EXPECT_EQ(bytes_row_text_size(std::string_view("\x00\x0A\xFF", 3)),
            bytes_row_text(std::string_view("\x00\x0A\xFF", 3)).size());
}

TEST(SourceLines, NamesUsedByDirectivesIgnoreLetterCase) {
  SourceLines lines;
  EXPECT_FALSE(lines.used_by_directive("debug"));
  lines.add_directive_use("Debug");
  lines.add_directive_use("DEBUG");
  EXPECT_TRUE(lines.used_by_directive("debug"));
  EXPECT_FALSE(lines.used_by_directive("debugs"));
}

// The passes read bytes as rows with their lines, and carry out the conditions left for them:
// a false branch's lines and bytes are not read.
TEST(SourceLines, ReadByThePasses) {
  SourceLines lines;
  lines.add_line("ORG 100");
  lines.add_condition("IF X");
  lines.add_line("NOP");
  lines.add_bytes("\x01\x02");
  lines.add_condition("ELSE ; the other branch");
  lines.add_bytes(Text(20, '\x03'));
  lines.add_condition("IF(Y)");
  lines.add_line("HALT");
  lines.add_condition("ENDIF");
  lines.add_condition("ENDIF");
  lines.add_line("RET");
  for (bool x : {true, false}) {
    support::TestRun run;
    std::vector<Text> seen;
    std::vector<Text> asked;
    bool ok = read_statements(
        run.assembly.console, "demo.asm", lines,
        [&](const Statement& s, bool&) {
          seen.push_back(std::to_string(s.line) + " " + s.mnemonic +
                         (s.bytes.data() ? " x" + std::to_string(s.bytes.size()) : ""));
          return true;
        },
        [&](std::string_view expression, long long line) -> std::optional<bool> {
          asked.push_back(std::to_string(line) + " " + Text(expression));
          return expression == "X" ? x : false;
        });
    EXPECT_TRUE(ok);
    if (x) {
      EXPECT_EQ(seen, (std::vector<Text>{"1 ORG", "3 NOP", "4 DEFB x2", "12 RET"}));
      EXPECT_EQ(asked, (std::vector<Text>{"2 X"}));
    } else {
      EXPECT_EQ(seen, (std::vector<Text>{"1 ORG", "6 DEFB x16", "7 DEFB x4", "12 RET"}));
      EXPECT_EQ(asked, (std::vector<Text>{"2 X", "8 (Y)"}));
    }
  }
}

}  // namespace
}  // namespace keltro::syntax
