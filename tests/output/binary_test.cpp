#include "output/binary.h"

#include <gtest/gtest.h>

#include "support.h"

namespace keltro::output {
namespace {

using support::hex;

// Areas placed apart (as several ORG areas will be) give one run of bytes, zeros between them;
// the bytes placed last, at the lowest address, still come first.
TEST(BinaryImage, RunsFromTheLowestByteToTheHighestWithZerosBetween) {
  symbols::MemoryImage image;
  EXPECT_EQ(binary_image(image), "");
  std::size_t file = image.file_number("demo.asm");
  EXPECT_FALSE(image.place(0x8005, "\xC9", file, 3));
  EXPECT_FALSE(image.place(0x8000, "\x3E\x01", file, 1));
  EXPECT_EQ(hex(binary_image(image)), "3E 01 00 00 00 C9");
  EXPECT_FALSE(image.place(0xFFFF, "\xAA", file, 9));
  EXPECT_EQ(binary_image(image).size(), 0x10000u - 0x8000u);
  EXPECT_EQ(hex(binary_image(image).substr(0x7FFE)), "00 AA");
}

}  // namespace
}  // namespace keltro::output
