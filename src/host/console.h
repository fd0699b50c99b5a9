#pragma once
// The console of one run, source messages, and the one exception that ends a run early.

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "host/line_places.h"
#include "text/text.h"

namespace keltro::host {

// Where a run's output goes: standard output and standard error, or two strings when the
// assembler runs inside another program (the tests). Line breaks are the build's own. Standard
// output goes through a buffer of fixed size, written out when it is full and when the console
// ends. The error stream's lines keep their order with it: where both streams lead to one file
// or terminal they share that buffer (both reach the same place in the same order); where they
// lead apart, the error lines have a buffer of their own; where that is unknown, standard output
// is written out before each error line.
class Console {
 public:
  // Standard output and standard error.
  Console() = default;
  // Appends to `output` and `errors`, which must outlive the console.
  Console(Text& output, Text& errors) : output_(&output), errors_(&errors) {}
  Console(Console&& other) noexcept;
  Console& operator=(Console&&) = delete;
  Console(const Console&) = delete;
  ~Console();

  // Writes the texts with one blank between two of them, no line break.
  void print(std::initializer_list<std::string_view> texts = {});
  // Writes the line break first, then the texts as print does.
  void print_line(std::initializer_list<std::string_view> texts = {});
  // Writes a source message, "FILE: text at line N" with the file name upper-cased, followed by
  // its empty line, and then the note that editors read on the error stream:
  // "path:N: error: text", or "path:N: error: text: note" when a note is given. `text` is
  // everything between ": " and " at line ", for instance "Undefined label LOOP"; `note` says
  // what the message cannot (the words at fault, why, the likely fix). The path is the file name
  // as given, or the one set with set_note_path.
  // With the places of an expanded source, the message names the file and line where line
  // `line` was written, or, inside a macro, the line of the outermost call; its note names the
  // line inside the macro, followed by a note for each call.
  void report(const SourceName& file, std::string_view text, long long line,
              std::string_view note = {});
  // The same, the message text given in pieces written one after the other.
  void report(const SourceName& file, std::initializer_list<std::string_view> text, long long line,
              std::string_view note = {});
  // The same for a warning: its note says "warning:" in place of "error:".
  void warn(const SourceName& file, std::initializer_list<std::string_view> text, long long line,
            std::string_view note = {});
  // A source message about a line as written (the expansion reports its own errors this way).
  void report_at(const LinePlaces& places, const LinePlace& place, std::string_view text,
                 std::string_view note = {});
  // The same for a warning.
  void warn_at(const LinePlaces& places, const LinePlace& place,
               std::initializer_list<std::string_view> text, std::string_view note = {});
  // A remark for editors alone, "path:N: note: text", about line `line` of `file`: what a
  // reader porting a source may not expect, where nothing is wrong by this system's rules.
  void remark(const SourceName& file, long long line, std::string_view text);
  // Only the note that editors read, "path:N: error: text", for a message that went to the error
  // stream (a run-time error).
  void note(const SourceName& file, long long line, std::string_view text);
  // A message about a whole file, such as "Cannot read file: NAME", and its empty line; then the
  // note "path: error: note" on the error stream.
  void report_file(std::string_view message, std::string_view path, std::string_view note);
  // Notes on messages about `file` name `path` (a library named LIB\NAME.ASM in messages and
  // read as lib/Name.asm).
  void set_note_path(std::string_view file, std::string_view path);
  // Where line `line` of `file` was written; `file` and `line` themselves when it has no places.
  WrittenPlace written_place(const SourceName& file, long long line) const;
  // Writes a line to the error stream, after everything printed so far has reached its stream.
  void print_error_line(std::string_view text);
  // Hands the buffered output to standard output.
  void flush();

 private:
  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

  void write(std::string_view bytes);
  void write_message(const SourceName& file, const char* severity,
                     std::initializer_list<std::string_view> text, long long line,
                     std::string_view note);
  void write_message_at(const LinePlaces& places, const LinePlace& place, const char* severity,
                        std::initializer_list<std::string_view> text, std::string_view note);
  void write_source_message(std::string_view file, std::initializer_list<std::string_view> text,
                            long long line);
  void write_note(std::string_view path, const char* severity,
                  std::initializer_list<std::string_view> text, long long line,
                  std::string_view note);

  Text* output_ = nullptr;          // null: standard output
  Text* errors_ = nullptr;          // null: standard error
  std::unique_ptr<char[]> buffer_;  // standard output not yet written; made on first use
  std::size_t buffered_ = 0;
  Text error_buffer_;                // error lines not yet written, when the streams lead apart
  std::optional<int> destinations_;  // platform::StreamDestinations, asked once
  std::map<Text, Text, std::less<>> note_paths_;  // message file name -> path the notes name
};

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
