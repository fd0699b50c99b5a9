#pragma once
// Where each line of a text put together from several places was written: a source with the
// files it includes, the bodies of its macros and its repeated blocks.

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace keltro::host {

struct LineOrigins {
  // A file whose lines the text holds.
  struct File {
    Text shown;  // as source messages name it: the main source's name, or an INCLUDE's operand
    Text path;   // as the notes for editors name it: the path it was read from
    // Its lines as written, views of a text that lives as long as the run (empty when unknown).
    std::vector<std::string_view> lines;
  };
  // A line as written: in which file, at which line, and inside which macro call, if any.
  struct Place {
    std::int32_t file = 0;   // position in `files`
    std::int32_t call = -1;  // position in `calls` of the innermost macro call; -1: none
    long long line = 0;      // the line of that file, from 1
  };
  // A macro call: its own line (itself perhaps inside another call) and the macro's name.
  struct Call {
    Place at;
    Text macro;
  };

  std::vector<File> files;
  std::vector<Call> calls;
  std::vector<Place> lines;  // the place of each line of the text: line n at n - 1
};

// A line's place named for people: the file as messages name it, its path and the line there.
struct WrittenPlace {
  std::string_view file;
  std::string_view path;
  long long line = 0;
  std::string_view text;  // the line as written there; empty when unknown
};

}  // namespace keltro::host
