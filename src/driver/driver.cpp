#include "driver/driver.h"

#include <cmath>

#include "host/console.h"
#include "host/files.h"
#include "host/platform.h"
#include "driver/tape.h"
#include "operands/evaluate.h"
#include "symbols/labels.h"
#include "assembler/passes.h"
#include "syntax/split.h"

namespace keltro::driver {

using host::FILEEXISTS;
using host::PRINTLINE;
using host::PRINTTEXT;
using host::READFILE;
using host::REPORT;
using host::EXITSTATUS;
using host::SETEXITSTATUS;

using text::ISBLANK;
using text::NUMTEXT;

std::optional<long long> GETORG(const Text& name, const Text& text) {
  std::optional<long long> origin;
  bool found = false;
  bool ok = syntax::READSTATEMENTS(name, text, [&](const syntax::Statement& s, bool& stop) {
    found = true;
    stop = true;
    if (!text::SAMETEXT(text::TOUPPER(s.mnemonic), "ORG")) {
      REPORT(name, "ORG not found", s.line);
      return false;
    }
    if (ISBLANK(s.operand1) || text::TEXTNUM(*s.operand1) > 65535) {
      REPORT(name, "Invalid ORG", s.line);
      return false;
    }
    double value = operands::EVALEXPR(*s.operand1);
    // An origin must be an address: #10000 passes the decimal range test but is refused here.
    if (!(value >= 0 && value <= 65535 && value == std::trunc(value))) {
      REPORT(name, "Invalid ORG", s.line);
      return false;
    }
    origin = static_cast<long long>(value);
    return true;
  });
  if (!ok) return std::nullopt;
  if (!found) {
    PRINTLINE({"ORG not found"});
    PRINTLINE();
  }
  return origin;
}

void MAIN(const std::optional<Text>& argument, const std::optional<Text>& switches) {
  SETEXITSTATUS(1);
  PRINTTEXT({Text("KELTRO ") + host::platform::VERSION()});
  PRINTLINE();
  if (!argument) {
    PRINTLINE({"Syntax: KELTRO.EXE file[.asm] [/l]"});
    return;
  }
  Text name = *argument;
  if (!text::STARTSWITH(text::TOUPPER(text::RIGHTTEXT(name, 4)), ".ASM")) name += ".asm";
  if (!FILEEXISTS(name)) {
    PRINTLINE({"File not found: " + name});
    PRINTLINE();
    return;
  }
  Text source_text = READFILE(name);
  if (ISBLANK(source_text)) {
    PRINTLINE({"File is empty: " + name});
    PRINTLINE();
    return;
  }
  PRINTLINE({name});
  PRINTLINE();

  std::optional<long long> origin = GETORG(name, source_text);
  if (!origin) return;

  symbols::LabelTable labels;
  if (!ISBLANK(switches) && text::CONTAINS("/l", *switches)) {
    symbols::ReferenceList references;
    assembler::GETLABELS(name, source_text, *origin, labels, references);
    for (const symbols::LabelRecord& label : labels.records) {
      PRINTLINE({text::NUMFIELD(static_cast<double>(label.value), 5), "=", label.name});
    }
    return;  // listing mode always ends with status 1
  }

  std::optional<Code> code = assembler::COMPILE(name, source_text, *origin, labels);
  if (!code) return;
  if (!WRITETAPE(name, *origin, *code)) return;
  host::platform::OPENFILE(BASENAME(name) + ".TAP");
  if (EXITSTATUS() == 1) SETEXITSTATUS(0);
}

}  // namespace keltro::driver
