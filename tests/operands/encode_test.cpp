#include "operands/encode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "host/console.h"
#include "support.h"

namespace keltro::operands {
namespace {

using symbols::Assembly;
using symbols::LabelTable;
using testing::HasSubstr;

using support::hex;

LabelTable table_of(std::initializer_list<std::pair<const char*, long long>> labels) {
  LabelTable table;
  long long line = 1;
  for (const auto& [name, value] : labels) symbols::append(table, {name, value, line++});
  return table;
}

// The second-pass table most cases use.
const LabelTable& test_labels() {
  static const LabelTable kTable = table_of({
      {"LABEL", 32768},
      {"LBL",   32769},
      {"FIVE",  5    },
      {"AB",    10   },
      {"ABC",   20   },
      {"F",     5    },
      {"X",     7    },
      {"Count", 3    },
      {"OFS",   3    },
      {"PORT",  0x12 },
      {"BIG",   300  }
  });
  return kTable;
}

// The run must stop with exactly this source message (file DEMO.ASM, line 7) and status 1.
void expect_stop(const std::function<void(Assembly&)>& encode, const Text& message) {
  support::Stopped stopped = support::run_until_stop(encode);
  EXPECT_EQ(stopped.how, "") << message;
  EXPECT_THAT(stopped.output, HasSubstr("\nDEMO.ASM: " + message + " at line 7\n")) << message;
  EXPECT_EQ(stopped.status, 1) << message;
}

void expect_abort(const std::function<void(Assembly&)>& encode, const Text& description) {
  support::Stopped stopped = support::run_until_stop(encode);
  EXPECT_THAT(stopped.how.value_or("no stop"), HasSubstr(description)) << description;
  EXPECT_NE(stopped.how, "") << description;
}

struct Case {
  const char* operand;
  const char* bytes;
};

struct Stop {
  const char* operand;
  const char* message;
};

TEST(Placeholders, FirstPassGivesZeroBytesOfTheFinalLength) {
  support::TestRun run;
  for (const char* operand : {"70000", "NOWHERE+1", "\"A\"", "5/0", ""}) {
    EXPECT_EQ(hex(encode_word(run.assembly, "demo.asm", operand, nullptr, 7)), "00 00") << operand;
  }
  EXPECT_EQ(hex(encode_word_list(run.assembly, "demo.asm", "1,,NOWHERE,", nullptr, 7)),
            "00 00 00 00");
  for (const char* operand : {"999", "NOWHERE", "5/0", "\"A\""}) {
    EXPECT_EQ(hex(encode_byte(run.assembly, "demo.asm", operand, nullptr, 7)), "00") << operand;
  }
  EXPECT_EQ(hex(encode_byte_list(run.assembly, "demo.asm", "\"HELLO\"", nullptr, 7)),
            "00 00 00 00 00");
  // An escape is one byte in the first pass too.
  EXPECT_EQ(hex(encode_byte_list(run.assembly, "demo.asm", "\"A\\nB\\x41\"", nullptr, 7)),
            "00 00 00 00");
  EXPECT_EQ(hex(encode_byte_list(run.assembly, "demo.asm", "1,\"AB\"", nullptr, 7)), "00 00 00");
  EXPECT_EQ(hex(encode_relative_jump(run.assembly, "demo.asm", 40000, "NOWHERE", nullptr, 7)),
            "00");
  EXPECT_EQ(hex(encode_displacement(run.assembly, "demo.asm", "(IX+NOWHERE)", nullptr, 7)), "00");
  EXPECT_EQ(hex(encode_port(run.assembly, "demo.asm", "(999)", nullptr, 7)), "00");
}

TEST(PlaceholdersStops, SomeChecksAreMadeInTheFirstPassToo) {
  expect_stop([&](Assembly& a) { encode_displacement(a, "demo.asm", "(IX+200)", nullptr, 7); },
              "Displacement out of range");
  expect_stop([&](Assembly& a) { encode_byte_list(a, "demo.asm", "1,", nullptr, 7); },
              "Statement not recognized");
  // A word is no place for a string of two characters (a word to some assemblers, an error to
  // others), nor a text in single quotes.
  expect_stop([&](Assembly& a) { encode_word(a, "demo.asm", "\"AB\"", nullptr, 7); },
              "Statement not recognized");
  expect_stop([&](Assembly& a) { encode_word(a, "demo.asm", "'AB'", nullptr, 7); },
              "Statement not recognized");
  // A string that is not closed, or an escape that is none, is refused at once.
  expect_stop([&](Assembly& a) { encode_byte_list(a, "demo.asm", "\"HELLO", nullptr, 7); },
              "Unterminated string");
  expect_stop([&](Assembly& a) { encode_byte_list(a, "demo.asm", "\"A\\qB\"", nullptr, 7); },
              "Unknown escape \\q");
  // One value where an instruction takes one: no list, no unclosed bracket, a string of one
  // character. Earlier builds took the last item, dropped the last byte for the bracket, or
  // gave every character of the string.
  for (const char* operand : {"1,2", "(1234", "(IX", "\"AB\"", "\"\""}) {
    expect_stop([&](Assembly& a) { encode_byte(a, "demo.asm", operand, nullptr, 7); },
                "Statement not recognized");
  }
  expect_stop([&](Assembly& a) { encode_word(a, "demo.asm", "(1234", nullptr, 7); },
              "Statement not recognized");
  expect_stop([&](Assembly& a) { encode_displacement(a, "demo.asm", "(IX+15", nullptr, 7); },
              "Statement not recognized");
}

TEST(EncodeWord, LiteralAndExpressionPaths) {
  support::TestRun run;
  const Case cases[] = {
      {"40000",       "40 9C"},
      {"(40000)",     "40 9C"},
      {"0X5C00",      "00 5C"},
      {"65535",       "FF FF"},
      {"0FFFFH",      "FF FF"},
      {"%101",        "05 00"},
      {"",            "00 00"},
      {"-1",          "FF FF"},
      {"-32768",      "00 80"},
      {"0-7/2",       "FC FF"}, // 65532.5, integer part
      {"7388/7*7",    "DC 1C"}, // 7388, though real arithmetic leaves it a hair below
      {"LBL/2",       "00 40"},
      {"LABEL+1",     "01 80"},
      {"(LABEL)",     "00 80"},
      {"label+1",     "01 80"},
      {"2*LABEL-3",   "FD FF"},
      {"((FIVE))",    "05 00"},
      {"ABC+AB",      "1E 00"},
 // Names are replaced as whole words: earlier builds also replaced them inside numbers and
  // longer names (0XF+F gave 0X5+5 = 10, 0X10+X gave 0710+7 = 717, AB+ABC gave 10+10C).
      {"AB+ABC",      "1E 00"},
      {"0XF+F",       "14 00"},
      {"0X10+X",      "17 00"},
      {"Count+COUNT", "06 00"},
      {"FIVE+FIVE",   "0A 00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(encode_word(run.assembly, "demo.asm", c.operand, &test_labels(), 7)), c.bytes)
        << c.operand;
  }
}

TEST(EncodeWord, LooksInTheDefpTableFirst) {
  support::TestRun run;
  symbols::append(run.assembly.defp_names, {"X", 1, 1});
  symbols::append(run.assembly.defp_names, {"ONLYDEFP", 0x1234, 2});
  EXPECT_EQ(hex(encode_word(run.assembly, "demo.asm", "X", &test_labels(), 7)), "01 00");
  EXPECT_EQ(hex(encode_word(run.assembly, "demo.asm", "ONLYDEFP+X", &test_labels(), 7)), "35 12");
  // The 8-bit encoders read only the table they are given.
  EXPECT_EQ(hex(encode_byte(run.assembly, "demo.asm", "X", &test_labels(), 7)), "07");
}

TEST(EncodeWordStops, RangeAndLabelMessages) {
  const Stop cases[] = {
      {"65536",                   "Number too big"                         },
      {"(65536)",                 "Number too big"                         },
      {"99999999999999999999999", "Number too big"                         },
      {"NOWHERE+1",               "Undefined label NOWHERE"                },
      {"nowhere+ALSO",            "Undefined label NOWHERE"                },
      {"FIVE+ALSO+NOWHERE",       "Undefined label ALSO"                   },
      {"1,2",                     "Statement not recognized"               },
      {",5",                      "Statement not recognized"               },
      {"(1234",                   "Statement not recognized"               },
      {"LABEL*2",                 "Label value too big LABEL*2 = 65536"    },
      {"label*2",                 "Label value too big LABEL*2 = 65536"    },
      {"((70000))",               "Label value too big 70000 = 70000"      },
 // A fraction prints with two decimals, an integer as plain digits.
      {"0-1/2",                   "Label value too big 0-1/2 = 65535.50"   },
      {"131071/2",                "Label value too big 131071/2 = 65535.50"},
 // A negative value the width cannot hold is refused as it stands; earlier builds folded
  // it (-65536 gave 00 00).
      {"-32769",                  "Label value too big -32769 = -32769"    },
      {"-65536",                  "Label value too big -65536 = -65536"    },
 // Still negative after one fold: refused with the folded value.
      {"-65537",                  "Label value too big -65537 = -1"        },
      {"0-70000",                 "Label value too big 0-70000 = -4464"    },
  };
  for (const Stop& c : cases) {
    expect_stop([&](Assembly& a) { encode_word(a, "demo.asm", c.operand, &test_labels(), 7); },
                c.message);
  }
}

TEST(EncodeWordStops, UnevaluableTextsAbort) {
  expect_abort([&](Assembly& a) { encode_word(a, "demo.asm", "5+", &test_labels(), 7); },
               "malformed expression 5+ (operand missing at the end");
  expect_abort([&](Assembly& a) { encode_word(a, "demo.asm", "LBL/0", &test_labels(), 7); },
               "division by zero in 32769/0");
  expect_abort([&](Assembly& a) { encode_word(a, "demo.asm", "1FH+", &test_labels(), 7); },
               "malformed expression 1FH+");
}

TEST(EncodeWordList, TwoBytesPerItemAndWordValueReadsThemBack) {
  support::TestRun run;
  const Case cases[] = {
      {"1,2,",          "01 00 02 00"},
      {"1,,2,",         "01 00 02 00"},
      {"40000,LABEL+1", "40 9C 01 80"},
      {"",              "00 00"      }, // no item at all is one empty item, the literal 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(encode_word_list(run.assembly, "demo.asm", c.operand, &test_labels(), 7)),
              c.bytes)
        << c.operand;
  }
  EXPECT_EQ(word_value("\xFF\xFF"), 65535);
  EXPECT_EQ(word_value("\x05"), 5);
  EXPECT_EQ(word_value(""), 0);
  EXPECT_EQ(word_value(encode_word(run.assembly, "demo.asm", "2*LABEL-3", &test_labels(), 7)),
            65533);
}

TEST(EncodeByte, LiteralExpressionAndStringPaths) {
  support::TestRun run;
  const Case cases[] = {
      {"255",       "FF"},
      {"0FEH",      "FE"},
      {"0XFE",      "FE"},
      {"%11111110", "FE"},
      {"11111110B", "FE"},
      {"254",       "FE"},
      {"",          "00"},
      {"-1",        "FF"},
      {"-128",      "80"},
      {"7/2",       "03"},
      {"0-7/2",     "FC"},
      {"(5)",       "05"},
      {"(FIVE)",    "05"},
      {"BIG-299",   "01"},
      {"X",         "07"},
      {"\"A\"",     "41"},
      {"\"a\"",     "61"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(encode_byte(run.assembly, "demo.asm", c.operand, &test_labels(), 7)), c.bytes)
        << c.operand;
  }
}

TEST(EncodeByteStops, RangeAndLabelMessages) {
  const Stop cases[] = {
      {"256",     "Number too big"                    },
      {"0X100",   "Number too big"                    },
      {"0-1/2",   "Label value too big 0-1/2 = 255.50"},
      {"BIG+1",   "Label value too big BIG+1 = 301"   },
      {"(BIG+1)", "Label value too big BIG+1 = 301"   },
      {"-257",    "Label value too big -257 = -1"     },
      {"-129",    "Label value too big -129 = -129"   }, // earlier builds gave 7F
      {"-256",    "Label value too big -256 = -256"   }, // earlier builds gave 00
      {"0-300",   "Label value too big 0-300 = -44"   },
      {"NOWHERE", "Undefined label NOWHERE"           },
      {"\"AB",    "Unterminated string"               },
      {"\"AB\"",  "Statement not recognized"          }, // one character, not two
  };
  for (const Stop& c : cases) {
    expect_stop([&](Assembly& a) { encode_byte(a, "demo.asm", c.operand, &test_labels(), 7); },
                c.message);
  }
  // Brackets stay in the text of the expression.
  expect_abort([&](Assembly& a) { encode_byte(a, "demo.asm", "(0FEH*)", &test_labels(), 7); },
               "malformed expression (0FEH*)");
}

TEST(EncodeByteListAndString, ItemsAndStrings) {
  support::TestRun run;
  const Case lists[] = {
      {"1,2,3",       "01 02 03"   },
      {"1,,2",        "01 02"      },
      {"\"AB\",3",    "41 42 03"   },
      {"3,\"a b\"",   "03 61 20 62"}, // a string keeps its blanks and case anywhere in the list
      {"\",\",\" \"", "2C 20"      },
      {"0FEH,FIVE",   "FE 05"      },
  };
  for (const Case& c : lists) {
    EXPECT_EQ(hex(encode_byte_list(run.assembly, "demo.asm", c.operand, &test_labels(), 7)),
              c.bytes)
        << c.operand;
  }
  const Case strings[] = {
      {"\"\"",          ""                          },
      {"\"Hi, there\"", "48 69 2C 20 74 68 65 72 65"},
  };
  for (const Case& c : strings)
    EXPECT_EQ(hex(encode_string(run.assembly, "demo.asm", c.operand, 7)), c.bytes);
}

TEST(EncodeByteListAndStringStops, Messages) {
  expect_stop([&](Assembly& a) { encode_byte_list(a, "demo.asm", "1,2,", &test_labels(), 7); },
              "Statement not recognized");
  // No escapes: a quote inside a string ends it, and what follows is no string.
  expect_stop([&](Assembly& a) { encode_string(a, "demo.asm", "\"A\"B\"", 7); },
              "Unterminated string");
  expect_stop([&](Assembly& a) { encode_string(a, "demo.asm", "\"", 7); }, "Unterminated string");
  expect_stop([&](Assembly& a) { encode_string(a, "demo.asm", "\"AB", 7); }, "Unterminated string");
  expect_stop([&](Assembly& a) { encode_string(a, "demo.asm", "", 7); }, "Unterminated string");
}

TEST(EncodeDisplacement, DisplacementKeepsItsSign) {
  support::TestRun run;
  const Case cases[] = {
      {"(IX+5)",   "05"},
      {"(IY-5)",   "FB"},
      {"(IX)",     "00"},
      {"(IX+127)", "7F"},
      {"(IX-128)", "80"},
      {"(IX+OFS)", "03"},
      {"(IX-OFS)", "FD"},
      {"(IX+0)",   "00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(encode_displacement(run.assembly, "demo.asm", c.operand, &test_labels(), 7)),
              c.bytes)
        << c.operand;
  }
}

TEST(EncodeDisplacementStops, Messages) {
  const Stop cases[] = {
      {"(IX+128)",     "Displacement out of range"       },
      {"(IX-129)",     "Displacement out of range"       },
      {"(IX+0X100)",   "Label value too big +0X100 = 256"},
      {"(IX+BIG)",     "Label value too big +BIG = 300"  },
 // The whole value is held to -128 .. 127: earlier builds gave 90 (IY-112) and C8 (IX-56).
      {"(IY+0X90)",    "Displacement out of range"       },
      {"(IX+BIG-100)", "Displacement out of range"       },
  };
  for (const Stop& c : cases) {
    expect_stop(
        [&](Assembly& a) { encode_displacement(a, "demo.asm", c.operand, &test_labels(), 7); },
        c.message);
  }
  // 10 passes the range test; +10H* cannot be evaluated.
  expect_abort(
      [&](Assembly& a) { encode_displacement(a, "demo.asm", "(IX+10H*)", &test_labels(), 7); },
      "malformed expression +10H*");
}

const LabelTable& jump_targets() {
  static const LabelTable kTable = table_of({
      {"AT0",     40000},
      {"AT1",     40001},
      {"AT2",     40002},
      {"AT129",   40129},
      {"AT130",   40130},
      {"BACK126", 39874},
      {"BACK127", 39873},
      {"FAR",     50000}
  });
  return kTable;
}

TEST(EncodeRelativeJump, DistanceFromTheAddressAfterTheInstruction) {
  support::TestRun run;
  const Case cases[] = {
      {"AT2",     "00"},
      {"at2",     "00"},
      {"AT1",     "FF"},
      {"AT0",     "FE"},
      {"AT129",   "7F"},
      {"BACK126", "80"},
 // An expression of the target address (earlier builds looked for a label named AT0+2).
      {"AT0+2",   "00"},
      {"AT129-1", "7E"},
 // A literal is the displacement byte itself.
      {"5",       "05"},
      {"0X10",    "10"},
      {"0FEH",    "FE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        hex(encode_relative_jump(run.assembly, "demo.asm", 40000, c.operand, &jump_targets(), 7)),
        c.bytes)
        << c.operand;
  }
}

TEST(EncodeRelativeJumpStops, Messages) {
  const Stop cases[] = {
      {"AT130",          "Jump out of range AT130 = 128"                    },
      {"back127",        "Jump out of range BACK127 = -129"                 },
      {"FAR",            "Jump out of range FAR = 9998"                     },
      {"256",            "Number too big"                                   },
      {"AT129+1",        "Jump out of range AT129+1 = 128"                  },
      {"NOWHERE+2",      "Undefined label NOWHERE"                          },
      {"AT0*1000000000", "Jump out of range AT0*1000000000 = 39999999959998"}, // never wrapped
      {"loop",           "Undefined label LOOP"                             },
  };
  for (const Stop& c : cases) {
    expect_stop(
        [&](Assembly& a) {
          encode_relative_jump(a, "demo.asm", 40000, c.operand, &jump_targets(), 7);
        },
        c.message);
  }
}

TEST(EncodePort, PortInsideTheBrackets) {
  support::TestRun run;
  const Case cases[] = {
      {"(254)",    "FE"},
      {"(0FEH)",   "FE"},
      {"(0XFE)",   "FE"},
      {"(PORT)",   "12"},
      {"(PORT+1)", "13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(encode_port(run.assembly, "demo.asm", c.operand, &test_labels(), 7)), c.bytes)
        << c.operand;
  }
  expect_stop([&](Assembly& a) { encode_port(a, "demo.asm", "(256)", &test_labels(), 7); },
              "Number too big");
}

}  // namespace
}  // namespace keltro::operands
