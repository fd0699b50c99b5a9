#pragma once
// DEVICE and the directives that write files the source names itself: SAVEBIN, SAVESNA,
// SAVETAP, EMPTYTAP, OUTPUT and OUTEND. The first pass lists them among the statements that
// give bytes; the second pass carries each out where it stands, with the memory as the
// statements above it left it, and keeps the files' bytes for the run to write at its end.

#include <string_view>

#include "assembler/passes.h"
#include "symbols/assembly.h"
#include "syntax/split.h"

namespace keltro::assembler {

// The form the first pass gives these statements: the second pass carries them out, nothing
// encodes them. The word is kept as the first operand, the list after it as the second.
inline constexpr char kOutputDirectiveForm[] = "output directive";

// Whether the statement is one of those directives.
bool is_output_statement(const syntax::Statement& statement);

// The first pass: checks what can be told without the values of names (the items, the file
// name, the machine, SAVETAP's type), records the label names the values use (not the file
// names, DEVICE's machine or SAVETAP's type word) and lists the statement for the second pass.
// False after the message that says what is wrong with it.
bool list_output_directive(symbols::Assembly& assembly, const host::SourceName& file,
                           const syntax::Statement& statement, ReferenceList& references,
                           bool every_reference, StatementLines* to_encode);

// The second pass: carries the directive out at `address` (the value of `$`). False after the
// message that says what is wrong with it.
bool carry_out_output_directive(symbols::Assembly& assembly, const host::SourceName& file,
                                const StatementLine& statement, const LabelTable& labels,
                                long long address);

// The bytes a statement placed, given by the form it was encoded by: they go to the file of
// the OUTPUT that is open, unless they are the zeros of an ORG that fills a gap.
void write_to_output(symbols::Assembly& assembly, const char* form, std::string_view bytes);

}  // namespace keltro::assembler
