#include "syntax/layout.h"

#include <array>
#include <vector>

#include "syntax/mnemonics.h"

namespace keltro::syntax {

namespace {

struct LayoutSpelling {
  std::string_view word;
  LayoutWord meaning;
};

constexpr std::array<LayoutSpelling, 8> kLayoutWords = {
    {
     {"ALIGN", LayoutWord::align},
     {"PHASE", LayoutWord::phase},
     {"DISP", LayoutWord::phase},
     {"DEPHASE", LayoutWord::end_phase},
     {"UNPHASE", LayoutWord::end_phase},
     {"ENT", LayoutWord::end_phase},
     {"DISPLAY", LayoutWord::display},
     {"ASSERT", LayoutWord::assertion},
     }
};

using text::is_blank_or_tab;

// The operand with the blanks and TABs outside quotes taken out: ALIGN 16, 0FFH.
Text without_blanks(std::string_view operand) {
  Text out;
  for (std::size_t i = 0; i < operand.size();) {
    std::size_t quoted = text::end_of_quoted(operand, i);
    if (quoted != i) {
      out.append(operand.substr(i, quoted - i));
      i = quoted;
    } else {
      if (!is_blank_or_tab(operand[i])) out += operand[i];
      ++i;
    }
  }
  return out;
}

// The next word of the line from `at`: up to a blank or a TAB.
std::string_view next_word(std::string_view line, std::size_t& at) {
  while (at < line.size() && is_blank_or_tab(line[at])) ++at;
  std::size_t begin = at;
  while (at < line.size() && !is_blank_or_tab(line[at])) ++at;
  return line.substr(begin, at - begin);
}

}  // namespace

LayoutWord layout_word(std::string_view word) {
  if (word.starts_with('.')) word.remove_prefix(1);
  if (word.empty()) return LayoutWord::none;
  for (const LayoutSpelling& s : kLayoutWords) {
    if (text::equal_ignoring_case(word, s.word)) return s.meaning;
  }
  return LayoutWord::none;
}

std::string_view layout_mnemonic(LayoutWord word) {
  switch (word) {
    case LayoutWord::align:
      return "ALIGN";
    case LayoutWord::phase:
      return "PHASE";
    case LayoutWord::end_phase:
      return "DEPHASE";
    case LayoutWord::display:
      return "DISPLAY";
    case LayoutWord::assertion:
      return "ASSERT";
    case LayoutWord::none:
      break;
  }
  return {};
}

bool split_layout_statement(std::string_view line, long long line_number, Statement& statement) {
  std::size_t at = 0;
  std::string_view first = next_word(line, at);
  std::size_t after_first = at;
  std::string_view second = next_word(line, at);
  std::optional<std::string_view> label;
  LayoutWord word = LayoutWord::none;
  std::size_t operands_at = 0;
  if (!first.ends_with(':') && (word = layout_word(first)) != LayoutWord::none && !second.empty() &&
      !is_mnemonic(second)) {
    // WORD operands: a lone word, or one before a mnemonic, is a label as it always was.
    operands_at = after_first;
  } else if (std::string_view name = first.substr(0, first.size() - first.ends_with(':'));
             !name.empty() && !is_mnemonic(name) &&
             (word = layout_word(second)) != LayoutWord::none) {
    // label WORD operands, or label: WORD operands.
    label = name;
    operands_at = at;
  } else {
    return false;
  }
  std::string_view rest = text::trim(line.substr(operands_at), is_blank_or_tab);
  std::optional<Text> operand1;
  std::optional<Text> operand2;
  if (word == LayoutWord::display || word == LayoutWord::assertion) {
    if (!rest.empty()) operand1.emplace(rest);
  } else if (!rest.empty()) {
    std::size_t comma = text::find_unquoted(rest, ',');
    operand1.emplace(without_blanks(rest.substr(0, comma)));
    if (comma != std::string_view::npos) operand2.emplace(without_blanks(rest.substr(comma + 1)));
    // An empty operand (ALIGN 4, or ALIGN ,4): the line is left to the splitter, which refuses it.
    if (operand1->empty() || (operand2 && operand2->empty())) return false;
  }
  statement.line = line_number;
  statement.written = line;
  statement.label = label;
  statement.mnemonic.assign(layout_mnemonic(word));
  statement.operand1 = std::move(operand1);
  statement.operand2 = std::move(operand2);
  statement.bytes = {};
  return true;
}

std::vector<std::string_view> list_items(std::string_view list) {
  std::vector<std::string_view> items;
  int depth = 0;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= list.size();) {
    if (i == list.size() || (list[i] == ',' && depth == 0)) {
      items.push_back(text::trim(list.substr(begin, i - begin), is_blank_or_tab));
      begin = ++i;
      continue;
    }
    std::size_t quoted = text::end_of_quoted(list, i);
    if (quoted != i) {
      i = quoted;
      continue;
    }
    if (list[i] == '(') ++depth;
    if (list[i] == ')') --depth;
    ++i;
  }
  return items;
}

bool is_display_text(std::string_view item) {
  if (item.size() < 2) return false;
  // sjasmplus shows a text in single quotes ('ab') as it stands, as one in double quotes.
  if (item.front() == '\'') return item.back() == '\'';
  return item.front() == '"' && text::end_of_quoted(item, 0) == item.size();
}

bool is_value_list(std::string_view mnemonic) {
  return mnemonic == "DISPLAY" || mnemonic == "ASSERT";
}

bool is_display_format(std::string_view item) {
  if (item.size() != 2 || item[0] != '/') return false;
  char format = text::upper(item[1]);
  return format == 'D' || format == 'H' || format == 'A';
}

std::vector<std::string_view> list_values(std::string_view list) {
  std::vector<std::string_view> values;
  for (std::string_view item : list_items(list)) {
    bool text = is_display_text(item);
    if (!text && !item.empty() && !is_display_format(item)) values.push_back(item);
  }
  return values;
}

}  // namespace keltro::syntax
