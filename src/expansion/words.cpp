#include "expansion/words.h"

#include <array>
#include <cstring>
#include <utility>

#include "syntax/mnemonics.h"
#include "syntax/split.h"

namespace keltro::expansion {

namespace {

using text::is_blank_tab_or_cr;

// The first word of `t` (trimmed at its start) and what follows it, trimmed.
std::pair<std::string_view, std::string_view> first_word(std::string_view t) {
  std::size_t end = 0;
  while (end < t.size() && !text::is_blank_or_tab(t[end])) ++end;
  if (syntax::is_if_with_bracket(t.substr(0, end))) end = 2;
  return {t.substr(0, end), text::trim(t.substr(end), is_blank_tab_or_cr)};
}

}  // namespace

namespace {

// The words of `t` when its first `label_size` bytes are a label glued to the statement after it.
LineWords glued_words(std::string_view t, std::size_t label_size) {
  LineWords words;
  words.first = t.substr(0, label_size);
  words.after_first = t.substr(label_size);
  std::tie(words.second, words.after_second) = first_word(words.after_first);
  return words;
}

}  // namespace

LineWords line_words(std::string_view line) {
  LineWords words;
  std::string_view t =
      text::trim(syntax::remove_comment(text::trim(line, is_blank_tab_or_cr)), is_blank_tab_or_cr);
  if (std::optional<syntax::GluedLabel> glued = syntax::glued_label(t);
      glued && (syntax::is_mnemonic(glued->word) || directive_of(glued->word) != Directive::none)) {
    return glued_words(t, glued->label.size());
  }
  std::tie(words.first, words.after_first) = first_word(t);
  std::tie(words.second, words.after_second) = first_word(words.after_first);
  return words;
}

std::optional<LineWords> glued_line_words(std::string_view line) {
  std::string_view t =
      text::trim(syntax::remove_comment(text::trim(line, is_blank_tab_or_cr)), is_blank_tab_or_cr);
  std::optional<syntax::GluedLabel> glued = syntax::glued_label(t);
  if (!glued) return std::nullopt;
  return glued_words(t, glued->label.size());
}

bool has_directive(std::string_view text) {
  // Run on every source, so it reads each line only up to its second word, in one walk over the
  // bytes: a word ends at a blank, a TAB, a semicolon or the line's end. A word is looked up only
  // when its first letter can begin a directive.
  static constexpr auto kEndsWord = [] {
    std::array<bool, 256> ends{};
    for (unsigned char c : {' ', '\t', ';', '\r', '\n', ':'}) ends[c] = true;
    return ends;
  }();
  const char* at = text.data();
  const char* const end = at + text.size();
  auto skip_blanks = [&] {
    while (at < end && (*at == ' ' || *at == '\t')) ++at;
  };
  auto next_word = [&] {
    const char* begin = at;
    while (at < end && !kEndsWord[static_cast<unsigned char>(*at)]) ++at;
    return std::string_view(begin, static_cast<std::size_t>(at - begin));
  };
  auto is_directive = [](std::string_view word) {
    return !word.empty() && syntax::kBeginsDirective[static_cast<unsigned char>(word[0])] &&
           (directive_of(word) != Directive::none || syntax::is_if_with_bracket(word));
  };
  while (at < end) {
    skip_blanks();
    if (is_directive(next_word())) return true;
    if (at < end && *at == ':') ++at;  // a label's colon, with or without a blank after it
    skip_blanks();
    if (at < end && syntax::kBeginsDirective[static_cast<unsigned char>(*at)] &&
        is_directive(next_word()))
      return true;
    const void* line_end = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    if (!line_end) break;
    at = static_cast<const char*>(line_end) + 1;
  }
  return false;
}

std::vector<std::string_view> comma_items(std::string_view operand) {
  std::vector<std::string_view> items;
  operand = text::trim(operand, is_blank_tab_or_cr);
  if (operand.empty()) return items;
  int depth = 0;
  std::size_t begin = 0;
  auto is_comma_or_bracket = [&](std::size_t i) {
    return operand[i] == ',' || operand[i] == '(' || operand[i] == ')';
  };
  for (std::size_t i = text::find_unquoted_if(operand, 0, is_comma_or_bracket);;
       i = text::find_unquoted_if(operand, i + 1, is_comma_or_bracket)) {
    if (i == std::string_view::npos) {
      items.push_back(text::trim(operand.substr(begin), is_blank_tab_or_cr));
      break;
    }
    if (operand[i] == ',' && depth == 0) {
      items.push_back(text::trim(operand.substr(begin, i - begin), is_blank_tab_or_cr));
      begin = i + 1;
    }
    if (operand[i] == '(') ++depth;
    if (operand[i] == ')' && depth > 0) --depth;
  }
  return items;
}

std::string_view without_byte_order_mark(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::string_view unquoted(std::string_view name) {
  name = text::trim(name, is_blank_tab_or_cr);
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') &&
      name.back() == name.front()) {
    return name.substr(1, name.size() - 2);
  }
  return name;
}

bool opens_structure(const LineWords& words) {
  return directive_of(words.first) == Directive::structure && !words.second.empty() &&
         !syntax::is_mnemonic(words.second);
}

bool opens_dup_block(const LineWords& words) {
  if (directive_of(words.first) == Directive::dup_block)
    return !words.second.empty() && !syntax::is_mnemonic(words.second);
  return !words.first.empty() && !syntax::is_mnemonic(words.first) &&
         directive_of(words.second) == Directive::dup_block;
}

}  // namespace keltro::expansion
