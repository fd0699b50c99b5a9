#include "syntax/split.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/console.h"
#include "support.h"
#include "syntax/line_loop.h"

namespace keltro::syntax {
namespace {

using support::capture;

// A statement as one line, "-" for no value: label | mnemonic | operand 1 | operand 2.
Text show(const Statement& s) {
  auto field = [](const auto& f) { return f ? Text(*f) : Text("-"); };
  return field(s.label) + " | " + s.mnemonic + " | " + field(s.operand1) + " | " +
         field(s.operand2);
}

struct SplitCase {
  const char* line;  // as it reaches split_statement: trimmed and without its comment
  const char* fields;
};

TEST(SplitStatement, SplitsLinesIntoFields) {
  // The table keeps its columns and its comments between rows as written.
  // clang-format off
  const SplitCase cases[] = {
      {"LD A,B",                "- | LD | A | B"               },
      {"LOOP DJNZ LOOP",        "LOOP | DJNZ | LOOP | -"       },
      {"START: LD HL,#4000",    "START | LD | HL | 0x4000"     }, // the colon ends the label
      {"NOP",                   "- | NOP | - | -"              },
      {"BUFFER",                "BUFFER | DEFS | 0 | -"        },
      {"MSG DEFM \"Hi, you\"",  "MSG | DEFM | \"Hi, you\" | -" },
      {"DEFM \"a, b, c\"",      "- | DEFM | \"a, b, c\" | -"   },
      {"DEFB 1,2,3",            "- | DEFB | 1 | 2,3"           },
      {"DEFB 0,\"x\"",          "- | DEFB | 0 | \"x\""         },
      {"LD A,%101",             "- | LD | A | 5"               },
      {"LD A,1010B",            "- | LD | A | 10"              },
      {"LD A,0FFH",             "- | LD | A | 0x0FF"           },
 // Letter case is kept; mnemonics are found in any case.
      {"ld a,b",                "- | ld | a | b"               },
 // A TAB separates like a blank, also at the end of a line.
      {"LD A,B\t",              "- | LD | A | B"               },
 // A string is one piece of its word, blanks and commas included; a label before a string
 // defines it as DEFM does.
      {"MSG \"a, b, c\"",       "MSG | DEFM | \"a, b, c\" | -" },
      {"MSG \"abc\"",           "MSG | DEFM | \"abc\" | -"     },
      {"DEFB 22,0,\"PRESS SPACE\"", "- | DEFB | 22 | 0,\"PRESS SPACE\""},
      {"DEFB \"a\",\"b\"",        "- | DEFB | \"a\" | \"b\""       },
      {"DEFB 13,\" \"",          "- | DEFB | 13 | \" \""         },
      {"DEFB \", \",1",          "- | DEFB | \", \" | 1"         },
      {"DEFB $41,\"$\"",        "- | DEFB | 0x41 | \"$\""       }, // no rewriting inside strings
      {"LD A,\"a, b, c\"",      "- | LD | A | \"a, b, c\""      }, // the encoder refuses it
      {"LD A,\"a\" ",           "- | LD | A | \"a\""            },
 // Blanks and TABs separate fields; blanks inside operands are taken out, except beside MOD,
 // HIGH and LOW; a label may end with a colon, also alone on its line.
      {"DEFB 1, 2, 3",          "- | DEFB | 1 | 2,3"           },
      {"V DEFB 128,47 ,1",      "V | DEFB | 128 | 47,1"        },
      {"LD A, (IX + 5)",        "- | LD | A | (IX+5)"          },
      {"DEFB\t1",               "- | DEFB | 1 | -"             },
      {"START\tNOP",            "START | NOP | - | -"          },
      {"LD\tA,B",               "- | LD | A | B"               },
      {"start:\tld a , b",      "start | ld | a | b"           },
      {"start:",                "start | DEFS | 0 | -"         },
      {"LD A,HIGH BASE",        "- | LD | A | HIGH BASE"       },
      {"DEFB HIGH X",           "- | DEFB | HIGH X | -"        },
      {"DEFB HIGH,X",           "- | DEFB | HIGH | X"          }, // a label named HIGH
      {"LD A , X MOD 8",        "- | LD | A | X MOD 8"         },
      {"DEFB \"a b\" , 1",       "- | DEFB | \"a b\" | 1"       },
 // A blank inside a value is only a blank: a word that begins with an operator after it goes on
 // the value before it (earlier builds made it a second list item). A word after a blank that
 // begins otherwise is still a list item.
      {"DEFW 31521 +32206",     "- | DEFW | 31521+32206 | -"   },
      {"DB 26 +-20",            "- | DB | 26+-20 | -"          },
      {"DEFS 'k' +-104",        "- | DEFS | 'k'+-104 | -"      },
      {"X DB 0 +1",             "X | DB | 0+1 | -"             },
      {"DB 1 -1,2",             "- | DB | 1-1 | 2"             },
      {"DB 6 !=2",              "- | DB | 6!=2 | -"            },
      {"DB 1 2",                "- | DB | 1 | 2"               },
      {"DB 1 ~2",               "- | DB | 1 | ~2"              },
      {"DB 1, -2",              "- | DB | 1 | -2"              },
 // A label glued to its statement by a colon is the label and the statement; before the colon
 // a mnemonic is no label, and after it a word that is no mnemonic keeps the word one label.
      {"B2:OUTI",               "B2 | OUTI | - | -"            },
      {"Y:OR \"a\"",            "Y | OR | \"a\" | -"           },
      {"AB:EQU \"X\"",          "AB | EQU | \"X\" | -"         },
      {"L1:LD A, (IX + 5)",     "L1 | LD | A | (IX+5)"         },
      {"NOP:NOP",               "NOP:NOP | DEFS | 0 | -"       },
      {"A:B",                   "A:B | DEFS | 0 | -"           },
 // EXA alone is sjasmplus's EX AF,AF'; a word that is no directive anywhere stays a label.
      {"EXA",                   "- | EX | AF | AF'"            },
      {"LOOP EXA",              "LOOP | EX | AF | AF'"         },
      {"JP EXA",                "- | JP | EXA | -"             }, // a label named EXA
      {"MSGS \"x\"",            "MSGS | DEFM | \"x\" | -"      },
      {"ERROR \"x\"",           "ERROR | DEFM | \"x\" | -"     }, // pasmo's is .ERROR
 // The second word is tested first, so a mnemonic word can be a label.
      {"LD CP,5",               "LD | CP | 5 | -"              },
      {"START: NOP",            "START | NOP | - | -"          },
 // Strings: DEFM alone, DEFM's list like DEFB's (earlier builds kept only the first of two
 // strings), the word DEFM in the label field.
      {"DEFM",                  "- | DEFM | - | -"             },
      {"DEFM \"ab\",\"cd\"",    "- | DEFM | \"ab\" | \"cd\""   },
      {"DEFM \"a;b\"",          "- | DEFM | \"a;b\" | -"       },
      {"defm DEFM \"a,b,c\"",   "- | DEFM | \"a,b,c\" | -"     },
      {"DEFMSG DEFM \"a,b,c\"", "DEFMSG | DEFM | \"a,b,c\" | -"},
      {"LD A,\"a\"",            "- | LD | A | \"a\""           },
 // Literal notations.
      {"LD A,#1B",              "- | LD | A | 0x1B"            },
      {"LD A,1BH",              "- | LD | A | 0x1B"            },
      {"LD A,1B",               "- | LD | A | 1"               },
      {"LD A,%",                "- | LD | A | %"               },
      {"LD A,%12",              "- | LD | A | %12"             },
      {"LD A,12B",              "- | LD | A | 12B"             },
      {"LD HL,CAFEH",           "- | LD | HL | CAFEH"          }, // may be a label: read later
      {"LD HL,0CAFEH",          "- | LD | HL | 0x0CAFE"        },
      {"LD HL,#10+#20",         "- | LD | HL | 0x10+0x20"      },
      {"LD HL,2+#10",           "- | LD | HL | 2+#10"          },
      {"LD HL,(#4000)",         "- | LD | HL | (0x4000)"       },
      {"LD HL,&C000",           "- | LD | HL | &C000"          }, // read by the encoders
      {"DEFB (&A5&&101B)&1",    "- | DEFB | (&A5&&101B)&1 | -" }, // && stays the operator
      {"DEFB &AB",              "- | DEFB | &AB | -"           }, // B is a digit here
      {"LD HL,($5C00)",         "- | LD | HL | (0x5C00)"       },
      {"DEFW $10,$20,$30",      "- | DEFW | 0x10 | 0x20,0x30"  },
      {"DEFB 1,2,$20",          "- | DEFB | 1 | 2,$20"         },
      {"LD A,0x1B",             "- | LD | A | 0x1B"            },
 // Lower-case suffixes are read like upper-case ones.
      {"LD A,0ffh",             "- | LD | A | 0x0ff"           },
      {"LD A,101b",             "- | LD | A | 5"               },
 // The directives that write files of the source's own take their list as one operand, which
 // the pass cuts at its commas; before a mnemonic the word is a label, as it always was.
      {"OUTPUT \"game.bin\"",   "- | OUTPUT | \"game.bin\" | -"  },
      {"EMPTYTAP \"x.tap\"",    "- | EMPTYTAP | \"x.tap\" | -"   },
      {".savebin \"a,b\",$8000,10", "- | SAVEBIN | \"a,b\",$8000,10 | -"},
      {"device zxspectrum48",   "- | DEVICE | zxspectrum48 | -"},
      {"OUTPUT NOP",            "OUTPUT | NOP | - | -"         },
      {"SAVEBIN EQU 5",         "SAVEBIN | EQU | 5 | -"        },
  };
  // clang-format on
  for (const SplitCase& c : cases) {
    Statement s;
    Text out = capture([&](host::Console& console) {
      ASSERT_TRUE(split_statement(console, "demo.asm", c.line, 7, s)) << c.line;
    });
    EXPECT_EQ(show(s), c.fields) << c.line;
    EXPECT_EQ(s.line, 7);
    EXPECT_EQ(out, "");
  }
}

TEST(SplitStatement, LongBinaryLiteralKeepsItsWholeValue) {
  // 2 to the power 64: it must still read as too big after the rewriting.
  support::TestRun run;
  host::Console& console = run.assembly.console;
  Statement s;
  ASSERT_TRUE(split_statement(console, "demo.asm", "LD A,%1" + Text(64, '0'), 1, s));
  EXPECT_EQ(show(s), "- | LD | A | 18446744073709551616");
  ASSERT_TRUE(split_statement(console, "demo.asm", "LD A,1" + Text(64, '0') + "B", 1, s));
  EXPECT_EQ(show(s), "- | LD | A | 18446744073709551616");
}

TEST(SplitStatement, RefusesLinesItCannotSplit) {
  const SplitCase cases[] = {
      {"LD A,",               "Statement not recognized"},
      {"DEFB 1,2,",           "Statement not recognized"},
      {"FOO BAR",             "Statement not recognized"},
      {"FOO BAR BAZ",         "Statement not recognized"},
 // Every word is used: a blank between two values, or a word after the operands, is refused.
  // Earlier builds dropped the words after the fourth, or made the line an empty string.
      {"X LD A,B C",          "Statement not recognized"},
      {"DEFM a b c",          "Statement not recognized"},
      {"DEFB 1 2 3",          "Statement not recognized"},
      {"LD A,1 2",            "Statement not recognized"},
      {"LOOP LX A,B",         "Statement not recognized"},
      {"START: X",            "Statement not recognized"},
      {": NOP",               "Statement not recognized"},
      {"FOO BAR BAZ QUX",     "Statement not recognized"},
 // A directive of another assembler before a string is no label with its string.
      {"TAPOUT \"game.tap\"", "Statement not recognized"},
      {"EMPTYTRD \"x.trd\"",  "Statement not recognized"},
      {".savetrd \"x.trd\"",  "Statement not recognized"},
      {"MSG \"a, b, c",       "Unterminated string"     },
      {"DEFM \"a\"b\"",       "Unterminated string"     },
      {"\"abc\"",             "Statement not recognized"},
      {"DEFM \"abc",          "Unterminated string"     },
  };
  for (const SplitCase& c : cases) {
    Statement s;
    Text out = capture([&](host::Console& console) {
      EXPECT_FALSE(split_statement(console, "demo.asm", c.line, 12, s)) << c.line;
    });
    EXPECT_EQ(out, Text("\nDEMO.ASM: ") + c.fields + " at line 12\n") << c.line;
  }
}

TEST(RemoveComment, CutsAtTheFirstSemicolonOutsideDoubleQuotes) {
  const std::pair<const char*, const char*> cases[] = {
      {"LD A,B ; load",      "LD A,B "         },
      {"; whole line",       ""                },
      {"DEFM \"a;b\" ; c",   "DEFM \"a;b\" "   },
      {"DEFM 'a;b'",         "DEFM 'a;b'"      },
      {"EX AF,AF' ; it's",   "EX AF,AF' "      },
      {"DEFM \"a\",\"b\";c", "DEFM \"a\",\"b\""},
      {"DEFM \"a;b",         "DEFM \"a;b"      },
      {"NOP",                "NOP"             },
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(remove_comment(line), expected) << line;
}

// Each statement the loop hands over, as "line: fields".
std::vector<Text> read_all(const Text& text) {
  support::TestRun run;
  host::Console& console = run.assembly.console;
  std::vector<Text> seen;
  read_statements(console, "demo.asm", text, [&](const Statement& s, bool&) {
    seen.push_back(std::to_string(s.line) + ": " + show(s));
    return true;
  });
  return seen;
}

TEST(ReadStatements, CountsPhysicalCrLfLines) {
  Text text =
      "ORG 100\r\n"
      "\r\n"
      "   ; only a comment\r\n"
      "\t\tNOP ; indented with TABs\r\n"
      "LD A,B\t; a TAB before the comment goes\r\n"
      "MSG DEFM \"abc\" ; blanks after a string go\r\n"
      "NOP\t\r\r\n"
      "LD A,B\nNOP\r\n"
      "  \t  ";
  std::vector<Text> expected = {
      "1: - | ORG | 100 | -",
      "4: - | NOP | - | -",
      "5: - | LD | A | B",
      "6: MSG | DEFM | \"abc\" | -",
      "7: - | NOP | - | -",
      // A lone LF ends a line too, and counts as one (it used to be a byte of line 8).
      "8: - | LD | A | B",
      "9: - | NOP | - | -",
  };
  EXPECT_EQ(read_all(text), expected);
}

TEST(ReadStatements, NamesEachTemporaryLabelAndItsReferences) {
  // Each label 1 gets a name of its own; 1B and 1_B name the nearest above (its own line
  // included), 1F and 1_F the nearest below. Numbers in other notations, strings, characters and
  // 11B (no label 11) are left as they are.
  Text text =
      "1 NOP\r\n"
      "1: DJNZ 1B\r\n"
      " JP 1F\r\n"
      " DEFW 1_B*2,1b\r\n"
      " LD A,&1B\r\n"
      " DEFB \"1B\",11B\r\n"
      "01:JR 1_F\r\n"
      "1 NOP\r\n";
  std::vector<Text> expected = {
      "1: 1?1 | NOP | - | -",      "2: 1?2 | DJNZ | 1?2 | -", "3: - | JP | 1?3 | -",
      "4: - | DEFW | 1?2*2 | 1?2", "5: - | LD | A | &1B",     "6: - | DEFB | \"1B\" | 3",
      "7: 1?3 | JR | 1?4 | -",     "8: 1?4 | NOP | - | -",
  };
  EXPECT_EQ(read_all(text), expected);
}

TEST(ReadStatements, StopsWhereTheVisitorOrTheSplitterSays) {
  int visits = 0;
  Text out = capture([&](host::Console& console) {
    EXPECT_TRUE(read_statements(console, "a.asm", "NOP\r\nEND\r\nFOO BAR\r\n",
                                [&](const Statement& s, bool& stop) {
                                  ++visits;
                                  stop = s.mnemonic == "END";
                                  return true;
                                }));
  });
  EXPECT_EQ(visits, 2);
  EXPECT_EQ(out, "");

  visits = 0;
  out = capture([&](host::Console& console) {
    EXPECT_FALSE(read_statements(console, "a.asm", "NOP\r\nFOO BAR\r\nNOP\r\n",
                                 [&](const Statement&, bool&) {
                                   ++visits;
                                   return true;
                                 }));
  });
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(out, "\nA.ASM: Statement not recognized at line 2\n");

  // A comma that a blank followed is not a final comma, though the blank goes with the comment:
  // the line splits as LD with the one operand A, and the encoder decides.
  visits = 0;
  out = capture([&](host::Console& console) {
    EXPECT_FALSE(read_statements(console, "a.asm", "LD A, ; note\r\nLD A,\r\n",
                                 [&](const Statement& s, bool&) {
                                   ++visits;
                                   EXPECT_EQ(s.mnemonic, "LD");
                                   EXPECT_EQ(s.operand1, Text("A"));
                                   EXPECT_EQ(s.operand2, std::nullopt);
                                   return true;
                                 }));
  });
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(out, "\nA.ASM: Statement not recognized at line 2\n");

  visits = 0;
  capture([&](host::Console& console) {
    EXPECT_FALSE(read_statements(console, "a.asm", "NOP\r\nNOP\r\n", [&](const Statement&, bool&) {
      ++visits;
      return false;
    }));
  });
  EXPECT_EQ(visits, 1);
}

}  // namespace
}  // namespace keltro::syntax
