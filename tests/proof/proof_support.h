#pragma once
// Runs the built assembler on a source in a fresh folder and reads the CODE block back from the
// tape image it wrote.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace keltro::proof {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Source text written with LF for readability, stored with the CR LF the assembler reads.
inline std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The CODE block of a tape image: its load address and its bytes.
struct CodeBlock {
  int start = -1;
  std::string bytes;
};

// Walks the blocks (two-byte length, flag, content, checksum) and takes the data block that
// follows a CODE header (type 3, parameter 1 the start address).
inline std::optional<CodeBlock> read_code(const std::string& tape) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(tape[i]); };
  bool after_code_header = false;
  int start = -1;
  for (std::size_t at = 0; at + 2 <= tape.size();) {
    std::size_t length = byte(at) | (byte(at + 1) << 8);
    std::size_t body = at + 2;
    if (length < 2 || body + length > tape.size()) return std::nullopt;
    if (byte(body) == 0x00 && length == 19) {
      after_code_header = byte(body + 1) == 3;
      start = byte(body + 14) | (byte(body + 15) << 8);
    } else if (byte(body) == 0xFF && after_code_header) {
      return CodeBlock{start, tape.substr(body + 1, length - 2)};
    }
    at = body + length;
  }
  return std::nullopt;
}

// The result of one run of the assembler.
struct Outcome {
  int status = -1;
  std::string output;             // stdout and stderr together
  std::optional<CodeBlock> code;  // from NAME.TAP, when written
};

// Assembles `files` (name -> text, CR LF already applied) in a fresh folder named `name` under
// the temporary folder; the source is `source`.
inline Outcome assemble(const std::string& name, const std::map<std::string, std::string>& files,
                        const std::string& source) {
  const char* program = std::getenv("KELTRO_PROGRAM");
  Outcome run;
  if (!program) {
    run.output = "KELTRO_PROGRAM is not set";
    return run;
  }
  fs::path folder =
      fs::temp_directory_path() / ("keltro-proof-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(folder);
  for (const auto& [file, text] : files) write_file(folder / file, text);
  std::string command =
      "cd '" + folder.string() + "' && '" + program + "' '" + source + "' > run.out 2>&1";
  int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = read_file(folder / "run.out");
  fs::path tape = folder / (source.substr(0, source.size() - 4) + ".TAP");
  if (fs::exists(tape)) run.code = read_code(read_file(tape));
  fs::remove_all(folder);
  return run;
}

}  // namespace keltro::proof
