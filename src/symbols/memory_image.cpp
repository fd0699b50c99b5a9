#include "symbols/memory_image.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace keltro::symbols {

std::size_t MemoryImage::file_number(const host::SourceName& file) {
  if (files_.empty() || files_.back().name != file.name || files_.back().places != file.places)
    files_.push_back({Text(file.name), file.places});
  return files_.size() - 1;
}

void MemoryImage::reserve(std::size_t statements) {
  // Each placement holds a byte no other holds: there are never more than kSize of them, however
  // many statements give none (a lone label, an ORG that does not move).
  constexpr auto kMost = static_cast<std::size_t>(kSize);
  std::size_t needed = std::min(placements_.size() + statements, kMost);
  if (needed > placements_.capacity()) {
    placements_.reserve(std::min(std::max(needed, 2 * placements_.capacity()), kMost));
  }
}

std::optional<PlacingLine> MemoryImage::place(long long address, std::string_view bytes,
                                              std::size_t file, long long line) {
  long long end = std::min(address + static_cast<long long>(bytes.size()), kSize);
  if (address < 0 || address >= end) return std::nullopt;
  if (address != last_end_ || end > next_start_) {
    // The ranges do not overlap: only the one that starts at or before `address` and the first
    // one after it can hold a byte of the new ones.
    auto next = ranges_.upper_bound(address);
    auto before = next == ranges_.begin() ? ranges_.end() : std::prev(next);
    if (before != ranges_.end() && before->second > address) return placed_by(address);
    if (next != ranges_.end() && next->first < end) return placed_by(next->first);
    if (bytes_.empty()) bytes_.assign(static_cast<std::size_t>(kSize), '\0');
    last_range_ = before != ranges_.end() && before->second == address
                      ? before
                      : ranges_.emplace_hint(next, address, address);
    next_start_ = next == ranges_.end() ? kSize : next->first;
  }
  std::memcpy(bytes_.data() + address, bytes.data(), static_cast<std::size_t>(end - address));
  if (file_runs_.empty() || file_runs_.back().file != file) {
    file_runs_.push_back({placements_.size(), file});
  }
  placements_.push_back(
      {static_cast<std::uint32_t>(address), static_cast<std::uint32_t>(end), line});
  last_range_->second = end;
  last_end_ = end;
  if (next_start_ < kSize && end == next_start_) {
    // The bytes fill the gap up to the next range: the two are one now.
    auto next = std::next(last_range_);
    last_range_->second = next->second;
    last_end_ = next->second;
    ranges_.erase(next);
    auto after = std::next(last_range_);
    next_start_ = after == ranges_.end() ? kSize : after->first;
  }
  return std::nullopt;
}

void MemoryImage::place_over(long long address, std::string_view bytes, std::size_t file,
                             long long line) {
  long long end = std::min(address + static_cast<long long>(bytes.size()), kSize);
  if (address < 0 || address >= end) return;
  if (!place(address, bytes, file, line)) return;  // nothing lay there
  // The new bytes join every range they overlap or touch into one.
  long long start = address;
  long long last = end;
  auto first = ranges_.upper_bound(address);
  if (first != ranges_.begin() && std::prev(first)->second >= address) --first;
  auto after = first;
  while (after != ranges_.end() && after->first <= end) {
    start = std::min(start, after->first);
    last = std::max(last, after->second);
    ++after;
  }
  ranges_.erase(first, after);
  ranges_.emplace(start, last);
  std::memcpy(bytes_.data() + address, bytes.data(), static_cast<std::size_t>(end - address));
  if (file_runs_.empty() || file_runs_.back().file != file) {
    file_runs_.push_back({placements_.size(), file});
  }
  placements_.push_back(
      {static_cast<std::uint32_t>(address), static_cast<std::uint32_t>(end), line});
  // The next placement looks its range up again.
  last_end_ = -1;
  next_start_ = kSize;
}

void MemoryImage::place_where_free(long long address, std::string_view bytes, std::size_t file,
                                   long long line) {
  long long end = std::min(address + static_cast<long long>(bytes.size()), kSize);
  long long from = address;
  for (const Range& range : ranges()) {
    if (range.end <= from) continue;
    if (range.start >= end) break;
    if (range.start > from) {
      place(from,
            bytes.substr(static_cast<std::size_t>(from - address),
                         static_cast<std::size_t>(range.start - from)),
            file, line);
    }
    from = std::max(from, range.end);
  }
  if (from < end) {
    place(from, bytes.substr(static_cast<std::size_t>(from - address)), file, line);
  }
}

std::vector<MemoryImage::Range> MemoryImage::ranges() const {
  std::vector<Range> ranges;
  for (const auto& [start, end] : ranges_) ranges.push_back({start, end});
  return ranges;
}

std::string_view MemoryImage::bytes(Range range) const {
  if (bytes_.empty() || range.start >= range.end) return {};
  return std::string_view(bytes_).substr(static_cast<std::size_t>(range.start),
                                         static_cast<std::size_t>(range.end - range.start));
}

std::optional<PlacingLine> MemoryImage::placed_by(long long address) const {
  for (std::size_t at = 0; at < placements_.size(); ++at) {
    const Placement& placement = placements_[at];
    if (placement.start <= address && address < placement.end) {
      auto run = std::upper_bound(
          file_runs_.begin(), file_runs_.end(), at,
          [](std::size_t position, const FileFrom& from) { return position < from.placement; });
      const File& placed_from = files_[std::prev(run)->file];
      return PlacingLine{
          {placed_from.name, placed_from.places},
          placement.line
      };
    }
  }
  return std::nullopt;
}

}  // namespace keltro::symbols
