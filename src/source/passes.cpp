#include "source/passes.h"

#include "driver/console.h"
#include "driver/files.h"
#include "driver/platform.h"
#include "encoder/frame.h"
#include "operands/classify.h"
#include "operands/encode.h"
#include "source/split.h"

namespace keltro::source {

using text::ISBLANK;
using text::TOUPPER;

namespace {

// Records a reference for every label name in one operand. An indexed operand contributes only
// its displacement: (IX+OFS) refers to OFS, not to a label IX.
void ADDREFERENCES(const std::optional<Text>& operand, long long line, ReferenceList& references) {
  if (ISBLANK(operand) || !operands::ISLABEL(*operand)) return;
  Text expression = *operand;
  Text upper = TOUPPER(expression);
  if (text::STARTSWITH(upper, "(IX") || text::STARTSWITH(upper, "(IY")) {
    expression = expression.size() > 4 ? expression.substr(3, expression.size() - 4) : Text{};
  }
  for (Text& name : operands::EXTRACTLABEL(expression)) {
    APPEND(references, ReferenceRecord{std::move(name), line});
  }
}

// EQU and DEFP: a named 16-bit value, checked against the DEFP table first, then this source's
// labels. The operand may use DEFP names and the names defined above it.
bool DEFINEVALUE(const Text& file, const Statement& s, LabelTable& labels, LabelTable& target) {
  if (ISBLANK(s.label) || ISBLANK(s.operand1) || !ISBLANK(s.operand2)) {
    driver::REPORT(file, "Statement not recognized", s.line);
    return false;
  }
  if (FINDNAME(DEFPTABLE(), *s.label) || FINDNAME(labels, *s.label)) {
    driver::REPORT(file, "Label already defined " + TOUPPER(*s.label), s.line);
    return false;
  }
  long long value = operands::GETVAL16(operands::OP16(file, *s.operand1, &labels, s.line));
  APPEND(target, LabelRecord{*s.label, value, s.line});
  return true;
}

// Library names become file names: one holding a folder separator or a drive colon could
// reach outside the LIB folder, so it is never looked up.
bool SAFELIBRARYNAME(const Text& name) { return name.find_first_of("\\/:") == Text::npos; }

}  // namespace

std::optional<long long> GETLABELS(const Text& file, const Text& text, long long start,
                                   LabelTable& labels, ReferenceList& references) {
  long long address = start;
  bool ok = READSTATEMENTS(file, text, [&](const Statement& s, bool& stop) {
    Text mnemonic = TOUPPER(s.mnemonic);
    if (mnemonic == "END") {
      stop = true;  // a label on the END line is not defined
      return true;
    }
    if (mnemonic == "DEFP") return DEFINEVALUE(file, s, labels, DEFPTABLE());
    if (mnemonic == "EQU") return DEFINEVALUE(file, s, labels, labels);

    // A clash with a DEFP name is found by the merge below, with the DEFP's line.
    if (!ISBLANK(s.label)) {
      if (FINDNAME(labels, *s.label)) {
        driver::REPORT(file, "Label already defined " + TOUPPER(*s.label), s.line);
        return false;
      }
      APPEND(labels, LabelRecord{*s.label, address, s.line});
    }
    ADDREFERENCES(s.operand1, s.line, references);
    ADDREFERENCES(s.operand2, s.line, references);
    std::optional<Code> code = encoder::GETSTMT(file, address, s.mnemonic, s.operand1, s.operand2,
                                                s.line, nullptr, &labels);
    if (!code) return false;  // the message is written
    address += static_cast<long long>(code->size());
    return true;
  });
  if (!ok) return std::nullopt;

  // Every DEFP name of the run so far becomes visible to this source.
  const LabelTable& defp = DEFPTABLE();
  for (std::size_t i = 0; i < defp.records.size(); ++i) {
    const LabelRecord& record = defp.records[i];
    if (FINDNAME(labels, record.name)) {
      driver::REPORT(file, "Label already defined " + TOUPPER(record.name), record.line);
      return std::nullopt;
    }
    APPEND(labels, record);
  }
  return address;
}

std::optional<Code> COMPILE(const Text& file, const Text& text, long long start,
                            LabelTable& libraries) {
  LabelTable labels;
  ReferenceList references;
  std::optional<long long> end = GETLABELS(file, text, start, labels, references);
  if (!end) return std::nullopt;
  const std::size_t defp_merged = DEFPTABLE().records.size();

  for (const LabelRecord& label : labels.records) {
    if (FINDNAME(DEFPTABLE(), label.name) || FINDNAME(references, label.name)) continue;
    driver::REPORT(file, "Unused label " + TOUPPER(label.name) + " = " + text::NUMTEXT(label.value),
                   label.line);
    driver::SETEXITSTATUS(2);
  }

  // Every name this source uses but does not define is a library, included once per run and
  // placed after the code so far; its entry label is known before it is read, which ends
  // recursion between libraries.
  Code library_code;
  for (std::size_t i = 0; i < references.records.size(); ++i) {
    const ReferenceRecord& reference = references.records[i];
    if (FINDNAME(labels, reference.name)) continue;
    if (std::size_t known = FINDNAME(libraries, reference.name)) {
      APPEND(labels, libraries.records[known - 1]);
      continue;
    }
    Text library = "LIB\\" + reference.name + ".ASM";
    Text path = platform::LIBRARYPATH(library);
    if (!SAFELIBRARYNAME(reference.name) || !driver::FILEEXISTS(path)) {
      driver::REPORT(file, "Undefined label " + TOUPPER(reference.name), reference.line);
      return std::nullopt;
    }
    LabelRecord entry{reference.name, *end, reference.line};
    APPEND(libraries, entry);
    APPEND(labels, entry);
    Text library_text = driver::READFILE(path);
    driver::NOTELFENDS(TOUPPER(library), path, library_text);
    std::optional<Code> code = COMPILE(library, library_text, *end, libraries);
    if (!code) return std::nullopt;
    *end += static_cast<long long>(code->size());
    library_code += *code;
  }

  // A DEFP name that a library defined after this source's merge would override this source's
  // own label of the same name in the second pass (16-bit operands look in the DEFP table
  // first) and could change a length the first pass measured: it clashes as at the merge.
  const LabelTable& defp = DEFPTABLE();
  for (std::size_t i = defp_merged; i < defp.records.size(); ++i) {
    const LabelRecord& record = defp.records[i];
    if (FINDNAME(labels, record.name)) {
      driver::REPORT(file, "Label already defined " + TOUPPER(record.name), record.line);
      return std::nullopt;
    }
  }

  std::optional<Code> code = GETBLOCK(file, text, start, labels);
  if (!code) return std::nullopt;
  return *code + library_code;
}

std::optional<Code> GETBLOCK(const Text& file, const Text& text, long long start,
                             const LabelTable& labels) {
  Code code;
  long long address = start;
  bool ok = READSTATEMENTS(file, text, [&](const Statement& s, bool& stop) {
    if (TOUPPER(s.mnemonic) == "END") {
      stop = true;
      return true;
    }
    // Labels were placed by the first pass; only the mnemonic and operands are encoded.
    std::optional<Code> bytes =
        encoder::GETSTMT(file, address, s.mnemonic, s.operand1, s.operand2, s.line, &labels);
    if (!bytes) return false;  // the message is written
    code += *bytes;
    address += static_cast<long long>(bytes->size());
    return true;
  });
  if (!ok) return std::nullopt;
  return code;
}

}  // namespace keltro::source
