#pragma once
// The console of one run, source messages, and the one exception that ends a run early.

#include <initializer_list>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace keltro::host {

// Where a run's output goes: standard output and standard error, or two strings when the
// assembler runs inside another program (the tests). Line breaks are the build's own.
class Console {
 public:
  // Standard output and standard error.
  Console() = default;
  // Appends to `output` and `errors`, which must outlive the console.
  Console(Text& output, Text& errors) : output_(&output), errors_(&errors) {}

  // Writes the texts with one blank between two of them, no line break.
  void print(std::initializer_list<std::string_view> texts = {});
  // Writes the line break first, then the texts as print does.
  void print_line(std::initializer_list<std::string_view> texts = {});
  // Writes a source message (see source_message) followed by its empty line.
  void report(std::string_view file, std::string_view text, long long line);
  // Writes a line to the error stream, after everything printed so far has reached its stream.
  void print_error_line(std::string_view text);

 private:
  void write(std::string_view bytes);

  Text* output_ = nullptr;  // null: standard output
  Text* errors_ = nullptr;  // null: standard error
};

// "FILE: text at line N": the file name upper-cased. `text` is everything between ": " and
// " at line ", for instance "Undefined label LOOP".
Text source_message(std::string_view file, std::string_view text, long long line);

// A run ends early in one of two ways, both by throwing this; driver::run_assembler catches it.
struct RunStopped {
  // No value for the orderly stop: its source message is written and the status is kept. A
  // run-time error holds its description; it goes to the error stream and the status becomes 1.
  std::optional<Text> runtime_error;
};

// The orderly stop, after the source message has been written.
[[noreturn]] void stop_run();
// The run-time error stop: an expression or a form that cannot be evaluated.
[[noreturn]] void abort_run(Text description);

}  // namespace keltro::host
