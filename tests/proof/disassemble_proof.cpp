// Assembles every instruction form and has Debian's z80dasm disassemble the bytes: each
// instruction must read back as the source line that produced it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>
#include <vector>

#include "proof_support.h"

namespace keltro::proof {
namespace {

std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The instruction lines of the fixture, without labels and comments: "LD A,(IX+5)". BACK, the
// only label, is the origin.
std::vector<std::string> source_lines(const std::string& source, int origin) {
  std::vector<std::string> lines;
  std::istringstream in(source);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = line.substr(0, line.find(';'));
    if (line.rfind("BACK", 0) == 0) line = line.substr(4);
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    line = line.substr(first);
    if (line.rfind("ORG", 0) == 0) continue;
    line = std::regex_replace(line, std::regex("BACK"), std::to_string(origin));
    lines.push_back(line);
  }
  return lines;
}

// z80dasm prints "\tld a,(ix+005h)\t\t;8002": upper-cased, numbers in decimal, a relative
// target ($+n) made absolute from the address in the comment. Most undocumented instructions come
// as "\tdefb 0ddh,07ch\t;ld a,ixh\t\t;8000": the instruction is the first comment. It calls
// SLL "sli".
std::vector<std::string> disassemble(const std::string& code, int origin, std::string& raw) {
  const char* z80dasm = std::getenv("Z80DASM");
  fs::path bin =
      fs::temp_directory_path() / ("keltro-proof-forms-" + std::to_string(getpid()) + ".bin");
  write_file(bin, code);
  std::string command = std::string(z80dasm ? z80dasm : "z80dasm") + " -a -g " +
                        std::to_string(origin) + " '" + bin.string() + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) raw.append(buffer, n);
  pclose(pipe);
  fs::remove(bin);

  std::vector<std::string> lines;
  std::istringstream in(raw);
  std::string line;
  const std::regex hex("\\b([0-9][0-9a-fA-F]*)h\\b");
  const std::regex relative("\\$([+-][0-9]+)");
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '\t') continue;  // comments and blank lines
    std::size_t named = line.find(';');
    if (line.rfind("\tdefb ", 0) == 0 && named != std::string::npos &&
        line.find(';', named + 1) != std::string::npos) {
      line = "\t" + line.substr(named + 1);
    }
    if (line.rfind("\tsli ", 0) == 0) line.replace(1, 3, "sll");
    std::size_t semicolon = line.find(';');
    int address =
        semicolon == std::string::npos ? 0 : std::stoi(line.substr(semicolon + 1), nullptr, 16);
    line = line.substr(1, semicolon == std::string::npos ? std::string::npos : semicolon - 1);
    while (!line.empty() && (line.back() == '\t' || line.back() == ' ')) line.pop_back();
    if (line.rfind("org", 0) == 0) continue;
    std::replace(line.begin(), line.end(), '\t', ' ');
    std::string decimal;
    std::sregex_iterator it(line.begin(), line.end(), hex), end;
    std::size_t copied = 0;
    for (; it != end; ++it) {
      decimal += line.substr(copied, it->position() - copied);
      decimal += std::to_string(std::stoi((*it)[1].str(), nullptr, 16));
      copied = it->position() + it->length();
    }
    decimal += line.substr(copied);
    std::smatch match;
    if (std::regex_search(decimal, match, relative)) {
      decimal = match.prefix().str() + std::to_string(address + std::stoi(match[1].str())) +
                match.suffix().str();
    }
    lines.push_back(upper(decimal));
  }
  return lines;
}

TEST(Disassembly, EveryFormReadsBackAsWritten) {
  std::string source = read_file(fs::path(KELTRO_PROOF_DIR) / "all_forms.asm");
  ASSERT_FALSE(source.empty());
  Outcome run = assemble("forms",
                         {
                             {"forms.asm", source}
  },
                         "forms.asm");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(run.code) << run.output;
  ASSERT_EQ(run.code->start, 32768);

  std::string raw;
  std::vector<std::string> expected = source_lines(source, 32768);
  std::vector<std::string> actual = disassemble(run.code->bytes, 32768, raw);
  ASSERT_GT(expected.size(), 600u);
  for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
    EXPECT_EQ(actual[i], expected[i]) << "instruction " << i + 1;
  }
  EXPECT_EQ(actual.size(), expected.size()) << raw;
}

}  // namespace
}  // namespace keltro::proof
