#pragma once
// The ZX Spectrum tape image: a BASIC loader followed by the code as a CODE file.

#include "assembler/placed_code.h"
#include "host/console.h"
#include "text/text.h"

namespace keltro::driver {

// The generated 75-byte loader whose RANDOMIZE USR holds the origin.
Code loader_part(long long origin);
// Header and data block of the CODE file named by the tape name.
Code code_part(const Text& tape_name, long long origin, const Code& code);
// Base name of a source name: everything before its last point.
Text base_name(const Text& name);
// Writes base.TAP beside the source, with base.BAS as the loader when it exists. Returns false
// after it has printed why nothing was written.
bool write_tape(host::Console& console, const Text& name, long long origin,
                const assembler::PlacedCode& code);

}  // namespace keltro::driver
