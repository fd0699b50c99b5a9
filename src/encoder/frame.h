#pragma once
// The mnemonic set and the statement encoder.

#include <optional>
#include <string_view>
#include <vector>

#include "symbols/assembly.h"
#include "symbols/labels.h"
#include "text/text.h"

namespace keltro::encoder {

// Encodes one statement. `table` is the label table in the second pass and null in the first,
// where `partial` is the table built so far (DEFS and ORG need a value to know their length).
// No value after it wrote "Statement not recognized" (also for an RST address that is no
// restart) or "Invalid ORG".
std::optional<Code> encode_statement(symbols::Assembly& assembly, const host::SourceName& file,
                                     long long address, const Text& mnemonic,
                                     const std::optional<Text>& operand1,
                                     const std::optional<Text>& operand2, long long line,
                                     const symbols::LabelTable* table,
                                     const symbols::LabelTable* partial = nullptr);

// The steps of encode_statement apart, so that the second pass can reuse the first pass's work.
// An operand as the forms read it: upper case, except one that begins with a double quote
// (strings keep their case). Made in place; no copy when nothing changes.
void normalise_operand(std::optional<Text>& operand);
// The form is chosen from the mnemonic and the normalised operands' texts alone, never from
// label values, so it is the same in both passes; null when no form fits (nothing is written).
const char* choose_form(const Text& mnemonic, const std::optional<Text>& operand1,
                        const std::optional<Text>& operand2);
// Why no form of the mnemonic takes the normalised operands, for the note of "Statement not
// recognized": the operand at fault and, where the list is short, what the mnemonic takes.
Text no_form_note(std::string_view mnemonic, const std::optional<Text>& operand1,
                  const std::optional<Text>& operand2);
// Whether the form is a list (PUSH AF,BC,DE): operand 2 is then a comma-separated list of
// operands, each read alone (list_items).
bool is_list_form(const char* form);
// The comma-separated items of a list's operand 2, in order; an empty piece is an item too.
std::vector<std::string_view> list_items(std::string_view operand2);
// Encodes a statement with normalised operands by the form choose_form gave for them.
std::optional<Code> encode_by_form(symbols::Assembly& assembly, const host::SourceName& file,
                                   long long address, const char* form,
                                   const std::optional<Text>& operand1,
                                   const std::optional<Text>& operand2, long long line,
                                   const symbols::LabelTable* table,
                                   const symbols::LabelTable* partial = nullptr);

}  // namespace keltro::encoder
