#pragma once
// What the Linux and the Windows build do differently. Each build links exactly one
// implementation of this header.

#include <vector>

#include "text/text.h"

namespace keltro::host::platform {

// "1.47" on Linux, "1.48" on Windows.
const char* version();
// LF on Linux, CR LF on Windows.
const char* line_break();
// Puts the console streams into the mode in which bytes pass unchanged.
void set_up_console();
// The file-system existence test with wildcards, hidden entries and directories excluded.
bool file_exists(const Text& name);
// Writes the bytes to a new file beside `name` and renames it over `name`, so that a failed
// write never leaves a truncated file or destroys an earlier one. True when all was written;
// otherwise `reason` holds the system's words for what failed ("Permission denied").
bool replace_file(const Text& name, const Text& bytes, Text& reason);
// The name of a library file (LIB\NAME.ASM) as the file system should see it. On Linux the
// backslash is the folder separator, and a component that matches no entry in its exact letter
// case is matched with one that differs only in letter case, as on Windows.
Text library_path(const Text& name);
// The bytes that separate the folders of a path: / on Linux, \ and / on Windows.
const char* folder_separators();
// The folders that may hold the starter library LIB as it is installed: DATADIR/keltro of the
// build and /usr/share/keltro (the Debian package's) on Linux, the examples folder beside
// keltro.exe on Windows.
std::vector<Text> starter_library_folders();
// A file name as the user types it in a command of the system's shell: quoted when it holds a
// blank or a character that the shell would read otherwise.
Text shell_word(const Text& name);
// Where standard output and standard error lead: to one file or terminal, to two, or unknown.
enum class StreamDestinations { same, different, unknown };
StreamDestinations standard_stream_destinations();
// Asks the desktop to open a written file (Windows); nothing on Linux.
void open_file(const Text& name);

}  // namespace keltro::host::platform
