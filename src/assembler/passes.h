#pragma once
// The first pass, the second pass and library inclusion.

#include <optional>

#include "symbols/assembly.h"
#include "symbols/labels.h"
#include "text/text.h"

namespace keltro::assembler {

using symbols::Assembly;
using symbols::LabelTable;
using symbols::ReferenceList;

// Places every label of one source and collects its references: every one, or with
// `every_reference` false only the first of each name. Returns the address after the last
// statement, or no value after a message. The table and list are the caller's and keep what was
// appended also after an error.
std::optional<long long> first_pass(Assembly& assembly, const Text& file, std::string_view text,
                                    long long start, LabelTable& labels, ReferenceList& references,
                                    bool every_reference = true);
// Assembles one source and the libraries it needs: its code followed by theirs. A library
// already included in this run (assembly.libraries) is not included again.
std::optional<Code> assemble_source(Assembly& assembly, const Text& file, std::string_view text,
                                    long long start);
// Encodes the statements of one source with its full label table.
std::optional<Code> second_pass(Assembly& assembly, const Text& file, std::string_view text,
                                long long start, const LabelTable& labels);

}  // namespace keltro::assembler
