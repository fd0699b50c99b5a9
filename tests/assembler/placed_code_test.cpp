#include "assembler/placed_code.h"

#include <gtest/gtest.h>

namespace keltro::assembler {
namespace {

TEST(PlacedCode, KeepsTheFirstBytesAndCountsTheWholeLength) {
  const std::size_t kept = PlacedCode::kKeptBytes;
  PlacedCode code;
  code.append(Code(kept - 1, 'a'));
  code.append("bcd");  // one byte still fits, two are only counted
  EXPECT_EQ(code.length, static_cast<long long>(kept + 2));
  ASSERT_EQ(code.bytes.size(), kept);
  EXPECT_EQ(code.bytes.back(), 'b');

  // Another placed code adds its counted bytes too, not only the ones it kept.
  PlacedCode library;
  library.append(Code(kept + 100, 'x'));
  PlacedCode main_code;
  main_code.append("\x01\x02");
  main_code.append(library);
  EXPECT_EQ(main_code.length, static_cast<long long>(kept + 102));
  EXPECT_EQ(main_code.bytes.size(), kept);
  EXPECT_EQ(main_code.bytes.substr(0, 3), "\x01\x02x");
}

}  // namespace
}  // namespace keltro::assembler
