// DEFINE and UNDEFINE: names that stand for a text in the lines below them, as sjasmplus reads
// them, with IFDEF, IFNDEF and pasmo's IF DEFINED asking about them.
#include "expansion/expander.h"
#include "syntax/separators.h"

namespace keltro::expansion {

namespace {

// A byte of a name: anything but the operators, brackets, blanks, quotes and the separators of
// a line.
bool is_name_byte(char c) {
  return !text::separates_operand_words(c) && c != '"' && c != '\'' && c != ':' && c != ';' &&
         c != '\r' && c != '\n';
}

}  // namespace

bool Expander::define(Directive directive, const LineWords& words, const Place& place) {
  std::string_view rest = words.after_first;
  std::size_t end = 0;
  while (end < rest.size() && !text::is_blank_or_tab(rest[end])) ++end;
  std::string_view name = rest.substr(0, end);
  for (char c : name) {
    if (!is_name_byte(c)) {
      report(place, "Statement not recognized",
             Text(name) + " is no name: " +
                 (directive == Directive::define ? "DEFINE NAME text" : "UNDEFINE NAME"));
      return false;
    }
  }
  std::string_view value = text::trim(rest.substr(end), text::is_blank_tab_or_cr);
  if (directive == Directive::undefine) {
    if (!value.empty()) {
      report(place, "Statement not recognized", "UNDEFINE takes one name: remove " + Text(value));
      return false;
    }
    defines_.erase(text::to_upper(name));
  } else {
    defines_[text::to_upper(name)] = Text(value);
  }
  return emit({}, place);
}

std::optional<Text> Expander::with_defines(std::string_view line) const {
  Text out;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t quoted = syntax::end_of_quoted_text(line, i);
    if (quoted != i) {
      i = quoted;
      continue;
    }
    if (line[i] == ';' || syntax::begins_line_comment(line, i)) break;
    if (!is_name_byte(line[i])) {
      ++i;
      continue;
    }
    std::size_t begin = i;
    while (i < line.size() && is_name_byte(line[i])) ++i;
    auto found = defines_.find(text::to_upper(line.substr(begin, i - begin)));
    if (found == defines_.end()) continue;
    out.append(line.substr(copied, begin - copied));
    out += found->second;
    copied = i;
  }
  if (copied == 0) return std::nullopt;
  out.append(line.substr(copied));
  return out;
}

std::optional<std::string_view> Expander::defined_name(std::string_view operand) {
  std::string_view t = text::trim(operand, text::is_blank_tab_or_cr);
  if (t.size() < 9 || !text::equal_ignoring_case(t.substr(0, 7), "DEFINED") ||
      !text::is_blank_or_tab(t[7])) {
    return std::nullopt;
  }
  std::string_view name = text::trim(t.substr(8), text::is_blank_or_tab);
  for (char c : name) {
    if (!is_name_byte(c)) return std::nullopt;
  }
  if (name.empty()) return std::nullopt;
  return name;
}

}  // namespace keltro::expansion
