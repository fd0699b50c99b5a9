#pragma once
// A loader written as a BASIC listing in text, stored as the Spectrum's editor stores a program.

#include <functional>
#include <optional>
#include <string_view>

#include "text/text.h"

namespace keltro::output {

// The value of a label of the assembled program, looked up by name; no value for no such label.
using LabelLookup = std::function<std::optional<long long>(std::string_view name)>;

// A listing that the tokenizer stored, or why one of its lines could not be stored.
struct BasicProgram {
  Code bytes;  // the lines as they lie in memory: number, length, text, ENTER
  long long first_line = 0;
  long long error_line = 0;  // the physical line of the text at fault, 0 when there is none
  Text error;                // what is wrong with it
};

// True when the first line that is not blank begins with a digit: a listing, not tape bytes.
bool looks_like_basic_listing(std::string_view text);
// The hidden five-byte form of a number: 00 00 lo hi 00 for a whole number up to 65535, the
// floating form (exponent + 128, then the mantissa with its top bit as the sign) for the others.
// No value when the number is too big for the floating form.
std::optional<Code> hidden_number(double value);
// Stores each line of the listing: keywords in capitals become their tokens, every number its
// digits followed by 0Eh and its hidden form, {NAME} the value of label NAME. Lines end with LF
// or CR LF; blank lines are skipped.
BasicProgram tokenize_basic(std::string_view text, const LabelLookup& label_value);
// The loader's two tape blocks: the header of the program `name` that starts at its first line,
// and the program.
Code basic_loader_blocks(const Text& name, const BasicProgram& program);

}  // namespace keltro::output
