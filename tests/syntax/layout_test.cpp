#include "syntax/layout.h"

#include <gtest/gtest.h>

namespace keltro::syntax {
namespace {

// Which lines the layout words take, and how: a lone word, or one before a mnemonic or with a
// colon, stays what it was (a label), so only lines that read no other way are taken.
TEST(SplitLayoutStatement, TakesOnlyLinesThatReadNoOtherWay) {
  struct Case {
    const char* line;
    bool taken;
    const char* label;  // "" for none
    const char* mnemonic;
    const char* operand1;  // "" for none
    const char* operand2;
  };
  const Case cases[] = {
      {"ALIGN 4",                 true,  "",     "ALIGN",   "4",                ""    },
      {"align 16, 0FFh",          true,  "",     "ALIGN",   "16",               "0FFh"},
      {"HERE ALIGN",              true,  "HERE", "ALIGN",   "",                 ""    },
      {"HERE: .align 8",          true,  "HERE", "ALIGN",   "8",                ""    },
      {"X Disp 100",              true,  "X",    "PHASE",   "100",              ""    },
      {"X ENT",                   true,  "X",    "DEPHASE", "",                 ""    },
      {"DISPLAY \"a, b\",/D, 5",  true,  "",     "DISPLAY", "\"a, b\",/D, 5",   ""    },
      {"ASSERT END-START <= 256", true,  "",     "ASSERT",  "END-START <= 256", ""    },
      {"ALIGN",                   false, "",     "",        "",                 ""    },
      {"ALIGN NOP",               false, "",     "",        "",                 ""    },
      {"DISPLAY: DB 1",           false, "",     "",        "",                 ""    },
      {"DEPHASE",                 false, "",     "",        "",                 ""    },
      {"LD ALIGN,1",              false, "",     "",        "",                 ""    },
      {"NOP",                     false, "",     "",        "",                 ""    },
      {"ALIGNED 4",               false, "",     "",        "",                 ""    },
  };
  for (const Case& c : cases) {
    Statement s;
    ASSERT_EQ(split_layout_statement(c.line, 7, s), c.taken) << c.line;
    if (!c.taken) continue;
    EXPECT_EQ(s.label.value_or(""), c.label) << c.line;
    EXPECT_EQ(s.mnemonic, c.mnemonic) << c.line;
    EXPECT_EQ(s.operand1.value_or(""), c.operand1) << c.line;
    EXPECT_EQ(s.operand2.value_or(""), c.operand2) << c.line;
    EXPECT_EQ(s.line, 7) << c.line;
  }
}

// DISPLAY's list: items cut at commas outside quotes and brackets; its values are the items that
// are neither texts nor /D, /H or /A.
TEST(ListValues, LeavesOutTextsAndFormats) {
  EXPECT_EQ(list_items("\"a,b\", (1,2) ,3"),
            (std::vector<std::string_view>{"\"a,b\"", "(1,2)", "3"}));
  EXPECT_EQ(list_values("\"size \",/d,END-START,'ab',/A,X"),
            (std::vector<std::string_view>{"END-START", "X"}));
}

}  // namespace
}  // namespace keltro::syntax
