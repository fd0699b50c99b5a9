#include "assembler/libraries.h"

#include <utility>
#include <vector>

#include "expansion/expand.h"
#include "host/console.h"
#include "host/files.h"
#include "host/platform.h"
#include "operands/classify.h"
#include "syntax/foreign.h"
#include "syntax/literals.h"
#include "syntax/temporary.h"

namespace keltro::assembler {

using symbols::Assembly;
using symbols::find_label;
using symbols::LabelRecord;
using symbols::ReferenceRecord;
using text::to_upper;

namespace {

// Library names become file names: one holding a folder separator or a drive colon could
// reach outside the LIB folder, so it is never looked up.
bool is_safe_library_name(std::string_view name) {
  return name.find_first_of("\\/:") == std::string_view::npos;
}

// Why an undefined name found no library: where it was looked for, and what to do.
Text library_not_found_note(std::string_view name, const Text& path) {
  if (!is_safe_library_name(name)) {
    return "a library name holds no \\, / or :, so no library was looked for; define the label";
  }
  Text folder = host::current_folder();
  if (host::is_folder(path)) {
    return path + " in " + folder + " is a folder, not a library file; define the label";
  }
  return "no " + path + " in " + folder + "; define the label, or put the library there";
}

// The path of library NAME (LIB\NAME.ASM) as this system finds it; no value when the name
// cannot be a file name or no such file is there.
// LIB of the current folder is looked in first, then LIB beside the main source, then the
// starter library where the package installs it; a library found outside the current folder
// says on the error stream where it was read.
std::optional<Text> existing_library_path(Assembly& assembly, std::string_view name,
                                          const Text& library) {
  if (!is_safe_library_name(name)) return std::nullopt;
  Text path = host::platform::library_path(library);
  if (host::file_exists(path)) return path;
  std::vector<Text> folders = {assembly.source_folder};
  for (Text& folder : host::platform::starter_library_folders())
    folders.push_back(std::move(folder));
  for (const Text& folder : folders) {
    if (folder.empty()) continue;
    Text elsewhere = host::platform::library_path(folder + "\\" + library);
    if (!host::file_exists(elsewhere)) continue;
    assembly.console.print_error_line("Note: " + to_upper(library) + " is read from " + elsewhere);
    return elsewhere;
  }
  return std::nullopt;
}

// Reads the library at `path`, named `library` in messages, keeps its text for the run (the
// names of the tables are views into it) and gives its lines as the passes read them, expanded.
// Null after the message that it could not be read or expanded.
const syntax::SourceLines* read_library(Assembly& assembly, const Text& library, const Text& path) {
  // A named pipe or a device is not read: its read could wait or never end.
  std::optional<Text> read = host::read_file_or_report(assembly.console, path, to_upper(library));
  if (!read) return nullptr;
  assembly.console.set_note_path(library, path);
  const Text& kept = assembly.source_texts.emplace_back(std::move(*read));
  return expansion::expand_source(assembly, library, path, kept);
}

// The name of library NAME as messages give it.
Text library_name(std::string_view name) {
  Text library = "LIB\\";
  library += name;
  library += ".ASM";
  return library;
}

}  // namespace

bool include_libraries(Assembly& assembly, const host::SourceName& file,
                       symbols::LabelTable& labels, const symbols::ReferenceList& references,
                       long long& end, LibraryPasses passes, const LibraryRun& run) {
  const bool assembling = passes == LibraryPasses::assemble;
  for (std::size_t i = 0; i < references.records.size(); ++i) {
    const ReferenceRecord& reference = references.records[i];
    if (find_label(labels, reference.name)) continue;
    // A number that no label names is the number (LD A,FFH): no library is looked for.
    if (syntax::is_literal(reference.name)) continue;
    // A forward reference (1F) whose label was never read: it stood below END, or in a false
    // IF branch.
    if (assembling && syntax::is_temporary_name(reference.name)) {
      Text written = syntax::forward_reference_text(reference.name);
      assembly.console.report(file, "Undefined label " + written, reference.line,
                              written + " names the nearest label " +
                                  written.substr(0, written.size() - 1) +
                                  " below this line, and none of them was read: it stands after "
                                  "END or in an IF branch not taken");
      return false;
    }
    if (std::optional<LabelRecord> known = find_label(assembly.libraries, reference.name)) {
      if (assembling) symbols::append(labels, *known);
      continue;
    }
    Text library = library_name(reference.name);
    std::optional<Text> path = existing_library_path(assembly, reference.name, library);
    if (!path) {
      // XL with no label and no library of that name is the register half IXL.
      if (!assembling || operands::is_index_half_spelling(reference.name)) continue;
      assembly.console.report(
          file, "Undefined label " + to_upper(reference.name), reference.line,
          library_not_found_note(reference.name, host::platform::library_path(library)));
      return false;
    }
    symbols::append_copy(assembly.libraries, LabelRecord{reference.name, end, reference.line});
    if (assembling) symbols::append(labels, assembly.libraries.back());
    const syntax::SourceLines* library_lines = read_library(assembly, library, *path);
    if (!library_lines) return false;
    std::size_t at = assembly.sources.size();
    long long entry_value = end;
    Text entry(reference.name);
    ++assembly.library_depth;
    std::optional<long long> after = run(library, *library_lines, end);
    --assembly.library_depth;
    // The listing names the library's entry also when its passes stopped.
    assembly.sources[at].entry = std::move(entry);
    assembly.sources[at].entry_value = entry_value;
    if (!after) return false;
    end = *after;
  }
  return true;
}

}  // namespace keltro::assembler
