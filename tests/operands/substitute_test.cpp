#include "operands/substitute.h"

#include <gtest/gtest.h>

#include <map>

namespace keltro::operands {
namespace {

// Values as a label table gives them: looked up without regard to letter case.
ValueOf values_of(const std::map<Text, long long>& upper_names) {
  return [&upper_names](std::string_view name) -> std::optional<long long> {
    auto it = upper_names.find(text::to_upper(name));
    return it == upper_names.end() ? std::nullopt : std::optional<long long>(it->second);
  };
}

// Names are replaced where they stand as whole words only. Earlier builds replaced them inside
// longer words and numbers too (AB+ABC became 10+10C, and B+1BH became 7+17H), which assembled
// wrong values without a message.
TEST(SubstituteNames, ReplacesWholeWordsOnly) {
  const std::map<Text, long long> names = {
      {"AB",    10   },
      {"ABC",   20   },
      {"B",     7    },
      {"X",     7    },
      {"LOOP",  40000},
      {"FADEH", 30122},
  };
  struct Case {
    const char* operand;
    const char* text;
  };
  const Case cases[] = {
      {"AB+ABC",       "10+20"       },
      {"ABC+AB",       "20+10"       },
      {"LOOP",         "40000"       },
      {"(LOOP+2)",     "(40000+2)"   },
      {"loop-Loop",    "40000-40000" }, // names are found in any letter case
      {"B+1BH",        "7+1BH"       },
      {"0x1B+B",       "0x1B+7"      },
      {"0X10+X",       "0X10+7"      },
      {"0x4000+X",     "0x4000+7"    },
      {"2*(AB-B),AB",  "2*(10-7),10" },
      {"12+0x10",      "12+0x10"     },
      {"FADEH",        "30122"       }, // a defined name before the number FADEh
      {"FFH+FADEH",    "FFH+30122"   }, // an undefined one stays the number
      {"\"AB, B\",AB", "\"AB, B\",10"}, // strings are kept as written
  };
  for (const Case& c : cases) {
    Substitution s = substitute_names(c.operand, values_of(names));
    EXPECT_EQ(s.text, c.text) << c.operand;
    EXPECT_FALSE(s.undefined) << c.operand;
  }
  Substitution s = substitute_names("AB+NOWHERE+ELSE", values_of(names));
  EXPECT_EQ(s.undefined, std::optional<std::string_view>("NOWHERE"));
}

// A negative value stands in brackets, so that it stays one value after any operator: 5-X with
// X = -2 is 7, not the text 5--2. Positions of the text map back to the operand as written.
TEST(SubstituteNames, NegativeValuesInBracketsAndPositionsMappedBack) {
  const std::map<Text, long long> names = {
      {"X",   -2 },
      {"ROW", 100},
  };
  Substitution s = substitute_names("5-X*ROW/8", values_of(names));
  EXPECT_EQ(s.text, "5-(-2)*100/8");
  auto at = [&](std::size_t position, bool end) {
    return operand_position("5-X*ROW/8", s.text, position, end);
  };
  // "(-2)*100/8" begins at 2 and ends at 12 in the text: X*ROW/8 in the operand.
  EXPECT_EQ(at(2, false), 2u);
  EXPECT_EQ(at(12, true), 9u);
  // Inside a value: its name's start, or its end.
  EXPECT_EQ(at(8, false), 4u);
  EXPECT_EQ(at(8, true), 7u);
  EXPECT_EQ(at(11, false), 8u);  // the 8 after "/"
  EXPECT_EQ(at(0, false), 0u);
  // A number that may name a label stays where no label has that name: FFH/2 in FFH/2+ROW.
  Substitution kept = substitute_names("FFH/2+ROW", values_of(names));
  EXPECT_EQ(kept.text, "FFH/2+100");
  EXPECT_EQ(operand_position("FFH/2+ROW", kept.text, 5, true), 5u);
  EXPECT_EQ(operand_position("FFH/2+ROW", kept.text, 9, true), 9u);
}

}  // namespace
}  // namespace keltro::operands
