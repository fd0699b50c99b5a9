#include "driver/files.h"

#include <fstream>
#include <iterator>

#include "driver/console.h"
#include "driver/platform.h"

namespace keltro::driver {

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

bool LFENDS(const Text& bytes) {
  return bytes.find('\n') != Text::npos && bytes.find("\r\n") == Text::npos &&
         !text::ISBLANK(bytes);
}

void NOTELFENDS(const Text& shown, const Text& path, const Text& bytes) {
  if (!LFENDS(bytes)) return;
  NOTE("Note: " + shown + " has LF line ends; KELTRO reads CR LF lines (convert with: unix2dos " +
       platform::SHELLWORD(path) + ")");
}

}  // namespace keltro::driver
