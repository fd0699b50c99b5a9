// Lines written as other Z80 assemblers write them: each is refused (or warned about) with the
// message it always had, and a note on the error stream that says what the word is there and
// what to write instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support.h"

namespace keltro::driver {
namespace {

namespace fs = std::filesystem;

struct PortingCase {
  const char* line;     // the source's second line, after ORG 32768
  const char* message;  // on standard output, between "DEMO.ASM: " and " at line 2"
  const char* note;     // after "demo.asm:2: error: MESSAGE: " (or "warning:")
};

TEST(PortingMessages, SayWhatTheWordIsAndWhatToWrite) {
  const PortingCase cases[] = {
      {" BIT A,B",             "Statement not recognized",
       "the bit number of BIT is a value 0 to 7, and A is a register: write BIT 3,B"                              },
      {" TAPOUT \"game.tap\"", "Statement not recognized",
       "TAPOUT is a directive of another assembler, not of KELTRO: it writes a file or a listing "
       "of its own; KELTRO writes NAME.TAP itself (and NAME.LST and NAME.SYM with /a and /s): "
       "remove the line"                                                                                          },
      {" DUP 4",               "DUP without EDUP",
       "the block runs to the end of its file or macro; end it with EDUP"                                         },
      {"XCHG",                 "Statement not recognized",
       "XCHG is another assembler's spelling (8080) of EX DE,HL: write EX DE,HL"                                  },
      {"SWAPNIB",              "Statement not recognized",
       "SWAPNIB is an instruction of the ZX Spectrum Next (Z80N), which the Z80 of the Spectrum "
       "does not have"                                                                                            },
      {" LD A,5 EQ 5",         "Statement not recognized",
       "EQ between values is an operator of other assemblers; KELTRO writes it = (5=5)"                           },
 // Warnings: the tape is still written.
      {"EQ",                   "Unused label EQ = 32768",
       "EQ alone on a line is a label, not an instruction; EQ between values is an operator of "
       "other assemblers; KELTRO writes it ="                                                                     },
      {"CNT = 5",              "Unused label CNT = 5",       "nothing in this source uses it; use it or remove it"},
      {"X DEFL 5",             "Unused label X = 5",         "nothing in this source uses it; use it or remove it"},
      {"CNT=5",                "Unused label CNT=5 = 32768",
       "CNT=5 is one word, and so a label; to give CNT a value write CNT EQU 5"                                   },
  };
  fs::path folder = fs::temp_directory_path() / ("keltro-porting-" + std::to_string(getpid()));
  for (const PortingCase& c : cases) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "demo.asm", std::ios::binary) << " ORG 32768\r\n" << c.line << "\r\n";
    support::RunOutcome outcome = support::run_in_folder(folder, "demo.asm");
    bool warning = Text(c.message).starts_with("Unused label");
    EXPECT_EQ(outcome.output,
              "KELTRO 1.47\n\ndemo.asm\n\nDEMO.ASM: " + Text(c.message) + " at line 2\n")
        << c.line;
    EXPECT_EQ(outcome.errors, "demo.asm:2: " + Text(warning ? "warning: " : "error: ") + c.message +
                                  ": " + c.note + "\n")
        << c.line;
    EXPECT_EQ(outcome.status, warning ? 2 : 1) << c.line;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace keltro::driver
