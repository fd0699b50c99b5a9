#include "driver/console.h"

#include <cstdio>
#include <cstdlib>

#include "driver/platform.h"

namespace keltro::driver {

namespace {

int exit_status = 1;
std::FILE* output = nullptr;  // null: standard output

void WRITE(const Text& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), output ? output : stdout);
}

}  // namespace

void PRINTTEXT(std::initializer_list<Text> texts) {
  bool first = true;
  for (const Text& t : texts) {
    if (!first) WRITE(" ");
    WRITE(t);
    first = false;
  }
}

void PRINTLINE(std::initializer_list<Text> texts) {
  WRITE(platform::LINEBREAK());
  PRINTTEXT(texts);
}

Text SOURCEMESSAGE(const Text& file, const Text& text, long long line) {
  return text::TOUPPER(file) + ": " + text + " at line " + text::NUMTEXT(line);
}

void REPORT(const Text& file, const Text& text, long long line) {
  PRINTLINE({SOURCEMESSAGE(file, text, line)});
  PRINTLINE();
}

void SETOUTPUTSTREAM(std::FILE* stream) { output = stream; }

int EXITSTATUS() { return exit_status; }

void SETEXITSTATUS(int status) { exit_status = status; }

void NOTE(const Text& text) {
  std::fflush(output ? output : stdout);
  Text line = text + platform::LINEBREAK();
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void STOPRUN() {
  std::fflush(output ? output : stdout);
  std::exit(exit_status);
}

void ABORTRUN(const Text& description) {
  std::fflush(stdout);
  Text message = "Run-time error: " + description + platform::LINEBREAK();
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace keltro::driver
