#include "driver/switches.h"

#include <gtest/gtest.h>

namespace keltro::driver {
namespace {

TEST(Switches, LettersAfterASlashCountEachInLowerCaseOnly) {
  struct Case {
    const char* switches;
    bool listing;
    bool symbols;
  };
  for (const Case& c : {
           Case{"/a",    true,  false},
           Case{"/s",    false, true },
           Case{"/a/s",  true,  true },
           Case{"/as",   true,  true },
           Case{"/sa",   true,  true },
           Case{"/a /s", true,  true },
           Case{"/A",    false, false},
           Case{"a s",   false, false},
           Case{"-a",    false, false},
           Case{"/x-a",  false, false}
  }) {
    EXPECT_EQ(asks_for(c.switches, 'a'), c.listing) << c.switches;
    EXPECT_EQ(asks_for(c.switches, 's'), c.symbols) << c.switches;
  }
}

}  // namespace
}  // namespace keltro::driver
