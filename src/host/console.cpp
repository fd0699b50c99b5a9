#include "host/console.h"

#include <cstdio>
#include <cstdlib>

#include "host/platform.h"

namespace keltro::host {

namespace {

int held_status = 1;
std::FILE* output = nullptr;  // null: standard output

void write_bytes(const Text& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), output ? output : stdout);
}

}  // namespace

void print(std::initializer_list<Text> texts) {
  bool first = true;
  for (const Text& t : texts) {
    if (!first) write_bytes(" ");
    write_bytes(t);
    first = false;
  }
}

void print_line(std::initializer_list<Text> texts) {
  write_bytes(platform::line_break());
  print(texts);
}

Text source_message(const Text& file, const Text& text, long long line) {
  return text::to_upper(file) + ": " + text + " at line " + text::number_text(line);
}

void report(const Text& file, const Text& text, long long line) {
  print_line({source_message(file, text, line)});
  print_line();
}

void set_output_stream(std::FILE* stream) { output = stream; }

int exit_status() { return held_status; }

void set_exit_status(int status) { held_status = status; }

void stop_run() {
  std::fflush(output ? output : stdout);
  std::exit(held_status);
}

void abort_run(const Text& description) {
  std::fflush(stdout);
  Text message = "Run-time error: " + description + platform::line_break();
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace keltro::host
