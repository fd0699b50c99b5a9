// The statement splitter on one line.
//
// The input is one source line (a CR LF in it starts another line, as in a source). It goes
// through the line loop of every pass. Checked: the splitter either writes one message and
// fails, or gives a statement whose mnemonic is a word of the language and whose operands are
// never the empty text; a present operand holds no CR LF; the line number is the line's own.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/console.h"
#include "syntax/layout.h"
#include "syntax/line_loop.h"
#include "syntax/mnemonics.h"
#include "syntax/output_lines.h"
#include "syntax/split.h"

namespace {

using keltro::Text;

void fail(const char* what, const Text& line) {
  std::fprintf(stderr, "statement_fuzz: %s; line %s\n", what, line.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Text input(reinterpret_cast<const char*>(data), size);
  Text output;
  Text errors;
  keltro::host::Console console(output, errors);
  long long last_line = 0;
  bool ok = keltro::syntax::read_statements(
      console, "demo.asm", input, [&](const keltro::syntax::Statement& s, bool&) {
        // A mnemonic, or a word of the lines that place
        // no code of their own (DISPLAY, DEVICE ...).
        if (!keltro::syntax::is_mnemonic(s.mnemonic) &&
            keltro::syntax::layout_word(s.mnemonic) == keltro::syntax::LayoutWord::none &&
            !keltro::syntax::is_output_directive(s.mnemonic))
          fail("mnemonic not a word", input);
        for (const auto& field : {s.operand1, s.operand2}) {
          if (field && field->empty()) fail("an empty operand that is present", input);
        }
        if (s.label && s.label->find("\r\n") != Text::npos) fail("the label holds CR LF", input);
        for (const auto& field : {s.operand1, s.operand2}) {
          if (field && field->find("\r\n") != Text::npos) fail("an operand holds CR LF", input);
        }
        if (s.operand2 && !s.operand1) fail("a second operand without a first", input);
        // Statements behind colons share their line.
        if (s.line < last_line) fail("line numbers go back", input);
        last_line = s.line;
        return true;
      });
  if (!ok && output.empty()) fail("failed without a message", input);
  if (ok && !output.empty()) fail("a message without failing", input);
  // A refused line has its one note for editors on the error stream; a read one has none.
  if (ok && !errors.empty()) fail("the error stream was written", input);
  if (!ok && std::count(errors.begin(), errors.end(), '\n') != 1) {
    fail("not one note on the error stream", input);
  }
  return 0;
}
