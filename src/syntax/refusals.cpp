#include "syntax/refusals.h"

#include "syntax/foreign.h"
#include "syntax/mnemonics.h"

namespace keltro::syntax {

namespace {

using text::end_of_quoted;

}  // namespace

// Why a line whose mnemonic is `mnemonic`, at `at` in the line, has more words than fields: the
// operand that holds a blank outside its strings.
Text extra_words_note(std::string_view line, std::string_view mnemonic, std::size_t at) {
  std::string_view operands = line.substr(at + mnemonic.size());
  // The first comma and blank outside quoted pieces ("a\" b" is one piece).
  std::size_t comma = text::find_unquoted(operands, ',');
  std::string_view pieces[2] = {operands.substr(0, comma), comma == std::string_view::npos
                                                               ? std::string_view()
                                                               : operands.substr(comma + 1)};
  for (std::string_view piece : pieces) {
    piece = text::trim(piece, text::is_blank_byte);
    if (text::find_unquoted(piece, ' ') != std::string_view::npos) {
      if (std::optional<Text> note = foreign_words_note(piece)) return *note;
      return "a blank separates fields, and " + Text(mnemonic) +
             " has no room for another: remove the blanks in " + Text(piece);
    }
  }
  return "a line holds a label, a mnemonic and its operands, nothing more: remove what follows " +
         Text(text::trim(operands, text::is_blank_byte));
}

// Why no word of the first two is a mnemonic: the mistyped word with the mnemonic it is nearest.
Text unknown_mnemonic_note(std::string_view first, std::optional<std::string_view> second,
                           std::string_view third) {
  // A directive of another assembler: DEVICE ZXSPECTRUM48, X DEFL 5.
  for (std::optional<std::string_view> word : {std::optional(first), second}) {
    if (!word) continue;
    if (std::optional<Text> note = foreign_directive_note(*word)) return *note;
  }
  // HLT after a label: a mnemonic of another instruction set.
  for (std::optional<std::string_view> word : {std::optional(first), second}) {
    if (!word) continue;
    if (std::optional<ForeignMnemonic> foreign = foreign_mnemonic(*word);
        foreign && foreign->mnemonic.empty()) {
      return foreign->note;
    }
  }
  // CNT = 5 gives CNT a value in sjasmplus.
  if (second && second->size() > 1 && second->starts_with('=') && (*second)[1] != '=') {
    third = second->substr(1);
    second = "=";
  }
  if (second == "=") {
    return "NAME = value gives a name its value: write the value after the sign, " + Text(first) +
           " = 1";
  }
  for (std::optional<std::string_view> word : {std::optional(first), second}) {
    if (!word) continue;
    if (std::optional<std::string_view> near = nearest_mnemonic(*word)) {
      return Text(*word) + " is no mnemonic; did you mean " + Text(*near);
    }
  }
  if (!second) return Text(first) + " is no mnemonic; see the manual's list of instructions";
  return "neither " + Text(first) + " nor " + Text(*second) +
         " is a mnemonic: check the spelling against the manual's list of instructions";
}

// Why a label was refused: it holds a string.
Text label_note(std::string_view label) {
  if (label.starts_with('"'))
    return "a string needs DEFM or a label before it: DEFM " + Text(label);
  return "a label holds no double quote: " + Text(label) + " is no name";
}

// The note on an unclosed string: the string from its opening quote.
Text unterminated_note(std::string_view line) {
  std::size_t open = std::string_view::npos;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t end = end_of_quoted(line, i);
    if (end == i) {
      ++i;
      continue;
    }
    if (line[i] == '"' && text::closing_quote(line, i) == std::string_view::npos) open = i;
    i = end;
  }
  std::string_view rest = open == std::string_view::npos ? line : line.substr(open);
  if (rest.ends_with("\\\"")) {
    return Text(rest) +
           " has no closing double quote, as \\\" is a double quote inside it: "
           "end the string with one more \" (\\\\ for a backslash at its end)";
  }
  if (rest.size() == 1) {
    return "the last double quote of " + Text(line) +
           " begins a string that never ends: remove it, or end the string with \"";
  }
  return Text(rest) + " has no closing double quote: end the string with \"";
}

}  // namespace keltro::syntax
