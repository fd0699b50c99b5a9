#include "host/files.h"

#include <fstream>
#include <iterator>

#include "host/platform.h"

namespace keltro::host {

bool FILEEXISTS(const Text& name) { return platform::FILEEXISTS(name); }

Text READFILE(const Text& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return {};
  Text bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return {};
  if (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();
  return bytes;
}

bool WRITEFILE(const Text& name, const Text& bytes) { return platform::REPLACEFILE(name, bytes); }

}  // namespace keltro::host
