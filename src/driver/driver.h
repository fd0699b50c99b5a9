#pragma once
// The command-line entry and the origin pass.

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "host/console.h"
#include "symbols/assembly.h"
#include "text/text.h"

namespace keltro::driver {

// Runs the whole assembler once, in the current folder, on the command line's source name and
// switch text (either may be absent). Its outcome is what it writes to the console, the tape
// image it leaves on disk and the exit status it returns. Both early stops end here. Arguments
// after the switch text are ignored, with a note.
int run_assembler(host::Console console, const std::optional<Text>& name,
                  const std::optional<Text>& switches,
                  const std::vector<Text>& more_arguments = {});
// What one whole run left behind.
struct RunOutcome {
  Text output;                 // the console output, byte for byte
  Text errors;                 // the error stream
  int status = 1;              // the exit status
  std::map<Text, Text> files;  // every file of the folder after the run, by name
};

// One whole run inside this process, as `keltro name switches` started in `folder` would be. The
// process's current folder is the run's folder while it lasts and is restored afterwards.
RunOutcome run_in_folder(const std::filesystem::path& folder, const std::optional<Text>& name,
                         const std::optional<Text>& switches = std::nullopt);

// The origin from the first statement, which must be ORG; no value after a message. The ORG
// operand's place is kept in `evaluating` before it is evaluated, and its line in `line`.
std::optional<long long> find_origin(host::Console& console, const Text& name,
                                     const syntax::SourceLines& lines,
                                     symbols::OperandPlace* evaluating = nullptr,
                                     long long* line = nullptr);

}  // namespace keltro::driver
