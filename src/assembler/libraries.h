#pragma once
// Library inclusion: every name a source uses but does not define is the library LIB\NAME.ASM,
// found, read and passed once per run.

#include <functional>
#include <optional>
#include <string_view>

#include "symbols/assembly.h"
#include "symbols/labels.h"
#include "syntax/source_lines.h"
#include "text/text.h"

namespace keltro::assembler {

// Which passes a source's libraries go through.
enum class LibraryPasses {
  // The whole assembly: a name that finds no library, or a forward reference (1F) whose label
  // was never read, is an error; the entry label of each library goes into the source's table.
  assemble,
  // The first passes of the listing: a name that finds no library is left alone, and the
  // source's table is left as its first pass made it.
  list,
};

// The passes of one library: its name as messages give it, its lines and the address it starts
// at. Gives the address after it, or no value after a message.
using LibraryRun = std::function<std::optional<long long>(
    const Text& library, const syntax::SourceLines& lines, long long start)>;

// Includes the libraries that the references of source `file` need, in their order: each is
// placed at `end`, which then moves past it. A library already included in this run
// (assembly.libraries) is not included again; its entry label is known before it is read, which
// ends recursion between libraries. False after a message.
bool include_libraries(symbols::Assembly& assembly, const host::SourceName& file,
                       symbols::LabelTable& labels, const symbols::ReferenceList& references,
                       long long& end, LibraryPasses passes, const LibraryRun& run);

}  // namespace keltro::assembler
