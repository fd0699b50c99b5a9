#include "encoder/layout.h"

#include <cstdint>

#include "encoder/frame.h"
#include "host/console.h"
#include "operands/encode.h"
#include "syntax/layout.h"
#include "syntax/split.h"

namespace keltro::encoder {

namespace {

// The widest alignment: half the address space.
constexpr long long kWidestAlignment = 32768;
// ALIGN without a value aligns to 4, as sjasmplus does.
constexpr long long kDefaultAlignment = 4;

// A value of a list as the encoders read it: upper case, literal notations rewritten ($FF,
// 0FFH, %101).
Text rewritten_item(std::string_view item) {
  syntax::Statement statement;
  statement.operand1.emplace(item);
  syntax::rewrite_literals(statement);
  normalise_operand(statement.operand1);
  return *statement.operand1;
}

// A value as sjasmplus's DISPLAY shows it: 32 bits, hexadecimal with at least four digits, or
// decimal without a sign.
Text hex_text(long long value) {
  auto bits = static_cast<std::uint32_t>(value);
  constexpr const char* kDigits = "0123456789ABCDEF";
  Text digits;
  while (bits != 0 || digits.size() < 4) {
    digits.insert(digits.begin(), kDigits[bits & 15]);
    bits >>= 4;
  }
  return "0x" + digits;
}
Text decimal_text(long long value) { return std::to_string(static_cast<std::uint32_t>(value)); }

Code align_bytes(const PieceContext& s, std::string_view operand, bool& ok) {
  long long alignment = kDefaultAlignment;
  if (!operand.empty()) {
    const symbols::LabelTable* table = s.table ? s.table : s.partial;
    alignment =
        operands::word_value(operands::encode_word(s.assembly, s.file, operand, table, s.line));
  }
  bool power_of_two =
      alignment >= 1 && alignment <= kWidestAlignment && (alignment & (alignment - 1)) == 0;
  if (!power_of_two) {
    if (!s.table && s.assembly.reading_ahead &&
        (s.assembly.read_missing_value || s.assembly.read_earlier_value)) {
      // A name defined further down stood in: the reading with its value decides.
      s.assembly.put_off = true;
      return {};
    }
    s.assembly.console.report(s.file, "Statement not recognized", s.line,
                              "ALIGN takes a power of two from 1 to 32768, not " +
                                  (operand == text::number_text(alignment)
                                       ? Text(operand)
                                       : Text(operand) + " = " + text::number_text(alignment)) +
                                  ": write ALIGN 2, 4, 8 ... 32768");
    ok = false;
    return {};
  }
  long long gap = (alignment - s.address % alignment) % alignment;
  if (!s.operand2 && gap > symbols::kWidestFilledGap) {
    // Without a fill byte the gap is left as a forward ORG leaves one: a new area starts there.
    s.assembly.next_area = s.address + gap;
    return {};
  }
  return Code(static_cast<std::size_t>(gap), '\0');
}

// DISPLAY's line: texts as they stand, values in hexadecimal; /D shows the next value in
// decimal, /H in hexadecimal, /A both.
void display_line(const PieceContext& s, std::string_view list) {
  Text shown = "> ";
  char format = 'H';
  for (std::string_view item : syntax::list_items(list)) {
    if (syntax::is_display_format(item)) {
      format = text::upper(item[1]);
      continue;
    }
    if (syntax::is_display_text(item)) {
      shown += item[0] == '"' ? operands::encode_string(s.assembly, s.file, item, s.line)
                              : Text(item.substr(1, item.size() - 2));
    } else {
      long long value = operands::operand_value(s.assembly, s.file, rewritten_item(item), *s.table,
                                                false, s.line);
      shown += format == 'D'   ? decimal_text(value)
               : format == 'A' ? hex_text(value) + ", " + decimal_text(value)
                               : hex_text(value);
      format = 'H';
    }
  }
  s.assembly.console.print_error_line(shown);
}

bool check_assertion(const PieceContext& s, std::string_view list) {
  std::vector<std::string_view> items = syntax::list_items(list);
  long long value = operands::operand_value(s.assembly, s.file, rewritten_item(items[0]), *s.table,
                                            false, s.line);
  if (value != 0) return true;
  Text note = "ASSERT " + Text(items[0]) + " is false";
  if (items.size() > 1)
    note += ": " + Text(list.substr(static_cast<std::size_t>(items[1].data() - list.data())));
  s.assembly.console.report(s.file, "Assertion failed", s.line, note);
  return false;
}

}  // namespace

LayoutForm layout_form(std::string_view mnemonic, const std::optional<Text>& operand1,
                       const std::optional<Text>& operand2) {
  bool first = !text::is_blank(operand1);
  bool second = !text::is_blank(operand2);
  if (mnemonic == "ALIGN") {
    if (!first && second) {
      return {nullptr, "ALIGN needs the alignment before the fill byte, as in ALIGN 256,0"};
    }
    return {second ? "a1 f2" : "a1", {}};
  }
  if (mnemonic == "PHASE") {
    if (!first) return {nullptr, "PHASE needs the address the code is assembled for: PHASE 0C000H"};
    if (second) return {nullptr, "PHASE takes one address: remove ," + *operand2};
    return {kPhaseForm, {}};
  }
  if (mnemonic == "DEPHASE") {
    if (first) {
      return {nullptr, "DEPHASE takes no operand: remove " + *operand1 +
                           (second ? "," + *operand2 : Text())};
    }
    return {kEndPhaseForm, {}};
  }
  if (mnemonic == "DISPLAY") {
    if (!first) return {nullptr, "DISPLAY needs a text or a value: DISPLAY \"size \",/D,END-START"};
    for (std::string_view item : syntax::list_items(*operand1)) {
      if (item.empty()) return {nullptr, "an item of the DISPLAY list is empty: remove its comma"};
    }
    return {"v1", {}};
  }
  if (mnemonic == "ASSERT") {
    if (!first || syntax::list_items(*operand1).front().empty())
      return {nullptr, "ASSERT needs the expression that must hold: ASSERT END-START<=256"};
    if (syntax::list_items(*operand1).front().starts_with('"')) {
      return {nullptr,
              "ASSERT checks an expression, and a text is none: ASSERT END-START<=256,\"text\""};
    }
    return {"t1", {}};
  }
  return {};
}

bool layout_piece(const PieceContext& s, std::string_view piece, std::string_view operand,
                  Code& code, bool& ok) {
  if (piece == "a") {
    code += align_bytes(s, operand, ok);
  } else if (piece == "v") {
    if (s.table) display_line(s, operand);  // once, in the second pass
  } else if (piece == "t") {
    if (s.table) ok = check_assertion(s, operand);
  } else {
    return false;
  }
  return true;
}

bool is_fill_list(std::string_view operand) {
  return operand.starts_with('"') || text::find_unquoted(operand, ',') != std::string_view::npos;
}

bool fill_with_list(const PieceContext& s, std::string_view operand, Code& code) {
  Code pattern = operands::encode_byte_list(s.assembly, s.file, operand, s.table, s.line);
  if (pattern.empty() || pattern.size() > code.size()) {
    s.assembly.console.report(
        s.file, "Statement not recognized", s.line,
        pattern.empty() ? "the fill of DEFS gives no bytes: write a value or a text after the count"
                        : "the fill of DEFS gives " + text::number_text(pattern.size()) +
                              " bytes, more than its count " + text::number_text(code.size()) +
                              ": give it a count of at least " + text::number_text(pattern.size()));
    return false;
  }
  for (std::size_t i = 0; i < code.size(); ++i) {
    code[i] = i < pattern.size() ? pattern[i] : pattern.back();
  }
  return true;
}

}  // namespace keltro::encoder
