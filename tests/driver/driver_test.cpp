// The whole assembler run in-process: console bytes, exit status and files, as a user sees them.
#include "driver/driver.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support.h"

namespace keltro::driver {
namespace {

namespace fs = std::filesystem;

// The address sanitizer's allocator does not throw when memory runs out: it reports and ends.
constexpr bool kAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

class RunAssembler : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("keltro-driver-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "LIB");
  }
  void TearDown() override { fs::remove_all(folder); }
  void write(const fs::path& name, const Text& bytes) {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  fs::path folder;
};

TEST_F(RunAssembler, RunsTwiceInOneProcessWithNothingCarriedOver) {
  // The library defines a DEFP name; a second run must not see it as already defined.
  write("demo.asm", "ORG 32768\r\nCALL SUB\r\nRET\r\n");
  write("LIB/SUB.ASM", "W DEFP 5\r\nLD A,W\r\nRET\r\n");
  for (int run = 1; run <= 2; ++run) {
    support::RunOutcome outcome = support::run_in_folder(folder, "demo");
    EXPECT_EQ(outcome.output, "KELTRO 1.47\n\ndemo.asm\n") << run;
    EXPECT_EQ(outcome.errors, "") << run;
    EXPECT_EQ(outcome.status, 0) << run;
    // CALL 32772; RET; LD A,5; RET after the 75-byte loader and the 21-byte CODE header.
    const Text& tape = outcome.files["demo.TAP"];
    ASSERT_EQ(tape.size(), 75u + 21u + 2u + 7u + 2u) << run;
    EXPECT_EQ(support::hex(tape.substr(75 + 21 + 3, 7)), "CD 04 80 C9 3E 05 C9") << run;
  }
}

TEST_F(RunAssembler, TheOrderlyStopEndsWithOneAfterWarningsAndWritesNoFile) {
  // A warning sets status 2, but the error in the second pass stops the run before the tape is
  // written, and 2 means a tape was written: the status is 1. (It once stayed 2.)
  write("demo.asm", "ORG 0\r\nUNUSED NOP\r\nLD A,300\r\n");
  support::RunOutcome outcome = support::run_in_folder(folder, "demo.asm");
  EXPECT_EQ(outcome.output,
            "KELTRO 1.47\n\ndemo.asm\n"
            "\nDEMO.ASM: Unused label UNUSED = 0 at line 2\n"
            "\nDEMO.ASM: Number too big at line 3\n");
  EXPECT_EQ(outcome.errors,
            "demo.asm:2: warning: Unused label UNUSED = 0: nothing in this source uses it; use it "
            "or remove it\n"
            "demo.asm:3: error: Number too big\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.files.count("demo.TAP"), 0u);
}

TEST_F(RunAssembler, TheRunTimeErrorStopGoesToTheErrorStreamWithStatusOne) {
  write("demo.asm", "ORG 0\r\nUNUSED NOP\r\nL NOP\r\nLD HL,L/0\r\n");
  support::RunOutcome outcome = support::run_in_folder(folder, "demo.asm");
  EXPECT_EQ(outcome.output,
            "KELTRO 1.47\n\ndemo.asm\n\nDEMO.ASM: Unused label UNUSED = 0 at line 2\n");
  EXPECT_EQ(outcome.errors,
            "demo.asm:2: warning: Unused label UNUSED = 0: nothing in this source uses it; use it "
            "or remove it\n"
            "Run-time error: division by zero in 1/0\n"
            "demo.asm:4: error: Run-time error in the operand L/0\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.files.count("demo.TAP"), 0u);
}

TEST_F(RunAssembler, RunningOutOfMemoryIsARunTimeError) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator ends the process itself";
  // A sparse source of a gigabyte, read by a child process that may have 256 MB: the read cannot
  // allocate, and the run ends with a message and status 1 instead of aborting the process.
  write("demo.asm", "ORG 0\r\n");
  fs::resize_file(folder / "demo.asm", 1ull << 30);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{256ul << 20, 256ul << 20};
    setrlimit(RLIMIT_AS, &limit);
    Text output;
    Text errors;
    fs::current_path(folder);
    int status = run_assembler(host::Console(output, errors), Text("demo.asm"), std::nullopt);
    Text report = output + errors + "status " + std::to_string(status);
    ssize_t ignored = ::write(pipe_ends[1], report.data(), report.size());
    (void)ignored;
    _exit(0);
  }
  close(pipe_ends[1]);
  Text report;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
  close(pipe_ends[0]);
  int wait_status = 0;
  waitpid(child, &wait_status, 0);
  EXPECT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0) << "the child was ended";
  EXPECT_EQ(report, "KELTRO 1.47\nRun-time error: not enough memory\nstatus 1");
}

TEST_F(RunAssembler, NoArgumentPrintsTheSyntax) {
  support::RunOutcome outcome = support::run_in_folder(folder, std::nullopt);
  EXPECT_EQ(outcome.output, "KELTRO 1.47\n\nSyntax: KELTRO.EXE file[.asm] [/l]\n");
  EXPECT_EQ(outcome.status, 1);
}

}  // namespace
}  // namespace keltro::driver
