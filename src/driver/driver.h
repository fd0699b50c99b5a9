#pragma once
// The command-line entry and the origin pass.

#include <optional>

#include "host/console.h"
#include "text/text.h"

namespace keltro::driver {

// Runs the whole assembler once, in the current folder, on the command line's source name and
// switch text (either may be absent). Its outcome is what it writes to the console, the tape
// image it leaves on disk and the exit status it returns. Both early stops end here.
int run_assembler(host::Console console, const std::optional<Text>& name,
                  const std::optional<Text>& switches);
// The origin from the first statement, which must be ORG; no value after a message.
std::optional<long long> find_origin(host::Console& console, const Text& name, const Text& text);

}  // namespace keltro::driver
