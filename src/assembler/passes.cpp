#include "assembler/passes.h"

#include <algorithm>
#include <utility>

#include "assembler/libraries.h"
#include "assembler/output_directives.h"
#include "encoder/frame.h"
#include "encoder/layout.h"
#include "host/console.h"
#include "operands/classify.h"
#include "operands/encode.h"
#include "syntax/foreign.h"
#include "syntax/layout.h"
#include "syntax/line_loop.h"
#include "syntax/mnemonics.h"
#include "syntax/scopes.h"
#include "syntax/split.h"
#include "syntax/temporary.h"

namespace keltro::assembler {

using symbols::append;
using symbols::append_copy;
using symbols::Assembly;
using symbols::find_label;
using symbols::LabelRecord;
using symbols::ReferenceRecord;
using syntax::read_statements;
using syntax::Statement;

using text::is_blank;
using text::to_upper;

namespace {

// The Z80 addresses 65536 bytes: the last byte of any code lies at FFFFh or below.
constexpr long long kAddressSpace = 65536;

// Records a reference for every label name in one operand. An indexed operand contributes only
// its displacement: (IX+OFS) refers to OFS, not to a label IX.
// The names are copied: the operand is the statement's, rewritten, and does not last.
// Without `every_reference`, only the first reference of each name is kept: the warnings and the
// libraries need no more.
void add_references(const std::optional<Text>& operand, long long line, ReferenceList& references,
                    bool every_reference) {
  if (is_blank(operand) || !operands::is_label_expression(*operand)) return;
  std::string_view expression = *operand;
  if (operands::is_indexed(expression)) expression = operands::inner_text(expression, 3, 1);
  operands::for_each_label_name(expression, [&](std::string_view name) {
    if (name == "$") return;  // the statement's address, no label
    if (!every_reference && find_label(references, name)) return;
    append_copy(references, ReferenceRecord{name, line});
  });
}

// Appends a statement's label. The name of a temporary label (1?2), or a name the line loop
// gave a label (MAIN.X), is no view of the source text: the table keeps a copy of it.
void append_label(LabelTable& table, const LabelRecord& record, const Statement& s) {
  if (s.label_copied || syntax::is_temporary_name(record.name)) {
    append_copy(table, record);
  } else {
    append(table, record);
  }
}

bool is_word(std::string_view mnemonic, std::string_view word) {
  return text::equal_ignoring_case(mnemonic, word);
}

}  // namespace

bool is_lone_label(const Statement& s) {
  return s.label && is_word(s.mnemonic, "DEFS") && s.operand1 == "0" && !s.operand2 &&
         text::words(s.written).size() == 1;
}

namespace {

// EQU and DEFP: a named 16-bit value, checked against the DEFP table first, then this source's
// labels. The operand may use DEFP names and the names defined above it.
bool define_value(Assembly& assembly, const host::SourceName& file, const Statement& s,
                  LabelTable& labels, LabelTable& target, std::vector<Definition>* definitions) {
  Text word = to_upper(s.mnemonic);
  if (is_blank(s.label) || is_blank(s.operand1) || !is_blank(s.operand2)) {
    Text note = is_blank(s.label) ? word + " names a value: write the name before it, NAME " +
                                        word + " " + s.operand1.value_or("1")
                : is_blank(s.operand1) ? word + " needs the value after it: " + word + " 1"
                                       : word + " takes one value: remove ," + *s.operand2;
    assembly.console.report(file, "Statement not recognized", s.line, note);
    return false;
  }
  // The look-ups below go to memory that is seldom cached in a large table; their first loads
  // are started together.
  for (const LabelTable* table : {&assembly.defp_names, &labels}) {
    table->prefetch(*s.label);
    operands::for_each_label_name(*s.operand1,
                                  [&](std::string_view name) { table->prefetch(name); });
  }
  if (find_label(assembly.defp_names, *s.label) || find_label(labels, *s.label)) {
    assembly.console.report(file, "Label already defined " + to_upper(*s.label), s.line);
    return false;
  }
  // The value keeps its sign: X EQU -1 is -1 wherever X is used.
  long long value = operands::operand_value(assembly, file, *s.operand1, labels, true, s.line);
  append_label(target, LabelRecord{*s.label, value, s.line}, s);
  if (definitions) {
    Definition& definition = definitions->emplace_back(Definition{Text(*s.label), {}, s.line});
    operands::for_each_label_name(
        *s.operand1, [&](std::string_view name) { definition.uses.emplace_back(name); });
  }
  return true;
}

// A cycle among the definitions, as the names along it (the first one again at the end), or
// an empty list.
std::vector<const Definition*> find_cycle(const std::vector<Definition>& definitions) {
  LabelTable positions;  // each defined name and its position in `definitions`
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    append(positions, LabelRecord{definitions[i].name, static_cast<long long>(i), 0});
  }
  enum class Mark { unseen, on_path, done };
  std::vector<Mark> marks(definitions.size(), Mark::unseen);
  // The walk keeps its own stack of (definition, next use to follow): a long chain of names
  // never deepens the call stack.
  std::vector<std::pair<std::size_t, std::size_t>> path;
  std::vector<const Definition*> cycle;
  for (std::size_t root = 0; root < definitions.size() && cycle.empty(); ++root) {
    if (marks[root] != Mark::unseen) continue;
    marks[root] = Mark::on_path;
    path.emplace_back(root, 0);
    while (!path.empty() && cycle.empty()) {
      auto& [at, next_use] = path.back();
      if (next_use == definitions[at].uses.size()) {
        marks[at] = Mark::done;
        path.pop_back();
        continue;
      }
      std::optional<long long> next = positions.value_of(definitions[at].uses[next_use++]);
      if (!next) continue;
      auto n = static_cast<std::size_t>(*next);
      if (marks[n] == Mark::on_path) {
        auto first =
            std::find_if(path.begin(), path.end(), [&](const auto& p) { return p.first == n; });
        for (auto it = first; it != path.end(); ++it) cycle.push_back(&definitions[it->first]);
        cycle.push_back(&definitions[n]);
      } else if (marks[n] == Mark::unseen) {
        marks[n] = Mark::on_path;
        path.emplace_back(n, 0);
      }
    }
  }
  return cycle;
}

// Starts the record of a source's labels; its first pass fills the table.
symbols::SourceLabels& add_source(Assembly& assembly, const Text& file,
                                  const syntax::SourceLines& lines) {
  symbols::SourceLabels& source = assembly.sources.emplace_back();
  source.file = file;
  source.lines = &lines;
  source.defp_before = assembly.defp_names.size();
  return source;
}

// Whether the label stands alone on its line, as written.
bool stands_alone(const LabelRecord& label, const syntax::SourceLines& lines) {
  std::string_view written = syntax::remove_comment(text::trim_line(lines.line_text(label.line)));
  while (!written.empty() &&
         (written.back() == ' ' || written.back() == '\t' || written.back() == '\r')) {
    written.remove_suffix(1);
  }
  return written == label.name;
}

// The note of "Unused label": a lone word that is a mistyped mnemonic (RTE alone on a line is
// a label, not RET), an operator of other assemblers (EQ), or a statement of them in one word
// (CNT=5, NOP:NOP).
Text unused_label_note(const LabelRecord& label, const syntax::SourceLines& lines) {
  std::string_view name = label.name;
  constexpr const char* kUnused = "nothing in this source uses it; use it or remove it";
  // Made only for a note that uses it: most unused labels get the short note.
  auto alone = [&] { return to_upper(name) + " alone on a line is a label, not an instruction"; };
  if (std::optional<Text> note = syntax::word_operator_note(name)) {
    if (!stands_alone(label, lines)) return kUnused;
    return alone() + "; " + *note;
  }
  // sjasmplus aligns to 4 where ALIGN stands alone; here the word alone stays a label.
  if (text::equal_ignoring_case(name, "ALIGN") && stands_alone(label, lines)) {
    return alone() + "; to align to 4 as sjasmplus does, write ALIGN 4";
  }
  std::size_t sign = std::string_view::npos;
  for (std::size_t i = 0; i < name.size() && sign == std::string_view::npos; ++i) {
    if (name[i] == '=' || name[i] == ':') sign = i;
  }
  if (sign != std::string_view::npos && sign > 0 && stands_alone(label, lines)) {
    Text before = Text(name.substr(0, sign));
    return name[sign] == '='
               ? to_upper(name) + " is one word, and so a label; to give " + to_upper(before) +
                     " a value write " + Text(before) + " EQU " + Text(name.substr(sign + 1))
               : to_upper(name) +
                     " is one word, and so a label: a colon does not separate "
                     "statements; put each statement on a line of its own";
  }
  std::optional<std::string_view> near = syntax::nearest_mnemonic(name);
  // A longer word (DATA, one letter more than DAA) is a name far more often than a typing slip.
  if (!near || name.size() < 3 || name.size() > near->size()) return kUnused;
  if (!stands_alone(label, lines)) return kUnused;
  return alone() + "; did you mean " + Text(*near);
}

// Two statements that place bytes at one address: the message at the later one names the other.
void report_overlap(Assembly& assembly, const host::SourceName& file, long long line,
                    const symbols::PlacingLine& earlier) {
  host::WrittenPlace place = assembly.console.written_place(earlier.file, earlier.line);
  assembly.console.report(
      file, "Code overlaps line " + text::number_text(place.line) + " of " + Text(place.file), line,
      "the bytes of this line would go where that line placed bytes already");
  assembly.exit_status = 1;  // no tape is written, whatever warnings came before
}

// The words that end a PHASE block alone on a line.
bool is_phase_end(std::string_view word) {
  return syntax::layout_word(word) == syntax::LayoutWord::end_phase;
}

// Why a statement cannot stand where a PHASE block is open (from `phase_line`) or closed; no
// value where it can.
std::optional<Text> phase_note(const char* form, std::string_view mnemonic,
                               std::optional<long long> phase_line) {
  if (form == encoder::kPhaseForm && phase_line) {
    return "PHASE inside the PHASE block of line " + text::number_text(*phase_line) +
           ": end that one with DEPHASE first";
  }
  if (form == encoder::kEndPhaseForm && !phase_line)
    return "DEPHASE without PHASE: no PHASE block is open here";
  if (phase_line && is_word(mnemonic, "ORG")) {
    return "ORG inside the PHASE block of line " + text::number_text(*phase_line) +
           ": end the block with DEPHASE before the ORG";
  }
  return std::nullopt;
}

// The address a PHASE block assembles for, 0 to 65535.
long long phase_address(Assembly& assembly, const host::SourceName& file, const Text& operand,
                        const LabelTable* table, long long line) {
  return operands::word_value(operands::encode_word(assembly, file, operand, table, line));
}

}  // namespace

std::optional<long long> first_pass(Assembly& assembly, const Text& file_name,
                                    const syntax::SourceLines& lines, long long start,
                                    LabelTable& labels, ReferenceList& references,
                                    bool every_reference, StatementLines* to_encode,
                                    std::vector<Definition>* definitions) {
  const host::SourceName file{file_name, lines.places()};  // messages name where lines were written
  // Room for a label on every line and the DEFP names, so the table never moves while it fills.
  labels.reserve(labels.size() + assembly.defp_names.size() + 1 +
                 static_cast<std::size_t>(lines.line_count()));
  long long address = start;
  // The operands as the encoding forms read them; kept from one statement to the next so that
  // their storage is reused.
  std::optional<Text> operand1;
  std::optional<Text> operand2;
  // Whether no statement of the main source was met yet but lone labels (and EQU, DEFP).
  bool before_origin = assembly.library_depth == 0;
  // Inside PHASE ... DEPHASE: what the phased address adds to where the bytes go, and the line
  // of the PHASE.
  long long phase_offset = 0;
  std::optional<long long> phase_line;
  // An IF left for the passes is read with the labels placed so far and `$`.
  syntax::IfEvaluator evaluate_if = [&](std::string_view expression,
                                        long long line) -> std::optional<bool> {
    std::optional<Text> operand{Text(expression)};
    encoder::normalise_operand(operand);
    add_references(operand, line, references, every_reference);
    assembly.statement_address = address + phase_offset;
    return operands::operand_value(assembly, file, *operand, labels, false, line) != 0;
  };
  bool ok = read_statements(
      assembly.console, file, lines,
      [&](const Statement& s, bool& stop) {
        if (s.bytes.data()) {
          // A row of an INCBIN's bytes: counted here, placed by the second pass as they stand.
          before_origin = false;
          if (to_encode) {
            to_encode->statements.push_back({nullptr, s.bytes, std::string_view(), s.line});
          }
          address += static_cast<long long>(s.bytes.size());
          if (address > kAddressSpace) {
            assembly.console.report(file, "Code past address 65535", s.line);
            assembly.exit_status = 1;  // no tape is written, whatever warnings came before
            return false;
          }
          return true;
        }
        if (is_word(s.mnemonic, "END")) {
          stop = true;  // a label on the END line is not defined
          if (to_encode) to_encode->end_line = s.line;
          if (!is_blank(s.operand2)) {
            assembly.console.report(file, "Statement not recognized", s.line);
            return false;
          }
          add_references(s.operand1, s.line, references, every_reference);  // END START uses START
          if (to_encode && !is_blank(s.operand1)) {
            to_encode->entry = s.operand1;
            to_encode->entry_line = s.line;
          }
          return true;
        }
        if (is_output_statement(s)) {
          // DEVICE, SAVEBIN, OUTPUT and the like give no bytes; the second pass carries them out.
          return list_output_directive(assembly, file, s, references, every_reference, to_encode);
        }
        if (is_word(s.mnemonic, "DEFP") || is_word(s.mnemonic, "EQU")) {
          // A name in the value is used. One defined above is marked where it stands, which costs
          // no record; another (further down) is a reference.
          if (to_encode && !every_reference && !is_blank(s.operand1) &&
              operands::is_label_expression(*s.operand1)) {
            operands::for_each_label_name(*s.operand1, [&](std::string_view name) {
              std::size_t at = labels.find(name);
              if (at == LabelTable::npos) {
                if (name != "$" && !find_label(references, name))
                  append_copy(references, ReferenceRecord{name, s.line});
                return;
              }
              if (to_encode->used_by_values.size() <= at) to_encode->used_by_values.resize(at + 1);
              to_encode->used_by_values[at] = 1;
            });
          } else {
            add_references(s.operand1, s.line, references, every_reference);
          }
        }
        assembly.statement_address = address + phase_offset;  // `$` in an EQU or DEFP value
        if (is_word(s.mnemonic, "DEFP"))
          return define_value(assembly, file, s, labels, assembly.defp_names, definitions);
        if (is_word(s.mnemonic, "EQU"))
          return define_value(assembly, file, s, labels, labels, definitions);

        // DEPHASE, UNPHASE or ENT alone on a line ends a PHASE block; elsewhere it is a label.
        const bool ends_phase = phase_line && is_lone_label(s) && is_phase_end(*s.label);
        // Only lone labels stand above the main source's ORG; any other statement ends that part.
        before_origin = before_origin && is_lone_label(s) && !ends_phase;
        // A clash with a DEFP name is found by the merge below, with the DEFP's line.
        if (!is_blank(s.label) && !ends_phase) {
          if (find_label(labels, *s.label)) {
            assembly.console.report(file, "Label already defined " + to_upper(*s.label), s.line);
            return false;
          }
          // A label above the main source's ORG names address 0, where nothing was placed yet.
          append_label(
              labels, LabelRecord{*s.label, before_origin ? 0 : address + phase_offset, s.line}, s);
        }
        if (syntax::is_value_list(s.mnemonic) && s.operand1) {
          // DISPLAY and ASSERT: the values of the list, not its texts and /D, /H or /A.
          for (std::string_view item : syntax::list_values(*s.operand1)) {
            add_references(Text(item), s.line, references, every_reference);
          }
        } else {
          add_references(s.operand1, s.line, references, every_reference);
        }
        operand1 = s.operand1;
        operand2 = s.operand2;
        // The texts of a DISPLAY list keep their case ('ab'); its values are read one by one.
        if (!syntax::is_value_list(s.mnemonic)) encoder::normalise_operand(operand1);
        encoder::normalise_operand(operand2);
        encoder::LayoutForm layout = encoder::layout_form(s.mnemonic, operand1, operand2);
        if (!layout.note.empty()) {
          assembly.console.report(file, "Statement not recognized", s.line, layout.note);
          return false;
        }
        const char* form = ends_phase    ? encoder::kEndPhaseForm
                           : layout.form ? layout.form
                                         : encoder::choose_form(s.mnemonic, operand1, operand2);
        if (std::optional<Text> note = phase_note(form, s.mnemonic, phase_line)) {
          assembly.console.report(file, "Statement not recognized", s.line, *note);
          return false;
        }
        if (!form) {
          assembly.console.report(file, "Statement not recognized", s.line,
                                  encoder::no_form_note(s.mnemonic, operand1, operand2));
          return false;
        }
        if (!encoder::is_list_form(form)) {
          add_references(s.operand2, s.line, references, every_reference);
        } else {
          // PUSH AF,BC,DE: each item is an operand of its own, BC no name of a label.
          for (std::string_view item : encoder::list_items(*s.operand2)) {
            add_references(Text(item), s.line, references, every_reference);
          }
        }
        if (to_encode) {
          auto keep = [&](const std::optional<Text>& operand) {
            return operand ? to_encode->operands.keep(*operand) : std::string_view();
          };
          to_encode->statements.push_back({form, keep(operand1), keep(operand2), s.line});
        }
        std::optional<Code> code =
            encoder::encode_by_form(assembly, file, address + phase_offset, form, operand1,
                                    operand2, s.line, nullptr, &labels);
        if (!code) return false;  // the message is written
        if (form == encoder::kPhaseForm) {
          phase_offset = phase_address(assembly, file, *operand1, &labels, s.line) - address;
          phase_line = s.line;
        } else if (form == encoder::kEndPhaseForm) {
          phase_offset = 0;
          phase_line.reset();
        }
        address += static_cast<long long>(code->size());
        if (assembly.next_area) {
          // An ORG or ALIGN that starts a new area (ALIGN's address is the phased one).
          address = *assembly.next_area - phase_offset;
          assembly.next_area.reset();
        }
        // Nothing wraps: a statement whose last byte would lie above FFFFh has no address to go to.
        if (address > kAddressSpace) {
          assembly.console.report(file, "Code past address 65535", s.line);
          assembly.exit_status = 1;  // no tape is written, whatever warnings came before
          return false;
        }
        return true;
      },
      evaluate_if);
  if (!ok) return std::nullopt;

  // Every DEFP name of the run so far becomes visible to this source.
  const LabelTable& defp = assembly.defp_names;
  for (std::size_t i = 0; i < defp.size(); ++i) {
    const LabelRecord record = defp[i];
    if (find_label(labels, record.name)) {
      assembly.console.report(file, "Label already defined " + to_upper(record.name), record.line);
      return std::nullopt;
    }
    append(labels, record);
  }
  return address;
}

std::optional<long long> place_labels(Assembly& assembly, const Text& file_name,
                                      const syntax::SourceLines& lines, long long start,
                                      LabelTable& labels, ReferenceList& references,
                                      bool every_reference, StatementLines* to_encode) {
  const host::SourceName file{file_name, lines.places()};  // messages name where lines were written
  constexpr int kMostReadings = 16;
  const std::size_t defp_before = assembly.defp_names.size();
  std::vector<Definition> definitions;
  auto read = [&](const LabelTable* earlier, bool ahead) {
    assembly.earlier_reading = earlier;
    assembly.reading_ahead = ahead;
    assembly.read_earlier_value = false;
    assembly.read_missing_value = false;
    assembly.read_number_like_name = false;
    assembly.put_off = false;
    assembly.next_area.reset();
    definitions.clear();
    assembly.placing_labels = true;
    // Only a reading again needs the definitions: the first one of most sources is the last.
    std::optional<long long> end =
        first_pass(assembly, file_name, lines, start, labels, references, every_reference,
                   to_encode, earlier ? &definitions : nullptr);
    assembly.placing_labels = false;
    assembly.reading_ahead = false;
    assembly.earlier_reading = nullptr;
    return end;
  };
  // A reading again starts from the DEFP names and tables as they were before the first.
  auto forget = [&] {
    labels = LabelTable();
    references = ReferenceList();
    if (to_encode) *to_encode = StatementLines();
    LabelTable defp;
    for (std::size_t i = 0; i < defp_before; ++i) append_copy(defp, assembly.defp_names[i]);
    assembly.defp_names = std::move(defp);
  };
  auto report_cycle = [&] {
    std::vector<const Definition*> cycle = find_cycle(definitions);
    if (cycle.empty()) return false;
    Text names;
    for (const Definition* d : cycle) names += (names.empty() ? "" : " -> ") + to_upper(d->name);
    assembly.console.report(file, "Circular label definition " + names, cycle.front()->line);
    return true;
  };

  std::optional<long long> end = read(nullptr, true);
  if (!end || (!assembly.read_earlier_value && !assembly.read_missing_value &&
               !assembly.read_number_like_name))
    return end;
  LabelTable earlier;
  for (int reading = 1; reading < kMostReadings; ++reading) {
    earlier = std::exchange(labels, LabelTable());
    forget();
    end = read(&earlier, true);
    if (!end) return end;
    bool unchanged = labels.size() == earlier.size();
    for (std::size_t i = 0; unchanged && i < labels.size(); ++i) {
      unchanged = labels[i].value == earlier[i].value;
    }
    if (unchanged && !assembly.read_missing_value) {
      if (report_cycle()) return std::nullopt;
      if (!assembly.put_off) return end;
      // A value was put off while names stood in: read once more with the settled values, and
      // what is still out of range is reported at its line.
      earlier = std::exchange(labels, LabelTable());
      forget();
      assembly.confirming = true;
      end = read(&earlier, true);
      assembly.confirming = false;
      // An ORG that would move backwards with the settled values is reported by the last reading.
      if (!end || !assembly.read_missing_value) return end;
      break;
    }
    if (unchanged) break;  // a name no reading defines: reading again changes nothing
  }
  if (report_cycle()) return std::nullopt;
  // Values that never settle, or names that never get one: a last reading without standing in
  // names the first undefined one as the first pass always did.
  earlier = std::exchange(labels, LabelTable());
  forget();
  return read(nullptr, false);
}

std::optional<PlacedCode> assemble_source(Assembly& assembly, const Text& file_name,
                                          const syntax::SourceLines& lines, long long start) {
  const host::SourceName file{file_name, lines.places()};  // messages name where lines were written
  symbols::SourceLabels& source = add_source(assembly, file_name, lines);
  LabelTable& labels = source.labels;
  ReferenceList references;
  StatementLines to_encode;
  std::optional<long long> end =
      place_labels(assembly, file_name, lines, start, labels, references, false, &to_encode);
  source.first_pass_end = labels.size();
  if (!end) return std::nullopt;
  const std::size_t defp_merged = assembly.defp_names.size();

  const std::vector<char>& used = to_encode.used_by_values;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const LabelRecord label = labels[i];
    if (i < used.size() && used[i]) continue;
    if (lines.used_by_directive(label.name)) continue;
    if (find_label(assembly.defp_names, label.name) || find_label(references, label.name)) continue;
    // A temporary label is there to be used nearby, or not at all; an earlier value of a name
    // given values by = is the same name.
    if (syntax::is_internal_name(label.name)) continue;
    // A mnemonic of another assembler alone on its line (HLT) is no label, where nothing uses it.
    if (std::optional<syntax::ForeignMnemonic> foreign = syntax::foreign_mnemonic(label.name);
        foreign && foreign->mnemonic.empty() && stands_alone(label, lines)) {
      assembly.console.report(file, "Statement not recognized", label.line, foreign->note);
      assembly.exit_status = 1;
      return std::nullopt;
    }
    // ENDMODULE alone closes a module of sjasmplus, where no MODULE is open: no label.
    if ((is_word(label.name, "ENDMODULE") || is_word(label.name, "ENDMOD")) &&
        stands_alone(label, lines)) {
      assembly.console.report(
          file, "ENDMODULE without MODULE", label.line,
          "no MODULE above this line is still open: remove " + to_upper(label.name));
      assembly.exit_status = 1;
      return std::nullopt;
    }
    // A label written in an included file belongs to a header (system variables, constants):
    // a source uses a few of its names, and the rest are no fault of it.
    if (assembly.console.written_place(file, label.line).file != file.name) continue;
    assembly.console.warn(file,
                          {"Unused label ", to_upper(label.name), " = ",
                           text::number_text(symbols::shown_value(label.value))},
                          label.line, unused_label_note(label, lines));
    assembly.exit_status = 2;
  }

  // Every name this source uses but does not define is a library, placed after the code so far.
  PlacedCode library_code;
  // Where the next library goes: after the last statement of the one before and its own
  // libraries (a library with an ORG of its own ends elsewhere than its start and length say).
  long long after = *end;
  bool included =
      include_libraries(assembly, file, labels, references, *end, LibraryPasses::assemble,
                        [&](const Text& library, const syntax::SourceLines& library_lines,
                            long long library_start) -> std::optional<long long> {
                          std::optional<PlacedCode> code =
                              assemble_source(assembly, library, library_lines, library_start);
                          if (!code) return std::nullopt;
                          library_code.append(*code);
                          after = code->end;
                          return after;
                        });
  if (!included) return std::nullopt;

  // A DEFP name that a library defined after this source's merge would override this source's
  // own label of the same name in the second pass (16-bit operands look in the DEFP table
  // first) and could change a length the first pass measured: it clashes as at the merge.
  const LabelTable& defp = assembly.defp_names;
  for (std::size_t i = defp_merged; i < defp.size(); ++i) {
    const LabelRecord record = defp[i];
    if (find_label(labels, record.name)) {
      assembly.console.report(file, "Label already defined " + to_upper(record.name), record.line);
      return std::nullopt;
    }
  }

  std::optional<PlacedCode> code = second_pass(assembly, file, to_encode, start, labels,
                                               assembly.keep_listing ? &source.listing : nullptr);
  if (!code) return std::nullopt;
  // END START: the loader starts the code at START; the code still loads at the origin.
  if (to_encode.entry && assembly.library_depth == 0) {
    encoder::normalise_operand(to_encode.entry);
    assembly.entry_point = operands::word_value(
        operands::encode_word(assembly, file, *to_encode.entry, &labels, to_encode.entry_line));
  }
  code->append(library_code);
  code->end = after;
  return code;
}

std::optional<long long> list_first_passes(Assembly& assembly, const Text& file_name,
                                           const syntax::SourceLines& lines, long long start) {
  const host::SourceName file{file_name, lines.places()};  // messages name where lines were written
  symbols::SourceLabels& source = add_source(assembly, file_name, lines);
  ReferenceList references;
  std::optional<long long> end =
      place_labels(assembly, file_name, lines, start, source.labels, references, false);
  source.first_pass_end = source.labels.size();
  if (!end) return std::nullopt;
  // The libraries this source would include, in the same order and at the same addresses.
  bool included = include_libraries(
      assembly, file, source.labels, references, *end, LibraryPasses::list,
      [&](const Text& library, const syntax::SourceLines& library_lines, long long library_start) {
        return list_first_passes(assembly, library, library_lines, library_start);
      });
  if (!included) return std::nullopt;
  return end;
}

std::optional<PlacedCode> second_pass(Assembly& assembly, const host::SourceName& file,
                                      const StatementLines& lines, long long start,
                                      const LabelTable& labels, symbols::SourceListing* listing) {
  if (listing) {
    listing->start = start;
    listing->end_line = lines.end_line;
    listing->statements.reserve(lines.statements.size());
  }
  PlacedCode code;
  long long address = start;
  long long area_start = start;  // where the bytes placed since the last new area begin
  const std::size_t file_number = assembly.image.file_number(file);
  assembly.image.reserve(lines.statements.size());
  std::optional<Text> operand1;
  std::optional<Text> operand2;
  auto take = [](std::optional<Text>& operand, std::string_view kept) {
    if (!kept.data()) {
      operand.reset();
    } else if (operand) {
      operand->assign(kept);
    } else {
      operand.emplace(kept);
    }
  };
  long long phase_offset = 0;  // inside PHASE ... DEPHASE: the phased address less the real one
  for (const StatementLine& statement : lines.statements) {
    if (statement.form == kOutputDirectiveForm) {
      if (!carry_out_output_directive(assembly, file, statement, labels, address)) {
        return std::nullopt;  // the message is written
      }
      continue;
    }
    std::optional<Code> bytes;
    if (statement.form == encoder::kPhaseForm) {
      phase_offset =
          phase_address(assembly, file, Text(statement.operand1), &labels, statement.line) -
          address;
    } else if (statement.form == encoder::kEndPhaseForm) {
      phase_offset = 0;
    }
    if (!statement.form) {
      bytes.emplace(statement.operand1);  // a row of an INCBIN's bytes
    } else {
      take(operand1, statement.operand1);
      take(operand2, statement.operand2);
      bytes = encoder::encode_by_form(assembly, file, address + phase_offset, statement.form,
                                      operand1, operand2, statement.line, &labels);
      if (!bytes) return std::nullopt;  // the message is written
    }
    if (assembly.source_files.device == symbols::Device::zx_spectrum_48) {
      // A machine's memory holds what was written last: an ORG may go back over bytes, and the
      // zeros of an ORG that fills a gap go only where nothing lies.
      if (statement.form && std::string_view(statement.form) == "o1") {
        assembly.image.place_where_free(address, *bytes, file_number, statement.line);
      } else {
        assembly.image.place_over(address, *bytes, file_number, statement.line);
      }
    } else if (std::optional<symbols::PlacingLine> earlier =
                   assembly.image.place(address, *bytes, file_number, statement.line)) {
      report_overlap(assembly, file, statement.line, *earlier);
      return std::nullopt;
    }
    write_to_output(assembly, statement.form, *bytes);
    if (assembly.next_area) {
      // An ORG that starts a new area: the bytes so far are one range of the image, and the
      // listing shows the ORG at the address of the area it starts.
      code.append(assembly.image.bytes({area_start, address}));
      address = *assembly.next_area - phase_offset;  // ALIGN's address is the phased one
      area_start = address;
      assembly.next_area.reset();
    }
    if (listing) {
      listing->statements.push_back(
          {statement.line, address, static_cast<long long>(bytes->size())});
    }
    address += static_cast<long long>(bytes->size());
  }
  // The statements of each area placed their bytes one after another, and the first pass keeps
  // every byte below 65536: the code of this source is those ranges of the image, in the order
  // of its areas.
  code.append(assembly.image.bytes({area_start, address}));
  return code;
}

}  // namespace keltro::assembler
