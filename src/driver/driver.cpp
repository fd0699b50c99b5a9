#include "driver/driver.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <new>

#include "assembler/passes.h"
#include "driver/tape.h"
#include "host/console.h"
#include "host/files.h"
#include "host/platform.h"
#include "operands/evaluate.h"
#include "symbols/labels.h"
#include "syntax/split.h"

namespace keltro::driver {

using host::file_exists;
using host::read_file;
using symbols::Assembly;

using text::is_blank;
using text::number_text;

std::optional<long long> find_origin(host::Console& console, const Text& name, const Text& text) {
  std::optional<long long> origin;
  bool found = false;
  bool ok =
      syntax::read_statements(console, name, text, [&](const syntax::Statement& s, bool& stop) {
        found = true;
        stop = true;
        if (text::to_upper(s.mnemonic) != "ORG") {
          console.report(name, "ORG not found", s.line);
          return false;
        }
        if (is_blank(s.operand1) || text::leading_number(*s.operand1) > 65535) {
          console.report(name, "Invalid ORG", s.line);
          return false;
        }
        double value = operands::evaluate(*s.operand1);
        // An origin must be an address: #10000 passes the decimal range test but is refused here.
        if (!(value >= 0 && value <= 65535 && value == std::trunc(value))) {
          console.report(name, "Invalid ORG", s.line);
          return false;
        }
        origin = static_cast<long long>(value);
        return true;
      });
  if (!ok) return std::nullopt;
  if (!found) {
    console.print_line({"ORG not found"});
    console.print_line();
  }
  return origin;
}

namespace {

// The whole run up to its normal end; an early stop leaves it as RunStopped.
void run(Assembly& assembly, const std::optional<Text>& argument,
         const std::optional<Text>& switches) {
  host::Console& console = assembly.console;
  console.print({Text("KELTRO ") + host::platform::version()});
  console.print_line();
  if (!argument) {
    console.print_line({"Syntax: KELTRO.EXE file[.asm] [/l]"});
    return;
  }
  Text name = *argument;
  if (!text::to_upper(name).ends_with(".ASM")) name += ".asm";
  if (!file_exists(name)) {
    console.print_line({"File not found: " + name});
    console.print_line();
    return;
  }
  Text source_text = read_file(name);
  if (is_blank(source_text)) {
    console.print_line({"File is empty: " + name});
    console.print_line();
    return;
  }
  console.print_line({name});
  console.print_line();

  std::optional<long long> origin = find_origin(console, name, source_text);
  if (!origin) return;

  if (!is_blank(switches) && switches->find("/l") != Text::npos) {
    symbols::LabelTable labels;
    symbols::ReferenceList references;
    assembler::first_pass(assembly, name, source_text, *origin, labels, references, false);
    for (const symbols::LabelRecord label : labels) {
      console.print_line(
          {text::number_field(static_cast<double>(label.value), 5), "=", label.name});
    }
    return;  // listing mode always ends with status 1
  }

  std::optional<assembler::PlacedCode> code =
      assembler::assemble_source(assembly, name, source_text, *origin);
  if (!code) return;
  if (!write_tape(assembly, name, *origin, *code)) return;
  host::platform::open_file(base_name(name) + ".TAP");
  if (assembly.exit_status == 1) assembly.exit_status = 0;
}

}  // namespace

int run_assembler(host::Console console, const std::optional<Text>& name,
                  const std::optional<Text>& switches) {
  Assembly assembly(std::move(console));
  try {
    run(assembly, name, switches);
  } catch (const host::RunStopped& stop) {
    // The one place where an early stop ends: nothing more is written to disk.
    if (stop.runtime_error) {
      assembly.console.print_error_line("Run-time error: " + *stop.runtime_error);
      assembly.exit_status = 1;
    }
  } catch (const std::bad_alloc&) {
    // A source or a code too large for the memory there is ends like a run-time error; what was
    // allocated is freed on the way here, so the message can still be written.
    assembly.console.print_error_line("Run-time error: not enough memory");
    assembly.exit_status = 1;
  }
  return assembly.exit_status;
}

RunOutcome run_in_folder(const std::filesystem::path& folder, const std::optional<Text>& name,
                         const std::optional<Text>& switches) {
  namespace fs = std::filesystem;
  RunOutcome outcome;
  fs::path before = fs::current_path();
  fs::current_path(folder);
  outcome.status = run_assembler(host::Console(outcome.output, outcome.errors), name, switches);
  fs::current_path(before);
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      // Read raw: read_file would drop a final 1Ah, which may be a tape's last checksum.
      std::ifstream in(entry.path(), std::ios::binary);
      outcome.files[entry.path().filename().string()] =
          Text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return outcome;
}

}  // namespace keltro::driver
