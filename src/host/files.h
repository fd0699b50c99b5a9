#pragma once
// Whole-file services. Every file is read or written in one operation and nothing stays open.

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/console.h"
#include "text/text.h"

namespace keltro::host {

// True when the folder of the name holds a matching entry that is not a directory and not
// hidden; the last component may hold the wildcards * and ?.
bool file_exists(const Text& name);
// Every byte of the file; no value when it cannot be read: it is missing, it is not a regular
// file (a named pipe or a device, whose read may wait or never end), or opening or reading it
// fails. Then `reason`, when given, says why in the system's words ("Permission denied").
std::optional<Text> read_bytes_if_readable(const Text& name, Text* reason = nullptr);
// At most `most` bytes of the file from byte `offset` (none when the file is shorter), refused
// as read_bytes_if_readable refuses; `size` is then the whole file's size. Only the part is read:
// a large file costs no memory.
std::optional<Text> read_part_if_readable(const Text& name, std::uintmax_t offset,
                                          std::uintmax_t most, std::uintmax_t& size,
                                          Text* reason = nullptr);
// The same, or, when it cannot be read, "Cannot read file: SHOWN" and an empty line on the console,
// the reason as a note on the error stream, and no value. `shown` is the name as messages show it.
std::optional<Text> read_bytes_or_report(Console& console, const Text& name, const Text& shown);
// A text file: its bytes with one final 1Ah (an end-of-file mark) dropped.
std::optional<Text> read_file_if_readable(const Text& name, Text* reason = nullptr);
// The same, reported as read_bytes_or_report does.
std::optional<Text> read_file_or_report(Console& console, const Text& name, const Text& shown);
// The same with "" for a file that cannot be read.
Text read_file(const Text& name);
// Creates or replaces the file; true when every byte was written. Otherwise `reason`, when
// given, says why.
bool write_file(const Text& name, const Text& bytes, Text* reason = nullptr);
// The same, or, when a byte could not be written, "Cannot write file: NAME" on the console, the
// reason as a note on the error stream, and false.
bool write_file_or_report(Console& console, const Text& name, const Text& bytes);
// The same for a file a line of a source names: the message is reported at that line.
bool write_file_or_report(Console& console, const Text& name, const Text& bytes,
                          const SourceName& file, long long line);
// The current folder as an absolute path: where sources and libraries are looked for.
Text current_folder();
// True when the name is an existing folder.
bool is_folder(const Text& name);

}  // namespace keltro::host
