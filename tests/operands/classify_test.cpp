#include "operands/classify.h"

#include <gtest/gtest.h>

namespace keltro::operands {
namespace {

TEST(InnerText, DropsBothEndsOrGivesEmpty) {
  EXPECT_EQ(inner_text("(IX+5)", 3, 1), "+5");
  EXPECT_EQ(inner_text("(IX)", 3, 1), "");
  EXPECT_EQ(inner_text("(IX", 3, 1), "");
  EXPECT_EQ(inner_text("(40000)", 1, 1), "40000");
  EXPECT_EQ(inner_text("()", 1, 1), "");
  EXPECT_EQ(inner_text("(", 1, 1), "");
}

TEST(IsLabelExpression, RegistersLiteralsAndStringsAreNoLabels) {
  for (const char* operand :
       {"A",     "hl",   "af'",     "AF'",      "(C)", "(sp)",  "(ix+12)", "(IY-0X10)",
        "(IX+)", "(IX)", "(40000)", "(0X5C00)", "()",  "40000", "0x1f",    "0X1FH",
        "%101H", "",     "nz",      "PO",       "IXH", "iyl",   "F"}) {
    EXPECT_FALSE(is_label_expression(operand)) << operand;
  }
  for (const char* operand : {"LOOP", "(LOOP)", "(IX+LOOP)", "LOOP+1", "XL", "-1", "COUNT+1", "2*3",
                              "((TABLE+2))", "1+#10", "AF''", "R2"}) {
    EXPECT_TRUE(is_label_expression(operand)) << operand;
  }
}

TEST(LabelNames, ListsNonLiteralWordsInOrderWithTheirCase) {
  using Names = std::vector<Text>;
  struct Case {
    const char* operand;
    Names names;
  };
  const Case cases[] = {
      {"LOOP",            {"LOOP"}              },
      {"(TABLE+2)",       {"TABLE"}             },
      {"2*COUNT-1",       {"COUNT"}             },
      {"A+A",             {"A", "A"}            },
      {"LBL1,LBL2",       {"LBL1", "LBL2"}      },
      {"0X10+%101*3",     {}                    },
      {"1+#10",           {}                    }, // numbers in every notation name nothing
      {"&FF+%101+$1F",    {}                    },
      {"X&3|Y%2",         {"X", "Y"}            }, // after a value, & and % are operators
      {"0&&5H",           {}                    }, // the second & of && is no prefix: 5H is a number
      {"X&&&20",          {"X"}                 }, // X && the number &20
      {"$-MSG",           {"$", "MSG"}          }, // $ alone: the statement's address
      {"'A'+C1",          {"C1"}                },
      {"HIGH ATTR+LOW X", {"ATTR", "X"}         }, // operator words
      {"A MOD 8",         {"A"}                 },
      {"MOD+1",           {"MOD"}               }, // no operator where it has no values around it
      {"ABS (X)+ABS -Y",  {"X", "Y"}            },
      {"ABS-1+ABS",       {"ABS", "ABS"}        }, // ABS before no blank or bracket is a name
  // One enclosing pair goes first; brackets left inside group and separate like operators.
      {"(A+1)*2",         {"A"}                 },
      {"2*(3+4)",         {}                    },
      {"0x8001-(L2-L1)",  {"L2", "L1"}          },
      {"((TABLE+2))",     {"TABLE"}             },
      {"(IX+OFS)",        {"IX", "OFS"}         },
      {"\"AB\"",          {}                    }, // strings name nothing
      {"X,\"A+B\",Y",     {"X", "Y"}            },
      {"FADEH+FFH",       {"FADEH", "FFH"}      }, // numbers that begin with a letter may be names
      {"0FFH+1",          {}                    },
      {"Loop+1",          {"Loop"}              },
      {"Count+COUNT",     {"Count", "COUNT"}    },
      {"--X//Y**",        {"X", "Y"}            },
      {"(",               {}                    },
      {"",                {}                    },
      {"A%B^C$D&E",       {"A", "B", "C$D", "E"}}, // the operators separate names
  };
  for (const Case& c : cases) EXPECT_EQ(label_names(c.operand), c.names) << c.operand;
}

}  // namespace
}  // namespace keltro::operands
