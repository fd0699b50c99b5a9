#include "syntax/scopes.h"

#include <gtest/gtest.h>

namespace keltro::syntax {
namespace {

TEST(AssignmentAsEqu, ReadsTheSignOrDeflWhereAWordOrABlankSeparatesIt) {
  struct Case {
    const char* line;
    const char* equ;  // nullptr: no assignment
  };
  const Case cases[] = {
      {"CNT = 5",          "CNT EQU 5"      },
      {"CNT =5",           "CNT EQU 5"      },
      {"CNT= 5",           "CNT EQU 5"      },
      {"CNT: = 5",         "CNT EQU 5"      },
      {"CNT\t=\tCNT+1",    "CNT EQU CNT+1"  },
      {"CNT DEFL 5",       "CNT EQU 5"      },
      {"cnt defl (2+3)*4", "cnt EQU (2+3)*4"},
 // One word is a label, as it always was.
      {"CNT=5",            nullptr          },
 // Comparisons and missing parts are no assignments.
      {"CNT == 5",         nullptr          },
      {"CNT >= 5",         nullptr          },
      {"CNT =",            nullptr          },
      {"= 5",              nullptr          },
      {"CNT DEFL",         nullptr          },
      {"CNT EQU 5",        nullptr          },
 // A mnemonic is no name.
      {"LD = 5",           nullptr          },
      {" LD A,B",          nullptr          },
      {"X+1 = 5",          nullptr          },
  };
  for (const Case& c : cases) {
    std::optional<Text> equ = assignment_as_equ(c.line);
    if (!c.equ) {
      EXPECT_FALSE(equ) << c.line << " gave " << equ.value_or("");
    } else {
      EXPECT_EQ(equ.value_or("(none)"), c.equ) << c.line;
    }
  }
}

TEST(OneWordAssignmentAsEqu, ReadsNameSignValueWithoutBlanks) {
  struct Case {
    const char* line;
    const char* equ;  // nullptr: no assignment
  };
  const Case cases[] = {
      {"CNT=5",               "CNT EQU 5"              },
      {"@TOTAL=@TOTAL+($-L)", "@TOTAL EQU @TOTAL+($-L)"},
      {".x=1",                ".x EQU 1"               },
      {"CNT==5",              nullptr                  },
      {"CNT=",                nullptr                  },
      {"=5",                  nullptr                  },
      {"CNT = 5",             nullptr                  },
      {"X+1=5",               nullptr                  },
      {"LD=5",                nullptr                  },
      {"A:=5",                nullptr                  },
  };
  for (const Case& c : cases) {
    std::optional<Text> equ = one_word_assignment_as_equ(c.line);
    if (!c.equ) {
      EXPECT_FALSE(equ) << c.line << " gave " << equ.value_or("");
    } else {
      EXPECT_EQ(equ.value_or("(none)"), c.equ) << c.line;
    }
  }
}

TEST(LabelOffset, ReadsNamePlusDecimalNumber) {
  ASSERT_TRUE(label_offset("foo+1"));
  EXPECT_EQ(label_offset("foo+1")->name, "foo");
  EXPECT_EQ(label_offset(".cb+12")->offset, 12);
  EXPECT_EQ(label_offset(".cb+12")->name, ".cb");
  for (const char* other :
       {"foo", "foo+", "+1", "foo+x", "foo-1", "foo+1+2", "a b+1", "foo+123456"}) {
    EXPECT_FALSE(label_offset(other)) << other;
  }
}

TEST(IsInternalName, TemporaryLabelsAndEarlierValues) {
  EXPECT_TRUE(is_internal_name("1?2"));
  EXPECT_TRUE(is_internal_name("COUNT?v1"));
  EXPECT_TRUE(is_internal_name("GFX.COUNT?v12"));
  // A macro's LOCAL names are labels like any other.
  EXPECT_FALSE(is_internal_name("LOOP?1"));
  EXPECT_FALSE(is_internal_name("COUNT"));
  EXPECT_FALSE(is_internal_name("COUNT?v"));
  EXPECT_FALSE(is_internal_name("?v1"));
  EXPECT_FALSE(is_internal_name("A?B"));
  EXPECT_FALSE(is_internal_name("WIPE.loop"));
}

}  // namespace
}  // namespace keltro::syntax
