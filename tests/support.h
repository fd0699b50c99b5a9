#pragma once
// Helpers the unit tests share: bytes in the usual "DD 7E 05" notation, a run object whose
// console writes into strings, and how a piece of code stopped the run.

#include <optional>

#include "driver/driver.h"
#include "host/console.h"
#include "symbols/assembly.h"
#include "text/text.h"

namespace keltro::support {

// "DD 7E 05": how a failure shows bytes.
inline Text hex(const Code& code) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  Text out;
  for (char c : code) {
    auto b = static_cast<unsigned char>(c);
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// A run object whose console output and error stream are kept in strings.
struct TestRun {
  Text output;
  Text errors;
  symbols::Assembly assembly{host::Console(output, errors)};

  // The console output so far, which is then forgotten.
  Text take_output() { return std::exchange(output, Text()); }
};

// Everything a console shows while `act(console)` executes.
template <typename Act>
Text capture(Act act) {
  Text output;
  Text errors;
  host::Console console(output, errors);
  act(console);
  return output;
}

// How an early stop ended: no value when `act` returned; "" for the orderly stop; otherwise the
// run-time error's description.
template <typename Act>
std::optional<Text> stop_of(Act act) {
  try {
    act();
  } catch (const host::RunStopped& stop) {
    return stop.runtime_error.value_or(Text());
  }
  return std::nullopt;
}

// What a piece of code did to a fresh run object: how it stopped (see stop_of), the console
// output and the exit status held.
struct Stopped {
  std::optional<Text> how;
  Text output;
  int status;
};

template <typename Act>
Stopped run_until_stop(Act act) {
  TestRun run;
  std::optional<Text> how = stop_of([&] { act(run.assembly); });
  return {how, run.output, run.assembly.exit_status};
}

using driver::run_in_folder;
using driver::RunOutcome;

}  // namespace keltro::support
