#include "driver/driver.h"

#include <cmath>

#include "driver/console.h"
#include "driver/files.h"
#include "driver/platform.h"
#include "driver/tape.h"
#include "operands/evaluate.h"
#include "source/labels.h"
#include "source/passes.h"
#include "source/split.h"

namespace keltro::driver {

using text::ISBLANK;
using text::NUMTEXT;

std::optional<long long> GETORG(const Text& name, const Text& text) {
  std::optional<long long> origin;
  bool found = false;
  bool ok = source::READSTATEMENTS(name, text, [&](const source::Statement& s, bool& stop) {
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
  PRINTTEXT({Text("KELTRO ") + platform::VERSION()});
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
  NOTELFENDS(name, name, source_text);

  std::optional<long long> origin = GETORG(name, source_text);
  if (!origin) return;

  source::LabelTable labels;
  if (!ISBLANK(switches) && text::CONTAINS("/l", *switches)) {
    source::ReferenceList references;
    source::GETLABELS(name, source_text, *origin, labels, references);
    for (const source::LabelRecord& label : labels.records) {
      PRINTLINE({text::NUMFIELD(static_cast<double>(label.value), 5), "=", label.name});
    }
    return;  // listing mode always ends with status 1
  }

  std::optional<Code> code = source::COMPILE(name, source_text, *origin, labels);
  if (!code) return;
  if (!WRITETAPE(name, *origin, *code)) return;
  platform::OPENFILE(BASENAME(name) + ".TAP");
  if (EXITSTATUS() == 1) SETEXITSTATUS(0);
}

}  // namespace keltro::driver
