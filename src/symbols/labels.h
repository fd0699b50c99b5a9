#pragma once
// Label tables and reference lists. Each keeps an index beside its records that hashes and
// compares names without regard to the case of a-z, so a look-up never scans the records, never
// makes an upper-cased copy, and still finds the first record of a name in appending order.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "symbols/names.h"
#include "text/text.h"

namespace keltro::symbols {

// A defined name.
struct LabelRecord {
  // As written in the source, letter case and any trailing colon kept. A record that a table
  // gives shows a short name inside the table: the view is good until the table's next append.
  std::string_view name;
  // The address of its statement, or the value of EQU/DEFP, from -32768 to 65535: a name
  // keeps the sign of its value.
  long long value;
  long long line;  // the defining line (for a library entry label: the referring line)
};

// A value as listings, the symbol file and messages show it: a negative EQU or DEFP value as the
// 16-bit word that holds it (X EQU -1 shows 65535), every other value as it is.
constexpr long long shown_value(long long value) { return value < 0 ? value + 65536 : value; }

// The defined names of one source, of the DEFP directives or of the libraries, in the order
// they were appended. Records are never removed or changed.
//
// A record is kept in two parts: what a look-up reads (the name, a short one in place, and a
// value that fits 32 bits), sixteen bytes, and the rest (the full value and the line). In a
// table of a million names the part that look-ups touch is then half the size of the whole, so
// that much more of it stays in the processor's caches.
class LabelTable {
 public:
  // NOLINTNEXTLINE(readability-identifier-naming): the standard name of "not found" from find()
  static constexpr std::size_t npos = NameIndex::npos;

  // Room for `count` records in all, so that appending that many moves no record.
  void reserve(std::size_t count) {
    lookup_.reserve(count);
    rest_.reserve(count);
  }

  std::size_t size() const { return lookup_.size(); }
  bool empty() const { return lookup_.empty(); }

  // The position of the first record whose name equals `name` without regard to the case of
  // a-z, or npos.
  std::size_t find(std::string_view name) const { return index_.find(Names{lookup_}, name); }
  // The value of that record, reading no more than a look-up needs.
  std::optional<long long> value_of(std::string_view name) const {
    std::size_t at = find(name);
    if (at == npos) return std::nullopt;
    if (lookup_[at].value != kValueInRest) return lookup_[at].value;
    return rest_[at].value;
  }

  LabelRecord operator[](std::size_t position) const {
    return {lookup_[position].view(), rest_[position].value, rest_[position].line};
  }
  LabelRecord back() const { return (*this)[size() - 1]; }

  // Appends the record; a name of more than eight bytes must live as long as the table.
  void append(const LabelRecord& record) {
    LookupPart part(record.name);
    part.value = record.value >= std::numeric_limits<std::int32_t>::min() + 1 &&
                         record.value <= std::numeric_limits<std::int32_t>::max()
                     ? static_cast<std::int32_t>(record.value)
                     : kValueInRest;
    lookup_.push_back(part);
    rest_.push_back({record.value, record.line});
    index_.add(Names{lookup_}, lookup_.size() - 1);
  }
  // Appends the record with its name made to last as long as the table: a long name is copied
  // into the table's store, a short one is in the table already.
  void append_copy(LabelRecord record) {
    if (record.name.size() > LookupPart::kShort) record.name = kept_.keep(record.name);
    append(record);
  }

  // Starts loading the index slot where a look-up of `name` begins, so that several look-ups
  // whose names are known early wait for memory together rather than one after the other.
  void prefetch(std::string_view name) const { index_.prefetch(name); }

  // The records in appending order, by value.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = LabelRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = LabelRecord;

    Iterator(const LabelTable* table, std::size_t position) : table_(table), position_(position) {}
    LabelRecord operator*() const { return (*table_)[position_]; }
    Iterator& operator++() {
      ++position_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++position_;
      return before;
    }
    bool operator==(const Iterator& other) const { return position_ == other.position_; }

   private:
    const LabelTable* table_;
    std::size_t position_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

 private:
  // Marks a value that does not fit the look-up part.
  static constexpr std::int32_t kValueInRest = std::numeric_limits<std::int32_t>::min();

  // The name, held in place when it has at most eight bytes (a longer one is a view of text
  // that outlives the table), and the value when it fits 32 bits.
  struct LookupPart {
    static constexpr std::size_t kShort = sizeof(const char*);

    explicit LookupPart(std::string_view name) : size(static_cast<std::uint32_t>(name.size())) {
      // A name of 4 GiB cannot be kept in 32 bits; no source that fits in memory here holds one.
      if (name.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
      if (name.size() <= kShort) {
        std::copy(name.begin(), name.end(), bytes);
      } else {
        text = name.data();
      }
    }
    std::string_view view() const { return {size <= kShort ? bytes : text, size}; }

    union {
      const char* text = nullptr;  // every byte set, so a copy never reads an unset one
      char bytes[kShort];
    };
    std::uint32_t size;
    std::int32_t value = kValueInRest;
  };
  static_assert(sizeof(LookupPart) == 16);

  struct Rest {
    long long value;
    long long line;
  };

  // How the index sees the records.
  struct Names {
    const std::vector<LookupPart>& parts;
    std::size_t count() const { return parts.size(); }
    std::string_view view(std::size_t at) const { return parts[at].view(); }
    bool equals(std::size_t at, std::string_view name) const {
      return parts[at].size == name.size() &&
             text::equal_same_size_ignoring_case(parts[at].view(), name);
    }
  };

  std::vector<LookupPart> lookup_;
  std::vector<Rest> rest_;
  NameIndex index_;
  TextStore kept_;  // the names append_copy copied
};

// A name used in an operand of an ordinary statement.
struct ReferenceRecord {
  std::string_view name;  // as label_names found it
  long long line;
};

// References in the order they were appended, with the position of the first record of each
// name (letter case aside). Records are never removed or changed.
struct ReferenceList {
  std::vector<ReferenceRecord> records;
  NameIndex first;
  TextStore kept;  // the names append_copy copied

  // How the index sees the records.
  struct Names {
    const std::vector<ReferenceRecord>& records;
    std::size_t count() const { return records.size(); }
    std::string_view view(std::size_t at) const { return records[at].name; }
    bool equals(std::size_t at, std::string_view name) const {
      return text::equal_ignoring_case(records[at].name, name);
    }
  };
};

// The first record whose name equals `name` without regard to the case of a-z; none when there
// is none.
inline std::optional<LabelRecord> find_label(const LabelTable& table, std::string_view name) {
  std::size_t at = table.find(name);
  if (at == LabelTable::npos) return std::nullopt;
  return table[at];
}
// The same in a reference list: null when there is none, good until the next append.
inline const ReferenceRecord* find_label(const ReferenceList& list, std::string_view name) {
  std::size_t at = list.first.find(ReferenceList::Names{list.records}, name);
  return at == NameIndex::npos ? nullptr : &list.records[at];
}

inline void append(LabelTable& table, const LabelRecord& record) { table.append(record); }
inline void append_copy(LabelTable& table, const LabelRecord& record) { table.append_copy(record); }

// Appends the record; its name must live as long as the list.
inline void append(ReferenceList& list, const ReferenceRecord& record) {
  list.records.push_back(record);
  list.first.add(ReferenceList::Names{list.records}, list.records.size() - 1);
}
// Appends the record with a copy of its name that the list keeps.
inline void append_copy(ReferenceList& list, ReferenceRecord record) {
  record.name = list.kept.keep(record.name);
  append(list, record);
}

}  // namespace keltro::symbols
