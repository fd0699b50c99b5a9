#pragma once
// Label records, label tables and reference lists. Every list keeps an index beside its records
// that hashes and compares names without regard to the case of a-z, so a look-up never scans the
// list, never makes an upper-cased copy, and still finds the first record in list order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text.h"

namespace keltro::symbols {

// A defined name. The name is a view: of the source text it was written in (which lives for the
// whole run) or of a literal.
struct LabelRecord {
  std::string_view name;  // as written in the source, letter case and any trailing colon kept
  long long value;        // the address of its statement, or the 16-bit value of EQU/DEFP
  long long line;         // the defining line (for a library entry label: the referring line)
};

// A name used in an operand of an ordinary statement.
struct ReferenceRecord {
  std::string_view name;  // as label_names found it
  long long line;
};

// Open addressing over the records' positions: each slot holds a position plus one and the high
// half of the name's hash, so a probe that meets another name rarely reads its record.
class NameIndex {
 public:
  // The position of the first record whose name is equal to `name` ignoring case, or npos.
  template <typename Record>
  std::size_t find(const std::vector<Record>& records, std::string_view name) const {
    if (used_ == 0) return npos;
    std::uint32_t tag = tag_of(name);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(tag);; i = (i + 1) & mask) {
      std::uint64_t slot = slots_[i];
      if (slot == 0) return npos;
      if (static_cast<std::uint32_t>(slot >> 32) == tag) {
        std::size_t at = static_cast<std::uint32_t>(slot) - 1;
        if (text::equal_ignoring_case(records[at].name, name)) return at;
      }
    }
  }

  // Enters the record at `position` unless a record of an equal name is already indexed.
  template <typename Record>
  void add(const std::vector<Record>& records, std::size_t position) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    std::string_view name = records[position].name;
    std::uint32_t tag = tag_of(name);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = home(tag);; i = (i + 1) & mask) {
      std::uint64_t slot = slots_[i];
      if (slot == 0) {
        slots_[i] = (std::uint64_t{tag} << 32) | (position + 1);
        ++used_;
        return;
      }
      if (static_cast<std::uint32_t>(slot >> 32) == tag &&
          text::equal_ignoring_case(records[static_cast<std::uint32_t>(slot) - 1].name, name))
        return;
    }
  }

  // Starts loading the slot where a look-up of `name` begins, so that several look-ups whose
  // names are known early wait for memory together rather than one after the other.
  void prefetch(std::string_view name) const {
    if (used_ != 0) __builtin_prefetch(&slots_[home(tag_of(name))]);
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  // 32 bits of the name's hash: kept in the slot, and its top bits choose the slot, so that the
  // table grows without reading a record or a name again.
  static std::uint32_t tag_of(std::string_view name) {
    return static_cast<std::uint32_t>(text::hash_ignoring_case(name) >> 32);
  }
  std::size_t home(std::uint32_t tag) const { return tag >> shift_; }

  void grow() {
    std::vector<std::uint64_t> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
    shift_ = 32;
    for (std::size_t size = slots_.size(); size > 1; size >>= 1) --shift_;
    std::size_t mask = slots_.size() - 1;
    for (std::uint64_t slot : old) {
      if (slot == 0) continue;
      std::size_t i = home(static_cast<std::uint32_t>(slot >> 32));
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<std::uint64_t> slots_;  // 0: empty; a power of two, at most 2^32 of them
  std::size_t used_ = 0;
  int shift_ = 32;  // 32 minus the number of bits a slot's position has
};

// Copies of names that must outlive the text they were found in, packed into blocks. A kept
// name never moves.
class NameStore {
 public:
  std::string_view keep(std::string_view name) {
    if (name.size() > size_ - used_) {
      // Blocks grow from small (many lists keep a few names) to a limit; a longer name gets a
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
  NameStore kept;  // the names append_copy copied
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

// Appends the record with a copy of its name that the list keeps.
template <typename Record>
void append_copy(NamedList<Record>& list, Record record) {
  record.name = list.kept.keep(record.name);
  append(list, record);
}

}  // namespace keltro::symbols
