#include "operands/substitute.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace keltro::operands {
namespace {

// Values as a label table gives them: looked up without regard to letter case.
ValueOf values_of(const std::map<Text, long long>& upper_names) {
  return [&upper_names](std::string_view name) -> std::optional<long long> {
    auto it = upper_names.find(text::to_upper(name));
    return it == upper_names.end() ? std::nullopt : std::optional<long long>(it->second);
  };
}

TEST(SubstituteNames, ReplacesTextuallyAndCaseSensitively) {
  const std::map<Text, long long> names = {
      {"AB",   10   },
      {"ABC",  20   },
      {"B",    7    },
      {"LOOP", 40000}
  };
  struct Case {
    const char* operand;
    const char* text;
  };
  const Case cases[] = {
      {"AB+ABC",      "10+10C"     }, // AB is replaced inside ABC first
      {"ABC+AB",      "20+10"      },
      {"LOOP",        "40000"      },
      {"(LOOP+2)",    "(40000+2)"  },
      {"loop-Loop",   "40000-40000"}, // each spelling is replaced on its own
      {"B+1BH",       "7+17H"      }, // B inside the literal 1BH is replaced too
      {"0x1B+B",      "0x17+7"     },
      {"2*(AB-B),AB", "2*(10-7),10"},
      {"12+0x10",     "12+0x10"    },
  };
  for (const Case& c : cases) {
    Substitution s = substitute_names(c.operand, values_of(names));
    EXPECT_EQ(s.text, c.text) << c.operand;
    EXPECT_FALSE(s.undefined) << c.operand;
  }
  Substitution s = substitute_names("AB+NOWHERE+ELSE", values_of(names));
  EXPECT_EQ(s.undefined, std::optional<std::string_view>("NOWHERE"));
}

TEST(SubstituteNames, WordPathAnswersOnlyWhereNoNameIsInsideAnotherWord) {
  const std::map<Text, long long> names = {
      {"AB",  10},
      {"ABC", 20},
      {"B",   7 },
      {"X",   1 }
  };
  EXPECT_TRUE(substitute_by_words("X-X+X-X+AB", values_of(names)));
  EXPECT_TRUE(substitute_by_words("ABC*2", values_of(names)));
  EXPECT_FALSE(substitute_by_words("AB+ABC", values_of(names)));
  EXPECT_FALSE(substitute_by_words("B+1BH", values_of(names)));
  EXPECT_FALSE(substitute_by_words("(AB", values_of(names)));  // names A, inside the word AB
}

// Generated operands over names that are prefixes and suffixes of each other, in mixed case,
// beside H- and B-suffixed numbers and hexadecimal literals: the word path, where it answers,
// and substitute_names always give exactly the textual reference's text and undefined name.
TEST(SubstituteNames, WordPathEqualsTheTextualReference) {
  std::mt19937 random(1983);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const std::vector<Text> stems = {"A",     "AB",  "ABC", "BC", "C",  "B",   "H",  "LOOP",
                                   "LOOP2", "OOP", "X1",  "1X", "E0", "E01", "DE", "F"};
  const std::vector<Text> numbers = {"1",    "12",   "1BH", "0ABH",  "0x1B", "0X1C",
                                     "101B", "%101", "0",   "65535", "10B",  "1E0H"};
  const char separators[] = {'+', '-', '*', '/', ',', ' '};
  auto mixed_case = [&](Text t) {
    for (char& c : t) {
      if (c >= 'A' && c <= 'Z' && pick(4) == 0) c = static_cast<char>(c - 'A' + 'a');
    }
    return t;
  };

  int answered = 0;
  constexpr int kOperands = 100000;
  for (int round = 0; round < kOperands; ++round) {
    // A table of its own for every operand: some stems defined, with values.
    std::map<Text, long long> table;
    for (const Text& stem : stems) {
      if (pick(5) != 0) table[stem] = static_cast<long long>(pick(65536));
    }
    Text operand;
    if (pick(4) == 0) operand += '(';
    std::size_t terms = 1 + pick(5);
    for (std::size_t t = 0; t < terms; ++t) {
      if (t > 0) operand += separators[pick(sizeof separators)];
      switch (pick(5)) {
        case 0:
          operand += numbers[pick(numbers.size())];
          break;
        case 1:  // a name glued to a number or to another name: one word
          operand += mixed_case(stems[pick(stems.size())]) +
                     (pick(2) ? numbers[pick(numbers.size())] : stems[pick(stems.size())]);
          break;
        default:
          operand += mixed_case(stems[pick(stems.size())]);
      }
    }
    if (operand.starts_with('(') && pick(3) != 0) operand += ')';

    ValueOf value_of = values_of(table);
    Substitution reference = substitute_textually(operand, value_of);
    Substitution combined = substitute_names(operand, value_of);
    std::optional<Substitution> words = substitute_by_words(operand, value_of);
    ASSERT_EQ(combined.undefined, reference.undefined) << operand;
    if (!reference.undefined) {
      ASSERT_EQ(combined.text, reference.text) << operand;
    }
    if (words) {
      ++answered;
      ASSERT_EQ(words->undefined, reference.undefined) << operand;
      if (!reference.undefined) {
        ASSERT_EQ(words->text, reference.text) << operand;
      }
    }
  }
  // Both outcomes must be common, or the comparison proves little.
  EXPECT_GT(answered, kOperands / 5);
  EXPECT_LT(answered, kOperands * 4 / 5);
}

}  // namespace
}  // namespace keltro::operands
