#pragma once
// The run object: what lives for one run of the assembler and is handed down to every phase.

#include <deque>
#include <utility>

#include "host/console.h"
#include "symbols/labels.h"

namespace keltro::symbols {

// Where an operand stands in the source: the file as messages name it, the line and the operand
// as the encoder read it, before names were replaced by values.
struct OperandPlace {
  Text file;  // empty: no operand was evaluated yet
  long long line = 0;
  Text operand;
  Text note;  // what the run-time error's note says, when the encoder knows it better
};

struct Assembly {
  explicit Assembly(host::Console run_console) : console(std::move(run_console)) {}

  host::Console console;  // where every message of the run goes
  LabelTable defp_names;  // every DEFP name defined so far; only ever grows
  LabelTable libraries;   // the entry label of every library included so far
  int exit_status = 1;    // 1 until a clean end, 2 once unused labels were reported
  // The operand being evaluated, set before each evaluation: a run-time error names it.
  OperandPlace evaluating;
  // The text of every library read in this run: the names of the tables are views into it.
  std::deque<Text> library_texts;
};

}  // namespace keltro::symbols
