#pragma once
// Sources in several files and with macros: INCLUDE, INCBIN, MACRO with LOCAL, REPT and the IF
// family are carried out before the passes read a source.

#include <string_view>

#include "symbols/assembly.h"
#include "syntax/source_lines.h"
#include "text/text.h"

namespace keltro::expansion {

// The lines the passes read for a source named `file` in messages and read from `path`, kept in
// the run object: one piece that views the text when no line of it holds a directive, or else
// its expansion, with the place where each of its lines was written. Null after a message.
const syntax::SourceLines* expand_source(symbols::Assembly& assembly, const Text& file,
                                         const Text& path, std::string_view text);

}  // namespace keltro::expansion
