// STRUCT name[,offset] ... ENDS, as sjasmplus reads it: the structure's name is its size,
// NAME.FIELD each field's offset, and NAME alone on a line (or after a label) an instance of it
// that writes the fields' default bytes, each field named LABEL.FIELD.
#include <array>

#include "expansion/expander.h"
#include "syntax/mnemonics.h"

namespace keltro::expansion {

namespace {

// The kinds of field a structure holds, as sjasmplus takes them inside one.
enum class FieldKind { byte, word, bytes3, bytes4, block };

struct FieldWord {
  std::string_view word;
  FieldKind kind;
};

constexpr std::array<FieldWord, 13> kFieldWords = {
    {
     {"BYTE", FieldKind::byte},
     {"DB", FieldKind::byte},
     {"DEFB", FieldKind::byte},
     {"WORD", FieldKind::word},
     {"DW", FieldKind::word},
     {"DEFW", FieldKind::word},
     {"D24", FieldKind::bytes3},
     {"DD", FieldKind::bytes4},
     {"DWORD", FieldKind::bytes4},
     {"DEFD", FieldKind::bytes4},
     {"DS", FieldKind::block},
     {"DEFS", FieldKind::block},
     {"BLOCK", FieldKind::block},
     }
};

std::optional<FieldKind> field_kind(std::string_view word) {
  for (const FieldWord& w : kFieldWords) {
    if (text::equal_ignoring_case(word, w.word)) return w.kind;
  }
  return std::nullopt;
}

constexpr std::string_view kFieldNote =
    "a field of a STRUCT is [name] BYTE, WORD, D24, DWORD, DB, DW, DD, DS or BLOCK with its "
    "default value, or a name alone";

Text without_colon(std::string_view word) {
  if (word.ends_with(':')) word.remove_suffix(1);
  return Text(word);
}

}  // namespace

bool Expander::start_structure(std::string_view header, const Place& place) {
  std::vector<std::string_view> items = comma_items(header);
  std::string_view name = items.empty() ? std::string_view() : items[0];
  if (items.size() > 2 || name.empty() || syntax::is_mnemonic(name) ||
      name.find_first_of(" \t\"'()+-*/") != std::string_view::npos) {
    report(place, "Statement not recognized",
           "STRUCT takes a name and an offset for its first field: STRUCT NAME or STRUCT NAME,2");
    return false;
  }
  if (structures_.count(text::to_upper(name))) {
    report(place, "Label already defined " + text::to_upper(name),
           "a structure is defined once; give this one another name");
    return false;
  }
  Structure structure;
  structure.name = Text(name);
  structure.at = place;
  if (items.size() == 2) {
    std::optional<long long> offset = value(items[1], place, "STRUCT");
    if (!offset) return false;
    if (*offset < 0 || *offset > 65535) {
      report(place, "Statement not recognized", "the offset of STRUCT is 0 to 65535");
      return false;
    }
    structure.offset = *offset;
  }
  structure.size = structure.offset;
  open_structure_ = std::move(structure);
  return true;
}

bool Expander::structure_line(Frame& frame, const LineWords& words, const Place& place) {
  Structure& structure = *open_structure_;
  if (words.first.empty()) return emit({}, place);
  if (directive_of(words.first) == Directive::end_structure && words.second.empty()) {
    Structure done = std::move(structure);
    open_structure_.reset();
    if (!emit({}, place)) return false;
    // The structure's names, for the passes and for the values of the lines below.
    Text upper = text::to_upper(done.name);
    out_.add_directive_use(done.name);
    if (!feed_made(frame, done.name + "\tEQU " + text::number_text(done.size), place)) return false;
    for (const Field& field : done.fields) {
      if (field.name.empty()) continue;
      Text name = done.name + "." + field.name;
      out_.add_directive_use(name);
      if (!feed_made(frame, name + "\tEQU " + text::number_text(field.offset), place)) return false;
    }
    structures_.emplace(upper, std::move(done));
    return true;
  }
  Text name;
  std::optional<FieldKind> kind = field_kind(words.first);
  std::string_view operands = words.after_first;
  if (!kind && syntax::is_mnemonic(words.first)) {
    report(place, "Statement not recognized",
           Text(kFieldNote) + "; " + text::to_upper(words.first) + " is none of them");
    return false;
  }
  if (!kind) {
    name = without_colon(words.first);
    if (name.starts_with('.')) name.erase(0, 1);  // .field names the field as field does
    operands = words.after_second;
    if (!words.second.empty()) {
      kind = field_kind(words.second);
      if (!kind) {
        report(place, "Statement not recognized",
               Text(kFieldNote) + "; " + text::to_upper(words.second) + " is none of them");
        return false;
      }
    }
  }
  if (name.empty() && !kind) {
    report(place, "Statement not recognized", kFieldNote);
    return false;
  }
  Field field{name, structure.size, {}};
  std::vector<std::string_view> items = comma_items(operands);
  long long size = 0;
  if (kind) {
    std::size_t most = *kind == FieldKind::block ? 2 : 1;
    if (items.size() > most || (*kind == FieldKind::block && items.empty())) {
      report(place, "Statement not recognized",
             *kind == FieldKind::block
                 ? "DS and BLOCK in a STRUCT take a count and a fill byte: DS 4 or DS 4,0FFH"
                 : "a field of a STRUCT takes one default value: give it one");
      return false;
    }
    std::string_view given = items.empty() ? std::string_view("0") : items[0];
    switch (*kind) {
      case FieldKind::byte:
        size = 1;
        field.data = "DB " + Text(given);
        break;
      case FieldKind::word:
        size = 2;
        field.data = "DW " + Text(given);
        break;
      case FieldKind::bytes3:
      case FieldKind::bytes4: {
        size = *kind == FieldKind::bytes3 ? 3 : 4;
        std::optional<long long> v = value(given, place, "STRUCT");
        if (!v) return false;
        field.data = "DB ";
        for (long long i = 0; i < size; ++i) {
          field.data += (i ? "," : "") + text::number_text((*v >> (8 * i)) & 255);
        }
        break;
      }
      case FieldKind::block: {
        std::optional<long long> count = value(given, place, "STRUCT");
        if (!count) return false;
        if (*count < 0 || *count > 65535) {
          report(place, "Statement not recognized", "the count of DS in a STRUCT is 0 to 65535");
          return false;
        }
        size = *count;
        field.data = "DS " + text::number_text(*count);
        if (items.size() == 2) field.data += "," + Text(items[1]);
        break;
      }
    }
  }
  structure.size += size;
  structure.fields.push_back(std::move(field));
  return emit({}, place);
}

std::optional<bool> Expander::structure_instance(Frame& frame, const LineWords& words,
                                                 const Place& place) {
  auto find = [&](std::string_view word) -> const Structure* {
    auto it = structures_.find(text::to_upper(word));
    return it == structures_.end() ? nullptr : &it->second;
  };
  const Structure* structure = find(words.first);
  std::string_view label;
  std::string_view values = words.after_first;
  if (structure) {
    // NAME EQU 5, NAME NOP: NAME is a label there, and the passes say what they make of it.
    if (!words.second.empty() && syntax::is_mnemonic(words.second)) return std::nullopt;
  } else if (!words.first.empty() && !syntax::is_mnemonic(words.first) &&
             (structure = find(words.second))) {
    label = words.first;
    values = words.after_second;
  } else {
    return std::nullopt;
  }
  if (!values.empty()) {
    report(place, "Statement not recognized",
           "an instance of " + text::to_upper(structure->name) +
               " takes no values here: write it alone, then set its fields with lines of their "
               "own");
    return false;
  }
  if (!emit({}, place)) return false;
  Text name = without_colon(label);
  if (!name.empty()) {
    out_.add_directive_use(name);  // its fields are what a source uses of it
    if (!feed_made(frame, name, place)) return false;
  }
  if (structure->offset > 0 &&
      !feed_made(frame, "\tDS " + text::number_text(structure->offset), place))
    return false;
  for (const Field& field : structure->fields) {
    Text field_label;
    if (!name.empty() && !field.name.empty()) {
      field_label = name + "." + field.name;
      out_.add_directive_use(field_label);
    }
    if (field.data.empty() && field_label.empty()) continue;
    if (!feed_made(frame, field_label + "\t" + field.data, place)) return false;
  }
  return true;
}

bool Expander::feed_made(Frame& frame, const Text& line, const Place& place) {
  std::string_view whole = std::exchange(whole_line_, std::string_view());
  bool ok = feed(frame, line, place);
  whole_line_ = whole;
  return ok;
}

}  // namespace keltro::expansion
