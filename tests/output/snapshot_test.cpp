#include "output/snapshot.h"

#include <gtest/gtest.h>

#include "support.h"

namespace keltro::output {
namespace {

using support::hex;

// The word of a snapshot at a RAM address, and the header's SP.
long long word_at(const Code& sna, long long address) {
  std::size_t at = static_cast<std::size_t>(27 + address - 16384);
  return static_cast<unsigned char>(sna[at]) + 256 * static_cast<unsigned char>(sna[at + 1]);
}
long long stack_pointer(const Code& sna) {
  return static_cast<unsigned char>(sna[23]) + 256 * static_cast<unsigned char>(sna[24]);
}

// Where the stack goes and where a RET leads: below the code, or under BASIC's error return
// when there is no room below the code or the code lies above RAMTOP; to the routine in the
// printer buffer, or straight to the ROM's report routine when code lies over that routine.
TEST(Snapshot, StackBelowTheCodeOrUnderBasicsErrorReturn) {
  struct Case {
    long long origin;
    long long sp;
    long long basic_return;
    const char* why;
  };
  const Case cases[] = {
      {32768, 32764, 23520,  "four bytes below the code"             },
      {65368, 65360, 23520,  "code above RAMTOP"                     },
      {16384, 65360, 23520,  "code at the start of the RAM"          },
      {23530, 23526, 0x1303, "code over the printer buffer's routine"},
  };
  for (const Case& c : cases) {
    support::TestRun run;
    std::size_t file = run.assembly.image.file_number("demo.asm");
    ASSERT_FALSE(run.assembly.image.place(c.origin, "\xF3\xC9", file, 1));
    std::optional<Code> sna = snapshot_image(run.assembly, "demo.asm", c.origin, "");
    ASSERT_TRUE(sna) << c.why;
    ASSERT_EQ(sna->size(), 49179u) << c.why;
    EXPECT_EQ(stack_pointer(*sna), c.sp) << c.why;
    EXPECT_EQ(word_at(*sna, c.sp), c.origin) << c.why;
    EXPECT_EQ(word_at(*sna, c.sp + 2), c.basic_return) << c.why;
    EXPECT_EQ(word_at(*sna, 65364), c.basic_return) << c.why;  // ERR_SP's word
    EXPECT_EQ(hex(sna->substr(27 + c.origin - 16384, 2)), "F3 C9") << c.why;
  }
}

}  // namespace
}  // namespace keltro::output
