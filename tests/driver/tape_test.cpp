#include "driver/tape.h"

#include <gtest/gtest.h>

#include "support.h"

namespace keltro::driver {
namespace {

using support::hex;

TEST(Loader, OriginGoesIntoTheHiddenNumberAndTheChecksum) {
  Code loader = loader_part(0x1234);
  ASSERT_EQ(loader.size(), 75u);
  // Offsets 70 and 71 hold the origin low byte first; the checksum follows the program.
  EXPECT_EQ(hex(loader.substr(68, 7)), "00 00 34 12 00 0D 6D");
  EXPECT_EQ(hex(loader_part(32768).substr(68, 7)), "00 00 00 80 00 0D CB");
}

TEST(CodePart, EmptyCodeGivesAFlagAndChecksumOnlyBlock) {
  EXPECT_EQ(hex(code_part("demo", 32768, "")),
            "13 00 00 03 64 65 6D 6F 20 20 20 20 20 20 00 00 00 80 00 80 00 02 00 FF FF");
  EXPECT_EQ(hex(code_part("abcdefghijkl", 0xABCD, "\x01\x02")),
            "13 00 00 03 61 62 63 64 65 66 67 68 69 6A 02 00 CD AB 00 80 EC 04 00 FF 01 02 FC");
}

TEST(Names, BaseNameKeepsFoldersAndInnerPoints) {
  EXPECT_EQ(base_name("my.demo.asm"), "my.demo");
  EXPECT_EQ(base_name("games/demo.ASM"), "games/demo");
  EXPECT_EQ(base_name(".asm"), "");
}

}  // namespace
}  // namespace keltro::driver
