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

}  // namespace
}  // namespace keltro::host
