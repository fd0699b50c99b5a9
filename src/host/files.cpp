#include "host/files.h"

#include <algorithm>
#include <cerrno>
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

// The text of an error number of the C library, as the system words it.
Text error_text(int error_number) {
  if (error_number == 0) return "the system gave no reason";
  return std::generic_category().message(error_number);
}

}  // namespace

namespace {

// Why the file cannot be read, before it is opened; empty when it is a regular file. Tested
// before opening: opening a named pipe waits for a writer.
Text why_unreadable(const Text& name) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(name, error);
  if (status.type() == std::filesystem::file_type::not_found) return error_text(ENOENT);
  if (error) return error.message();
  if (status.type() == std::filesystem::file_type::directory) return error_text(EISDIR);
  if (status.type() != std::filesystem::file_type::regular) {
    return "not a regular file (a named pipe or a device is not read)";
  }
  return {};
}

}  // namespace

std::optional<Text> read_bytes_if_readable(const Text& name, Text* reason) {
  auto fail = [&](Text why) -> std::optional<Text> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  if (Text why = why_unreadable(name); !why.empty()) return fail(std::move(why));
  errno = 0;
  std::ifstream in(name, std::ios::binary);
  if (!in) return fail(error_text(errno));
  // The size is a hint that makes the usual read one block of the right size; a file that is
  // longer than it said (one that grows) is read on in growing blocks.
  std::error_code error;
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
  if (in.bad()) return fail(error_text(errno));
  bytes.resize(size);
  return bytes;
}

std::optional<Text> read_part_if_readable(const Text& name, std::uintmax_t offset,
                                          std::uintmax_t most, std::uintmax_t& size, Text* reason) {
  auto fail = [&](Text why) -> std::optional<Text> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  if (Text why = why_unreadable(name); !why.empty()) return fail(std::move(why));
  std::error_code error;
  size = std::filesystem::file_size(name, error);
  if (error) return fail(error.message());
  errno = 0;
  std::ifstream in(name, std::ios::binary);
  if (!in) return fail(error_text(errno));
  if (offset >= size) return Text();
  Text bytes(static_cast<std::size_t>(std::min(most, size - offset)), '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return fail(error_text(errno));
  return bytes;
}

std::optional<Text> read_bytes_or_report(Console& console, const Text& name, const Text& shown) {
  Text reason;
  std::optional<Text> bytes = read_bytes_if_readable(name, &reason);
  if (!bytes)
    console.report_file("Cannot read file: " + shown, name, "Cannot read file: " + reason);
  return bytes;
}

std::optional<Text> read_file_if_readable(const Text& name, Text* reason) {
  return without_final_eof_mark(read_bytes_if_readable(name, reason));
}

std::optional<Text> read_file_or_report(Console& console, const Text& name, const Text& shown) {
  return without_final_eof_mark(read_bytes_or_report(console, name, shown));
}

Text read_file(const Text& name) { return read_file_if_readable(name).value_or(Text()); }

bool write_file(const Text& name, const Text& bytes, Text* reason) {
  Text why;
  bool ok = platform::replace_file(name, bytes, why);
  if (!ok && reason) *reason = std::move(why);
  return ok;
}

bool write_file_or_report(Console& console, const Text& name, const Text& bytes) {
  Text reason;
  if (write_file(name, bytes, &reason)) return true;
  console.report_file("Cannot write file: " + name, name, "Cannot write file: " + reason);
  return false;
}

bool write_file_or_report(Console& console, const Text& name, const Text& bytes,
                          const SourceName& file, long long line) {
  Text reason;
  if (write_file(name, bytes, &reason)) return true;
  console.report(file, "Cannot write file: " + name, line, reason);
  return false;
}

Text current_folder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? Text(".") : folder.string();
}

bool is_folder(const Text& name) {
  std::error_code error;
  return std::filesystem::is_directory(name, error);
}

}  // namespace keltro::host
