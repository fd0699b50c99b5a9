#include "driver/driver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <new>
#include <string_view>
#include <system_error>
#include <vector>

#include "assembler/output_directives.h"
#include "assembler/passes.h"
#include "driver/switches.h"
#include "expansion/expand.h"
#include "host/console.h"
#include "host/files.h"
#include "host/platform.h"
#include "operands/encode.h"
#include "operands/evaluate.h"
#include "operands/substitute.h"
#include "output/outputs.h"
#include "symbols/labels.h"
#include "syntax/layout.h"
#include "syntax/line_loop.h"
#include "syntax/scopes.h"
#include "syntax/split.h"
#include "syntax/temporary.h"

namespace keltro::driver {

using host::file_exists;
using symbols::Assembly;

using text::is_blank;

namespace {

constexpr const char* kOrgFirst =
    "the first statement must be ORG with the load address (ORG 32768)";
constexpr const char* kOrgRange =
    "ORG takes an address from 0 to 65535, at or after the code so far";

}  // namespace

std::optional<long long> find_origin(host::Console& console, const Text& name,
                                     const syntax::SourceLines& lines,
                                     symbols::OperandPlace* evaluating, long long* line) {
  // Messages name the place where a line was written.
  const host::SourceName file{name, lines.places()};
  std::optional<long long> origin;
  bool found = false;
  // Names given their values before the ORG (SCREEN EQU 16384), which the ORG may use.
  symbols::LabelTable names;
  auto value_of = [&](std::string_view n) { return names.value_of(n); };
  // Takes the value of an EQU or DEFP line whose names have values; false for any other line.
  auto take_value = [&](const syntax::Statement& s) {
    if (!text::equal_ignoring_case(s.mnemonic, "EQU") &&
        !text::equal_ignoring_case(s.mnemonic, "DEFP")) {
      return false;
    }
    // A value that uses a name not defined yet is left to the first pass.
    if (s.label && !is_blank(s.operand1)) {
      operands::Substitution v = operands::substitute_names(*s.operand1, value_of);
      if (!v.undefined && !names.value_of(*s.label)) {
        double value = operands::evaluate(v.text);
        // A value no word holds is left to the first pass, which reports it.
        if (value > -65537 && value < 65536) {
          symbols::append_copy(names, {*s.label, static_cast<long long>(value), s.line});
        }
      }
    }
    return true;
  };
  // An ORG above the names it uses (ORG MAP.START, with MAP.START EQU 5CCBh in a file included
  // below): the values of EQU and DEFP further down, read again while more of them settle. The
  // reading is silent: whatever is wrong there is reported by the passes, at its line.
  auto take_values_below = [&] {
    Text quiet_output;
    Text quiet_errors;
    host::Console quiet(quiet_output, quiet_errors);
    for (std::size_t known = names.size(), round = 0; round < 8; ++round) {
      bool read =
          syntax::read_statements(quiet, name, lines, [&](const syntax::Statement& s, bool&) {
            take_value(s);
            return true;
          });
      if (!read || names.size() == known) return;
      known = names.size();
    }
  };
  bool ok =
      syntax::read_statements(console, name, lines, [&](const syntax::Statement& s, bool& stop) {
        if (take_value(s)) return true;
        // A label alone may stand above the ORG (MAIN: before ORG 30000); it names address 0.
        if (assembler::is_lone_label(s)) return true;
        // DEVICE, OUTPUT and the like may come first too: they place nothing.
        if (assembler::is_output_statement(s)) return true;
        // So may a DISPLAY without a label: it prints in the second pass and places nothing.
        if (!s.label && syntax::layout_word(s.mnemonic) == syntax::LayoutWord::display) return true;
        found = true;
        stop = true;
        if (text::to_upper(s.mnemonic) != "ORG") {
          console.report(file, "ORG not found", s.line, kOrgFirst);
          return false;
        }
        if (is_blank(s.operand1) || text::leading_number(*s.operand1) > 65535) {
          console.report(file, "Invalid ORG", s.line, kOrgRange);
          return false;
        }
        operands::Substitution substituted = operands::substitute_names(*s.operand1, value_of);
        if (substituted.undefined && *substituted.undefined != "$") {
          take_values_below();
          substituted = operands::substitute_names(*s.operand1, value_of);
        }
        if (substituted.undefined && *substituted.undefined != "$") {
          // The origin is known before any code is placed: a label, a library's entry or a
          // name defined further down has no value yet.
          console.report(file, "Undefined label " + text::to_upper(*substituted.undefined), s.line,
                         "the first ORG reads numbers and names given a value by EQU or DEFP "
                         "above it");
          return false;
        }
        if (evaluating) *evaluating = {name, lines.places(), s.line, *s.operand1, {}};
        double value = operands::evaluate(substituted.undefined ? *s.operand1 : substituted.text);
        if (evaluating) evaluating->file.clear();
        // An origin must be an address: #10000 passes the decimal range test but is refused here.
        if (!(value >= 0 && value <= 65535 && value == std::trunc(value))) {
          console.report(file, "Invalid ORG", s.line, kOrgRange);
          return false;
        }
        origin = static_cast<long long>(value);
        if (line) *line = s.line;
        return true;
      });
  if (!ok) return std::nullopt;
  if (!found) {
    console.report_file("ORG not found", name,
                        Text("ORG not found: the source holds no statement; ") + kOrgFirst);
  }
  return origin;
}

namespace {

// True when the word is one of the options, in any of the spellings given.
bool is_option(const Text& word, std::initializer_list<std::string_view> spellings) {
  return std::find(spellings.begin(), spellings.end(), word) != spellings.end();
}

// The name of the source file: the name as given when it ends in .asm; otherwise the name with
// .asm added, or, for a name with another extension (digirain.z80), the name as given when that
// is a file and the name with .asm is not. A name without an extension (demo, maybe a program
// beside demo.asm's folder) and a name with a wildcard always get .asm, as they did.
Text source_name(const Text& argument) {
  if (text::to_upper(argument).ends_with(".ASM")) return argument;
  Text with_extension = argument + ".asm";
  std::size_t dot = argument.rfind('.');
  std::size_t separator = argument.find_last_of(host::platform::folder_separators());
  bool has_extension = dot != Text::npos && dot + 1 < argument.size() &&
                       (separator == Text::npos || dot > separator + 1);
  bool wildcard = argument.find_first_of("*?[") != Text::npos;
  if (has_extension && !wildcard && !file_exists(with_extension) && file_exists(argument))
    return argument;
  return with_extension;
}

// Whether lines of the text end with a CR alone (an old Macintosh file): it holds no LF, and a
// CR is followed by more of the text. Such a file would read as one line.
bool has_lone_cr_line_ends(std::string_view text) {
  if (text.find('\n') != std::string_view::npos) return false;
  std::size_t cr = text.find('\r');
  return cr != std::string_view::npos && !text::is_blank(text.substr(cr));
}

// The note of a run-time error in an operand: the operand as written.
Text runtime_error_note(std::string_view operand) {
  return "Run-time error in the operand " + Text(operand);
}

void print_usage(host::Console& console) {
  for (const char* line : {
           "",
           "Usage: keltro file[.asm] [/l | /a | /s | /b | /z | /p | /as ...] [-DNAME] [-Ipath]",
           "",
           "Assembles file.asm into file.TAP beside it: a BASIC loader and the code.",
           "  file           the source; .asm is added when the name does not end in it",
           "  /l             list the labels of the first pass; assemble nothing",
           "  /a             also write the listing file.LST (addresses, bytes, lines, labels)",
           "  /s             also write the symbol file file.SYM (NAME EQU value lines)",
           "  /b             also write the raw binary file.BIN (lowest to highest byte written)",
           "  /z             also write the 48K snapshot file.SNA",
           "  /p             read pasmo's PROC ... ENDP with LOCAL, and _ labels as local",
           "  -DNAME[=text]  define NAME for IFDEF and as a text, as DEFINE NAME text does",
           "  -Ipath         look for INCLUDE and INCBIN files in path too (several may follow)",
           "  -h, --help     show this text",
           "  -V, --version  show the version",
           "",
           "Exit status: 0 tape written, 2 tape written with warnings, 1 otherwise.",
       }) {
    console.print_line({line});
  }
  console.print_line();
}

// The labels the listing's first passes found: the main source's as `value = name`, then each
// library's under its name, after an empty line, its entry label first. A library lists the DEFP
// names it defined, not those of the sources before it. The output ends with a line break.
void print_label_listing(Assembly& assembly) {
  host::Console& console = assembly.console;
  bool listed = false;
  for (std::size_t i = 0; i < assembly.sources.size(); ++i) {
    const symbols::SourceLabels& source = assembly.sources[i];
    if (i > 0) {
      console.print_line();
      console.print_line({text::to_upper(source.file)});
      // A library that defines its entry label itself lists it once, at its own line.
      if (source.labels.find(source.entry) >= source.first_pass_end) {
        console.print_line(
            {text::number_field(static_cast<double>(source.entry_value), 5), "=", source.entry});
      }
    }
    for (std::size_t at = 0; at < source.first_pass_end; ++at) {
      const symbols::LabelRecord label = source.labels[at];
      if (assembly.defp_names.find(label.name) < source.defp_before) continue;
      if (syntax::is_internal_name(label.name)) continue;  // 1: NOP, one of many labels 1
      console.print_line(
          {text::number_field(static_cast<double>(symbols::shown_value(label.value)), 5), "=",
           label.name});
      listed = true;
    }
    listed = listed || i > 0;
  }
  if (listed) console.print_line();
}

// The whole run up to its normal end; an early stop leaves it as RunStopped. Returns the exit
// status: 0 or 2 once the tape is written (2 after warnings), 0 for the usage and the version,
// 1 for everything else.
int run(Assembly& assembly, const std::optional<Text>& argument,
        const std::optional<Text>& switches, const std::vector<Text>& more_arguments) {
  host::Console& console = assembly.console;
  console.print({Text("KELTRO ") + host::platform::version()});
  if (argument && is_option(*argument, {"--version", "-V"})) {
    console.print_line();
    return 0;
  }
  if (argument && is_option(*argument, {"--help", "-h"})) {
    print_usage(console);
    return 0;
  }
  console.print_line();
  if (!argument) {
    console.print_line({"Syntax: KELTRO.EXE file[.asm] [/l]"});
    console.print_line();
    return 1;
  }
  // -DNAME[=value] and -Ipath (also -I path, --inc=path) anywhere after the file name, as
  // sjasmplus spells them; the first other argument is the switch text.
  std::optional<Text> switch_text;
  std::vector<Text> others;
  std::vector<Text> arguments = more_arguments;
  if (switches) arguments.insert(arguments.begin(), *switches);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const Text& a = arguments[i];
    if (a.size() > 2 && a.starts_with("-D")) {
      std::size_t equals = a.find('=');
      assembly.command_line_defines.emplace_back(
          a.substr(2, equals == Text::npos ? Text::npos : equals - 2),
          equals == Text::npos ? Text() : a.substr(equals + 1));
    } else if (a.size() > 2 && a.starts_with("-I")) {
      assembly.include_folders.push_back(a.substr(2));
    } else if (a == "-I" && i + 1 < arguments.size()) {
      assembly.include_folders.push_back(arguments[++i]);
    } else if (a.size() > 6 && a.starts_with("--inc=")) {
      assembly.include_folders.push_back(a.substr(6));
    } else if (!switch_text && others.empty()) {
      switch_text = a;
    } else {
      others.push_back(a);
    }
  }
  note_ignored_switches(console, *argument, switch_text, others);
  Text name = source_name(*argument);
  if (!file_exists(name)) {
    console.print_line({"File not found: " + name});
    console.print_line();
    if (argument->starts_with("-")) {
      console.print_error_line("Note: " + *argument +
                               " is no option; the options are --help and --version, and the "
                               "listing switch /l follows the file name");
    } else {
      std::error_code error;
      for (const Text& folder : {*argument, name}) {
        if (std::filesystem::is_directory(folder, error)) {
          console.print_error_line(
              "Note: " + folder + " is a folder: name the source file in it (keltro " +
              host::platform::shell_word(folder) + "/game.asm), or run " + "keltro there");
          break;
        }
      }
    }
    return 1;
  }
  std::optional<Text> read = host::read_file_or_report(console, name, name);
  if (!read) return 1;
  if (is_blank(*read)) {
    console.print_line({"File is empty: " + name});
    console.print_line();
    return 1;
  }
  if (has_lone_cr_line_ends(*read)) {
    console.report_file("Lines end with CR alone: " + name, name,
                        "Lines end with CR alone: a line ends with LF or CR LF here, so the file "
                        "reads as one line; convert it first (mac2unix " +
                            host::platform::shell_word(name) + ", package dos2unix)");
    return 1;
  }
  console.print_line({name});
  console.print_line();
  // Included files, macros, repetitions and IF branches are carried out before the passes, which
  // read the lines the expansion gives. The source is kept by the run object: those lines and
  // the places of an expansion look into it to the end.
  const Text& source = assembly.source_texts.emplace_back(std::move(*read));
  assembly.procedures = switches && asks_for(*switches, 'p');
  const syntax::SourceLines* expanded = expansion::expand_source(assembly, name, name, source);
  if (!expanded) return 1;
  const syntax::SourceLines& source_lines = *expanded;

  std::optional<long long> origin =
      find_origin(console, name, source_lines, &assembly.evaluating, &assembly.origin_line);
  if (!origin) return 1;
  std::size_t separator = name.find_last_of(host::platform::folder_separators());
  if (separator != Text::npos) assembly.source_folder = name.substr(0, separator);

  if (!is_blank(switch_text) && switch_text->find("/l") != Text::npos) {
    assembly.warn_of_fractions = false;
    assembler::list_first_passes(assembly, name, source_lines, *origin);
    print_label_listing(assembly);
    return 1;  // listing mode always ends with status 1
  }

  // The files every run writes, and those the switches ask for.
  std::vector<const output::Output*> asked;
  for (const output::Output& file : output::outputs()) {
    if (file.letter != 0 && !(switch_text && asks_for(*switch_text, file.letter))) continue;
    asked.push_back(&file);
    assembly.keep_listing = assembly.keep_listing || file.keeps_listing;
  }
  std::optional<assembler::PlacedCode> code =
      assembler::assemble_source(assembly, name, source_lines, *origin);
  // No tape, status 1, even after warnings: 2 says that a tape was written.
  if (!code) return 1;
  if (!output::write_source_files(assembly)) return 1;
  if (!output::write_outputs(assembly, {name, *origin, *code}, asked)) return 1;
  host::platform::open_file(output::base_name(name) + ".TAP");
  return assembly.exit_status == 2 ? 2 : 0;
}

}  // namespace

int run_assembler(host::Console console, const std::optional<Text>& name,
                  const std::optional<Text>& switches, const std::vector<Text>& more_arguments) {
  Assembly assembly(std::move(console));
  try {
    return run(assembly, name, switches, more_arguments);
  } catch (const host::RunStopped& stop) {
    // The one place where an early stop ends: nothing more is written to disk, so the status
    // is 1 whatever warnings came before.
    if (stop.runtime_error) {
      assembly.console.print_error_line("Run-time error: " + *stop.runtime_error);
      // The note for editors: where the operand stands, as written, and a form that works.
      const symbols::OperandPlace& at = assembly.evaluating;
      if (!at.file.empty()) {
        assembly.console.note({at.file, at.places}, at.line,
                              at.note.empty() ? runtime_error_note(at.operand) : at.note);
      }
    }
  } catch (const std::bad_alloc&) {
    // A source or a code too large for the memory there is ends like a run-time error; what was
    // allocated is freed on the way here, so the message can still be written.
    assembly.console.print_error_line("Run-time error: not enough memory");
  }
  return 1;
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
