#include "host/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/platform.h"

namespace keltro::host {
namespace {

namespace fs = std::filesystem;

// Only regular files are read: a named pipe would wait for a writer and a device may never end,
// so both count as unreadable at once, like a folder or a missing file.
TEST(ReadFile, OnlyRegularFilesAreRead) {
  fs::path folder = fs::temp_directory_path() / ("keltro-files-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "sub.asm");
  std::ofstream(folder / "demo.asm", std::ios::binary) << "ORG 1\r\n\x1A";
  ASSERT_EQ(mkfifo((folder / "pipe.asm").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", folder / "zero.asm");

  EXPECT_EQ(read_file_if_readable((folder / "demo.asm").string()), Text("ORG 1\r\n"));
  for (const char* name : {"pipe.asm", "zero.asm", "sub.asm", "missing.asm"}) {
    EXPECT_EQ(read_file_if_readable((folder / name).string()), std::nullopt) << name;
    EXPECT_EQ(read_file((folder / name).string()), "") << name;
  }
  fs::remove_all(folder);
}

// Only a file that some line break would split, and that no CR LF splits, reads differently
// from what its author meant.
TEST(LineEnds, LfEndsNeedAnLfAndNoCrLfPair) {
  struct Case {
    const char* bytes;
    bool lf_ends;
  };
  const Case cases[] = {
      {"\tORG 32768\n\tRET\n",     true },
      {"\tORG 32768\n\tRET",       true }, // no line break after the last line
      {"ORG 100 ;\n",              true }, // a single line with its LF
      {"\tORG 32768\r\n\tRET\n",   false}, // one CR LF pair: the author's lines end with it
      {"\tORG 32768\n\tRET\r\n",   false},
      {"\tORG 32768\r\n\tRET\r\n", false},
      {"\tORG 32768",              false}, // no line break at all
      {"\tORG 32768\r\tRET\r",     false}, // a lone CR is no LF line end
      {"\n\n",                     false}, // blank: reported as empty, nothing to convert
      {" \t\n",                    false},
      {"",                         false},
  };
  for (const Case& c : cases) EXPECT_EQ(has_lf_line_ends(c.bytes), c.lf_ends) << c.bytes;
}

#ifndef _WIN32
TEST(LineEnds, ConvertCommandQuotesNamesTheShellWouldSplit) {
  EXPECT_EQ(platform::shell_word("demo.asm"), "demo.asm");
  EXPECT_EQ(platform::shell_word("LIB/print.asm"), "LIB/print.asm");
  EXPECT_EQ(platform::shell_word("my demo.asm"), "'my demo.asm'");
  EXPECT_EQ(platform::shell_word("it's.asm"), "'it'\\''s.asm'");
  EXPECT_EQ(platform::shell_word("$HOME.asm"), "'$HOME.asm'");
}
#endif

}  // namespace
}  // namespace keltro::host
