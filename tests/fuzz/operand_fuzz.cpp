// The expression evaluator and the operand encoders on one operand text.
//
// The input is one operand. It is evaluated, encoded by every operand encoder, and encoded as an
// operand of a set of statements, each in the first pass (no label table) and in the second (a
// small label table and a DEFP name). Checked: the only exception is the run's early stop; an
// orderly stop has written its message and a run-time error has not; the evaluator's value is
// finite; and wherever both passes encode, the first gives as many bytes as the second, or every
// label after the statement would move between the passes.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "encoder/frame.h"
#include "host/console.h"
#include "operands/encode.h"
#include "operands/evaluate.h"
#include "symbols/assembly.h"
#include "symbols/labels.h"

namespace {

using keltro::Code;
using keltro::Text;
using keltro::host::RunStopped;
using keltro::symbols::Assembly;
using keltro::symbols::LabelRecord;
using keltro::symbols::LabelTable;

void fail(const char* what, const Text& operand) {
  std::fprintf(stderr, "operand_fuzz: %s; operand %s\n", what, operand.c_str());
  std::abort();
}

// What one encoding did: its bytes, or no value after an early stop.
struct Encoded {
  std::optional<Code> code;
  bool stopped = false;
};

// Runs `encode` on a fresh run object and checks how it ended.
Encoded encode_in_run(const Text& operand,
                      const std::function<std::optional<Code>(Assembly&)>& encode) {
  Text output;
  Text errors;
  Assembly assembly{keltro::host::Console(output, errors)};
  keltro::symbols::append(assembly.defp_names, LabelRecord{"DP", 3, 1});
  Encoded encoded;
  try {
    encoded.code = encode(assembly);
    if (!encoded.code && output.empty()) fail("no value and no message", operand);
  } catch (const RunStopped& stop) {
    encoded.stopped = true;
    if (stop.runtime_error && !output.empty()) fail("a run-time error after a message", operand);
    if (!stop.runtime_error && output.empty()) fail("an orderly stop without a message", operand);
  }
  return encoded;
}

const LabelTable& labels() {
  static const LabelTable kTable = [] {
    LabelTable t;
    for (const LabelRecord& r : {
             LabelRecord{"LOOP", 32770, 2},
             LabelRecord{"X",    5,     3},
             LabelRecord{"TOP",  65535, 4},
             LabelRecord{"Z0",   0,     5},
             LabelRecord{"ab",   300,   6}
    }) {
      keltro::symbols::append(t, r);
    }
    return t;
  }();
  return kTable;
}

// Both passes of one encoding; the lengths must agree where both give bytes.
void both_passes(const Text& operand, const char* what,
                 const std::function<std::optional<Code>(Assembly&, const LabelTable*)>& encode) {
  Encoded first = encode_in_run(operand, [&](Assembly& a) { return encode(a, nullptr); });
  Encoded second = encode_in_run(operand, [&](Assembly& a) { return encode(a, &labels()); });
  if (first.code && second.code && first.code->size() != second.code->size()) {
    fail((Text("the passes give different lengths: ") + what).c_str(), operand);
  }
}

struct Template {
  const char* mnemonic;
  const char* operand1;  // "@" is the fuzzed operand, null an absent operand
  const char* operand2;
};

// Statements in which an operand is encoded by every encoder kind.
constexpr Template kTemplates[] = {
    {"LD",   "A",      "@"    },
    {"LD",   "HL",     "@"    },
    {"LD",   "@",      "A"    },
    {"LD",   "@",      "HL"   },
    {"LD",   "@",      "5"    },
    {"LD",   "(IX+1)", "@"    },
    {"JR",   "@",      nullptr},
    {"JR",   "NZ",     "@"    },
    {"DJNZ", "@",      nullptr},
    {"JP",   "@",      nullptr},
    {"CALL", "@",      nullptr},
    {"CALL", "Z",      "@"    },
    {"DEFB", "@",      nullptr},
    {"DEFW", "@",      nullptr},
    {"DEFS", "@",      nullptr},
    {"DEFM", "@",      nullptr},
    {"BIN",  "@",      nullptr},
    {"ORG",  "@",      nullptr},
    {"OUT",  "@",      "A"    },
    {"IN",   "A",      "@"    },
    {"ADD",  "A",      "@"    },
    {"SUB",  "@",      nullptr},
    {"BIT",  "3",      "@"    },
    {"RST",  "@",      nullptr},
    {"IM",   "@",      nullptr},
    {"INC",  "@",      nullptr},
    {"EX",   "@",      "HL"   },
    {"PUSH", "@",      nullptr},
};

std::optional<Text> fill(const char* field, const Text& operand) {
  if (!field) return std::nullopt;
  if (Text(field) == "@") return operand;
  return Text(field);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Text operand(reinterpret_cast<const char*>(data), size);
  namespace op = keltro::operands;
  const Text file = "demo.asm";

  encode_in_run(operand, [&](Assembly&) -> std::optional<Code> {
    double value = op::evaluate(operand);
    if (!std::isfinite(value)) fail("the evaluator gave a value that is not finite", operand);
    return Code();
  });

  both_passes(operand, "word", [&](Assembly& a, const LabelTable* t) {
    return op::encode_word(a, file, operand, t, 7);
  });
  both_passes(operand, "word list", [&](Assembly& a, const LabelTable* t) {
    return op::encode_word_list(a, file, operand, t, 7);
  });
  both_passes(operand, "byte", [&](Assembly& a, const LabelTable* t) {
    return op::encode_byte(a, file, operand, t, 7);
  });
  both_passes(operand, "byte list", [&](Assembly& a, const LabelTable* t) {
    return op::encode_byte_list(a, file, operand, t, 7);
  });
  both_passes(operand, "displacement", [&](Assembly& a, const LabelTable* t) {
    return op::encode_displacement(a, file, operand, t, 7);
  });
  both_passes(operand, "relative jump", [&](Assembly& a, const LabelTable* t) {
    return op::encode_relative_jump(a, file, 32768, operand, t, 7);
  });
  both_passes(operand, "port", [&](Assembly& a, const LabelTable* t) {
    return op::encode_port(a, file, operand, t, 7);
  });
  encode_in_run(operand, [&](Assembly& a) -> std::optional<Code> {
    return op::encode_string(a, file, operand, 7);
  });

  for (const Template& t : kTemplates) {
    both_passes(operand, t.mnemonic, [&](Assembly& a, const LabelTable* table) {
      return keltro::encoder::encode_statement(a, file, 32768, t.mnemonic,
                                               fill(t.operand1, operand), fill(t.operand2, operand),
                                               7, table, &labels());
    });
  }
  return 0;
}
