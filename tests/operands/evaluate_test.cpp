#include "operands/evaluate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support.h"

namespace keltro::operands {
namespace {

using testing::HasSubstr;

// The description of the run-time error that evaluating the text ends with, "orderly stop" or
// "no stop" otherwise.
Text abort_of(const Text& text) {
  std::optional<Text> how = support::stop_of([&] { evaluate(text); });
  if (!how) return "no stop";
  return how->empty() ? "orderly stop" : *how;
}

TEST(Evaluate, GrammarPrecedenceAndAssociativity) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"2+3*4",                                                                                       14                    },
      {"2*3+4",                                                                                       10                    },
      {"10-3-2",                                                                                      5                     },
      {"16/4/2",                                                                                      2                     },
      {"7/2",                                                                                         3.5                   },
      {"7/2*2",                                                                                       7                     },
      {"0-7/2",                                                                                       -3.5                  },
      {"-2**2",                                                                                       4                     },
      {"2**3**2",                                                                                     64                    },
      {"2**-1",                                                                                       0.5                   },
      {"2*-3",                                                                                        -6                    },
      {"-(2**2)",                                                                                     -4                    },
      {"5-+3",                                                                                        2                     },
      {"5+-3",                                                                                        2                     },
      {"-+-+5",                                                                                       5                     },
 // Signs chain, also the same sign twice, and after a binary operator.
      {"--5",                                                                                         5                     },
      {"5--3",                                                                                        8                     },
      {"5- -3",                                                                                       8                     },
      {"5++3",                                                                                        8                     },
      {"2*--3",                                                                                       6                     },
      {"-~0",                                                                                         1                     },
      {"+5",                                                                                          5                     },
      {"2*3**2",                                                                                      18                    },
      {"(2+3)*4",                                                                                     20                    },
      {"((7))",                                                                                       7                     },
      {"1,2",                                                                                         2                     },
      {",5",                                                                                          5                     },
      {",,5",                                                                                         5                     },
      {"(1,2)*3",                                                                                     6                     },
      {"(,4)",                                                                                        4                     },
      {"0X5C00",                                                                                      23552                 },
      {"0xff+0XA",                                                                                    265                   },
      {"0x0aBc",                                                                                      2748                  },
      {"007",                                                                                         7                     },
      {"1.25*4",                                                                                      5                     },
      {"0.5+0.25",                                                                                    0.75                  },
 // Every literal notation, anywhere in an expression.
      {"1FH+1",                                                                                       32                    },
      {"%101+1",                                                                                      6                     },
      {"101B*2",                                                                                      10                    },
      {"#10+$10+&10",                                                                                 48                    },
      {"2+FFH",                                                                                       257                   },
      {"'A'+1",                                                                                       66                    },
      {"\"a\"",                                                                                       97                    },
 // The operators of C, loosest first: || && | ^ & equality relations shifts + - * / %.
      {"7 MOD 3",                                                                                     1                     },
      {"7%3",                                                                                         1                     },
      {"1<<4|1",                                                                                      17                    },
      {"2+3<<1",                                                                                      10                    },
      {"0xF0>>4",                                                                                     15                    },
      {"6&3",                                                                                         2                     },
      {"6^3",                                                                                         5                     },
      {"6|3&1",                                                                                       7                     },
      {"~0",                                                                                          -1                    },
      {"!0",                                                                                          -1                    },
      {"!5",                                                                                          0                     },
      {"1=1",                                                                                         -1                    },
      {"1==2",                                                                                        0                     },
      {"1!=2",                                                                                        -1                    },
      {"1<>1",                                                                                        0                     },
      {"2<3",                                                                                         -1                    },
      {"3<=2",                                                                                        0                     },
      {"1+1==2",                                                                                      -1                    },
      {"1&&0||1",                                                                                     -1                    },
      {"7/2 MOD 2",                                                                                   1                     }, // the whole part, 3
  // HIGH and LOW are unary operators and bind as tightly as the signs: HIGH(X)+1 is (HIGH X)+1.
      {"HIGH 1234H",                                                                                  0x12                  },
      {"LOW 1234H",                                                                                   0x34                  },
      {"LOW 1234H+1",                                                                                 0x35                  },
      {"HIGH(1234H)+1",                                                                               0x13                  },
      {"1+HIGH 0x0100",                                                                               2                     },
      {"HIGH 1234H+1",                                                                                0x13                  },
      {"-HIGH 300",                                                                                   -1                    },
      {"LOW(1234H)*2",                                                                                0x68                  },
      {"HIGH -1",                                                                                     255                   },
 // ABS before a blank or a bracket is a unary operator too: ABS(2-7)+1 adds after.
      {"ABS -3",                                                                                      3                     },
      {"ABS(2-7)+1",                                                                                  6                     },
      {"ABS -1-3",                                                                                    -2                    },
      {"-ABS -3",                                                                                     -3                    },
      {"HIGH ABS -256",                                                                               1                     },
      {" 1 +\t2 ",                                                                                    3                     },
      {"2 ** 3",                                                                                      8                     },
      {"32768+1",                                                                                     32769                 },
      {"2*32768-3",                                                                                   65533                 },
      {"0710+7",                                                                                      717                   },
      {"9007199254740993-9007199254740992",                                                           0                     }, // doubles: past 2^53 the last unit is lost
      {"4294967296*4294967296",                                                                       18446744073709551616.0},
      {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000001", 0                     },
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(evaluate(c.text), c.value) << c.text;
}

TEST(Evaluate, NestingUpToTheLimitEvaluates) {
  int levels = 200;
  EXPECT_EQ(evaluate(Text(levels, '(') + "5" + Text(levels, ')')), 5);
  Text signs;
  for (int i = 0; i < levels; ++i) signs += i % 2 ? "+" : "-";
  EXPECT_EQ(evaluate(signs + "5"), 5);  // 100 minus signs
  // Long flat sums are not nesting.
  Text sum = "0";
  for (int i = 0; i < 100000; ++i) sum += "+1";
  EXPECT_EQ(evaluate(sum), 100000);
}

// A division that leaves a fraction: the value with real division, the value with whole-number
// division at each step (the fraction dropped towards zero), and that first division in the text.
TEST(Evaluate, BothWaysWhereADivisionLeavesAFraction) {
  struct Case {
    const char* text;
    double value;
    std::optional<double> whole;
    const char* division;
  };
  const Case cases[] = {
      {"7/2*2",            7,           6,            "7/2"         },
      {"22528+(100/8)*32", 22928,       22912,        "100/8"       },
      {"-7/2",             -3.5,        -3,           "-7/2"        },
      {"1+6/4/2",          1.75,        1,            "6/4"         },
      {"2*9/4",            4.5,         4,            "2*9/4"       },
      {"(4331>>1)/13",     2165.0 / 13, 166,          "(4331>>1)/13"},
      {"8/4+1",            3,           std::nullopt, ""            },
      {"7*2/2",            7,           std::nullopt, ""            },
      {"7 MOD 2",          1,           std::nullopt, ""            },
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text text = c.text;
    Evaluation e = evaluate_both_ways(text);
    EXPECT_DOUBLE_EQ(e.value, c.value);
    EXPECT_EQ(e.whole, c.whole);
    EXPECT_EQ(text.substr(e.division_begin, e.division_end - e.division_begin), c.division);
  }
}

// Each of these ends the run through the run-time error stop, naming the fault.
TEST(EvaluateStops, MalformedTextsAbortTheRun) {
  struct Case {
    const char* text;
    const char* detail;
  };
  const Case cases[] = {
      {"10+10C", "10+10C (letter or digit after the number 10 at position 6)"},
      {"1FG+1",  "letter or digit after the number 1"                        },
      {"%102+1", "letter or digit after the number %102"                     },
      {"0XG",    "no digit after 0X"                                         },
      {"0X",     "no digit after 0X"                                         },
      {"0X1FH",  "letter or digit after the number 0X1F"                     },
      {"102B",   "letter or digit after the number 102"                      },
      {"1+FFG",  "unexpected F"                                              },
      {"'AB'",   "unexpected '"                                              },
      {"1 MOD",  "operand missing at the end"                                },
      {"LOOP",   "unexpected L at position 1"                                },
      {"2+",     "operand missing at the end"                                },
      {"*2",     "unexpected *"                                              },
      {"2* *3",  "unexpected *"                                              },
      {"2***3",  "unexpected *"                                              },
      {"()",     "empty parentheses"                                         },
      {"(1+2",   "( without )"                                               },
      {"1+2)",   "unexpected ) at position 4"                                },
      {"5,",     "empty last list element"                                   },
      {"(1,)",   "empty last list element"                                   },
      {"1 2",    "unexpected 2"                                              },
      {"1.",     "no digit after the point"                                  },
      {".5",     "unexpected ."                                              },
      {"1.5.2",  "letter or digit after the number 1.5"                      },
      {"\"AB\"", "unexpected \""                                             },
  };
  for (const Case& c : cases) {
    EXPECT_THAT(abort_of(c.text), HasSubstr(Text("malformed expression ") + c.text)) << c.text;
    EXPECT_THAT(abort_of(c.text), HasSubstr(c.detail)) << c.text;
  }
}

TEST(EvaluateStops, ArithmeticWithoutAValueAbortsTheRun) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"5/0",             "division by zero in 5/0"              },
      {"1/(2-2)",         "division by zero in 1/(2-2)"          },
      {"0/0",             "division by zero"                     },
      {"0**-1",           "power without a finite value in 0**-1"},
      {"(0-8)**0.5",      "power without a finite value"         },
      {"10**400",         "power without a finite value"         },
      {"10**200*10**200", "product without a finite value"       },
      {"",                "empty expression"                     },
      {" \t",             "empty expression"                     },
  };
  for (const Case& c : cases) {
    EXPECT_THAT(abort_of(c.text), HasSubstr(c.message)) << c.text;
  }
  EXPECT_THAT(abort_of("1" + Text(400, '0')), HasSubstr("number too large to evaluate"));
}

TEST(EvaluateStops, DeepNestingAbortsInsteadOfOverflowingTheStack) {
  for (int levels : {257, 100000}) {
    EXPECT_THAT(abort_of(Text(levels, '(') + "1" + Text(levels, ')')),
                HasSubstr("expression nested deeper than 256 levels"));
    Text signs;
    for (int i = 0; i < levels; ++i) signs += i % 2 ? "+" : "-";
    EXPECT_THAT(abort_of(signs + "1"), HasSubstr("expression nested deeper than 256 levels"));
  }
  // Brackets and signs count together.
  Text mixed;
  for (int i = 0; i < 150; ++i) mixed += "(-";
  EXPECT_THAT(abort_of(mixed + "1" + Text(150, ')')), HasSubstr("nested deeper"));
}

}  // namespace
}  // namespace keltro::operands
