#pragma once
// Whole-file services. Every file is read or written in one operation and nothing stays open.

#include "text/text.h"

namespace keltro::host {

// True when the folder of the name holds a matching entry that is not a directory and not
// hidden; the last component may hold the wildcards * and ?.
bool file_exists(const Text& name);
// The whole file as bytes, one final 1Ah dropped; a missing or unreadable file gives "".
Text read_file(const Text& name);
// Creates or replaces the file; true when every byte was written.
bool write_file(const Text& name, const Text& bytes);

}  // namespace keltro::host
