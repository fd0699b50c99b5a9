#pragma once
// Helpers the unit tests share: bytes in the usual "DD 7E 05" notation, and the console output
// of a piece of code.

#include <cstdio>
#include <cstdlib>

#include "host/console.h"
#include "text/text.h"

namespace keltro::support {

// "DD 7E 05": how a failure shows bytes.
inline Text hex(const Code& code) {
  static const char digits[] = "0123456789ABCDEF";
  Text out;
  for (char c : code) {
    auto b = static_cast<unsigned char>(c);
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Everything the console shows while `run` executes.
template <typename Run>
Text capture(Run run) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* stream = open_memstream(&buffer, &size);
  host::set_output_stream(stream);
  run();
  host::set_output_stream(nullptr);
  std::fclose(stream);
  Text out(buffer, size);
  std::free(buffer);
  return out;
}

}  // namespace keltro::support
