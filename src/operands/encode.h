#pragma once
// Operand encoders: each turns one operand into bytes. Without a label table (the first pass)
// each returns placeholder bytes of the final length. Every error writes its source message and
// ends the run (stop_run / abort_run); none of them returns on an error. DEFP names are
// looked up in the run object before the label table.

#include "operands/evaluate.h"
#include "operands/fraction.h"
#include "symbols/assembly.h"
#include "symbols/labels.h"
#include "text/text.h"

namespace keltro::operands {

using symbols::Assembly;
using symbols::LabelTable;

// Two bytes, low first; an operand in parentheses gives the address inside them.
Code encode_word(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                 const LabelTable* table, long long line);
// The value of a 16-bit operand, with the label table, from -32768 to 65535: a name keeps the
// sign of its value, so X EQU -1 makes X-1 the value -2. `in_code`: the value goes into the
// code (EQU, DEFP), so a division that left a fraction where whole-number division gives another
// value is warned of; an IF's value only chooses lines. A value out of range, or one that
// cannot be evaluated, while names stand in for values further down is 0 for now (put off).
long long operand_value(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                        const LabelTable& table, bool in_code, long long line);
// Two bytes per comma-separated item; empty items give nothing.
Code encode_word_list(Assembly& assembly, const host::SourceName& file, std::string_view list,
                      const LabelTable* table, long long line);
// The first byte plus 256 times the second (0 when missing).
long long word_value(const Code& code);
// One byte, or the characters of a double-quoted operand.
Code encode_byte(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                 const LabelTable* table, long long line);
// One encode_byte per comma-separated item; a trailing comma is refused in both passes. With
// `mark_string_ends` the last byte of each double-quoted string has bit 7 set.
Code encode_byte_list(Assembly& assembly, const host::SourceName& file, std::string_view list,
                      const LabelTable* table, long long line, bool mark_string_ends = false);
// The bytes of the double-quoted string, each escape one byte; an escape that is none stops the
// run ("Unknown escape").
Code encode_string(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                   long long line);
// The displacement byte of (IX+d) or (IY+d), given the whole operand.
Code encode_displacement(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                         const LabelTable* table, long long line);
// The relative displacement of JR/DJNZ at `address` to the label named by the operand.
Code encode_relative_jump(Assembly& assembly, const host::SourceName& file, long long address,
                          std::string_view operand, const LabelTable* table, long long line);
// The port byte of (n).
Code encode_port(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                 const LabelTable* table, long long line);

}  // namespace keltro::operands
