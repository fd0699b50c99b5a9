#pragma once
// The 48K snapshot (NAME.SNA): the machine as the generated loader leaves it when it starts the
// code, in the 49,179-byte layout that emulators load.

#include <optional>

#include "symbols/assembly.h"
#include "text/text.h"

namespace keltro::output {

// The snapshot's bytes: a 27-byte header of registers, then RAM from 16384 to 65535. The code
// starts at the entry point (END's label, else the origin) through the address at SP. `screen`
// is the loading screen (empty: none). No value after the message that says why there is none:
// the entry point lies outside the code, or code lies below 16384, in the ROM.
std::optional<Code> snapshot_image(symbols::Assembly& assembly, const Text& name, long long origin,
                                   const Code& screen);

}  // namespace keltro::output
