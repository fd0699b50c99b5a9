#include "symbols/memory_image.h"

#include <gtest/gtest.h>

namespace keltro::symbols {
namespace {

TEST(MemoryImage, RangesJoinWhereTheyTouchAndKeepEachBytesLine) {
  MemoryImage image;
  EXPECT_TRUE(image.ranges().empty());
  std::size_t demo = image.file_number("demo.asm");
  EXPECT_FALSE(image.place(0x8000, "\x3E\x01", demo, 2));
  EXPECT_FALSE(image.place(0x8002, "\xC9", demo, 3));
  EXPECT_FALSE(image.place(0x9000, "\x01", image.file_number("LIB\\X.ASM"), 1));
  demo = image.file_number("demo.asm");
  EXPECT_FALSE(image.place(0x7FFF, "\xAF", demo, 1));  // placed later, lower: joins the range
  EXPECT_FALSE(image.place(0x8003, "", demo, 4));      // no bytes, no range
  std::vector<MemoryImage::Range> ranges = image.ranges();
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].start, 0x7FFF);
  EXPECT_EQ(ranges[0].end, 0x8003);
  EXPECT_EQ(image.bytes(ranges[0]), "\xAF\x3E\x01\xC9");
  EXPECT_EQ(ranges[1].start, 0x9000);
  EXPECT_EQ(ranges[1].end, 0x9001);
  std::optional<PlacingLine> at = image.placed_by(0x8001);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->file, "demo.asm");
  EXPECT_EQ(at->line, 2);
  EXPECT_EQ(image.placed_by(0x9000)->file, "LIB\\X.ASM");
  EXPECT_FALSE(image.placed_by(0x8003));
  // Bytes that fill the gap join the ranges on both sides into one.
  EXPECT_FALSE(image.place(0x8003, Code(0x9000 - 0x8003, 'z'), demo, 5));
  ranges = image.ranges();
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].start, 0x7FFF);
  EXPECT_EQ(ranges[0].end, 0x9001);
  // Bytes that continue the joined range extend it; the same address again is an overlap.
  EXPECT_FALSE(image.place(0x9001, "q", demo, 6));
  EXPECT_EQ(image.ranges()[0].end, 0x9002);
  EXPECT_EQ(image.place(0x9001, "q", demo, 7)->line, 6);
}

TEST(MemoryImage, AnOverlapPlacesNothingAndNamesTheLineThatWasThere) {
  MemoryImage image;
  EXPECT_FALSE(image.place(100, "abcd", image.file_number("demo.asm"), 5));
  // Only the last byte overlaps: the line of byte 103 is named, and 104 stays unplaced.
  std::optional<PlacingLine> earlier = image.place(103, "xy", image.file_number("inc.asm"), 9);
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->file, "demo.asm");
  EXPECT_EQ(earlier->line, 5);
  EXPECT_FALSE(image.placed_by(104));
  ASSERT_EQ(image.ranges().size(), 1u);
  EXPECT_EQ(image.bytes(image.ranges()[0]), "abcd");
  // Bytes that start in a gap and run into the range above it name the line of that range.
  EXPECT_FALSE(image.place(110, "ef", image.file_number("demo.asm"), 6));
  earlier = image.place(106, "123456", image.file_number("demo.asm"), 7);
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->line, 6);
  EXPECT_FALSE(image.placed_by(106));
}

TEST(MemoryImage, PlacingOverWritesLastAndPlacingWhereFreeLeavesPlacedBytes) {
  MemoryImage image;
  std::size_t demo = image.file_number("demo.asm");
  EXPECT_FALSE(image.place(0x8000, "aaaa", demo, 1));
  EXPECT_FALSE(image.place(0x8008, "bb", demo, 2));
  // Over the end of one range, across the gap, touching the next: one range, the last bytes.
  image.place_over(0x8002, "xxxxxx", demo, 3);
  std::vector<MemoryImage::Range> ranges = image.ranges();
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].start, 0x8000);
  EXPECT_EQ(ranges[0].end, 0x800A);
  EXPECT_EQ(image.bytes(ranges[0]), "aaxxxxxxbb");
  // The next bytes after the range are placed as usual, and join it.
  EXPECT_FALSE(image.place(0x800A, "c", demo, 4));
  EXPECT_EQ(image.bytes(image.ranges()[0]), "aaxxxxxxbbc");
  // Filling from below the range to past its end: only the free bytes are placed.
  image.place_where_free(0x7FFE, Code(16, '0'), demo, 5);
  ranges = image.ranges();
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].start, 0x7FFE);
  EXPECT_EQ(ranges[0].end, 0x800E);
  EXPECT_EQ(image.bytes(ranges[0]), "00aaxxxxxxbbc000");
}

TEST(MemoryImage, BytesPastTheAddressSpaceAreNotKept) {
  MemoryImage image;
  EXPECT_FALSE(image.place(0xFFFF, "\x01\x02", image.file_number("demo.asm"), 1));
  ASSERT_EQ(image.ranges().size(), 1u);
  EXPECT_EQ(image.ranges()[0].end, MemoryImage::kSize);
  EXPECT_EQ(image.bytes(image.ranges()[0]), "\x01");
}

}  // namespace
}  // namespace keltro::symbols
