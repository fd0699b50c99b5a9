#include "operands/classify.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace keltro::operands {
namespace {

TEST(Isalldigit, ChoosesOneFormByShapeThenChecksItsCharacters) {
  struct Case {
    const char* text;
    bool literal;
  };
  const Case cases[] = {
      {"0x0",    true },
      {"0FFFFH", true },
      {"ffh",    true },
      {"%0",     true },
      {"0B",     true },
      {"1B",     true },
      {"0099",   true },
      {"",       true },
      {"0X1F",   true },
      {"ABH",    true },
      {"BEACH",  true },
      {"FACEH",  true },
      {"101b",   true },
 // A marker without digits is no literal.
      {"0X",     false},
      {"H",      false},
      {"B",      false},
      {"%",      false},
 // The form chosen by shape is the only one tried.
      {"0X1H",   false},
      {"%1B",    false},
      {"0XG1",   false},
      {"12B",    false},
      {"%2",     false},
      {"12A",    false},
      {"+5",     false},
      {"-5",     false},
      {"1.5",    false},
      {"#FF",    false},
      {"1 2",    false},
      {"LOOP",   false},
  };
  for (const Case& c : cases) EXPECT_EQ(ISALLDIGIT(c.text), c.literal) << '"' << c.text << '"';
}

TEST(Literalvalue, ReadsEachFormExactly) {
  struct Case {
    const char* text;
    std::uint64_t value;
  };
  const Case cases[] = {
      {"2FH",                  47                     },
      {"101B",                 5                      },
      {"%101",                 5                      },
      {"0XFF",                 255                    },
      {"0xff",                 255                    },
      {"007",                  7                      },
      {"",                     0                      },
      {"ffffh",                65535                  },
      {"65536",                65536                  },
      {"0X10000",              65536                  },
      {"18446744073709551615", 18446744073709551615ULL},
  };
  for (const Case& c : cases) EXPECT_EQ(LITERALVALUE(c.text), c.value) << c.text;
}

TEST(Literalvalue, LongLiteralsSaturateRatherThanWrap) {
  constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  // 2^64 would wrap to 0, 2^64+5 to 5: both must stay above any limit.
  EXPECT_EQ(LITERALVALUE("18446744073709551616"), most);
  EXPECT_EQ(LITERALVALUE("18446744073709551621"), most);
  EXPECT_EQ(LITERALVALUE("0x10000000000000005"), most);
  EXPECT_EQ(LITERALVALUE(Text(200, '9')), most);
  EXPECT_EQ(LITERALVALUE("%1" + Text(64, '0')), most);
}

TEST(Islabel, RegistersLiteralsAndStringsAreNoLabels) {
  for (const char* operand :
       {"A",     "hl",    "af'",     "AF'",      "(C)", "(sp)",   "(ix+12)", "(IY-0X10)",
        "(IX+)", "(IX)",  "(40000)", "(0X5C00)", "()",  "\"AB\"", "X\"Y",    "40000",
        "0x1f",  "0X1FH", "%101H",   "",         "nz",  "PO"}) {
    EXPECT_FALSE(ISLABEL(operand)) << operand;
  }
  for (const char* operand : {"LOOP", "(LOOP)", "(IX+LOOP)", "LOOP+1", "IXH", "-1", "COUNT+1",
                              "2*3", "((TABLE+2))", "1+#10", "AF''", "R2"}) {
    EXPECT_TRUE(ISLABEL(operand)) << operand;
  }
}

TEST(Extractlabel, ListsNonLiteralWordsInOrderWithTheirCase) {
  using Names = std::vector<Text>;
  struct Case {
    const char* operand;
    Names names;
  };
  const Case cases[] = {
      {"LOOP",           {"LOOP"}          },
      {"(TABLE+2)",      {"TABLE"}         },
      {"2*COUNT-1",      {"COUNT"}         },
      {"A+A",            {"A", "A"}        },
      {"LBL1,LBL2",      {"LBL1", "LBL2"}  },
      {"0X10+%101*3",    {}                },
      {"1+#10",          {"#10"}           },
 // One enclosing pair goes first; brackets left inside group and separate like operators.
      {"(A+1)*2",        {"A"}             },
      {"2*(3+4)",        {}                },
      {"0x8001-(L2-L1)", {"L2", "L1"}      },
      {"((TABLE+2))",    {"TABLE"}         },
      {"(IX+OFS)",       {"IX", "OFS"}     },
      {"\"AB\"",         {"\"AB\""}        },
      {"Loop+1",         {"Loop"}          },
      {"Count+COUNT",    {"Count", "COUNT"}},
      {"--X//Y**",       {"X", "Y"}        },
      {"(",              {}                },
      {"",               {}                },
      {"A%B^C$D&E",      {"A%B^C$D&E"}     },
  };
  for (const Case& c : cases) EXPECT_EQ(EXTRACTLABEL(c.operand), c.names) << c.operand;
}

}  // namespace
}  // namespace keltro::operands
