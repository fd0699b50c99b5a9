#pragma once
// Whole-file services. Every file is read or written in one operation and nothing stays open.

#include <optional>
#include <string_view>

#include "host/console.h"
#include "text/text.h"

namespace keltro::host {

// True when the folder of the name holds a matching entry that is not a directory and not
// hidden; the last component may hold the wildcards * and ?.
bool file_exists(const Text& name);
// The whole file as bytes, one final 1Ah dropped; no value when it cannot be read: it is missing,
// it is not a regular file (a named pipe or a device, whose read may wait or never end), or
// opening or reading it fails. Then `reason`, when given, says why in the system's words
// ("Permission denied").
std::optional<Text> read_file_if_readable(const Text& name, Text* reason = nullptr);
// The same, or, when it cannot be read, "Cannot read file: SHOWN" and an empty line on the console,
// the reason as a note on the error stream, and no value. `shown` is the name as messages show it.
std::optional<Text> read_file_or_report(Console& console, const Text& name, const Text& shown);
// The same with "" for a file that cannot be read.
Text read_file(const Text& name);
// Creates or replaces the file; true when every byte was written. Otherwise `reason`, when
// given, says why.
bool write_file(const Text& name, const Text& bytes, Text* reason = nullptr);
// The current folder as an absolute path: where sources and libraries are looked for.
Text current_folder();
// True when the name is an existing folder.
bool is_folder(const Text& name);

// True when a file's text has LF line ends: it holds an LF but not a single CR LF pair, and it is
// not blank. Only CR LF ends a line, so such a file reads as one line.
bool has_lf_line_ends(std::string_view bytes);
// When the text has LF line ends, notes it on the error stream with the command that converts
// the file. `shown` is the name as messages show it, `path` the name the file was read by.
void note_lf_line_ends(Console& console, const Text& shown, const Text& path, const Text& bytes);

}  // namespace keltro::host
