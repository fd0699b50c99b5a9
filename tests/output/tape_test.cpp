#include "output/tape.h"

#include <gtest/gtest.h>

#include "output/outputs.h"
#include "support.h"

namespace keltro::output {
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

// The bytes that "02 00 FF" names.
Text from_hex(std::string_view pairs) {
  Text out;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 3) {
    out += static_cast<char>(std::stoi(Text(pairs.substr(i, 2)), nullptr, 16));
  }
  return out;
}

// Every rule a block must meet, broken one at a time next to blocks that meet them all.
TEST(LoaderFile, WholeBlocksHaveTheirLengthFlagAndChecksumRight) {
  struct Case {
    const char* bytes;
    bool whole;
    const char* why;
  };
  const Case cases[] = {
      {"",               true,  "no block at all"                  },
      {"02 00 FF FF",    true,  "a data block with no content"     },
      {"03 00 FF E5 1A", true,  "a data block whose checksum is 1A"},
      {"02 00 FF FE",    false, "a wrong checksum"                 },
      {"02 00 7F 7F",    false, "a flag neither 00 nor FF"         },
      {"02 00 00 00",    false, "a header block of 2 bytes, not 19"},
      {"01 00 FF",       false, "no room for a checksum"           },
      {"00 00",          false, "a block of no bytes"              },
      {"02 00 FF",       false, "a block cut short"                },
      {"02 00 FF FF 02", false, "a lone length byte after a block" },
      {"31 30 20 50",    false, "a BASIC listing as text: 10 P..." },
  };
  for (const Case& c : cases) EXPECT_EQ(are_whole_tape_blocks(from_hex(c.bytes)), c.whole) << c.why;
  EXPECT_TRUE(are_whole_tape_blocks(loader_part(32768) + code_part("demo", 32768, "\xC9")));
}

// A final 1A goes only when it keeps the blocks from being whole.
TEST(LoaderFile, FinalEofByteIsDroppedOnlyWhenTheBlocksAreWholeWithoutIt) {
  EXPECT_EQ(hex(*loader_blocks(from_hex("02 00 FF FF 1A"))), "02 00 FF FF");
  EXPECT_EQ(hex(*loader_blocks(from_hex("03 00 FF E5 1A"))), "03 00 FF E5 1A");
  EXPECT_EQ(loader_blocks(from_hex("1A")), Code());
  EXPECT_EQ(loader_blocks(from_hex("02 00 FF FE 1A")), std::nullopt);
  EXPECT_EQ(loader_blocks(from_hex("02 00 FF FF 1A 1A")), std::nullopt);
}

TEST(Names, BaseNameKeepsFoldersAndInnerPoints) {
  EXPECT_EQ(base_name("my.demo.asm"), "my.demo");
  EXPECT_EQ(base_name("games/demo.ASM"), "games/demo");
  EXPECT_EQ(base_name(".asm"), "");
  // A file read as it was named (digirain.z80, or one without an extension) has a base name too.
  EXPECT_EQ(base_name("digirain.z80"), "digirain");
  EXPECT_EQ(base_name("game"), "game");
  EXPECT_EQ(base_name("v1.2/game"), "v1.2/game");
}

TEST(Names, TapeNameHasNoFolder) {
  EXPECT_EQ(tape_name("test/game"), "game");
  EXPECT_EQ(tape_name("a/b/longfilename"), "longfilename");  // cut to ten by the header
  EXPECT_EQ(tape_name("demo"), "demo");
}

}  // namespace
}  // namespace keltro::output
