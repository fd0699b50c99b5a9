#pragma once
// The mnemonic set and the statement encoder.

#include <optional>

#include "symbols/assembly.h"
#include "symbols/labels.h"
#include "text/text.h"

namespace keltro::encoder {

// Encodes one statement. `table` is the label table in the second pass and null in the first,
// where `partial` is the table built so far (DEFS and ORG need a value to know their length).
// No value after it wrote "Statement not recognized" or "Invalid ORG".
std::optional<Code> encode_statement(symbols::Assembly& assembly, const Text& file,
                                     long long address, const Text& mnemonic,
                                     const std::optional<Text>& operand1,
                                     const std::optional<Text>& operand2, long long line,
                                     const symbols::LabelTable* table,
                                     const symbols::LabelTable* partial = nullptr);

}  // namespace keltro::encoder
