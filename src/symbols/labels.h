#pragma once
// Label records, label tables and reference lists. Every list keeps an index beside its records
// that hashes and compares names without regard to the case of a-z, so a look-up never scans the
// list, never makes an upper-cased copy, and still finds the first record in list order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text.h"

namespace keltro::symbols {

// A name as a record keeps it. One of at most eight bytes is held in the object itself, so that
// comparing it reads no other memory (in a large table the text it was written in is seldom
// cached); a longer one is a view of text that must outlive the object. The view that view()
// gives of a short name is of the object itself: good while the object neither moves nor ends.
class CompactName {
 public:
  CompactName(std::string_view name) : size_(name.size()) {  // NOLINT: converts like a view
    if (is_short()) {
      std::copy(name.begin(), name.end(), bytes_);
    } else {
      text_ = name.data();
    }
  }

  CompactName(const char* name) : CompactName(std::string_view(name)) {}  // NOLINT: likewise

  std::string_view view() const { return {is_short() ? bytes_ : text_, size_}; }
  // True when the name lives in the object, needing no text of its own.
  bool is_short() const { return size_ <= sizeof bytes_; }
  bool equals_ignoring_case(std::string_view other) const {
    return size_ == other.size() &&
           text::equal_same_size_ignoring_case({is_short() ? bytes_ : text_, size_}, other);
  }

 private:
  union {
    const char* text_ = nullptr;  // every byte set, so a copy never reads an unset one
    char bytes_[sizeof(const char*)];
  };
  std::size_t size_;
};

// A defined name.
struct LabelRecord {
  CompactName name;  // as written in the source, letter case and any trailing colon kept
  long long value;   // the address of its statement, or the 16-bit value of EQU/DEFP
  long long line;    // the defining line (for a library entry label: the referring line)
};

// A name used in an operand of an ordinary statement.
struct ReferenceRecord {
  CompactName name;  // as label_names found it
  long long line;
};

// Open addressing over the records' positions, four bytes a slot so that the index of a large
// list stays small enough for the processor's caches. A slot's low bits hold a position plus one
// (0: empty); the bits that the table's size leaves over hold more bits of the name's hash, so a
// probe that meets another name rarely reads its record. The table is sized by the number of
// records, indexed or not, so that every position fits its slot.
class NameIndex {
 public:
  // The position of the first record whose name is equal to `name` ignoring case, or npos.
  template <typename Record>
  std::size_t find(const std::vector<Record>& records, std::string_view name) const {
    if (slots_.empty()) return npos;
    std::uint64_t hash = text::hash_ignoring_case(name);
    std::uint32_t tag = tag_of(hash);
    for (std::size_t i = home(hash);; i = (i + 1) & position_mask_) {
      std::uint32_t slot = slots_[i];
      if (slot == 0) return npos;
      if ((slot & ~position_mask_) == tag) {
        std::size_t at = (slot & position_mask_) - 1;
        if (records[at].name.equals_ignoring_case(name)) return at;
      }
    }
  }

  // Enters the record at `position`, the last one appended, unless a record of an equal name is
  // already indexed.
  template <typename Record>
  void add(const std::vector<Record>& records, std::size_t position) {
    if ((position + 1) * 4 > slots_.size() * 3) {
      grow(records);  // enters every record up to `position`
      return;
    }
    enter(records, position);
  }

  // Starts loading the slot where a look-up of `name` begins, so that several look-ups whose
  // names are known early wait for memory together rather than one after the other.
  void prefetch(std::string_view name) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[home(text::hash_ignoring_case(name))]);
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  // The hash bits a slot keeps beside a position: the low ones, as the high ones choose the slot.
  std::uint32_t tag_of(std::uint64_t hash) const {
    return static_cast<std::uint32_t>(hash) & ~position_mask_;
  }
  std::size_t home(std::uint64_t hash) const {
    return static_cast<std::size_t>(hash >> (64 - position_bits_));
  }

  template <typename Record>
  void enter(const std::vector<Record>& records, std::size_t position) {
    std::string_view name = records[position].name.view();
    std::uint64_t hash = text::hash_ignoring_case(name);
    std::uint32_t tag = tag_of(hash);
    for (std::size_t i = home(hash);; i = (i + 1) & position_mask_) {
      std::uint32_t slot = slots_[i];
      if (slot == 0) {
        slots_[i] = tag | static_cast<std::uint32_t>(position + 1);
        return;
      }
      if ((slot & ~position_mask_) == tag &&
          records[(slot & position_mask_) - 1].name.equals_ignoring_case(name))
        return;
    }
  }

  // Doubles the table and enters every record again, in list order, so the first record of
  // each name is the one indexed. Reading the records in order is faster than moving the slots:
  // the new slot of a position depends on hash bits the old slot did not keep.
  template <typename Record>
  void grow(const std::vector<Record>& records) {
    if (position_bits_ == 32) throw std::bad_alloc();  // a position plus one fills the slot
    ++position_bits_;
    position_mask_ = static_cast<std::uint32_t>((std::uint64_t{1} << position_bits_) - 1);
    slots_.assign(std::size_t{1} << position_bits_, 0);
    for (std::size_t position = 0; position < records.size(); ++position) enter(records, position);
  }

  std::vector<std::uint32_t> slots_;
  int position_bits_ = 3;            // the table has 2^position_bits_ slots once it has any
  std::uint32_t position_mask_ = 0;  // the low position_bits_ bits
};

// Copies of texts (names, operands) that must outlive the text they were found in, packed into
// blocks. A kept text never moves, and its view is never null, even when it is empty.
class TextStore {
 public:
  std::string_view keep(std::string_view name) {
    if (blocks_.empty() || name.size() > size_ - used_) {
      // Blocks grow from small (many lists keep a few names) to a limit; a longer text gets a
      // block of its own size.
      size_ = std::max(std::min(kLargestBlock, size_ * 2), name.size());
      blocks_.push_back(std::make_unique<char[]>(size_));
      used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    std::copy(name.begin(), name.end(), at);
    used_ += name.size();
    return {at, name.size()};
  }

 private:
  static constexpr std::size_t kLargestBlock = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t size_ = 128;    // the size of the last block (of the first one to come: half of it)
  std::size_t used_ = size_;  // bytes taken in the last block
};

// Records in the order they were appended, with the position of the first record of each name
// (letter case aside). Records are never removed or changed.
template <typename Record>
struct NamedList {
  std::vector<Record> records;
  NameIndex first;
  TextStore kept;  // the names append_copy copied
};

using LabelTable = NamedList<LabelRecord>;
using ReferenceList = NamedList<ReferenceRecord>;

// The first record whose name equals `name` without regard to the case of a-z; null when there
// is none. The pointer is good until the next append to the same list.
template <typename Record>
const Record* find_label(const NamedList<Record>& list, std::string_view name) {
  std::size_t at = list.first.find(list.records, name);
  return at == NameIndex::npos ? nullptr : &list.records[at];
}

// Appends the record; its name must live as long as the list.
template <typename Record>
void append(NamedList<Record>& list, Record record) {
  list.records.push_back(record);
  list.first.add(list.records, list.records.size() - 1);
}

// Appends the record with its name made to last as long as the list: a long name is copied into
// the list's store, a short one is in the record already.
template <typename Record>
void append_copy(NamedList<Record>& list, Record record) {
  if (!record.name.is_short()) record.name = list.kept.keep(record.name.view());
  append(list, record);
}

}  // namespace keltro::symbols
