#pragma once
// The command-line entry and the origin pass.

#include <optional>

#include "text/text.h"

namespace keltro::driver {

// Runs the whole program; the outcome is the console output, the tape image and exit_status().
void run(const std::optional<Text>& name, const std::optional<Text>& switches);
// The origin from the first statement, which must be ORG; no value after a message.
std::optional<long long> find_origin(const Text& name, const Text& text);

}  // namespace keltro::driver
