#include "syntax/scopes.h"

#include "syntax/line_loop.h"
#include "syntax/mnemonics.h"
#include "syntax/separators.h"
#include "syntax/split.h"
#include "syntax/temporary.h"

namespace keltro::syntax {

namespace {

using text::equal_ignoring_case;
using text::to_upper;

bool is_global(std::string_view name) { return name.size() > 1 && name.front() == '@'; }

// The first word of the line and what follows it, blanks and TABs between them dropped.
std::pair<std::string_view, std::string_view> first_word(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size() && !text::is_blank_or_tab(line[end])) ++end;
  return {line.substr(0, end), text::trim_start(line.substr(end), text::is_blank_or_tab)};
}

// A module's name: a word of letters, digits and _, not beginning with a digit.
bool is_module_name(std::string_view name) {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
  for (char c : name) {
    char u = text::upper(c);
    if (!((u >= 'A' && u <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// The name of the k-th value of a name given values by =, before the last: COUNT?v1. A macro's
// LOCAL names are NAME?k, without the v.
Text name_with_count(std::string_view name, long long count) {
  return Text(name) + "?v" + text::number_text(count);
}

}  // namespace

bool is_internal_name(std::string_view name) {
  if (is_temporary_name(name)) return true;
  std::size_t mark = name.rfind("?v");
  if (mark == std::string_view::npos || mark == 0 || mark + 2 == name.size()) return false;
  for (char c : name.substr(mark + 2)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<Text> assignment_as_equ(std::string_view line) {
  auto [name, rest] = first_word(line);
  std::string_view value;
  if (name.size() > 1 && name.back() == '=' && name[name.size() - 2] != '=' &&
      name[name.size() - 2] != '!' && name[name.size() - 2] != '<' &&
      name[name.size() - 2] != '>') {
    // X= 5: the sign touches the name, a blank follows it.
    name.remove_suffix(1);
    value = rest;
  } else {
    auto [word, after] = first_word(rest);
    if (word == "=" || equal_ignoring_case(word, "DEFL")) {
      value = after;
    } else if (word.size() > 1 && word.front() == '=' && word[1] != '=') {
      value = rest.substr(1);  // X =5
    } else {
      return std::nullopt;
    }
  }
  if (name.ends_with(':')) name.remove_suffix(1);
  value = text::trim_start(value, text::is_blank_or_tab);
  if (name.empty() || value.empty() || is_mnemonic(name)) return std::nullopt;
  for (char c : name) {
    if (text::separates_operand_words(c) || c == '"' || c == '\'' || c == '=' || c == ':') {
      return std::nullopt;
    }
  }
  return Text(name) + " EQU " + Text(value);
}

std::optional<Text> one_word_assignment_as_equ(std::string_view line) {
  std::size_t sign = line.find('=');
  if (sign == 0 || sign == std::string_view::npos || sign + 1 == line.size() ||
      line[sign + 1] == '=' || line.find_first_of(" \t") != std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view name = line.substr(0, sign);
  for (char c : name) {
    if (text::separates_operand_words(c) || c == '"' || c == '\'' || c == ':') return std::nullopt;
  }
  if (is_mnemonic(name)) return std::nullopt;
  return Text(name) + " EQU " + Text(line.substr(sign + 1));
}

bool NameScopes::opens_module(std::string_view line, std::string_view& name) {
  auto [word, rest] = first_word(line);
  if (!equal_ignoring_case(word, "MODULE") || rest.empty()) return false;
  auto [second, after] = first_word(rest);
  // MODULE EQU 5 names a value MODULE, as it always did.
  if (is_mnemonic(second)) return false;
  name = rest;
  return true;
}

bool NameScopes::closes_module(std::string_view line) {
  return equal_ignoring_case(line, "ENDMODULE") || equal_ignoring_case(line, "ENDMOD");
}

bool NameScopes::is_local(std::string_view name) const {
  return name.size() > 1 && (name.front() == '.' || (lines_.procedures && name.front() == '_'));
}

Text NameScopes::full_name(Place& place, std::string_view label) const {
  if (is_local(label)) {
    // _x of pasmo (with /p) is named MAIN._x, as .x is MAIN.x.
    if (!place.parent.empty()) {
      return place.parent + (label.front() == '_' ? "." : "") + Text(label);
    }
    return place.prefix.empty() ? Text(label) : place.prefix + Text(label.substr(1));
  }
  enter_label(place, label);
  return place.parent;
}

void NameScopes::enter_label(Place& place, std::string_view label) const {
  if (is_local(label)) return;
  // Every label that is not local opens a scope, EQU and = names too, as in sjasmplus. The
  // parent's text is assigned in place: most labels of a large source cost no allocation.
  if (is_global(label)) {
    place.parent.assign(label.substr(1));
  } else {
    place.parent.assign(place.prefix);
    place.parent.append(label);
  }
}

long long NameScopes::call_of(long long number) const {
  const host::LinePlaces* places = lines_.places();
  if (!places) return 0;
  std::optional<host::LinePlace> place = places->place_of(number);
  return place ? place->call + 1 : 0;
}

Text NameScopes::by_call(const SourceDefinitions& d, Text full, std::string_view label,
                         long long call) const {
  if (!d.macro_locals || call == 0 || !is_local(label)) return full;
  return full + "?" + text::number_text(call);
}

const SourceDefinitions& NameScopes::definitions() {
  if (definitions_) return *definitions_;
  SourceDefinitions& d = definitions_.emplace();
  read_definitions(d, false);
  if (d.macro_locals) {
    d = SourceDefinitions{};
    d.macro_locals = true;
    read_definitions(d, true);
  }
  return d;
}

void NameScopes::read_definitions(SourceDefinitions& d, bool named_by_call) {
  // The whole source is read once more, each line split alone: its messages, if any, are written
  // by the reading itself.
  Text quiet_output;
  Text quiet_errors;
  host::Console quiet(quiet_output, quiet_errors);
  const host::SourceName file{Text(), lines_.places()};
  Place place;
  Statement statement;
  // The lines NAME=value written as one word, by module, and the full names they would assign.
  std::set<Text, std::less<>> one_word_lines;
  std::map<Text, long long, std::less<>> one_word_assigned;
  // Local labels by full name: how often defined, and those a macro's body defines.
  std::map<Text, long long, std::less<>> local_count;
  std::set<Text, std::less<>> macro_local;
  // The names the operands use (in full), and the labels NAME+n: NAME's full name, the label.
  std::set<Text, std::less<>> used;
  std::vector<std::pair<Text, Text>> offset_labels;
  auto read = [&](std::string_view physical, long long number) {
    std::string_view line =
        text::trim_end(remove_comment(text::trim_line(physical)), text::is_blank_tab_or_cr);
    if (line.empty() || condition_line(line)) return;
    std::string_view module;
    if (opens_module(line, module)) {
      d.scoped = true;
      place.modules.push_back({Text(module), number});
      place.prefix += Text(module) + ".";
      place.parent.clear();
      return;
    }
    if (closes_module(line) && !place.modules.empty()) {
      place.prefix.resize(place.prefix.size() - place.modules.back().name.size() - 1);
      place.modules.pop_back();
      place.parent.clear();
      return;
    }
    if (lines_.procedures) {
      // PROC, ENDP and LOCAL of pasmo name no label; NAME PROC names one.
      auto [word, rest] = first_word(line);
      if (equal_ignoring_case(line, "PROC") || equal_ignoring_case(line, "ENDP") ||
          equal_ignoring_case(word, "LOCAL")) {
        return;
      }
      if (equal_ignoring_case(rest, "PROC")) line = word;
    }
    if (std::optional<Text> one = one_word_assignment_as_equ(line)) {
      Text key = (line.starts_with('@') ? Text() : place.prefix) + to_upper(line);
      if (!one_word_lines.insert(key).second) d.one_word_assignments = true;
      if (split_as_written(quiet, file, *one, number, statement, false) && statement.label) {
        ++one_word_assigned[to_upper(full_name(place, *statement.label))];
      }
      return;
    }
    std::optional<Text> equ = assignment_as_equ(line);
    if (!split_as_written(quiet, file, equ ? *equ : line, number, statement, false)) return;
    for (const std::optional<Text>* operand : {&statement.operand1, &statement.operand2}) {
      if (*operand) note_used_words(place, **operand, used);
    }
    if (!statement.label || is_temporary_label(*statement.label)) return;
    std::string_view label = *statement.label;
    if (std::optional<LabelOffset> offset = label_offset(label)) {
      Place at = place;
      offset_labels.emplace_back(to_upper(full_name(at, offset->name)), to_upper(label));
    }
    long long call = call_of(number);
    Text full = to_upper(full_name(place, label));
    if (is_local(label)) {
      ++local_count[full];
      if (call != 0) macro_local.insert(full);
    }
    if (named_by_call) full = to_upper(by_call(d, full, label, call));
    d.names.insert(full);
    d.written.insert(to_upper(label));
    if (is_local(label)) {
      d.local_by_full.emplace(full, Text(label));
      if (++d.locals[to_upper(label)] == 1) {
        d.only_local.emplace(to_upper(label), full);
      } else {
        d.only_local.erase(to_upper(label));
        d.scoped = true;
      }
    }
    if (equ) ++d.assigned[full];
  };
  for (const SourcePiece& piece : lines_.pieces()) {
    if (piece.kind == SourcePiece::Kind::bytes) continue;
    long long number = piece.first_line;
    for (std::optional<std::string_view> rest = piece.text; rest; ++number) {
      read(text::next_line(rest), number);
      if (piece.kind == SourcePiece::Kind::condition) break;
    }
  }
  if (d.one_word_assignments) {
    for (const auto& [full, count] : one_word_assigned) {
      d.names.insert(full);
      d.assigned[full] += count;
    }
  }
  for (const Text& full : macro_local) {
    if (local_count[full] > 1) d.macro_locals = true;
  }
  for (const auto& [name, label] : offset_labels) {
    if (used.contains(name) && !d.names.contains(name)) d.offset_labels.insert(name);
  }
  for (const Text& name : d.offset_labels) d.names.insert(name);
}

void NameScopes::note_used_words(const Place& place, std::string_view operand,
                                 std::set<Text, std::less<>>& used) const {
  auto begins_word = [&](std::size_t i) { return !text::separates_operand_words(operand[i]); };
  for (std::size_t i = text::find_unquoted_if(operand, 0, begins_word); i != Text::npos;
       i = text::find_unquoted_if(operand, i, begins_word)) {
    std::size_t begin = i;
    while (i < operand.size() && !text::separates_operand_words(operand[i]) &&
           text::end_of_quoted(operand, i) == i) {
      ++i;
    }
    std::string_view word = operand.substr(begin, i - begin);
    if (word.empty() || (word.front() >= '0' && word.front() <= '9')) continue;
    if (is_local(word)) {
      Place at = place;
      used.insert(to_upper(full_name(at, word)));
    } else {
      used.insert(to_upper(word));
      if (!place.prefix.empty()) used.insert(to_upper(place.prefix + Text(word)));
    }
  }
}

std::optional<LabelOffset> label_offset(std::string_view label) {
  std::size_t plus = label.find('+');
  if (plus == 0 || plus == std::string_view::npos || plus + 1 == label.size()) return std::nullopt;
  std::string_view name = label.substr(0, plus);
  std::string_view digits = label.substr(plus + 1);
  for (char c : name) {
    if (text::separates_operand_words(c) || c == '"' || c == '\'' || c == ':') return std::nullopt;
  }
  if (digits.size() > 5) return std::nullopt;
  long long offset = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    offset = offset * 10 + (c - '0');
  }
  return LabelOffset{name, offset};
}

NameScopes::LineKind NameScopes::procedure_directive(host::Console& console,
                                                     const host::SourceName& file,
                                                     std::string_view line, long long number) {
  auto [word, rest] = first_word(line);
  std::string_view label;
  if (!rest.empty() && equal_ignoring_case(rest, "PROC")) {
    label = word;
    if (label.ends_with(':')) label.remove_suffix(1);
  } else if (!equal_ignoring_case(line, "PROC")) {
    if (equal_ignoring_case(line, "ENDP")) {
      if (procedures_.empty()) {
        console.report(file, "ENDP without PROC", number,
                       "no PROC above this line is still open: remove ENDP");
        return LineKind::failed;
      }
      procedures_.pop_back();
      return LineKind::directive;
    }
    if (!equal_ignoring_case(word, "LOCAL")) return LineKind::statement;
    if (procedures_.empty()) {
      console.report(file, "LOCAL outside a macro", number,
                     "LOCAL names labels of one macro's body, or of one PROC: put it after PROC");
      return LineKind::failed;
    }
    for (std::string_view names = rest; !names.empty();) {
      std::size_t comma = names.find(',');
      std::string_view name = text::trim(names.substr(0, comma), text::is_blank_or_tab);
      if (!is_module_name(name)) {
        console.report(file, "Statement not recognized", number,
                       "LOCAL takes names of letters, digits and _, separated by commas: LOCAL "
                       "LOOP,DONE");
        return LineKind::failed;
      }
      procedures_.back().locals.insert(to_upper(name));
      names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return LineKind::directive;
  }
  Text name = label.empty() ? "PROC" + text::number_text(++procedure_count_) : Text(label);
  if (!procedures_.empty()) name = procedures_.back().name + "." + name;
  procedures_.push_back({name, number, {}});
  if (label.empty()) return LineKind::directive;
  proc_label_ = word;
  return LineKind::label;
}

std::optional<Text> NameScopes::procedure_local(std::string_view word) const {
  for (auto p = procedures_.rbegin(); p != procedures_.rend(); ++p) {
    if (p->locals.contains(to_upper(word))) return p->name + "." + Text(word);
  }
  return std::nullopt;
}

NameScopes::LineKind NameScopes::directive(host::Console& console, const host::SourceName& file,
                                           std::string_view line, long long number) {
  if (lines_.procedures) {
    LineKind kind = procedure_directive(console, file, line, number);
    if (kind != LineKind::statement) return kind;
  }
  std::string_view module;
  if (opens_module(line, module)) {
    definitions();
    if (!is_module_name(module)) {
      console.report(file, "Statement not recognized", number,
                     "MODULE takes one name of letters, digits and _: MODULE " +
                         Text(first_word(module).first));
      return LineKind::failed;
    }
    place_.modules.push_back({Text(module), number});
    place_.prefix += Text(module) + ".";
    place_.parent.clear();
    return LineKind::directive;
  }
  if (!closes_module(line)) return LineKind::statement;
  if (place_.modules.empty()) {
    // Where the source has no MODULE at all, ENDMODULE alone is the label it always was (and
    // an error where nothing uses it).
    if (!definitions().scoped) return LineKind::statement;
    console.report(file, "ENDMODULE without MODULE", number,
                   "no MODULE above this line is still open: remove " + to_upper(line));
    return LineKind::failed;
  }
  place_.prefix.resize(place_.prefix.size() - place_.modules.back().name.size() - 1);
  place_.modules.pop_back();
  place_.parent.clear();
  return LineKind::directive;
}

bool NameScopes::finish(host::Console& console, const host::SourceName& file) {
  if (!procedures_.empty()) {
    console.report(file, "PROC without ENDP", procedures_.back().line,
                   "the source ends inside this PROC: close it with ENDP");
    return false;
  }
  if (place_.modules.empty()) return true;
  const Module& open = place_.modules.back();
  console.report(file, "MODULE without ENDMODULE", open.line,
                 "the source ends inside MODULE " + open.name + ": close it with ENDMODULE");
  return false;
}

Text NameScopes::reference(std::string_view word) {
  if (!procedures_.empty()) {
    if (std::optional<Text> local = procedure_local(word)) return *local;
  }
  const SourceDefinitions& d = definitions();
  Text upper = to_upper(word);
  Text full;
  if (!d.scoped) {
    // Names keep their spelling: only a name that names no label as written is looked for
    // elsewhere, @X as X and MAIN.X as the local label .X under MAIN.
    full = word;
    if (!d.written.contains(upper)) {
      if (is_global(word) && d.written.contains(upper.substr(1))) {
        full = word.substr(1);
      } else if (auto local = d.local_by_full.find(upper); local != d.local_by_full.end()) {
        full = local->second;
      }
    }
  } else if (is_global(word)) {
    full = word.substr(1);
  } else if (is_local(word)) {
    // The local label of the current scope; else the only one the source defines, as a
    // source without scopes reads it; else the current scope's, which is undefined.
    Place place = place_;
    full = full_name(place, word);
    // In a macro's body, the label of its own call first.
    if (Text own = by_call(d, full, word, call_); own != full && d.names.contains(to_upper(own))) {
      full = std::move(own);
    } else if (!d.names.contains(to_upper(full))) {
      if (auto only = d.only_local.find(upper); only != d.only_local.end()) full = only->second;
    }
  } else {
    // Inside a module its own name first, then the name outside every module.
    full = place_.prefix + Text(word);
    if (place_.prefix.empty() || !d.names.contains(to_upper(full))) full = word;
  }
  if (d.assigned.empty()) return full;
  Text key = to_upper(full);
  auto assigned = d.assigned.find(key);
  if (assigned == d.assigned.end()) return full;
  auto seen = assigned_seen_.find(key);
  long long k = seen == assigned_seen_.end() ? 0 : seen->second;
  // Above the first definition a use takes the last one, as it would with one value.
  return k == 0 || k == assigned->second ? full : name_with_count(full, k);
}

bool NameScopes::resolve_operand(Text& operand) {
  Text out;
  std::size_t copied = 0;
  // Texts in quotes, single quotes of any length too ('d+.B;'), hold no names.
  for (std::size_t i = 0; i < operand.size();) {
    if (std::size_t quoted = end_of_quoted_text(operand, i); quoted != i) {
      i = quoted;
      continue;
    }
    if (text::separates_operand_words(operand[i])) {
      ++i;
      continue;
    }
    std::size_t begin = i;
    while (i < operand.size() && !text::separates_operand_words(operand[i]) &&
           end_of_quoted_text(operand, i) == i) {
      ++i;
    }
    std::string_view word = std::string_view(operand).substr(begin, i - begin);
    if (word == "$" || (word.front() >= '0' && word.front() <= '9')) continue;
    Text named = reference(word);
    if (named == word) continue;
    out.append(operand, copied, begin - copied);
    out += named;
    copied = i;
  }
  if (copied == 0) return true;
  out.append(operand, copied);
  operand = std::move(out);
  return true;
}

Text NameScopes::resolve_condition(std::string_view expression) {
  Text resolved(expression);
  // Without a module, a PROC, a name given values by =, a point or an @, every name already
  // names its label.
  if (place_.modules.empty() && procedures_.empty() &&
      !(definitions_ && !definitions_->assigned.empty()) &&
      expression.find_first_of(lines_.procedures ? ".@_" : ".@") == std::string_view::npos) {
    return resolved;
  }
  resolve_operand(resolved);
  return resolved;
}

bool NameScopes::resolve(host::Console& /*console*/, const host::SourceName& /*file*/,
                         Statement& statement, bool assigned) {
  offset_.reset();
  // Most statements of most sources need nothing: no module is open, no name is given values
  // by =, and neither the label nor an operand holds a point or an @.
  auto may_need = [&](std::string_view t) {
    return t.find_first_of(lines_.procedures ? ".@_" : ".@") != std::string_view::npos;
  };
  bool needed = assigned || !place_.modules.empty() || !procedures_.empty() ||
                (definitions_ && !definitions_->assigned.empty()) ||
                (statement.label && may_need(*statement.label)) ||
                (statement.label && statement.label->find('+') != std::string_view::npos);
  for (const std::optional<Text>* operand : {&statement.operand1, &statement.operand2}) {
    needed = needed || (*operand && may_need(**operand));
  }
  if (!needed) {
    // The place still moves on: a later local label belongs to this label.
    if (statement.label && !is_temporary_name(*statement.label))
      enter_label(place_, *statement.label);
    return true;
  }
  const SourceDefinitions& d = definitions();
  call_ = d.macro_locals ? call_of(statement.line) : 0;
  // The label first: a local name in the operands belongs to the label of its own line (THIRD
  // JR .x is THIRD.x). A name given a value by = counts its new value after its operands, which
  // take the value before (V = V+1).
  std::optional<Text> full;
  if (statement.label && !d.offset_labels.empty()) {
    // NAME+n: NAME names the address n bytes on, where the source reads it so.
    if (std::optional<LabelOffset> offset = label_offset(*statement.label)) {
      Place at = place_;
      if (d.offset_labels.contains(to_upper(full_name(at, offset->name)))) {
        offset_ = offset->offset;
        statement.label = offset->name;
      }
    }
  }
  if (statement.label && !is_temporary_name(*statement.label)) {
    // A PROC's local label is no parent of sjasmplus's local labels.
    full = procedures_.empty() ? std::nullopt : procedure_local(*statement.label);
    if (!full) {
      full = by_call(d, full_name(place_, *statement.label), *statement.label, call_);
      if (!d.scoped) full = *statement.label;
    }
  }
  for (std::optional<Text>* operand : {&statement.operand1, &statement.operand2}) {
    if (*operand) resolve_operand(**operand);
  }
  if (!full) return true;
  if (assigned) {
    Text key = to_upper(*full);
    auto total = d.assigned.find(key);
    long long k = ++assigned_seen_[key];
    if (total != d.assigned.end() && k < total->second) full = name_with_count(*full, k);
  }
  if (*full == *statement.label && !assigned) return true;
  label_ = std::move(*full);
  statement.label = label_;
  statement.label_copied = true;
  return true;
}

}  // namespace keltro::syntax
