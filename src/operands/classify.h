#pragma once
// Telling numeric literals, registers and label expressions apart.

#include <vector>

#include "syntax/literals.h"
#include "syntax/mnemonics.h"
#include "text/text.h"

namespace keltro::operands {

// The text without `front` bytes at its start and `back` bytes at its end, whatever they are;
// empty when it is not longer than both together.
std::string_view inner_text(std::string_view t, std::size_t front, std::size_t back);
// A register, condition or register-indirect form, the whole operand, in any letter case.
bool is_register_form(std::string_view operand);
// False for registers, conditions, register-indirect forms, indexed forms with a number, and
// numbers that cannot name a label.
bool is_label_expression(std::string_view operand);
// Whether the byte separates the words of an operand: the operators, the comma, the grouping
// brackets, the blank and the TAB.
constexpr bool separates_names(char c) { return text::separates_operand_words(c); }
// Whether the operand is enclosed in one pair of brackets: its first byte opens the bracket
// that its last byte closes. (BASE+2) is, (BASE+2)*2 and (1)+(2) are not.
bool is_enclosed(std::string_view operand);
constexpr bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// Whether a number may also be a label's name: one that begins with a letter (FADEH, ABH), or
// 0b101. It is the label where one is defined, and the number otherwise.
inline bool may_name_label(std::string_view word) {
  return !word.empty() && ((word[0] >= 'A' && word[0] <= 'Z') ||
                           (word[0] >= 'a' && word[0] <= 'z') || syntax::is_0b_literal(word));
}
// Calls `visit` with each word of an operand that may name a label, in order, duplicates kept,
// case as written: views of it. The operators, the comma and the grouping brackets separate
// words like blanks: 0x8001-(L2-L1) names L2 and L1, 2*(3+4) names nothing; one pair of enclosing
// brackets is dropped first. Strings and characters in quotes name nothing. Numbers are left
// out (#FF, &FF and %101 where a value is due, 0FFH, 1010B), except those that may name a label
// (may_name_label); so are the operator words (MOD, AND, HIGH, ...) where they stand as operators.
// `$` alone is visited: it is the address of the statement.
template <typename Visit>
void for_each_label_name(std::string_view operand, Visit visit) {
  std::string_view t = is_enclosed(operand) ? inner_text(operand, 1, 1) : operand;
  auto is_word_byte = [](char c) { return !separates_names(c) && c != '"'; };
  // Whether a value can start at `i`, after blanks.
  auto value_follows = [&](std::size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    return i < t.size() &&
           (is_word_byte(t[i]) || t[i] == '(' || t[i] == '"' || t[i] == '&' || t[i] == '%' ||
            t[i] == '~' || t[i] == '!' || t[i] == '+' || t[i] == '-');
  };
  bool after_value = false;  // the last piece ended a value: an operator comes next
  const bool has_quotes = text::has_quote(t);
  for (std::size_t i = 0; i < t.size();) {
    std::size_t quoted = has_quotes ? text::end_of_quoted(t, i) : i;
    if (quoted != i) {
      i = quoted;
      after_value = true;
      continue;
    }
    char c = t[i];
    // & and % before a digit where a value is due are number prefixes (&FF, %101); the second
    // & of && is not (0&&5H is 0 AND-AND the number 5H).
    bool prefix = !after_value && i + 1 < t.size() &&
                  ((c == '&' && is_hex_digit(t[i + 1]) && (i == 0 || t[i - 1] != '&')) ||
                   (c == '%' && (t[i + 1] == '0' || t[i + 1] == '1')));
    if (separates_names(c) && !prefix) {
      if (c != ' ' && c != '\t') after_value = c == ')';
      ++i;
      continue;
    }
    std::size_t begin = i++;
    while (i < t.size() && (is_word_byte(t[i]) || (t[i] == '\'' && text::end_of_quoted(t, i) == i)))
      ++i;
    std::string_view word = t.substr(begin, i - begin);
    // Only MOD, AND, OR, XOR, SHL, SHR, NOT, HIGH and LOW can be operator words: most words are
    // ruled out by their size. A word between values must follow one; NOT is an operator only
    // before a blank or a bracket (NOT-1 subtracts from the label NOT).
    if (word.size() >= 2 && word.size() <= 4 && syntax::is_operator_word(word) &&
        value_follows(i) && (after_value || !syntax::is_binary_operator_word(word)) &&
        (!text::equal_ignoring_case(word, "NOT") ||
         (!after_value && (t[i] == ' ' || t[i] == '\t' || t[i] == '(')))) {
      after_value = false;
      continue;
    }
    after_value = true;
    if (!syntax::is_literal(word) || may_name_label(word)) visit(word);
  }
}
using text::brackets_balance;
// Whether an operand is indexed: (IX or (IY followed by +, - or the closing bracket. (IXTAB) is
// memory at the label IXTAB.
bool is_indexed(std::string_view operand);
// Whether the word is sjasmplus's other spelling of an index register's half (HX, XH, LX, XL,
// HY, YH, LY, YL), in any letter case: a register where no label has that name.
bool is_index_half_spelling(std::string_view word);
// The same names as a list.
std::vector<std::string_view> label_name_views(std::string_view operand);
// The same as texts.
std::vector<Text> label_names(std::string_view operand);

}  // namespace keltro::operands
