#pragma once
// The switch text of the command line: which letters it asks for, and notes on what it ignores.

#include <optional>
#include <string_view>
#include <vector>

#include "host/console.h"
#include "text/text.h"

namespace keltro::driver {

// Whether the switch text asks for the letter: a lower-case letter in a run of letters right
// after a slash, so that /a, /a/s, /as and /sa all ask for both a and s.
bool asks_for(std::string_view switches, char letter);

// Notes on the error stream for a switch text that changes nothing or only in part (-l, /A,
// -o) and for arguments after it, which are ignored. `argument` is the source name as typed.
void note_ignored_switches(host::Console& console, const Text& argument,
                           const std::optional<Text>& switches,
                           const std::vector<Text>& more_arguments);

}  // namespace keltro::driver
