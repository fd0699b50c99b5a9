#pragma once
// Label records, label tables and reference lists. Every list keeps an
// index keyed by the upper-cased name beside its records, so a look-up never scans the list and
// still finds the first record in list order.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/text.h"

namespace keltro::symbols {

// A defined name.
struct LabelRecord {
  Text name;        // as written in the source, letter case and any trailing colon kept
  long long value;  // the address of its statement, or the 16-bit value of EQU/DEFP
  long long line;   // the defining line (for a library entry label: the referring line)
};

// A name used in an operand of an ordinary statement.
struct ReferenceRecord {
  Text name;  // as label_names found it
  long long line;
};

// Records in the order they were appended, with the position of the first record of each
// upper-cased name. Records are never removed or changed.
template <typename Record>
struct NamedList {
  std::vector<Record> records;
  std::unordered_map<Text, std::size_t> first;  // upper-cased name -> index in records
};

using LabelTable = NamedList<LabelRecord>;
using ReferenceList = NamedList<ReferenceRecord>;

// The first record whose name equals `name` without regard to the case of a-z; null when there
// is none. The pointer is good until the next append to the same list.
template <typename Record>
const Record* find_label(const NamedList<Record>& list, std::string_view name) {
  auto it = list.first.find(text::to_upper(name));
  return it == list.first.end() ? nullptr : &list.records[it->second];
}

template <typename Record>
void append(NamedList<Record>& list, Record record) {
  list.first.try_emplace(text::to_upper(record.name), list.records.size());
  list.records.push_back(std::move(record));
}

}  // namespace keltro::symbols
