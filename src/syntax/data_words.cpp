#include "syntax/data_words.h"

#include <vector>

#include "syntax/separators.h"

namespace keltro::syntax {

namespace {

enum class Kind { none, bits, offset, offset_last_bit, offset_zero };

Kind kind_of(std::string_view word) {
  if (word.size() < 2 || word.size() > 6) return Kind::none;
  if (text::equal_ignoring_case(word, "DG") || text::equal_ignoring_case(word, "DEFG"))
    return Kind::bits;
  if (text::equal_ignoring_case(word, "ABYTE")) return Kind::offset;
  if (text::equal_ignoring_case(word, "ABYTEC")) return Kind::offset_last_bit;
  if (text::equal_ignoring_case(word, "ABYTEZ")) return Kind::offset_zero;
  return Kind::none;
}

// The next word from `at`, after blanks and TABs.
std::string_view next_word(std::string_view line, std::size_t& at) {
  while (at < line.size() && text::is_blank_or_tab(line[at])) ++at;
  std::size_t begin = at;
  while (at < line.size() && !text::is_blank_or_tab(line[at])) ++at;
  return line.substr(begin, at - begin);
}

// The bytes of bit characters as a list of numbers; no value (and `why`) when their count is no
// multiple of eight.
std::optional<std::vector<Text>> bit_bytes(std::string_view rest, Text& why) {
  Text bits;
  for (char c : rest) {
    if (!text::is_blank_or_tab(c)) bits += c;
  }
  if (bits.empty() || bits.size() % 8 != 0) {
    why =
        "DG takes bit characters in groups of eight (- . or _ for a 0 bit, any other for a 1), "
        "and " +
        text::number_text(static_cast<long long>(bits.size())) + " are written";
    return std::nullopt;
  }
  std::vector<Text> items;
  for (std::size_t at = 0; at < bits.size(); at += 8) {
    int value = 0;
    for (std::size_t k = at; k < at + 8; ++k) {
      char c = bits[k];
      value = value * 2 + (c == '-' || c == '.' || c == '_' ? 0 : 1);
    }
    items.push_back(text::number_text(value));
  }
  return items;
}

// The list items of ABYTE's list with the offset added to each byte; no value (and `why`) for
// a string with an unknown escape.
std::optional<std::vector<Text>> offset_bytes(std::string_view list, std::string_view offset,
                                              Kind kind, Text& why) {
  std::vector<Text> items;
  Text added = "+(" + Text(offset) + ")";
  for (std::size_t begin = 0; begin <= list.size();) {
    std::size_t end = begin;
    while (end < list.size() && list[end] != ',') {
      end = std::max(end_of_quoted_text(list, end), end + 1);
    }
    std::string_view item = text::trim(list.substr(begin, end - begin), text::is_blank_or_tab);
    begin = end + 1;
    bool is_string = item.size() >= 2 && end_of_quoted_text(item, 0) == item.size() &&
                     (item[0] == '"' || item.size() > 3);
    if (!is_string) {
      items.push_back("(" + Text(item) + ")" + added);
      continue;
    }
    Text bytes;
    if (item[0] == '"') {
      text::StringBytes read = text::string_bytes(item.substr(1, item.size() - 2));
      if (!read.bad_escape.empty()) {
        why = text::bad_escape_note(read.bad_escape);
        return std::nullopt;
      }
      bytes = read.bytes;
    } else {
      for (std::size_t k = 1; k + 1 < item.size(); ++k) {
        bytes += item[k];
        if (item[k] == '\'') ++k;  // a doubled quote is one
      }
    }
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      Text byte = text::number_text(static_cast<unsigned char>(bytes[k])) + added;
      if (kind == Kind::offset_last_bit && k + 1 == bytes.size()) byte = "(" + byte + ")|128";
      items.push_back(byte);
    }
  }
  if (kind == Kind::offset_zero) items.emplace_back("0");
  return items;
}

}  // namespace

bool is_data_word(std::string_view word) {
  return data_word_mnemonic(word) || kind_of(word) != Kind::none;
}

bool read_data_line(std::string_view line, long long line_number, Statement& statement, Text& why) {
  why.clear();
  std::size_t at = 0;
  std::string_view first = next_word(line, at);
  std::optional<std::string_view> label;
  Kind kind = kind_of(first);
  if (kind == Kind::none) {
    std::size_t after_label = at;
    std::string_view word = next_word(line, after_label);
    kind = kind_of(word);
    if (kind == Kind::none) return false;
    label = first.ends_with(':') ? first.substr(0, first.size() - 1) : first;
    if (label->empty()) return false;
    at = after_label;
  }
  std::string_view rest = text::trim(line.substr(at), text::is_blank_or_tab);
  std::optional<std::vector<Text>> items;
  if (kind == Kind::bits) {
    items = bit_bytes(rest, why);
  } else {
    std::size_t list_at = 0;
    std::string_view offset = next_word(rest, list_at);
    std::string_view list = text::trim(rest.substr(list_at), text::is_blank_or_tab);
    if (offset.empty() || list.empty()) {
      why = "ABYTE takes an offset and a list, a blank between: ABYTE 3 \"ABC\" is DEFB \"DEF\"";
      return false;
    }
    items = offset_bytes(list, offset, kind, why);
  }
  if (!items) return false;
  Text rest_items;
  for (std::size_t k = 1; k < items->size(); ++k) {
    if (k > 1) rest_items += ',';
    rest_items += (*items)[k];
  }
  statement.line = line_number;
  statement.written = line;
  statement.label = label;
  statement.mnemonic.assign("DEFB");
  statement.operand1 = std::move(items->front());
  if (items->size() > 1) {
    statement.operand2 = std::move(rest_items);
  } else {
    statement.operand2.reset();
  }
  return true;
}

}  // namespace keltro::syntax
