#include "syntax/debug_options.h"

#include "syntax/mnemonics.h"
#include "text/text.h"

namespace keltro::syntax {

namespace {

using text::is_blank_or_tab;

// The next word of the line from `at`: up to a blank or a TAB.
std::string_view next_word(std::string_view line, std::size_t& at) {
  while (at < line.size() && is_blank_or_tab(line[at])) ++at;
  std::size_t begin = at;
  while (at < line.size() && !is_blank_or_tab(line[at])) ++at;
  return line.substr(begin, at - begin);
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A keyword of SLDOPT COMMENT: a letter, `_` or `.` first, then letters, digits, `_` and `.`.
bool is_keyword(std::string_view word) {
  if (word.empty() || !(is_letter(word[0]) || word[0] == '_' || word[0] == '.')) return false;
  for (char c : word) {
    if (!is_letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '.') return false;
  }
  return true;
}

}  // namespace

DebugOptionLine read_debug_option(host::Console& console, const host::SourceName& file,
                                  std::string_view line, long long line_number) {
  std::size_t at = 0;
  std::string_view word = next_word(line, at);
  if (word.starts_with('.')) word.remove_prefix(1);
  if (!text::equal_ignoring_case(word, "SLDOPT")) return DebugOptionLine::none;
  std::size_t type_at = at;
  std::string_view type = next_word(line, at);
  // A lone SLDOPT, or one before a mnemonic, is a label as it always was.
  if (type.empty() || is_mnemonic(type)) return DebugOptionLine::none;
  auto refuse = [&](const Text& note) {
    console.report(file, "Statement not recognized", line_number, note);
    return DebugOptionLine::failed;
  };
  std::string_view rest = text::trim(line.substr(at), is_blank_or_tab);
  if (text::equal_ignoring_case(type, "SWAPON") || text::equal_ignoring_case(type, "SWAPOFF")) {
    if (!rest.empty()) {
      return refuse("SLDOPT " + text::to_upper(type) + " takes nothing after it, and " +
                    Text(rest) + " follows");
    }
    return DebugOptionLine::taken;
  }
  if (!text::equal_ignoring_case(type, "COMMENT")) {
    return refuse("SLDOPT takes COMMENT, SWAPON or SWAPOFF, and " +
                  Text(text::trim(line.substr(type_at), is_blank_or_tab)) + " is none of them");
  }
  // COMMENT k1, k2, ...: the words that mark comments for the debugger, at least one.
  std::size_t begin = 0;
  while (true) {
    std::size_t comma = rest.find(',', begin);
    std::string_view keyword = text::trim(rest.substr(begin, comma - begin), is_blank_or_tab);
    if (!is_keyword(keyword)) {
      return refuse(keyword.empty()
                        ? Text("SLDOPT COMMENT takes a list of keywords, and an item is empty")
                        : "SLDOPT COMMENT takes a list of keywords separated by commas, and " +
                              Text(keyword) + " is no keyword");
    }
    if (comma == std::string_view::npos) return DebugOptionLine::taken;
    begin = comma + 1;
  }
}

}  // namespace keltro::syntax
