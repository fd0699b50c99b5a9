#pragma once
// The code of a program as the passes place it, with a bound on what is kept in memory.

#include <algorithm>
#include <string_view>

#include "text/text.h"

namespace keltro::assembler {

// Machine code and its length. Bytes beyond kKeptBytes are counted, not kept: no tape block holds
// that much, so such a program is only ever reported by its length, and a short source of many
// large DEFS cannot fill the memory.
struct PlacedCode {
  static constexpr std::size_t kKeptBytes = 65536;

  Code bytes;            // the code from its start, at most kKeptBytes of it
  long long length = 0;  // the whole length: the bytes kept and those only counted
  // The address after the last statement of the source, or of the last library it included:
  // where a library that follows goes.
  long long end = 0;

  void append(std::string_view more) {
    length += static_cast<long long>(more.size());
    if (bytes.size() < kKeptBytes) bytes.append(more.substr(0, kKeptBytes - bytes.size()));
  }
  void append(const PlacedCode& more) {
    append(std::string_view(more.bytes));
    length += more.length - static_cast<long long>(more.bytes.size());
  }
};

}  // namespace keltro::assembler
