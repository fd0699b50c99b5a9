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

bool has_lf_line_ends(std::string_view bytes) {
  return bytes.find('\n') != std::string_view::npos &&
         bytes.find("\r\n") == std::string_view::npos && !text::is_blank(bytes);
}

void note_lf_line_ends(Console& console, const Text& shown, const Text& path, const Text& bytes) {
  if (!has_lf_line_ends(bytes)) return;
  console.print_error_line("Note: " + shown +
                           " has LF line ends; KELTRO reads CR LF lines (convert with: unix2dos " +
                           platform::shell_word(path) + ")");
}

}  // namespace keltro::host
