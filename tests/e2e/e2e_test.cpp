// Runs the built program once per folder under cases/ and compares stdout byte for byte, the exit
// status, stderr and the files left in the working folder with the folder's expectations.
//
// A case folder holds:
//   args             the arguments, one per line (no file: no arguments)
//   stdout           the exact stdout of the Linux build (LF, banner 1.47)
//   status           the exit status
//   stderr           text stderr must contain (no file: stderr holds nothing but the notes that
//                    editors read, "path:N: error: ..." or "warning:", one for each source
//                    message on stdout, "path: error: ..." notes on whole files, and
//                    "path:N: note: ..." remarks)
//   stderr.exact     the exact stderr of the Linux build (LF); CR LF in the Windows build
//   only             `linux` or `windows`: the case belongs to that build alone
//   fifos            names, one per line, made named pipes (FIFOs) in the working folder
//   expect/X.hex     file X must hold exactly these bytes (hex pairs, # comments; XX*N is N
//                    bytes XX); expect/D/X.hex names the file X in the folder D
//   expect/X.absent  file X must not exist
//   expect/X.txt     file X must hold exactly this text (LF; CR LF in the Windows build)
//   anything else    copied into a fresh working folder for the run; symbolic links stay links
//
// Environment: KELTRO_PROGRAM, the program; KELTRO_LAUNCHER, a command put before it (wine);
// KELTRO_BUILD, `linux` (default) or `windows`, whose stdout has CR LF and the banner 1.48.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string environment(const char* name, const std::string& fallback = "") {
  const char* value = std::getenv(name);
  return value ? value : fallback;
}

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string trim_end(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

// "DD 7E 05" notation, sixteen bytes to a line.
std::string hex(const std::string& bytes) {
  std::ostringstream out;
  static const char* digits = "0123456789ABCDEF";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    out << digits[b >> 4] << digits[b & 15] << ((i % 16 == 15) ? '\n' : ' ');
  }
  return out.str();
}

std::string parse_hex(const std::string& text) {
  std::string bytes;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      // XX*N: N bytes XX (the zeros of a memory image).
      std::size_t star = word.find('*');
      std::size_t count = star == std::string::npos ? 1 : std::stoul(word.substr(star + 1));
      bytes.append(count, static_cast<char>(std::stoi(word.substr(0, star), nullptr, 16)));
    }
  }
  return bytes;
}

// Shows control bytes so that a CR or a missing LF is visible in a failure.
std::string visible(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\\n\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// The Windows build's line breaks.
std::string with_crlf(const std::string& lines) {
  std::string converted;
  for (char c : lines) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return converted;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Every stderr line is a note in the form editors read, and every source message on stdout
// ("FILE: text at line N") has its note with that line number, in the same order.
void expect_only_notes(const std::string& out, const std::string& err) {
  static const std::regex kMessage(".+: .+ at line ([0-9]+)");
  static const std::regex kLineNote(".+:([0-9]+): (error|warning): .+");
  static const std::regex kFileNote(".+: error: .+");
  // Remarks, and the macro calls that led to a message, are notes of their own.
  static const std::regex kRemark(".+:[0-9]+: note: .+");
  std::vector<std::string> message_lines;
  for (const std::string& line : lines_of(out)) {
    std::smatch m;
    if (std::regex_match(line, m, kMessage)) message_lines.push_back(m[1]);
  }
  std::vector<std::string> note_lines;
  for (const std::string& line : lines_of(err)) {
    std::smatch m;
    if (std::regex_match(line, m, kLineNote)) {
      note_lines.push_back(m[1]);
    } else if (!std::regex_match(line, kRemark)) {
      EXPECT_TRUE(std::regex_match(line, kFileNote)) << "not a note: " << line;
    }
  }
  EXPECT_EQ(note_lines, message_lines) << "the line numbers of the notes, stderr:\n" << err;
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome run_case(const fs::path& folder, const std::vector<std::string>& args,
                 const fs::path& logs) {
  std::vector<std::string> command;
  std::string launcher = environment("KELTRO_LAUNCHER");
  if (!launcher.empty()) command.push_back(fs::absolute(launcher).string());
  command.push_back(fs::absolute(environment("KELTRO_PROGRAM")).string());
  command.insert(command.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  fs::path out_path = logs / "stdout";
  fs::path err_path = logs / "stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::string here = fs::current_path();
  fs::current_path(folder);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  fs::current_path(here);
  posix_spawn_file_actions_destroy(&actions);
  Outcome outcome;
  if (spawned != 0) {
    outcome.err = "cannot start " + command[0];
    return outcome;
  }
  // A run that hangs is killed after two minutes and reported as status -1.
  int wait_status = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (waitpid(pid, &wait_status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &wait_status, 0);
      outcome.err = "timed out\n";
      return outcome;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  outcome.out = read_bytes(out_path);
  outcome.err = read_bytes(err_path);
  return outcome;
}

std::vector<std::string> arguments_of(const fs::path& file) {
  std::vector<std::string> args;
  if (!fs::exists(file)) return args;
  std::istringstream in(read_bytes(file));
  std::string line;
  while (std::getline(in, line)) args.push_back(line);
  return args;
}

const std::set<std::string> kReserved = {"args", "stdout", "status", "stderr",   "stderr.exact",
                                         "only", "expect", "fifos",  "README.md"};

class WholeRun : public testing::Test {
 public:
  explicit WholeRun(fs::path folder) : folder_(std::move(folder)) {}

  void TestBody() override {
    bool windows = environment("KELTRO_BUILD", "linux") == "windows";
    fs::path root = fs::temp_directory_path() / ("keltro-e2e-" + std::to_string(getpid()));
    fs::path work = root / folder_.filename() / "work";
    fs::path logs = root / folder_.filename();
    fs::remove_all(logs);
    fs::create_directories(work);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      if (kReserved.count(entry.path().filename().string())) continue;
      fs::copy(entry.path(), work / entry.path().filename(),
               fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    for (const std::string& name : arguments_of(folder_ / "fifos")) {
      fs::create_directories((work / name).parent_path());
      ASSERT_EQ(mkfifo((work / name).c_str(), 0644), 0) << "cannot make the FIFO " << name;
    }

    Outcome outcome = run_case(work, arguments_of(folder_ / "args"), logs);

    std::string expected = read_bytes(folder_ / "stdout");
    if (windows) {
      expected = with_crlf(expected);
      std::size_t banner = expected.find("KELTRO 1.47");
      if (banner != std::string::npos) expected.replace(banner, 11, "KELTRO 1.48");
    }
    EXPECT_EQ(visible(outcome.out), visible(expected)) << "stdout of " << folder_.filename();
    EXPECT_EQ(std::to_string(outcome.status), trim_end(read_bytes(folder_ / "status")))
        << "exit status of " << folder_.filename();
    if (fs::exists(folder_ / "stderr.exact")) {
      std::string errors = read_bytes(folder_ / "stderr.exact");
      EXPECT_EQ(visible(outcome.err), visible(windows ? with_crlf(errors) : errors))
          << "stderr of " << folder_.filename();
    } else if (fs::exists(folder_ / "stderr")) {
      std::string wanted = trim_end(read_bytes(folder_ / "stderr"));
      EXPECT_NE(outcome.err.find(windows ? with_crlf(wanted) : wanted), std::string::npos)
          << "stderr: " << outcome.err;
    } else {
      expect_only_notes(outcome.out, outcome.err);
    }
    fs::path expect = folder_ / "expect";
    if (fs::exists(expect)) {
      // A file in a folder of expect/ names the file in that folder of the run.
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(expect)) {
        if (entry.is_directory()) continue;
        fs::path name = entry.path().filename();
        fs::path target = work / fs::relative(entry.path().parent_path(), expect) / name.stem();
        if (name.extension() == ".absent") {
          EXPECT_FALSE(fs::exists(target)) << target.filename() << " should not exist";
        } else if (name.extension() == ".hex") {
          ASSERT_TRUE(fs::exists(target)) << target.filename() << " was not written";
          EXPECT_EQ(hex(read_bytes(target)), hex(parse_hex(read_bytes(entry.path()))))
              << "bytes of " << target.filename();
        } else if (name.extension() == ".txt") {
          ASSERT_TRUE(fs::exists(target)) << target.filename() << " was not written";
          std::string text = read_bytes(entry.path());
          EXPECT_EQ(visible(read_bytes(target)), visible(windows ? with_crlf(text) : text))
              << "text of " << target.filename();
        }
      }
    }
    if (!HasFailure()) fs::remove_all(logs);
  }

 private:
  fs::path folder_;
};

void register_cases() {
  std::string build = environment("KELTRO_BUILD", "linux");
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : fs::directory_iterator(KELTRO_E2E_CASES)) {
    if (entry.is_directory()) folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders) {
    fs::path only = folder / "only";
    if (fs::exists(only) && trim_end(read_bytes(only)) != build) continue;
    std::string name = folder.filename().string();
    for (char& c : name) {
      bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!word) c = '_';
    }
    testing::RegisterTest("WholeRun", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                          [folder]() -> testing::Test* { return new WholeRun(folder); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (environment("KELTRO_PROGRAM").empty()) {
    std::fprintf(stderr, "KELTRO_PROGRAM is not set\n");
    return 2;
  }
  register_cases();
  int result = RUN_ALL_TESTS();
  fs::remove_all(fs::temp_directory_path() / ("keltro-e2e-" + std::to_string(getpid())));
  return result;
}
