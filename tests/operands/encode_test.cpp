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

using symbols::LabelTable;
using testing::ExitedWithCode;
using testing::HasSubstr;

using support::HEX;

LabelTable TABLE(std::initializer_list<std::pair<const char*, long long>> labels) {
  LabelTable table;
  long long line = 1;
  for (const auto& [name, value] : labels) symbols::APPEND(table, {name, value, line++});
  return table;
}

// The second-pass table most cases use.
const LabelTable& LABELS() {
  static const LabelTable table = TABLE({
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
  return table;
}

// The run must stop with exactly this source message (file DEMO.ASM, line 7) and status 1.
void EXPECTSTOP(const std::function<void()>& encode, const Text& message) {
  EXPECT_EXIT(
      {
        host::SETOUTPUTSTREAM(stderr);
        encode();
      },
      ExitedWithCode(1), HasSubstr("\nDEMO.ASM: " + message + " at line 7\n"))
      << message;
}

void EXPECTABORT(const std::function<void()>& encode, const Text& description) {
  EXPECT_EXIT(encode(), ExitedWithCode(1), HasSubstr("Run-time error: " + description))
      << description;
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
  for (const char* operand : {"70000", "NOWHERE+1", "\"AB\"", "5/0", ""}) {
    EXPECT_EQ(HEX(OP16("demo.asm", operand, nullptr, 7)), "00 00") << operand;
  }
  EXPECT_EQ(HEX(OP16LIST("demo.asm", "1,,NOWHERE,", nullptr, 7)), "00 00 00 00");
  for (const char* operand : {"999", "NOWHERE", "5/0", "(IX"}) {
    EXPECT_EQ(HEX(OP8("demo.asm", operand, nullptr, 7)), "00") << operand;
  }
  EXPECT_EQ(HEX(OP8("demo.asm", "\"HELLO\"", nullptr, 7)), "00 00 00 00 00");
  EXPECT_EQ(HEX(OP8("demo.asm", "\"HELLO", nullptr, 7)), "00 00 00 00");
  EXPECT_EQ(HEX(OP8("demo.asm", "\"", nullptr, 7)), "");
  EXPECT_EQ(HEX(OP8LIST("demo.asm", "1,\"AB\"", nullptr, 7)), "00 00 00");
  EXPECT_EQ(HEX(OPJRL("demo.asm", 40000, "NOWHERE", nullptr, 7)), "00");
  EXPECT_EQ(HEX(OPDSP("demo.asm", "(IX+NOWHERE)", nullptr, 7)), "00");
  EXPECT_EQ(HEX(OPPRT("demo.asm", "(999)", nullptr, 7)), "00");
}

TEST(PlaceholdersDeathTest, SomeChecksAreMadeInTheFirstPassToo) {
  EXPECTSTOP([] { OPDSP("demo.asm", "(IX+200)", nullptr, 7); }, "Displacement out of range");
  EXPECTSTOP([] { OP8LIST("demo.asm", "1,", nullptr, 7); }, "Statement not recognized");
}

TEST(Op16, LiteralAndExpressionPaths) {
  const Case cases[] = {
      {"40000",       "40 9C"},
      {"(40000)",     "40 9C"},
      {"0X5C00",      "00 5C"},
      {"65535",       "FF FF"},
      {"0FFFFH",      "FF FF"},
      {"%101",        "05 00"},
      {"",            "00 00"},
      {"(1234",       "7B 00"}, // the last byte goes whatever it is
      {"-1",          "FF FF"},
      {"-65536",      "00 00"},
      {"0-7/2",       "FC FF"}, // 65532.5, integer part
      {"LBL/2",       "00 40"},
      {"LABEL+1",     "01 80"},
      {"(LABEL)",     "00 80"},
      {"label+1",     "01 80"},
      {"2*LABEL-3",   "FD FF"},
      {"((FIVE))",    "05 00"},
      {"1,2",         "02 00"},
      {",5",          "05 00"},
 // The substitution is textual and case-sensitive.
      {"ABC+AB",      "1E 00"},
      {"0XF+F",       "0A 00"}, // 0X5+5
      {"0X10+X",      "CD 02"}, // 0710+7 = 717
      {"Count+COUNT", "06 00"},
      {"FIVE+FIVE",   "0A 00"}, // the second replacement finds nothing left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HEX(OP16("demo.asm", c.operand, &LABELS(), 7)), c.bytes) << c.operand;
  }
}

TEST(Op16, LooksInTheDefpTableFirst) {
  symbols::RESETDEFP();
  symbols::APPEND(symbols::DEFPTABLE(), {"X", 1, 1});
  symbols::APPEND(symbols::DEFPTABLE(), {"ONLYDEFP", 0x1234, 2});
  EXPECT_EQ(HEX(OP16("demo.asm", "X", &LABELS(), 7)), "01 00");
  EXPECT_EQ(HEX(OP16("demo.asm", "ONLYDEFP+X", &LABELS(), 7)), "35 12");
  // The 8-bit encoders read only the table they are given.
  EXPECT_EQ(HEX(OP8("demo.asm", "X", &LABELS(), 7)), "07");
  symbols::RESETDEFP();
}

TEST(Op16DeathTest, RangeAndLabelMessages) {
  const Stop cases[] = {
      {"65536",                   "Number too big"                         },
      {"(65536)",                 "Number too big"                         },
      {"99999999999999999999999", "Number too big"                         },
      {"NOWHERE+1",               "Undefined label NOWHERE"                },
      {"nowhere+ALSO",            "Undefined label NOWHERE"                },
      {"FIVE+ALSO+NOWHERE",       "Undefined label ALSO"                   },
      {"\"AB\"",                  "Undefined label \"AB\""                 },
      {"LABEL*2",                 "Label value too big LABEL*2 = 65536"    },
      {"label*2",                 "Label value too big LABEL*2 = 65536"    },
      {"((70000))",               "Label value too big 70000 = 70000"      },
 // A fraction prints with two decimals, an integer as plain digits.
      {"0-1/2",                   "Label value too big 0-1/2 = 65535.50"   },
      {"131071/2",                "Label value too big 131071/2 = 65535.50"},
 // Still negative after one fold: refused with the folded value.
      {"-65537",                  "Label value too big -65537 = -1"        },
      {"0-70000",                 "Label value too big 0-70000 = -4464"    },
  };
  for (const Stop& c : cases) {
    EXPECTSTOP([&] { OP16("demo.asm", c.operand, &LABELS(), 7); }, c.message);
  }
}

TEST(Op16DeathTest, UnevaluableTextsAbort) {
  // AB+ABC becomes 10+10C.
  EXPECTABORT([] { OP16("demo.asm", "AB+ABC", &LABELS(), 7); }, "malformed expression 10+10C");
  EXPECTABORT([] { OP16("demo.asm", "5,", &LABELS(), 7); },
              "malformed expression 5, (empty last list element");
  EXPECTABORT([] { OP16("demo.asm", "LBL/0", &LABELS(), 7); }, "division by zero in 32769/0");
  EXPECTABORT([] { OP16("demo.asm", "1FH+1", &LABELS(), 7); }, "malformed expression 1FH+1");
}

TEST(Op16List, TwoBytesPerItemAndGetval16ReadsThemBack) {
  const Case cases[] = {
      {"1,2,",          "01 00 02 00"},
      {"1,,2,",         "01 00 02 00"},
      {"40000,LABEL+1", "40 9C 01 80"},
      {"",              "00 00"      }, // no item at all is one empty item, the literal 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HEX(OP16LIST("demo.asm", c.operand, &LABELS(), 7)), c.bytes) << c.operand;
  }
  EXPECT_EQ(GETVAL16("\xFF\xFF"), 65535);
  EXPECT_EQ(GETVAL16("\x05"), 5);
  EXPECT_EQ(GETVAL16(""), 0);
  EXPECT_EQ(GETVAL16(OP16("demo.asm", "2*LABEL-3", &LABELS(), 7)), 65533);
}

TEST(Op8, LiteralExpressionAndStringPaths) {
  const Case cases[] = {
      {"255",       "FF"   },
      {"0FEH",      "FE"   },
      {"0XFE",      "FE"   },
      {"%11111110", "FE"   },
      {"11111110B", "FE"   },
      {"254",       "FE"   },
      {"",          "00"   },
      {"-1",        "FF"   },
      {"-128",      "80"   },
      {"-256",      "00"   },
      {"7/2",       "03"   },
      {"0-7/2",     "FC"   },
      {"(5)",       "05"   },
      {"(FIVE)",    "05"   },
      {"BIG-299",   "01"   },
      {"X",         "07"   },
      {"\"A\"",     "41"   },
      {"\"AB\"",    "41 42"}, // a string gives all its characters, even where
  // one byte is due
      {"\"ab\"",    "61 62"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HEX(OP8("demo.asm", c.operand, &LABELS(), 7)), c.bytes) << c.operand;
  }
}

TEST(Op8DeathTest, RangeAndLabelMessages) {
  const Stop cases[] = {
      {"256",     "Number too big"                    },
      {"0X100",   "Number too big"                    },
      {"0-1/2",   "Label value too big 0-1/2 = 255.50"},
      {"BIG+1",   "Label value too big BIG+1 = 301"   },
      {"(BIG+1)", "Label value too big BIG+1 = 301"   },
      {"-257",    "Label value too big -257 = -1"     },
      {"0-300",   "Label value too big 0-300 = -44"   },
      {"NOWHERE", "Undefined label NOWHERE"           },
      {"\"AB",    "Unterminated string"               },
  };
  for (const Stop& c : cases) {
    EXPECTSTOP([&] { OP8("demo.asm", c.operand, &LABELS(), 7); }, c.message);
  }
  // Brackets stay in the text of the expression: an unrewritten literal inside cannot be read.
  EXPECTABORT([] { OP8("demo.asm", "(0FEH)", &LABELS(), 7); }, "malformed expression (0FEH)");
}

TEST(Op8ListAndOpstr, ItemsAndStrings) {
  const Case lists[] = {
      {"1,2,3",     "01 02 03"},
      {"1,,2",      "01 02"   },
      {"\"AB\",3",  "41 42 03"},
      {"0FEH,FIVE", "FE 05"   },
  };
  for (const Case& c : lists) {
    EXPECT_EQ(HEX(OP8LIST("demo.asm", c.operand, &LABELS(), 7)), c.bytes) << c.operand;
  }
  const Case strings[] = {
      {"\"A\"B\"",      "41 22 42"                  }, // no escapes
      {"\"\"",          ""                          },
      {"\"",            ""                          },
      {"\"Hi, there\"", "48 69 2C 20 74 68 65 72 65"},
  };
  for (const Case& c : strings) EXPECT_EQ(HEX(OPSTR("demo.asm", c.operand, 7)), c.bytes);
}

TEST(Op8ListAndOpstrDeathTest, Messages) {
  EXPECTSTOP([] { OP8LIST("demo.asm", "1,2,", &LABELS(), 7); }, "Statement not recognized");
  // A string item is split at its blank; its first word has no closing quote.
  EXPECTSTOP([] { OP8LIST("demo.asm", "\"A B\"", &LABELS(), 7); }, "Unterminated string");
  EXPECTSTOP([] { OPSTR("demo.asm", "\"AB", 7); }, "Unterminated string");
  EXPECTSTOP([] { OPSTR("demo.asm", "", 7); }, "Unterminated string");
}

TEST(Opdsp, DisplacementKeepsItsSign) {
  const Case cases[] = {
      {"(IX+5)",    "05"},
      {"(IY-5)",    "FB"},
      {"(IX)",      "00"},
      {"(IX+127)",  "7F"},
      {"(IX-128)",  "80"},
      {"(IY+0X90)", "90"},
      {"(IX+OFS)",  "03"},
      {"(IX-OFS)",  "FD"},
      {"(IX+0)",    "00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HEX(OPDSP("demo.asm", c.operand, &LABELS(), 7)), c.bytes) << c.operand;
  }
}

TEST(OpdspDeathTest, Messages) {
  const Stop cases[] = {
      {"(IX+128)",   "Displacement out of range"       },
      {"(IX-129)",   "Displacement out of range"       },
      {"(IX+0X100)", "Label value too big +0X100 = 256"},
      {"(IX+BIG)",   "Label value too big +BIG = 300"  },
  };
  for (const Stop& c : cases) {
    EXPECTSTOP([&] { OPDSP("demo.asm", c.operand, &LABELS(), 7); }, c.message);
  }
  // 10 passes the range test; +10H cannot be evaluated.
  EXPECTABORT([] { OPDSP("demo.asm", "(IX+10H)", &LABELS(), 7); }, "malformed expression +10H");
}

const LabelTable& TARGETS() {
  static const LabelTable table = TABLE({
      {"AT0",     40000},
      {"AT1",     40001},
      {"AT2",     40002},
      {"AT129",   40129},
      {"AT130",   40130},
      {"BACK126", 39874},
      {"BACK127", 39873},
      {"FAR",     50000}
  });
  return table;
}

TEST(Opjrl, DistanceFromTheAddressAfterTheInstruction) {
  const Case cases[] = {
      {"AT2",     "00"},
      {"at2",     "00"},
      {"AT1",     "FF"},
      {"AT0",     "FE"},
      {"AT129",   "7F"},
      {"BACK126", "80"},
 // A literal is the displacement byte itself.
      {"5",       "05"},
      {"0X10",    "10"},
      {"0FEH",    "FE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HEX(OPJRL("demo.asm", 40000, c.operand, &TARGETS(), 7)), c.bytes) << c.operand;
  }
}

TEST(OpjrlDeathTest, Messages) {
  const Stop cases[] = {
      {"AT130",   "Jump out of range AT130 = 128"   },
      {"back127", "Jump out of range BACK127 = -129"},
      {"FAR",     "Jump out of range FAR = 9998"    },
      {"256",     "Number too big"                  },
      {"AT2+2",   "Undefined label AT2+2"           }, // no expressions: the whole operand is one name
      {"loop",    "Undefined label LOOP"            },
  };
  for (const Stop& c : cases) {
    EXPECTSTOP([&] { OPJRL("demo.asm", 40000, c.operand, &TARGETS(), 7); }, c.message);
  }
}

TEST(Opprt, PortInsideTheBrackets) {
  const Case cases[] = {
      {"(254)",    "FE"},
      {"(0FEH)",   "FE"},
      {"(0XFE)",   "FE"},
      {"(PORT)",   "12"},
      {"(PORT+1)", "13"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HEX(OPPRT("demo.asm", c.operand, &LABELS(), 7)), c.bytes) << c.operand;
  }
  EXPECTSTOP([] { OPPRT("demo.asm", "(256)", &LABELS(), 7); }, "Number too big");
}

}  // namespace
}  // namespace keltro::operands
