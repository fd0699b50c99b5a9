// The mnemonic set, the statement encoder and the interpreter of encoding forms.
#include "encoder/frame.h"

#include "host/console.h"
#include "encoder/forms.h"
#include "operands/encode.h"

namespace keltro::encoder {

namespace {

// Upper case, except for an operand that begins with a double quote: strings keep their case.
std::optional<Text> NORMALISE(const std::optional<Text>& operand) {
  if (!operand || text::STARTSWITH(*operand, "\"")) return operand;
  return text::TOUPPER(*operand);
}

const Mnemonic* FINDMNEMONIC(const Text& word) {
  for (auto family : {DIRECTIVES(), LOADS(), ARITHMETIC(), BITS(), CONTROL()}) {
    for (const Mnemonic& mnemonic : family) {
      if (text::SAMETEXT(word, mnemonic.word)) return &mnemonic;
    }
  }
  return nullptr;
}

// The byte string of the first form that fits, or null.
const char* FINDFORM(const Mnemonic& mnemonic, const std::optional<Text>& operand1,
                     const std::optional<Text>& operand2) {
  for (const Row& row : mnemonic.rows) {
    if (PASSES(row.operand1, operand1) && PASSES(row.operand2, operand2)) return row.bytes;
  }
  for (const Group& group : mnemonic.groups) {
    if (!PASSES(group.operand1, operand1)) continue;
    for (const Form& form : group.forms) {
      if (PASSES(form.operand2, operand2)) return form.bytes;
    }
    return nullptr;  // the group decides alone
  }
  return nullptr;
}

int HEXDIGIT(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool PASSES(const Test& test, const std::optional<Text>& operand) {
  switch (test.kind) {
    case TestKind::IS:
      return operand && text::SAMETEXT(*operand, test.text);
    case TestKind::BEGINS:
      return operand && text::STARTSWITH(*operand, test.text);
    case TestKind::ABSENT:
      return text::ISBLANK(operand);
    case TestKind::PRESENT:
      return !text::ISBLANK(operand);
    case TestKind::NOTBEGINS:
      return !operand || !text::STARTSWITH(*operand, test.text);
    case TestKind::ANY:
      return true;
  }
  return false;
}

std::optional<Code> ASSEMBLE(const Statement& s, const char* bytes) {
  Code code;
  for (const Text& word : text::WORDS(bytes)) {
    if (word.empty()) continue;
    if (word.size() == 2 && HEXDIGIT(word[0]) >= 0 && HEXDIGIT(word[1]) >= 0) {
      code += static_cast<char>(HEXDIGIT(word[0]) * 16 + HEXDIGIT(word[1]));
      continue;
    }
    // A piece: its last character names the operand.
    const std::optional<Text>& source = word.back() == '1' ? s.operand1 : s.operand2;
    Text piece = word.substr(0, word.size() - 1);
    if (!source && s.table) {
      // Only CALL with a condition and no target gets here: there is no text to encode.
      host::ABORTRUN("CALL without a target: no operand text to encode as an address");
    }
    const Text operand = source.value_or(Text{});
    if (piece == "n") {
      code += operands::OP8(s.file, operand, s.table, s.line);
    } else if (piece == "nn") {
      code += operands::OP16(s.file, operand, s.table, s.line);
    } else if (piece == "d") {
      code += operands::OPDSP(s.file, operand, s.table, s.line);
    } else if (piece == "e") {
      code += operands::OPJRL(s.file, s.address, operand, s.table, s.line);
    } else if (piece == "p") {
      code += operands::OPPRT(s.file, operand, s.table, s.line);
    } else if (piece == "s") {
      code += operands::OPSTR(s.file, operand, s.line);
    } else if (piece == "nl") {
      code += operands::OP8LIST(s.file, operand, s.table, s.line);
    } else if (piece == "wl") {
      code += operands::OP16LIST(s.file, operand, s.table, s.line);
    } else if (piece == "b") {
      code += operands::OP8(s.file, text::NUMTEXT(text::BINVALUE(operand)), s.table, s.line);
    } else if (piece == "z" || piece == "o") {
      // DEFS and ORG need their value in the first pass too, to know their length.
      const symbols::LabelTable* table = s.table ? s.table : s.partial;
      long long value = operands::GETVAL16(operands::OP16(s.file, operand, table, s.line));
      if (piece == "o") {
        if (s.address > value) {
          host::REPORT(s.file, "Invalid ORG", s.line);
          return std::nullopt;
        }
        value -= s.address;
      }
      code += Code(static_cast<std::size_t>(value), '\0');
    } else {
      host::ABORTRUN("unknown piece " + word + " in an encoding form");
    }
  }
  return code;
}

std::optional<Code> GETSTMT(const Text& file, long long address, const Text& mnemonic,
                            const std::optional<Text>& operand1,
                            const std::optional<Text>& operand2, long long line,
                            const symbols::LabelTable* table, const symbols::LabelTable* partial) {
  const Text word = text::TOUPPER(mnemonic);
  const std::optional<Text> first = NORMALISE(operand1);
  const std::optional<Text> second = NORMALISE(operand2);
  const Mnemonic* entry = FINDMNEMONIC(word);
  const char* bytes = entry ? FINDFORM(*entry, first, second) : nullptr;
  if (!bytes) {
    host::REPORT(file, "Statement not recognized", line);
    return std::nullopt;
  }
  return ASSEMBLE({file, address, first, second, line, table, partial}, bytes);
}

}  // namespace keltro::encoder
