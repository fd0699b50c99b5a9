#include "host/line_places.h"

#include <algorithm>

namespace keltro::host {

namespace {

bool same_file_and_call(const LinePlace& a, const LinePlace& b) {
  return a.file == b.file && a.call == b.call;
}

}  // namespace

void LinePlaces::add(const LinePlace& place) {
  long long line = end_line_++;
  if (!runs_.empty()) {
    Run& last = runs_.back();
    if (same_file_and_call(last.place, place)) {
      long long lines = line - last.first_line;  // in the run so far
      if (!last.repeats && place.line == last.place.line + lines) return;
      if (place.line == last.place.line && (last.repeats || lines == 1)) {
        last.repeats = true;
        return;
      }
    }
  }
  runs_.push_back({line, place, false});
}

std::optional<LinePlace> LinePlaces::place_of(long long line) const {
  if (line < 1 || line >= end_line_) return std::nullopt;
  // The last run that begins at or before the line.
  auto after = std::upper_bound(runs_.begin(), runs_.end(), line,
                                [](long long n, const Run& run) { return n < run.first_line; });
  const Run& run = *(after - 1);
  LinePlace place = run.place;
  if (!run.repeats) place.line += line - run.first_line;
  return place;
}

std::optional<WrittenPlace> LinePlaces::written_place(long long line) const {
  std::optional<LinePlace> place = place_of(line);
  if (!place) return std::nullopt;
  const File& written = files[static_cast<std::size_t>(place->file)];
  std::string_view text;
  if (place->line >= 1 && place->line <= static_cast<long long>(written.lines.size()))
    text = written.lines[static_cast<std::size_t>(place->line - 1)];
  return WrittenPlace{written.shown, written.path, place->line, text};
}

}  // namespace keltro::host
