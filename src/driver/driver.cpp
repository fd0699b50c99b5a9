#include "driver/driver.h"

#include <cmath>

#include "assembler/passes.h"
#include "driver/tape.h"
#include "host/console.h"
#include "host/files.h"
#include "host/platform.h"
#include "operands/evaluate.h"
#include "symbols/labels.h"
#include "syntax/split.h"

namespace keltro::driver {

using host::exit_status;
using host::file_exists;
using host::print;
using host::print_line;
using host::read_file;
using host::report;
using host::set_exit_status;

using text::is_blank;
using text::number_text;

std::optional<long long> find_origin(const Text& name, const Text& text) {
  std::optional<long long> origin;
  bool found = false;
  bool ok = syntax::read_statements(name, text, [&](const syntax::Statement& s, bool& stop) {
    found = true;
    stop = true;
    if (!text::same_text(text::to_upper(s.mnemonic), "ORG")) {
      report(name, "ORG not found", s.line);
      return false;
    }
    if (is_blank(s.operand1) || text::leading_number(*s.operand1) > 65535) {
      report(name, "Invalid ORG", s.line);
      return false;
    }
    double value = operands::evaluate(*s.operand1);
    // An origin must be an address: #10000 passes the decimal range test but is refused here.
    if (!(value >= 0 && value <= 65535 && value == std::trunc(value))) {
      report(name, "Invalid ORG", s.line);
      return false;
    }
    origin = static_cast<long long>(value);
    return true;
  });
  if (!ok) return std::nullopt;
  if (!found) {
    print_line({"ORG not found"});
    print_line();
  }
  return origin;
}

void run(const std::optional<Text>& argument, const std::optional<Text>& switches) {
  set_exit_status(1);
  print({Text("KELTRO ") + host::platform::version()});
  print_line();
  if (!argument) {
    print_line({"Syntax: KELTRO.EXE file[.asm] [/l]"});
    return;
  }
  Text name = *argument;
  if (!text::starts_with(text::to_upper(text::right_text(name, 4)), ".ASM")) name += ".asm";
  if (!file_exists(name)) {
    print_line({"File not found: " + name});
    print_line();
    return;
  }
  Text source_text = read_file(name);
  if (is_blank(source_text)) {
    print_line({"File is empty: " + name});
    print_line();
    return;
  }
  print_line({name});
  print_line();

  std::optional<long long> origin = find_origin(name, source_text);
  if (!origin) return;

  symbols::LabelTable labels;
  if (!is_blank(switches) && text::contains("/l", *switches)) {
    symbols::ReferenceList references;
    assembler::first_pass(name, source_text, *origin, labels, references);
    for (const symbols::LabelRecord& label : labels.records) {
      print_line({text::number_field(static_cast<double>(label.value), 5), "=", label.name});
    }
    return;  // listing mode always ends with status 1
  }

  std::optional<Code> code = assembler::assemble_source(name, source_text, *origin, labels);
  if (!code) return;
  if (!write_tape(name, *origin, *code)) return;
  host::platform::open_file(base_name(name) + ".TAP");
  if (exit_status() == 1) set_exit_status(0);
}

}  // namespace keltro::driver
