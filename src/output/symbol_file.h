#pragma once
// The symbol file (BASE.SYM) of an assembled program.

#include "symbols/assembly.h"
#include "text/text.h"

namespace keltro::output {

// One NAME EQU 0HHHHH line a label, by address; a name that an earlier line already defines is
// a comment, so that the file assembles as a source.
Text symbol_text(const symbols::Assembly& assembly);

}  // namespace keltro::output
