#include "syntax/output_lines.h"

#include <array>

#include "syntax/mnemonics.h"
#include "text/text.h"

namespace keltro::syntax {

namespace {

constexpr std::array<std::string_view, 7> kWords = {"DEVICE",   "SAVEBIN", "SAVESNA", "SAVETAP",
                                                    "EMPTYTAP", "OUTPUT",  "OUTEND"};

std::optional<std::string_view> directive_word(std::string_view word) {
  if (word.starts_with('.')) word.remove_prefix(1);  // .SAVEBIN is SAVEBIN
  for (std::string_view known : kWords) {
    if (text::equal_ignoring_case(word, known)) return known;
  }
  return std::nullopt;
}

bool separates(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool is_output_directive(std::string_view word) { return directive_word(word).has_value(); }

std::optional<OutputLine> output_directive_line(std::string_view line, bool after_one) {
  std::size_t end = 0;
  while (end < line.size() && !separates(line[end])) ++end;
  std::optional<std::string_view> word = directive_word(line.substr(0, end));
  if (!word) return std::nullopt;
  std::string_view operands = text::trim(line.substr(end), separates);
  if (operands.empty()) {
    if (*word == "OUTEND" && after_one) return OutputLine{*word, operands};
    return std::nullopt;
  }
  std::size_t second_end = 0;
  while (second_end < operands.size() && !separates(operands[second_end])) ++second_end;
  if (is_mnemonic(operands.substr(0, second_end))) return std::nullopt;
  return OutputLine{*word, operands};
}

}  // namespace keltro::syntax
