#pragma once
// SLDOPT, an option of the source-level debug file that sjasmplus writes beside the code. KELTRO
// writes no such file: the line places nothing, but its operands are checked as sjasmplus checks
// them, so that a source that assembles here assembles there too.

#include <string_view>

#include "host/console.h"
#include "host/line_places.h"

namespace keltro::syntax {

enum class DebugOptionLine {
  none,    // not an SLDOPT line: read it as any other
  taken,   // SLDOPT COMMENT k1,k2..., SLDOPT SWAPON or SWAPOFF: nothing to place
  failed,  // its operands are wrong; the message is written
};

// Reads a trimmed, comment-free line `SLDOPT type [keywords]` (a point before the word is taken).
// A lone SLDOPT, one before a mnemonic (SLDOPT EQU 5) or with a colon (SLDOPT:) stays a label.
DebugOptionLine read_debug_option(host::Console& console, const host::SourceName& file,
                                  std::string_view line, long long line_number);

}  // namespace keltro::syntax
