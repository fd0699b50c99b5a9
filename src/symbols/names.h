#pragma once
// What the tables of names share: a store for the texts that must outlive the text they were
// found in, and the index that finds the first record of a name without regard to the case of a-z.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace keltro::symbols {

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
  static constexpr std::size_t kLargestBlock = std::size_t{64} * 1024;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t size_ = 128;    // the size of the last block (of the first one to come: half of it)
  std::size_t used_ = size_;  // bytes taken in the last block
};

// Open addressing over the records' positions, four bytes a slot so that the index of a large
// list stays small enough for the processor's caches. A slot's low bits hold a position plus one
// (0: empty); the bits that the table's size leaves over hold more bits of the name's hash, so a
// probe that meets another name rarely reads its record. The table is sized by the number of
// records, indexed or not, so that every position fits its slot.
class NameIndex {
 public:
  // The records are seen through `names`: names.count(), names.view(position), and
  // names.equals(position, name), which compares ignoring case.

  // The position of the first record whose name is equal to `name` ignoring case, or npos.
  template <typename Names>
  std::size_t find(const Names& names, std::string_view name) const {
    if (slots_.empty()) return npos;
    std::uint64_t hash = text::hash_ignoring_case(name);
    std::uint32_t tag = tag_of(hash);
    for (std::size_t i = home(hash);; i = (i + 1) & position_mask_) {
      std::uint32_t slot = slots_[i];
      if (slot == 0) return npos;
      if ((slot & ~position_mask_) == tag) {
        std::size_t at = (slot & position_mask_) - 1;
        if (names.equals(at, name)) return at;
      }
    }
  }

  // Enters the record at `position`, the last one appended, unless a record of an equal name is
  // already indexed.
  template <typename Names>
  void add(const Names& names, std::size_t position) {
    if ((position + 1) * 4 > slots_.size() * 3) {
      grow(names);  // enters every record up to `position`
      return;
    }
    enter(names, position);
  }

  // Starts loading the slot where a look-up of `name` begins, so that several look-ups whose
  // names are known early wait for memory together rather than one after the other.
  void prefetch(std::string_view name) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[home(text::hash_ignoring_case(name))]);
  }

  // NOLINTNEXTLINE(readability-identifier-naming): the standard name of "not found" from find()
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  // The hash bits a slot keeps beside a position: the low ones, as the high ones choose the slot.
  std::uint32_t tag_of(std::uint64_t hash) const {
    return static_cast<std::uint32_t>(hash) & ~position_mask_;
  }
  std::size_t home(std::uint64_t hash) const {
    return static_cast<std::size_t>(hash >> (64 - position_bits_));
  }

  template <typename Names>
  void enter(const Names& names, std::size_t position) {
    std::string_view name = names.view(position);
    std::uint64_t hash = text::hash_ignoring_case(name);
    std::uint32_t tag = tag_of(hash);
    for (std::size_t i = home(hash);; i = (i + 1) & position_mask_) {
      std::uint32_t slot = slots_[i];
      if (slot == 0) {
        slots_[i] = tag | static_cast<std::uint32_t>(position + 1);
        return;
      }
      if ((slot & ~position_mask_) == tag && names.equals((slot & position_mask_) - 1, name))
        return;
    }
  }

  // Doubles the table and enters every record again, in list order, so the first record of
  // each name is the one indexed. Reading the records in order is faster than moving the slots:
  // the new slot of a position depends on hash bits the old slot did not keep.
  template <typename Names>
  void grow(const Names& names) {
    if (position_bits_ == 32) throw std::bad_alloc();  // a position plus one fills the slot
    ++position_bits_;
    position_mask_ = static_cast<std::uint32_t>((std::uint64_t{1} << position_bits_) - 1);
    slots_.assign(std::size_t{1} << position_bits_, 0);
    for (std::size_t position = 0; position < names.count(); ++position) enter(names, position);
  }

  std::vector<std::uint32_t> slots_;
  int position_bits_ = 3;            // the table has 2^position_bits_ slots once it has any
  std::uint32_t position_mask_ = 0;  // the low position_bits_ bits
};

}  // namespace keltro::symbols
