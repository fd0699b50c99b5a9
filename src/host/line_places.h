#pragma once
// Where the lines of a source were written, when the expansion put them together from several
// places (the files it includes, the bodies of its macros, its repeated blocks), and the name of
// a source as messages give it with those places.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace keltro::host {

// A line as written: in which file, at which line, and inside which macro call, if any.
struct LinePlace {
  std::int32_t file = 0;   // position in LinePlaces::files
  std::int32_t call = -1;  // position in LinePlaces::calls of the innermost macro call; -1: none
  long long line = 0;      // the line of that file, from 1
};

// A line's place named for people: the file as messages name it, its path and the line there.
struct WrittenPlace {
  std::string_view file;
  std::string_view path;
  long long line = 0;
  std::string_view text;  // the line as written there; empty when unknown
};

class LinePlaces {
 public:
  // A file whose lines the source holds.
  struct File {
    Text shown;  // as source messages name it: the main source's name, or an INCLUDE's operand
    Text path;   // as the notes for editors name it: the path it was read from
    // Its lines as written, views of a text that lives as long as the run (empty when unknown).
    std::vector<std::string_view> lines;
  };
  // A macro call: its own line (itself perhaps inside another call) and the macro's name.
  struct Call {
    LinePlace at;
    Text macro;
  };

  std::vector<File> files;
  std::vector<Call> calls;

  // The next line of the source was written at `place`. A line written right below the one
  // before, or at its very place (the rows of an INCBIN's bytes), continues its run: consecutive
  // lines of one file take no record each.
  void add(const LinePlace& place);
  // Where line `line` of the source was written; no value for a line no place was added for.
  std::optional<LinePlace> place_of(long long line) const;
  // The same named for people.
  std::optional<WrittenPlace> written_place(long long line) const;

 private:
  // Lines first_line, first_line + 1, ... of the source were written at place, place.line + 1,
  // ... (or all at place, when `repeats`), up to the next run.
  struct Run {
    long long first_line;
    LinePlace place;
    bool repeats;
  };
  std::vector<Run> runs_;
  long long end_line_ = 1;  // the line after the last one added
};

// A source as messages name it, with the places of its lines when it was put together from
// several places: then a message about line N names where line N was written.
struct SourceName {
  // A name alone: every line is where the source says. Implicit, as a name is such a source.
  SourceName(const Text& source_name) : name(source_name) {}
  SourceName(std::string_view source_name) : name(source_name) {}
  SourceName(const char* source_name) : name(source_name) {}
  SourceName(std::string_view source_name, const LinePlaces* line_places)
      : name(source_name), places(line_places) {}
  operator std::string_view() const { return name; }
  friend bool operator==(const SourceName& a, std::string_view b) { return a.name == b; }

  std::string_view name;
  const LinePlaces* places = nullptr;  // null: every line is where the source says
};

}  // namespace keltro::host
