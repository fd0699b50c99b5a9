#include "host/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
  struct Case {
    const char* name;
    const char* reason;
  };
  for (Case c : {
           Case{"pipe.asm",    "not a regular file (a named pipe or a device is not read)"},
           Case{"zero.asm",    "not a regular file (a named pipe or a device is not read)"},
           Case{"sub.asm",     "Is a directory"                                           },
           Case{"missing.asm", "No such file or directory"                                }
  }) {
    Text reason;
    EXPECT_EQ(read_file_if_readable((folder / c.name).string(), &reason), std::nullopt) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
    EXPECT_EQ(read_file((folder / c.name).string()), "") << c.name;
  }
  fs::remove_all(folder);
}

// Without permission, a read and a write fail with the system's reason. Root may read and write
// anything, so as root the check runs in a child process that has become the user nobody.
TEST(FileReasons, PermissionDeniedIsTheSystemsReason) {
  fs::path folder = fs::temp_directory_path() / ("keltro-denied-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  Text secret = (folder / "secret.asm").string();
  std::ofstream(secret) << "ORG 1\r\n";
  fs::permissions(secret, fs::perms::none);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    Text read_reason;
    Text write_reason;
    read_file_if_readable(secret, &read_reason);
    write_file((folder / "demo.TAP").string(), "bytes", &write_reason);
    Text both = read_reason + "|" + write_reason;
    _exit(write(pipe_ends[1], both.data(), both.size()) == static_cast<ssize_t>(both.size()) ? 0
                                                                                             : 3);
  }
  close(pipe_ends[1]);
  char buffer[256];
  ssize_t n = read(pipe_ends[0], buffer, sizeof buffer);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  fs::remove_all(folder);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not run";
  EXPECT_EQ(Text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0),
            "Permission denied|Permission denied");
}

#ifndef _WIN32
// The listing-switch note spells the command to type: a name the shell would split is quoted.
TEST(ShellWord, QuotesNamesTheShellWouldSplit) {
  EXPECT_EQ(platform::shell_word("demo.asm"), "demo.asm");
  EXPECT_EQ(platform::shell_word("LIB/print.asm"), "LIB/print.asm");
  EXPECT_EQ(platform::shell_word("my demo.asm"), "'my demo.asm'");
  EXPECT_EQ(platform::shell_word("it's.asm"), "'it'\\''s.asm'");
  EXPECT_EQ(platform::shell_word("$HOME.asm"), "'$HOME.asm'");
}
#endif

}  // namespace
}  // namespace keltro::host
