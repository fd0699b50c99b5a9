#include "host/console.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "host/platform.h"

namespace keltro::host {

Console::Console(Console&& other) noexcept
    : output_(other.output_),
      errors_(other.errors_),
      buffer_(std::move(other.buffer_)),
      buffered_(std::exchange(other.buffered_, 0)),
      error_buffer_(std::move(other.error_buffer_)),
      destinations_(other.destinations_),
      note_paths_(std::move(other.note_paths_)) {}

Console::~Console() { flush(); }

void Console::flush() {
  if (buffered_ > 0) std::fwrite(buffer_.get(), 1, buffered_, stdout);
  buffered_ = 0;
  if (!error_buffer_.empty()) {
    std::fflush(stdout);
    std::fwrite(error_buffer_.data(), 1, error_buffer_.size(), stderr);
    std::fflush(stderr);
    error_buffer_.clear();
  }
}

void Console::write(std::string_view bytes) {
  if (output_) {
    output_->append(bytes);
    return;
  }
  if (buffered_ + bytes.size() > kBufferSize) {
    flush();
    if (bytes.size() >= kBufferSize) {
      std::fwrite(bytes.data(), 1, bytes.size(), stdout);
      return;
    }
  }
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  std::memcpy(buffer_.get() + buffered_, bytes.data(), bytes.size());
  buffered_ += bytes.size();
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

void Console::report(const SourceName& file, std::string_view text, long long line,
                     std::string_view note) {
  report(file, {text}, line, note);
}

void Console::report(const SourceName& file, std::initializer_list<std::string_view> text,
                     long long line, std::string_view note) {
  write_message(file, "error", text, line, note);
}

void Console::warn(const SourceName& file, std::initializer_list<std::string_view> text,
                   long long line, std::string_view note) {
  write_message(file, "warning", text, line, note);
}

void Console::report_at(const LinePlaces& places, const LinePlace& place, std::string_view text,
                        std::string_view note) {
  write_message_at(places, place, "error", {text}, note);
}

void Console::warn_at(const LinePlaces& places, const LinePlace& place,
                      std::initializer_list<std::string_view> text, std::string_view note) {
  write_message_at(places, place, "warning", text, note);
}

void Console::write_message(const SourceName& file, const char* severity,
                            std::initializer_list<std::string_view> text, long long line,
                            std::string_view note) {
  if (std::optional<LinePlace> place = file.places ? file.places->place_of(line) : std::nullopt) {
    write_message_at(*file.places, *place, severity, text, note);
    return;
  }
  write_source_message(file.name, text, line);
  auto path = note_paths_.find(file.name);
  write_note(path == note_paths_.end() ? file.name : std::string_view(path->second), severity, text,
             line, note);
}

void Console::write_message_at(const LinePlaces& places, const LinePlace& place,
                               const char* severity, std::initializer_list<std::string_view> text,
                               std::string_view note) {
  // Inside a macro, the message names the outermost call: the line the reader's program holds;
  // the note names the line inside the macro, and a note follows for each call.
  LinePlace outer = place;
  while (outer.call >= 0) outer = places.calls[static_cast<std::size_t>(outer.call)].at;
  write_source_message(places.files[static_cast<std::size_t>(outer.file)].shown, text, outer.line);
  write_note(places.files[static_cast<std::size_t>(place.file)].path, severity, text, place.line,
             note);
  // A macro that called itself to the limit leaves many calls: the innermost few and the
  // outermost are named.
  constexpr int kMostCallNotes = 8;
  int named = 0;
  for (std::int32_t call = place.call; call >= 0; ++named) {
    const LinePlaces::Call& c = places.calls[static_cast<std::size_t>(call)];
    if (named >= kMostCallNotes && c.at.call >= 0) {
      call = c.at.call;
      continue;
    }
    Text in(places.files[static_cast<std::size_t>(c.at.file)].path);
    in += ':' + text::number_text(c.at.line) + ": note: in the expansion of macro " + c.macro;
    print_error_line(in);
    call = c.at.call;
  }
}

void Console::remark(const SourceName& file, long long line, std::string_view text) {
  WrittenPlace written = written_place(file, line);
  write_note(written.path, "note", {text}, written.line, {});
}

void Console::note(const SourceName& file, long long line, std::string_view text) {
  WrittenPlace written = written_place(file, line);
  write_note(written.path, "error", {text}, written.line, {});
}

void Console::report_file(std::string_view message, std::string_view path, std::string_view note) {
  print_line({message});
  print_line();
  Text line(path);
  line += ": error: ";
  line += note;
  print_error_line(line);
}

void Console::set_note_path(std::string_view file, std::string_view path) {
  note_paths_.insert_or_assign(Text(file), Text(path));
}

WrittenPlace Console::written_place(const SourceName& file, long long line) const {
  if (std::optional<WrittenPlace> written =
          file.places ? file.places->written_place(line) : std::nullopt) {
    return *written;
  }
  auto path = note_paths_.find(file.name);
  return {
      file.name, path == note_paths_.end() ? file.name : std::string_view(path->second), line, {}};
}

void Console::write_source_message(std::string_view file,
                                   std::initializer_list<std::string_view> text, long long line) {
  write(platform::line_break());
  for (char c : file) {
    char u = text::upper(c);
    write(std::string_view(&u, 1));
  }
  write(": ");
  for (std::string_view piece : text) write(piece);
  write(" at line ");
  write(text::number_text(line));
  write(platform::line_break());
}

void Console::write_note(std::string_view path, const char* severity,
                         std::initializer_list<std::string_view> text, long long line,
                         std::string_view note) {
  Text out(path);
  out += ':';
  out += text::number_text(line);
  out += ": ";
  out += severity;
  out += ": ";
  for (std::string_view piece : text) out += piece;
  if (!note.empty()) {
    out += ": ";
    out += note;
  }
  print_error_line(out);
}

void Console::print_error_line(std::string_view text) {
  Text line = Text(text) + platform::line_break();
  if (errors_) {
    errors_->append(line);
    return;
  }
  if (!destinations_) destinations_ = static_cast<int>(platform::standard_stream_destinations());
  auto destinations = static_cast<platform::StreamDestinations>(*destinations_);
  if (destinations == platform::StreamDestinations::same) {
    // One file or terminal: writing the line in its place among standard output's bytes puts it
    // where the error stream would.
    write(line);
    return;
  }
  if (destinations == platform::StreamDestinations::different) {
    error_buffer_ += line;
    if (error_buffer_.size() >= kBufferSize) flush();
    return;
  }
  // Standard output first, so that the two streams keep their order on a shared terminal.
  flush();
  std::fflush(stdout);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void stop_run() { throw RunStopped{}; }

void abort_run(Text description) { throw RunStopped{std::move(description)}; }

}  // namespace keltro::host
