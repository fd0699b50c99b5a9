#pragma once
// Sources in several files and with macros: INCLUDE, INCBIN, MACRO with LOCAL, REPT and the IF
// family are carried out before the passes read a source.

#include <optional>
#include <string_view>

#include "symbols/assembly.h"
#include "text/text.h"

namespace keltro::expansion {

// The text the passes read for a source named `file` in messages and read from `path`: the text
// itself when no line of it holds a directive, or else its expansion, kept in the run object, its
// lines' origins set on the console under `file`. No value after a message.
std::optional<std::string_view> expand_source(symbols::Assembly& assembly, const Text& file,
                                              const Text& path, std::string_view text);

}  // namespace keltro::expansion
