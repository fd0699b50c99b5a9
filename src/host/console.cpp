#include "host/console.h"

#include <cstdio>

#include "host/platform.h"

namespace keltro::host {

void Console::write(std::string_view bytes) {
  if (output_) {
    output_->append(bytes);
  } else {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
}

void Console::print(std::initializer_list<std::string_view> texts) {
  bool first = true;
  for (std::string_view t : texts) {
    if (!first) write(" ");
    write(t);
    first = false;
  }
}

void Console::print_line(std::initializer_list<std::string_view> texts) {
  write(platform::line_break());
  print(texts);
}

void Console::report(std::string_view file, std::string_view text, long long line) {
  print_line({source_message(file, text, line)});
  print_line();
}

void Console::print_error_line(std::string_view text) {
  Text line = Text(text) + platform::line_break();
  if (errors_) {
    errors_->append(line);
    return;
  }
  // Standard output first, so that the two streams keep their order on a shared terminal.
  std::fflush(stdout);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

Text source_message(std::string_view file, std::string_view text, long long line) {
  return text::to_upper(Text(file)) + ": " + Text(text) + " at line " + text::number_text(line);
}

void stop_run() { throw RunStopped{}; }

void abort_run(Text description) { throw RunStopped{std::move(description)}; }

}  // namespace keltro::host
