#pragma once
// Runs encode_statement on a statement written as source text and gives the bytes as "DD 7E 05".

#include <optional>
#include <string>

#include "encoder/frame.h"
#include "support.h"
#include "symbols/labels.h"

namespace keltro::encoder::testing {

// The result of one encoding: the bytes in hex, or "not recognized"/"invalid ORG" from the
// message the encoder printed (which must then be exactly one source message for line 7).
struct Outcome {
  std::string bytes;
  std::string printed;
};

using support::hex;

// "LD A,(IX+5)" -> LD, "A", "(IX+5)": the mnemonic ends at the first blank, the operands are
// cut at the first comma only, as the splitter cuts a line; a leading string stays whole.
struct Parts {
  Text mnemonic;
  std::optional<Text> operand1, operand2;
};

inline Parts cut_statement(const std::string& statement) {
  Parts parts;
  std::size_t blank = statement.find(' ');
  parts.mnemonic = statement.substr(0, blank);
  if (blank == std::string::npos) return parts;
  std::string rest = statement.substr(blank + 1);
  std::size_t comma = rest.starts_with('"') ? std::string::npos : rest.find(',');
  parts.operand1 = rest.substr(0, comma);
  if (comma != std::string::npos) parts.operand2 = rest.substr(comma + 1);
  return parts;
}

// encode_statement on the statement with the run object's console and DEFP names.
inline std::optional<Code> run_statement(symbols::Assembly& assembly, const std::string& statement,
                                         const symbols::LabelTable* table,
                                         long long address = 40000,
                                         const symbols::LabelTable* partial = nullptr) {
  Parts parts = cut_statement(statement);
  return encode_statement(assembly, "demo.asm", address, parts.mnemonic, parts.operand1,
                          parts.operand2, 7, table, partial);
}

// Encodes at `address` (line 7 of DEMO.ASM) with `table` as the label table, or in the first
// pass when `table` is null.
inline Outcome encode(const std::string& statement, const symbols::LabelTable* table,
                      long long address = 40000, const symbols::LabelTable* partial = nullptr) {
  support::TestRun run;
  std::optional<Code> code = run_statement(run.assembly, statement, table, address, partial);
  const std::string& printed = run.output;
  Outcome outcome{code ? hex(*code) : "no value", printed};
  if (printed == "\nDEMO.ASM: Statement not recognized at line 7\n" && !code) {
    outcome.bytes = "not recognized";
  } else if (printed == "\nDEMO.ASM: Invalid ORG at line 7\n" && !code) {
    outcome.bytes = "invalid ORG";
  }
  return outcome;
}

}  // namespace keltro::encoder::testing
