// The mnemonic set, the statement encoder and the interpreter of encoding forms.
#include "encoder/frame.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "encoder/forms.h"
#include "encoder/layout.h"
#include "host/console.h"
#include "operands/classify.h"
#include "operands/encode.h"
#include "syntax/literals.h"
#include "syntax/mnemonics.h"

namespace keltro::encoder {

namespace {

// The forms of every mnemonic by its position in the mnemonic set, made once: the families are
// searched a single time, not for every statement. Constant once made; no run changes it.
using MnemonicIndex = std::array<const Mnemonic*, syntax::kMnemonicCount>;

MnemonicIndex make_mnemonic_index() {
  MnemonicIndex index{};
  for (auto family :
       {directive_forms(), load_forms(), arithmetic_forms(), bit_forms(), control_forms()}) {
    for (const Mnemonic& mnemonic : family) {
      int at = syntax::mnemonic_index(mnemonic.word);
      if (at >= 0 && !index[static_cast<std::size_t>(at)]) {
        index[static_cast<std::size_t>(at)] = &mnemonic;
      }
    }
  }
  return index;
}

const Mnemonic* find_mnemonic(std::string_view word) {
  static const MnemonicIndex kIndex = make_mnemonic_index();
  int at = syntax::mnemonic_index(word);
  return at < 0 ? nullptr : kIndex[static_cast<std::size_t>(at)];
}

// The byte string of the first form that fits, or null.
const char* find_form(const Mnemonic& mnemonic, const std::optional<Text>& operand1,
                      const std::optional<Text>& operand2) {
  for (const Row& row : mnemonic.rows) {
    if (operand_passes(row.operand1, operand1) && operand_passes(row.operand2, operand2))
      return row.bytes;
  }
  for (const Group& group : mnemonic.groups) {
    if (!operand_passes(group.operand1, operand1)) continue;
    for (const Form& form : group.forms) {
      if (operand_passes(form.operand2, operand2)) return form.bytes;
    }
    return nullptr;  // the group decides alone
  }
  return nullptr;
}

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a list statement (PUSH AF,BC,DE): the statement of each item alone, in the order
// written. No value after a message was written.
std::optional<Code> assemble_list(const PieceContext& s, std::string_view word) {
  const Mnemonic* entry = find_mnemonic(word);
  if (!entry || !s.operand1) host::abort_run("list form of " + Text(word) + " without its forms");
  if (s.table && *s.operand1 == "A" &&
      (word == "AND" || word == "OR" || word == "XOR" || word == "CP")) {
    // Most likely meant as the one instruction with the accumulator written out.
    s.assembly.console.remark(s.file, s.line,
                              Text(word) + " A," + s.operand2.value_or("") + " is " + Text(word) +
                                  " A and then " + Text(word) + " " + s.operand2.value_or("") +
                                  ", as sjasmplus reads it; for the one instruction write " +
                                  Text(word) + " " + s.operand2.value_or(""));
  }
  Code code;
  const std::optional<Text> none;
  // The items view the text of operand 2, which must outlive them.
  const Text rest = s.operand2.value_or("");
  std::vector<std::string_view> items = list_items(rest);
  items.insert(items.begin(), *s.operand1);
  for (std::string_view item : items) {
    std::optional<Text> operand{Text(item)};
    const char* form = item.empty() ? nullptr : find_form(*entry, operand, none);
    if (!form || is_list_form(form)) {
      s.assembly.console.report(
          s.file, "Statement not recognized", s.line,
          item.empty() ? "an item of the list of " + Text(word) + " is empty: remove the comma"
                       : "each item of the list is an operand of " + Text(word) + " alone, and " +
                             Text(item) + " is none: see " + Text(word) + " in the manual");
      return std::nullopt;
    }
    std::optional<Code> part =
        assemble_form({s.assembly, s.file, s.address + static_cast<long long>(code.size()), operand,
                       none, s.line, s.table, s.partial},
                      form);
    if (!part) return std::nullopt;
    code += *part;
  }
  return code;
}

}  // namespace

bool is_list_form(const char* form) { return form && std::string_view(form).ends_with('*'); }

std::vector<std::string_view> list_items(std::string_view operand2) {
  std::vector<std::string_view> items;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= operand2.size();) {
    if (i == operand2.size() || operand2[i] == ',') {
      items.push_back(operand2.substr(begin, i - begin));
      begin = ++i;
      continue;
    }
    // A comma inside quotes does not separate: OR "A",",".
    i = std::max(text::end_of_quoted(operand2, i), i + 1);
  }
  return items;
}

bool operand_passes(const Test& test, const std::optional<Text>& operand) {
  switch (test.kind) {
    case TestKind::is:
      return operand && *operand == test.text;
    case TestKind::indexed:
      return operand && operand->starts_with(test.text) && operands::is_indexed(*operand);
    case TestKind::absent:
      return text::is_blank(operand);
    case TestKind::present:
      return !text::is_blank(operand);
    case TestKind::memory:
      return operand && operands::is_enclosed(*operand);
    case TestKind::not_memory:
      return !operand || !operands::is_enclosed(*operand);
    case TestKind::value:
      return !text::is_blank(operand) && !operands::is_register_form(*operand) &&
             !operands::is_indexed(*operand);
    case TestKind::any:
      return true;
  }
  return false;
}

std::optional<Code> assemble_form(const PieceContext& s, const char* bytes) {
  // DD 7D|3E n2: the first unless an operand spelled as sjasmplus spells an index half (XL) is
  // the name of a label; both give as many bytes, so the first pass needs no label table.
  if (const char* bar = std::strchr(bytes, '|')) {
    auto names_label = [&](const std::optional<Text>& operand) {
      return s.table && operand && operands::is_index_half_spelling(*operand) &&
             s.table->value_of(*operand);
    };
    if (names_label(s.operand1) || names_label(s.operand2)) return assemble_form(s, bar + 1);
    Text first(bytes, static_cast<std::size_t>(bar - bytes));
    return assemble_form(s, first.c_str());
  }
  Code code;
  // The byte string's blank-separated words, read in place.
  for (const char* at = bytes; *at != '\0';) {
    if (*at == ' ') {
      ++at;
      continue;
    }
    const char* end = at;
    while (*end != ' ' && *end != '\0') ++end;
    std::string_view word(at, static_cast<std::size_t>(end - at));
    at = end;
    if (word.size() == 2 && hex_digit_value(word[0]) >= 0 && hex_digit_value(word[1]) >= 0) {
      code += static_cast<char>(hex_digit_value(word[0]) * 16 + hex_digit_value(word[1]));
      continue;
    }
    // PUSH*: each operand in turn, as the mnemonic's forms take it alone.
    if (word.back() == '*') {
      std::optional<Code> list = assemble_list(s, word.substr(0, word.size() - 1));
      if (!list) return std::nullopt;
      code += *list;
      continue;
    }
    // XX+bit1: the byte XX plus 8 times the bit number that operand 1 gives.
    int base = 0;
    if (word.size() > 3 && word[2] == '+' && hex_digit_value(word[0]) >= 0 &&
        hex_digit_value(word[1]) >= 0) {
      base = hex_digit_value(word[0]) * 16 + hex_digit_value(word[1]);
      word.remove_prefix(3);
    }
    // A piece: its last character names the operand.
    const std::optional<Text>& source = word.back() == '1' ? s.operand1 : s.operand2;
    std::string_view piece = word.substr(0, word.size() - 1);
    // ALIGN (its operand may be absent), DISPLAY and ASSERT.
    if (bool ok = true; layout_piece(s, piece, source ? std::string_view(*source) : "", code, ok)) {
      if (!ok) return std::nullopt;  // the message is written
      continue;
    }
    if (!source && s.table) {
      // Only CALL with a condition and no target gets here: there is no text to encode.
      Text condition = s.operand1.value_or("");
      s.assembly.evaluating = {Text(s.file.name), s.file.places, s.line, condition,
                               "Run-time error: CALL " + condition +
                                   " has no target; write the address after the condition, CALL " +
                                   condition + ",address"};
      host::abort_run("CALL without a target: no operand text to encode as an address");
    }
    std::string_view operand = source ? std::string_view(*source) : std::string_view();
    if (piece == "n") {
      code += operands::encode_byte(s.assembly, s.file, operand, s.table, s.line);
    } else if (piece == "nn") {
      code += operands::encode_word(s.assembly, s.file, operand, s.table, s.line);
    } else if (piece == "d") {
      code += operands::encode_displacement(s.assembly, s.file, operand, s.table, s.line);
    } else if (piece == "dh") {
      // The displacement of the byte after (IX+d): (IX+d+1), range-checked as such.
      Text next(operand);
      if (next.ends_with(')')) next.insert(next.size() - 1, "+1");
      code += operands::encode_displacement(s.assembly, s.file, next, s.table, s.line);
    } else if (piece == "e") {
      code +=
          operands::encode_relative_jump(s.assembly, s.file, s.address, operand, s.table, s.line);
    } else if (piece == "p") {
      code += operands::encode_port(s.assembly, s.file, operand, s.table, s.line);
    } else if (piece == "s") {
      code += operands::encode_string(s.assembly, s.file, operand, s.line);
    } else if (piece == "nl") {
      code += operands::encode_byte_list(s.assembly, s.file, operand, s.table, s.line);
    } else if (piece == "cl") {
      code += operands::encode_byte_list(s.assembly, s.file, operand, s.table, s.line, true);
    } else if (piece == "wl") {
      code += operands::encode_word_list(s.assembly, s.file, operand, s.table, s.line);
    } else if (piece == "b") {
      code += operands::encode_byte(
          s.assembly, s.file, text::number_text(text::leading_binary(operand)), s.table, s.line);
    } else if (piece == "f" && is_fill_list(operand)) {
      // DEFS n,1,2 or DEFS n,"ab": the list's bytes, the last one repeated to the count.
      if (!fill_with_list(s, operand, code)) return std::nullopt;  // the message is written
    } else if (piece == "f") {
      // The fill byte of DEFS n,v replaces the zero bytes the count gave.
      Code fill = operands::encode_byte(s.assembly, s.file, operand, s.table, s.line);
      std::fill(code.begin(), code.end(), fill.empty() ? '\0' : fill[0]);
    } else if (piece == "r") {
      // Only the second pass knows the value; the first needs the length alone.
      Code address = operands::encode_word(s.assembly, s.file, operand, s.table, s.line);
      long long v = operands::word_value(address);
      if (s.table && (v % 8 != 0 || v > 56)) {
        s.assembly.console.report(s.file, "Statement not recognized", s.line,
                                  "RST takes 0, 8, 16, 24, 32, 40, 48 or 56");
        return std::nullopt;
      }
      code += static_cast<char>(0xC7 + v);
    } else if (piece == "bit" || piece == "im") {
      // A value, not a fixed text: a name, an expression or another notation. Only the second
      // pass knows it; the first needs the length alone.
      long long v = 0;
      if (s.table) {
        v = operands::operand_value(s.assembly, s.file, operand, *s.table, true, s.line);
      } else {
        operands::encode_word(s.assembly, s.file, operand, s.table, s.line);
      }
      long long highest = piece == "bit" ? 7 : 2;
      if (v < 0 || v > highest) {
        Text shown = text::number_text(v) == operand
                         ? Text()
                         : ", and " + Text(operand) + " is " + text::number_text(v);
        s.assembly.console.report(
            s.file, "Statement not recognized", s.line,
            (piece == "bit" ? "a bit number is 0 to 7" : "IM takes 0, 1 or 2") + shown);
        return std::nullopt;
      }
      constexpr std::array<unsigned char, 3> kModes = {0x46, 0x56, 0x5E};
      code +=
          static_cast<char>(piece == "bit" ? base + 8 * v : kModes.at(static_cast<std::size_t>(v)));
    } else if (piece == "z" || piece == "o") {
      // DEFS and ORG need their value in the first pass too, to know their length.
      const symbols::LabelTable* table = s.table ? s.table : s.partial;
      long long value =
          operands::word_value(operands::encode_word(s.assembly, s.file, operand, table, s.line));
      if (piece == "o") {
        if (s.address > value && s.assembly.reading_ahead &&
            (s.assembly.read_missing_value || s.assembly.read_earlier_value)) {
          // A name defined further down stood in for now: the next reading decides.
          value = s.address;
          s.assembly.read_missing_value = true;
        }
        if (value < s.address || value - s.address > symbols::kWidestFilledGap) {
          // A new area: no bytes here, the next statement goes to the value.
          s.assembly.next_area = value;
          value = s.address;
        }
        value -= s.address;
      }
      code += Code(static_cast<std::size_t>(value), '\0');
    } else {
      host::abort_run("unknown piece " + Text(word) + " in an encoding form");
    }
  }
  return code;
}

void normalise_operand(std::optional<Text>& operand) {
  if (!operand) return;
  // Strings and characters in quotes keep their case: LD A,'a' is 3E 61.
  Text& t = *operand;
  if (!text::has_quote(t)) {
    for (char& c : t) c = text::upper(c);
    return;
  }
  auto any = [](std::size_t) { return true; };
  for (std::size_t i = text::find_unquoted_if(t, 0, any); i != std::string_view::npos;
       i = text::find_unquoted_if(t, i + 1, any)) {
    t[i] = text::upper(t[i]);
  }
}

Text no_form_note(std::string_view mnemonic, const std::optional<Text>& operand1,
                  const std::optional<Text>& operand2) {
  Text word = text::to_upper(mnemonic);
  for (const std::optional<Text>* operand : {&operand1, &operand2}) {
    if (*operand && (*operand)->starts_with('(') && !(*operand)->ends_with(')')) {
      return "the bracket in " + **operand + " is not closed: write " + **operand + ")";
    }
  }
  const Mnemonic* entry = find_mnemonic(mnemonic);
  if (!entry) return word + " is no instruction";
  bool takes_first = false;
  bool takes_second = false;
  bool needs_first = true;
  // The texts operand 1 may be, when the mnemonic takes nothing else (IM 0, 1 or 2).
  std::vector<std::string_view> choices;
  bool only_choices = !entry->rows.empty();
  for (const Row& row : entry->rows) {
    takes_first = takes_first || row.operand1.kind != TestKind::absent;
    needs_first =
        needs_first && row.operand1.kind != TestKind::absent && row.operand1.kind != TestKind::any;
    takes_second = takes_second || row.operand2.kind != TestKind::absent;
    if (row.operand1.kind == TestKind::is && row.operand2.kind == TestKind::absent) {
      choices.push_back(row.operand1.text);
    } else if (row.operand1.kind != TestKind::value || row.operand2.kind != TestKind::absent) {
      // A value row (IM ONE) takes the same choices written otherwise.
      only_choices = false;
    }
  }
  for (const Group& group : entry->groups) {
    takes_first = true;
    for (const Form& form : group.forms) {
      takes_second = takes_second || form.operand2.kind != TestKind::absent;
    }
  }
  // LDI and LDD with operands are sjasmplus's load and step; the note names the block
  // instruction, which most sources mean.
  if ((word == "LDI" || word == "LDD") && !text::is_blank(operand1))
    takes_first = takes_second = false;
  if (!takes_first && !text::is_blank(operand1)) {
    return word + " takes no operand: remove " + *operand1 +
           (text::is_blank(operand2) ? Text() : "," + *operand2);
  }
  if (!takes_second && !text::is_blank(operand2)) {
    return word + " takes one operand: remove ," + *operand2;
  }
  if (needs_first && text::is_blank(operand1)) return word + " needs an operand";
  if (only_choices && !choices.empty() && !text::is_blank(operand1)) {
    Text list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (i > 0) list += i + 1 == choices.size() ? " or " : ", ";
      list += choices[i];
    }
    return word + " takes " + list;
  }
  // BIT A,B: the bit number is a value, never a register.
  if ((word == "BIT" || word == "SET" || word == "RES") && !text::is_blank(operand1) &&
      (operands::is_register_form(*operand1) || operands::is_indexed(*operand1))) {
    return "the bit number of " + word + " is a value 0 to 7, and " + *operand1 +
           " is a register: write " + word + " 3," + operand2.value_or("A");
  }
  Text operands = operand1.value_or("");
  if (!text::is_blank(operand2)) operands += "," + *operand2;
  if (operands.empty()) return word + " needs its operands: see " + word + " in the manual";
  return "no form of " + word + " takes " + operands + ": see " + word + " in the manual";
}

const char* choose_form(const Text& mnemonic, const std::optional<Text>& operand1,
                        const std::optional<Text>& operand2) {
  const Mnemonic* entry = find_mnemonic(mnemonic);
  return entry ? find_form(*entry, operand1, operand2) : nullptr;
}

std::optional<Code> encode_by_form(symbols::Assembly& assembly, const host::SourceName& file,
                                   long long address, const char* form,
                                   const std::optional<Text>& operand1,
                                   const std::optional<Text>& operand2, long long line,
                                   const symbols::LabelTable* table,
                                   const symbols::LabelTable* partial) {
  assembly.statement_address = address;
  return assemble_form({assembly, file, address, operand1, operand2, line, table, partial}, form);
}

std::optional<Code> encode_statement(symbols::Assembly& assembly, const host::SourceName& file,
                                     long long address, const Text& mnemonic,
                                     const std::optional<Text>& operand1,
                                     const std::optional<Text>& operand2, long long line,
                                     const symbols::LabelTable* table,
                                     const symbols::LabelTable* partial) {
  std::optional<Text> first = operand1;
  std::optional<Text> second = operand2;
  normalise_operand(first);
  normalise_operand(second);
  const char* form = choose_form(mnemonic, first, second);
  if (!form) {
    assembly.console.report(file, "Statement not recognized", line,
                            no_form_note(mnemonic, first, second));
    return std::nullopt;
  }
  return encode_by_form(assembly, file, address, form, first, second, line, table, partial);
}

}  // namespace keltro::encoder
