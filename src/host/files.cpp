#include "host/files.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/platform.h"

namespace keltro::host {

bool file_exists(const Text& name) { return platform::file_exists(name); }

namespace {

std::optional<Text> without_final_eof_mark(std::optional<Text> bytes) {
  if (bytes && !bytes->empty() && bytes->back() == '\x1A') bytes->pop_back();
  return bytes;
}

}  // namespace

std::optional<Text> read_bytes_if_readable(const Text& name) {
  // Tested before opening: opening a named pipe waits for a writer.
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return std::nullopt;
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  // The size is a hint that makes the usual read one block of the right size; a file that is
  // longer than it said (one that grows) is read on in growing blocks.
  std::size_t size = 0;
  std::uintmax_t regular_size = std::filesystem::file_size(name, error);
  std::size_t hint = error ? 0 : static_cast<std::size_t>(regular_size);
  Text bytes;
  bytes.resize(hint + 1);
  do {
    if (size == bytes.size()) bytes.resize(size * 2);
    in.read(bytes.data() + size, static_cast<std::streamsize>(bytes.size() - size));
    size += static_cast<std::size_t>(in.gcount());
  } while (in);
  if (in.bad()) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

std::optional<Text> read_bytes_or_report(Console& console, const Text& name, const Text& shown) {
  std::optional<Text> bytes = read_bytes_if_readable(name);
  if (!bytes) {
    console.print_line({"Cannot read file: " + shown});
    console.print_line();
  }
  return bytes;
}

std::optional<Text> read_file_if_readable(const Text& name) {
  return without_final_eof_mark(read_bytes_if_readable(name));
}

std::optional<Text> read_file_or_report(Console& console, const Text& name, const Text& shown) {
  return without_final_eof_mark(read_bytes_or_report(console, name, shown));
}

Text read_file(const Text& name) { return read_file_if_readable(name).value_or(Text()); }

bool write_file(const Text& name, const Text& bytes) { return platform::replace_file(name, bytes); }

}  // namespace keltro::host
