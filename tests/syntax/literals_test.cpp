#include "syntax/literals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace keltro::syntax {
namespace {

TEST(IsLiteral, ChoosesOneFormByShapeThenChecksItsCharacters) {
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
      {"#FF",    true },
      {"$1f",    true },
      {"&0",     true },
      {"#",      false},
      {"$",      false},
      {"&G",     false},
      {"1 2",    false},
      {"LOOP",   false},
 // 0b and binary digits; anything else after 0B is read by its suffix, or is no literal.
      {"0b101",  true },
      {"0B0",    true },
      {"0B1H",   true },
      {"0B12",   false},
      {"0b1b",   false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_literal(c.text), c.literal) << '"' << c.text << '"';
}

TEST(LiteralValue, ReadsEachFormExactly) {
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
      {"0b101",                5                      },
      {"0B1H",                 177                    },
      {"18446744073709551615", 18446744073709551615ULL},
  };
  for (const Case& c : cases) EXPECT_EQ(literal_value(c.text), c.value) << c.text;
}

TEST(LiteralValue, LongLiteralsSaturateRatherThanWrap) {
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  // 2^64 would wrap to 0, 2^64+5 to 5: both must stay above any limit.
  EXPECT_EQ(literal_value("18446744073709551616"), kMost);
  EXPECT_EQ(literal_value("18446744073709551621"), kMost);
  EXPECT_EQ(literal_value("0x10000000000000005"), kMost);
  EXPECT_EQ(literal_value(Text(200, '9')), kMost);
  EXPECT_EQ(literal_value("%1" + Text(64, '0')), kMost);
}

}  // namespace
}  // namespace keltro::syntax
