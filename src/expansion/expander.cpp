#include "expansion/expander.h"

#include <filesystem>

#include "host/files.h"
#include "operands/encode.h"
#include "operands/evaluate.h"
#include "operands/substitute.h"
#include "syntax/data_words.h"
#include "syntax/mnemonics.h"
#include "syntax/separators.h"

namespace keltro::expansion {

namespace {

// Files included inside one another at most; deeper is taken for a mistake.
constexpr std::size_t kMostIncludeDepth = 16;
// The expanded text may grow to this much more than the sources read.
constexpr std::size_t kExpansionAllowance = std::size_t{1} << 20;
// No program holds more bytes than the address space: INCBIN of more is refused unread.
constexpr std::uintmax_t kAddressSpace = 65536;

Text without_colon(std::string_view label) {
  if (label.ends_with(':')) label.remove_suffix(1);
  return Text(label);
}

Text chain_text(const std::vector<Text>& chain, std::string_view last) {
  Text names;
  for (const Text& name : chain) names += name + " -> ";
  return names + Text(last);
}

}  // namespace

Expander::Expander(symbols::Assembly& assembly, syntax::SourceLines& out, std::size_t source_size)
    : assembly_(assembly),
      out_(out),
      places_(out.line_places()),
      most_bytes_(kExpansionAllowance + 2 * source_size) {
  for (const auto& [name, value] : assembly.command_line_defines)
    defines_[text::to_upper(name)] = value;
  include_chain_.push_back(places_.files.front().shown);
  std::error_code error;
  Text identity = std::filesystem::weakly_canonical(places_.files.front().path, error).string();
  include_identities_.push_back(error ? places_.files.front().path : identity);
}

bool Expander::expand_file(std::int32_t file, std::string_view text, std::int32_t call) {
  Frame frame;
  long long number = 0;
  // Block comments open at the end of the line read last, and the line of the outermost.
  int comment_depth = 0;
  long long comment_line = 0;
  // Nothing after the last line break is a line: the written-out text has no blank line more.
  for (std::optional<std::string_view> rest = text; rest && !(number > 0 && rest->empty());) {
    const char* begin = rest->data();
    std::string_view line = text::next_line(rest);
    whole_line_ = std::string_view(
        begin, static_cast<std::size_t>((rest ? rest->data() : text.data() + text.size()) - begin));
    const Place place{file, call, ++number};
    bool was_open = comment_depth > 0;
    // A line with a block comment is read without it, as a line the expansion made.
    if (std::optional<Text> cut = syntax::without_block_comments(line, comment_depth)) {
      if (!was_open) comment_line = number;
      whole_line_ = {};
      if (!feed(frame, *cut, place)) return false;
      continue;
    }
    if (!feed(frame, line, place)) return false;
  }
  if (comment_depth > 0) {
    report(Place{file, call, comment_line}, "Unterminated comment",
           "the comment that /* begins here runs to the end of the file: end it with */");
    return false;
  }
  return end_frame(frame);
}

bool Expander::end_frame(Frame& frame) {
  if (open_structure_) {
    report(open_structure_->at, "STRUCT without ENDS",
           "the structure runs to the end of its file; end it with ENDS");
    return false;
  }
  if (frame.block) {
    if (frame.block->is_dup_block) {
      report(frame.block->at, "DUP without EDUP",
             "the block runs to the end of its file or macro; end it with EDUP");
      return false;
    }
    report(frame.block->at, frame.block->is_macro ? "MACRO without ENDM" : "REPT without ENDM",
           "the block runs to the end of its file or macro; end it with ENDM");
    return false;
  }
  if (auto unended = frame.conditions.unended()) {
    report(unended->second, unended->first.message, unended->first.note);
    return false;
  }
  return true;
}

bool Expander::feed(Frame& frame, std::string_view line, const Place& place,
                    const LineWords* known_words) {
  LineWords words = known_words ? *known_words : line_words(line);
  if (frame.block) return collect(frame, line, words, place);
  // The names DEFINE gave stand for their texts in every line read below, once; not in the
  // names of IFDEF, IFNDEF, IF DEFINED, DEFINE and UNDEFINE.
  if (!defines_.empty() && !replacing_ && frame.taking()) {
    Directive d = directive_of(words.first);
    bool asks_defined = d == Directive::if_value && defined_name(words.after_first);
    if (d != Directive::if_defined && d != Directive::if_not_defined && d != Directive::define &&
        d != Directive::undefine && !asks_defined) {
      if (std::optional<Text> replaced = with_defines(line)) {
        whole_line_ = {};
        replacing_ = true;
        bool ok = feed(frame, *replaced, place);
        replacing_ = false;
        return ok;
      }
    }
  }
  // W:WAITK calls the macro WAITK with the label W before it.
  if (words.first.size() > 2 && words.first.find(':') < words.first.size() - 1) {
    if (std::optional<LineWords> glued = glued_line_words(line);
        glued && macros_.count(text::to_upper(glued->second))) {
      words = *glued;
    }
  }
  Directive first = directive_of(words.first);
  switch (first) {
    case Directive::if_value:
    case Directive::if_defined:
    case Directive::if_not_defined:
    case Directive::otherwise:
    case Directive::end_if:
      return condition(frame, first, words, place, line);
    default:
      break;
  }
  if (!frame.taking()) return emit({}, place);
  if (open_structure_) return structure_line(frame, words, place);

  Directive second = directive_of(words.second);
  switch (first) {
    case Directive::include:
      return emit({}, place) && include_file(words.after_first, place);
    case Directive::include_binary:
      return include_binary(words.after_first, place);
    case Directive::macro:
      return start_block(frame, true, words.after_first, place) && emit({}, place);
    case Directive::repeat:
      return start_block(frame, false, words.after_first, place) && emit({}, place);
    case Directive::end_block:
      report(place, "ENDM without MACRO or REPT", "remove it, or begin the block above it");
      return false;
    case Directive::local:
      // With /p, LOCAL names labels of a PROC too: the passes read it.
      if (assembly_.procedures) return emit(line, place);
      report(place, "LOCAL outside a macro", "LOCAL names labels of one macro's body");
      return false;
    case Directive::structure:
      if (opens_structure(words) && !macros_.count("STRUCT"))
        return start_structure(words.after_first, place) && emit({}, place);
      break;
    case Directive::dup_block:
      // DUP alone, or before a mnemonic, is a label, and a macro named DUP is called.
      if (opens_dup_block(words) && !macros_.count("DUP"))
        return start_dup_block(frame, words.after_first, place) && emit({}, place);
      break;
    case Directive::define:
    case Directive::undefine:
      // DEFINE alone on a line, or before a statement (DEFINE EQU 5, DEFINE NOP), is the label
      // it always was.
      if (!words.after_first.empty() && !syntax::is_mnemonic(words.second))
        return define(first, words, place);
      break;
    default:
      break;
  }
  // A label before the directive: NAME MACRO, or a label for INCBIN's or REPT's first byte.
  if (!words.first.empty() && !syntax::is_mnemonic(words.first)) {
    if (second == Directive::macro) {
      return start_block(frame, true, words.after_second, place, words.first) && emit({}, place);
    }
    if (second == Directive::include_binary || second == Directive::repeat ||
        (second == Directive::dup_block && !macros_.count("DUP"))) {
      if (!emit(words.first, place)) return false;
      define_label(words.first, place);
      if (second == Directive::include_binary) return include_binary(words.after_second, place);
      if (second == Directive::dup_block) return start_dup_block(frame, words.after_second, place);
      return start_block(frame, false, words.after_second, place);
    }
  }
  if (!structures_.empty()) {
    if (std::optional<bool> done = structure_instance(frame, words, place)) return *done;
  }
  // A macro call, with a label before it or without.
  auto macro = macros_.find(text::to_upper(words.first));
  if (macro != macros_.end()) {
    return emit({}, place) && call_macro(macro->second, words.after_first, place);
  }
  if (!words.second.empty() && !syntax::is_mnemonic(words.first)) {
    macro = macros_.find(text::to_upper(words.second));
    if (macro != macros_.end()) {
      define_label(words.first, place);
      return emit(words.first, place) && call_macro(macro->second, words.after_second, place);
    }
  }
  if (!words.second.empty() && words.second.starts_with('"') && !macros_.empty()) {
    warn_if_near_macro(words.first, place);
  }
  note_definitions(words, place);
  return emit(line, place);
}

void Expander::warn_if_near_macro(std::string_view word, const Place& place) {
  Text name = without_colon(word);
  // Short names are one edit away from too many others to mean a call.
  if (name.size() < 3 || syntax::is_mnemonic(name)) return;
  for (const auto& [upper, macro] : macros_) {
    if (!syntax::one_edit_apart_ignoring_case(name, upper)) continue;
    Text label = text::to_upper(name);
    Text called = text::to_upper(macro.name);
    assembly_.console.warn_at(places_, place, {"Label like a macro name ", label, " -> ", called},
                              label + " before a string is a label, and the string its bytes; " +
                                  label + " is one letter away from the macro " + called +
                                  ": to call it write " + called + " and its arguments");
    assembly_.exit_status = 2;
    return;
  }
}

void Expander::note_definitions(const LineWords& words, const Place& place) {
  if (words.first.empty() || syntax::is_mnemonic(words.first)) return;
  Text name = without_colon(words.first);
  if (name.empty()) return;
  // NAME = value and NAME DEFL value give a value that a later line may change.
  bool is_assigned = words.second == "=" || text::equal_ignoring_case(words.second, "DEFL");
  bool is_value = is_assigned || text::equal_ignoring_case(words.second, "EQU") ||
                  text::equal_ignoring_case(words.second, "DEFP");
  // A word that may be the call of a macro defined further down, kept with its first place.
  auto note_possible_call = [&] {
    if (unknown_words_.find(name) != symbols::LabelTable::npos) return;
    symbols::append_copy(unknown_words_,
                         {name, static_cast<long long>(unknown_places_.size()), place.line});
    unknown_places_.push_back(place);
  };
  bool has_colon = words.first.ends_with(':');
  // MSG "hi" is a label and the string's bytes, or the call of a macro MSG with a string.
  bool before_string = words.second.starts_with('"');
  if (!has_colon && !is_value && !before_string && !words.second.empty() &&
      !syntax::is_mnemonic(words.second) && !syntax::is_data_word(words.second)) {
    note_possible_call();  // neither a label nor a statement
    return;
  }
  if ((words.second.empty() || before_string) && !has_colon) note_possible_call();
  define_label(name, place);
  std::size_t at = is_value ? value_names_.find(name) : symbols::LabelTable::npos;
  if (is_value && at == symbols::LabelTable::npos) {
    symbols::append_copy(value_names_, {name, static_cast<long long>(values_.size()), place.line});
    values_.push_back({Text(words.after_second), std::nullopt});
  } else if (is_assigned) {
    // A new value, read now: the lines below see it, and it may use the value before
    // (COUNT = COUNT+1).
    Value next{Text(words.after_second), std::nullopt};
    operands::Substitution s = operands::substitute_names(
        next.expression, [&](std::string_view n) { return value_of_name(n); });
    if (!s.undefined) {
      double known = operands::evaluate(s.text);
      if (known > -9.0e18 && known < 9.0e18) next.known = static_cast<long long>(known);
    }
    values_[static_cast<std::size_t>(value_names_[at].value)] = std::move(next);
  }
}

void Expander::define_label(std::string_view word, const Place& place) {
  Text name = without_colon(word);
  if (!name.empty()) symbols::append_copy(defined_, {name, 0, place.line});
}

bool Expander::condition(Frame& frame, Directive directive, const LineWords& words,
                         const Place& place, std::string_view line) {
  syntax::Conditions<Place>& conditions = frame.conditions;
  if (directive == Directive::otherwise || directive == Directive::end_if) {
    if (!conditions.empty() && !words.after_first.empty()) {
      report(
          place, "Statement not recognized",
          directive == Directive::otherwise ? "ELSE takes no operand" : "ENDIF takes no operand");
      return false;
    }
    bool deferred = conditions.innermost_deferred();
    std::optional<syntax::ConditionFault> fault =
        directive == Directive::otherwise ? conditions.otherwise() : conditions.end();
    if (fault) {
      report(place, fault->message, fault->note);
      return false;
    }
    return deferred ? emit_condition(line, place) : emit({}, place);
  }
  if (!conditions.taking()) {
    // Inside a false branch only the nesting counts: the line is not read.
    conditions.begin_skipped(place);
    return emit({}, place);
  }
  std::string_view operand = words.after_first;
  const char* word = directive == Directive::if_value     ? "IF"
                     : directive == Directive::if_defined ? "IFDEF"
                                                          : "IFNDEF";
  if (operand.empty()) {
    report(place, "Statement not recognized",
           Text(word) + (directive == Directive::if_value
                             ? " needs a value: IF DEBUG"
                             : " needs a name: " + Text(word) + " DEBUG"));
    return false;
  }
  bool holds;
  std::optional<std::string_view> asked = defined_name(operand);
  if (directive == Directive::if_value && asked) {
    // pasmo's IF DEFINED NAME is IFDEF NAME.
    out_.add_directive_use(*asked);
    holds = defined_.find(*asked) != symbols::LabelTable::npos ||
            defines_.count(text::to_upper(*asked)) != 0;
  } else if (directive == Directive::if_value) {
    bool unknown = false;
    std::optional<long long> v = value(operand, place, "IF", false, &unknown);
    if (!v && !unknown) return false;  // the message is written
    if (!v) {
      // The passes decide: both branches are kept, between the IF, ELSE and ENDIF lines.
      conditions.begin_deferred(place);
      return emit_condition(line, place);
    }
    holds = *v != 0;
  } else {
    Text name = without_colon(operand);
    out_.add_directive_use(name);
    holds = defined_.find(name) != symbols::LabelTable::npos ||
            defines_.count(text::to_upper(name)) != 0;
    if (directive == Directive::if_not_defined) holds = !holds;
  }
  conditions.begin(holds, place);
  return emit({}, place);
}

std::optional<long long> Expander::value_of_name(std::string_view name) {
  std::size_t at = value_names_.find(name);
  if (at == symbols::LabelTable::npos) return std::nullopt;
  Value& v = values_[static_cast<std::size_t>(value_names_[at].value)];
  if (v.known || v.evaluating) return v.known;  // a name defined through itself has no value
  v.evaluating = true;
  operands::Substitution s = operands::substitute_names(
      v.expression, [&](std::string_view n) { return value_of_name(n); });
  if (!s.undefined) {
    // A value no whole number of 64 bits holds is left unknown here: the passes refuse it at
    // its own line.
    double known = operands::evaluate(s.text);
    if (known > -9.0e18 && known < 9.0e18) v.known = static_cast<long long>(known);
  }
  v.evaluating = false;
  return v.known;
}

std::optional<long long> Expander::value(std::string_view expression, const Place& place,
                                         std::string_view directive, bool report_unknown,
                                         bool* unknown) {
  const host::LinePlaces::File& file = places_.files[static_cast<std::size_t>(place.file)];
  assembly_.evaluating = {file.path, nullptr, place.line, Text(expression), {}};
  operands::Substitution s = operands::substitute_names(expression, [&](std::string_view n) {
    out_.add_directive_use(n);
    return value_of_name(n);
  });
  if (s.undefined && !report_unknown) {
    if (unknown) *unknown = true;
    assembly_.evaluating.file.clear();
    return std::nullopt;
  }
  if (s.undefined) {
    Text name = text::to_upper(*s.undefined);
    bool is_label = defined_.find(*s.undefined) != symbols::LabelTable::npos;
    report(place, "Undefined label " + name,
           Text(directive) + " reads numbers and names given a value by EQU or DEFP above it" +
               (is_label ? Text("; ") + name + " is an address, not known before code is placed"
                         : Text()));
    assembly_.evaluating.file.clear();
    return std::nullopt;
  }
  operands::Evaluation e = operands::evaluate_both_ways(s.text);
  double v = e.value;
  assembly_.evaluating.file.clear();
  // Beyond what a whole number of 64 bits holds, no count or offset can be meant.
  if (!(v > -9.0e18 && v < 9.0e18)) {
    report(place, "Number too big", Text(expression) + " is beyond any count or address");
    return std::nullopt;
  }
  auto count = static_cast<long long>(v);
  // A REPT count or an INCBIN offset or length that whole-number division makes another number
  // changes the code; an IF's value only chooses lines.
  if (directive != "IF" && e.whole && *e.whole > -9.0e18 && *e.whole < 9.0e18 &&
      static_cast<long long>(*e.whole) != count &&
      assembly_.fraction_warnings.emplace(file.path, place.line).second) {
    Text shown = text::to_upper(expression);
    Text value_text = text::number_text(count);
    assembly_.console.warn_at(places_, place,
                              {"Division leaves a fraction ", shown, " = ", value_text},
                              operands::fraction_note(expression, s.text, e, count));
    assembly_.exit_status = 2;
  }
  return count;
}

std::optional<Text> Expander::find_file(std::string_view name, const Place& place,
                                        std::string_view directive) {
  if (name.empty()) {
    report(place, "Statement not recognized",
           Text(directive) + " takes a file name: " + Text(directive) + " \"sprites.bin\"");
    return std::nullopt;
  }
  std::filesystem::path written{Text(name)};
  std::vector<Text> candidates;
  std::filesystem::path beside =
      std::filesystem::path(places_.files[static_cast<std::size_t>(place.file)].path).parent_path();
  if (!written.is_absolute() && !beside.empty()) candidates.push_back((beside / written).string());
  // A source in the current folder looks there first.
  if (beside.empty()) candidates.push_back(Text(name));
  // Then the folders of -I on the command line, in order, and the current folder.
  if (!written.is_absolute()) {
    for (const Text& folder : assembly_.include_folders)
      candidates.push_back((std::filesystem::path(folder) / written).string());
  }
  if (!beside.empty()) candidates.push_back(Text(name));
  for (const Text& candidate : candidates) {
    // Anything there but nothing at all is found: what cannot be read is said when it is read.
    std::error_code error;
    if (std::filesystem::status(candidate, error).type() != std::filesystem::file_type::not_found)
      return candidate;
  }
  Text looked;
  for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
    looked += (i == 0 ? "" : ", ") + candidates[i];
  }
  report(place, "File not found " + Text(name),
         candidates.size() > 1 ? "looked for as " + looked + " and " + candidates.back()
                               : "looked for in " + host::current_folder());
  return std::nullopt;
}

bool Expander::include_file(std::string_view operand, const Place& place) {
  std::string_view name = unquoted(operand);
  std::optional<Text> path = find_file(name, place, "INCLUDE");
  if (!path) return false;
  std::error_code error;
  Text identity = std::filesystem::weakly_canonical(*path, error).string();
  if (error) identity = *path;
  for (std::size_t i = 0; i < include_chain_.size(); ++i) {
    if (include_identities_[i] == identity) {
      report(place, "Include cycle " + text::to_upper(chain_text(include_chain_, name)),
             "a file includes itself through the files named");
      return false;
    }
  }
  if (include_chain_.size() > kMostIncludeDepth) {
    report(place, "Includes nested too deep",
           "at most " + text::number_text(static_cast<long long>(kMostIncludeDepth)) +
               " files inside one another: " + chain_text(include_chain_, name));
    return false;
  }
  Text reason;
  std::optional<Text> read = host::read_file_if_readable(*path, &reason);
  if (!read) {
    report(place, "Cannot read file " + Text(name), reason);
    return false;
  }
  std::string_view kept =
      without_byte_order_mark(assembly_.source_texts.emplace_back(std::move(*read)));
  most_bytes_ += 2 * kept.size();
  auto file = static_cast<std::int32_t>(places_.files.size());
  places_.files.push_back({Text(name), *path, text::split_lines(kept)});
  include_chain_.emplace_back(name);
  include_identities_.push_back(identity);
  bool ok = expand_file(file, kept, place.call);
  include_chain_.pop_back();
  include_identities_.pop_back();
  return ok;
}

bool Expander::include_binary(std::string_view operands, const Place& place) {
  std::vector<std::string_view> items = comma_items(operands);
  if (items.empty() || items.size() > 3) {
    report(
        place, "Statement not recognized",
        "INCBIN takes a file name, then an offset and a length if wanted: INCBIN \"x.scr\",0,6912");
    return false;
  }
  std::string_view name = unquoted(items[0]);
  std::optional<Text> path = find_file(name, place, "INCBIN");
  if (!path) return false;
  long long offset = 0;
  std::optional<long long> length;
  if (items.size() > 1) {
    std::optional<long long> v = value(items[1], place, "INCBIN");
    if (!v) return false;
    offset = *v;
  }
  if (items.size() > 2) {
    length = value(items[2], place, "INCBIN");
    if (!length) return false;
  }
  if (offset < 0 || (length && *length < 0)) {
    report(place, "Statement not recognized", "INCBIN's offset and length are not negative");
    return false;
  }
  std::uintmax_t size = 0;
  Text reason;
  std::uintmax_t most = length ? static_cast<std::uintmax_t>(*length) : kAddressSpace + 1;
  std::optional<Text> bytes = host::read_part_if_readable(
      *path, static_cast<std::uintmax_t>(offset), std::min(most, kAddressSpace + 1), size, &reason);
  if (!bytes) {
    report(place, "Cannot read file " + Text(name), reason);
    return false;
  }
  auto whole = static_cast<unsigned long long>(size);
  if (static_cast<std::uintmax_t>(offset) > size) {
    report(place, "INCBIN offset beyond the file",
           Text(name) + " holds " + text::number_text(whole) + " bytes");
    return false;
  }
  if (length && static_cast<std::uintmax_t>(offset + *length) > size) {
    report(place, "INCBIN length beyond the file",
           Text(name) + " holds " + text::number_text(whole) + " bytes, " +
               text::number_text(static_cast<unsigned long long>(size - offset)) +
               " of them from the offset");
    return false;
  }
  if (bytes->size() > kAddressSpace) {
    report(place, "Code past address 65535",
           Text(name) + " gives more bytes than the Z80 addresses; give an offset and a length");
    return false;
  }
  return emit_bytes(*bytes, place);
}

bool Expander::grow(std::size_t size, long long lines, const Place& place) {
  if (written_bytes_ + size > most_bytes_) {
    report(place, "Source too large after expansion",
           "the expanded source may hold " +
               text::number_text(static_cast<unsigned long long>(most_bytes_)) +
               " bytes; fewer repetitions or macro calls");
    return false;
  }
  written_bytes_ += size;
  for (long long i = 0; i < lines; ++i) places_.add(place);
  return true;
}

bool Expander::emit(std::string_view line, const Place& place) {
  if (!grow(line.size() + 1, 1, place)) return false;
  out_.add_line(line, whole_line_);
  return true;
}

bool Expander::emit_condition(std::string_view line, const Place& place) {
  if (!grow(line.size() + 1, 1, place)) return false;
  out_.add_condition(line);
  return true;
}

bool Expander::emit_bytes(std::string_view bytes, const Place& place) {
  if (bytes.empty()) return emit({}, place);
  std::size_t size = 0;
  for (std::size_t at = 0; at < bytes.size(); at += syntax::kBytesPerRow) {
    size += syntax::bytes_row_text_size(bytes.substr(at, syntax::kBytesPerRow)) + 1;
  }
  if (!grow(size, syntax::rows_of_bytes(bytes), place)) return false;
  out_.add_bytes(bytes);
  return true;
}

void Expander::report(const Place& place, std::string_view message, std::string_view note) {
  assembly_.console.report_at(places_, place, message, note);
}

}  // namespace keltro::expansion
