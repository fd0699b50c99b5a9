#include "host/files.h"

#include <fstream>
#include <iterator>

#include "host/platform.h"

namespace keltro::host {

bool file_exists(const Text& name) { return platform::file_exists(name); }

Text read_file(const Text& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return {};
  Text bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  if (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
  return bytes;
}

bool write_file(const Text& name, const Text& bytes) { return platform::replace_file(name, bytes); }

}  // namespace keltro::host
