#include "syntax/source_lines.h"

#include <algorithm>
#include <cstring>

namespace keltro::syntax {

namespace {

// Kept lines and bytes go into blocks of this size at most; a longer text gets a block of its
// own.
constexpr std::size_t kLargestBlock = std::size_t{64} * 1024;

// The digits of a byte's value in decimal.
std::size_t digits_of(unsigned char value) { return value >= 100 ? 3 : value >= 10 ? 2 : 1; }

}  // namespace

long long rows_of_bytes(std::string_view bytes) {
  return static_cast<long long>((bytes.size() + kBytesPerRow - 1) / kBytesPerRow);
}

Text bytes_row_text(std::string_view row) {
  Text line = "DEFB ";
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) line += ',';
    line += text::number_text(static_cast<int>(static_cast<unsigned char>(row[i])));
  }
  return line;
}

std::size_t bytes_row_text_size(std::string_view row) {
  std::size_t size = 5 + (row.empty() ? 0 : row.size() - 1);  // DEFB and the commas
  for (char c : row) size += digits_of(static_cast<unsigned char>(c));
  return size;
}

SourceLines::SourceLines(std::string_view text) {
  // As many lines as the text has line breaks, and one more for a last line without its break.
  auto breaks = static_cast<long long>(std::count(text.begin(), text.end(), '\n'));
  line_count_ = text.ends_with('\n') ? breaks : breaks + 1;
  pieces_.push_back({SourcePiece::Kind::lines, text, 1});
  last_lines_end_ = line_count_ + 1;
}

std::string_view SourceLines::keep(std::string_view bytes, std::string_view tail) {
  std::size_t size = bytes.size() + tail.size();
  if (blocks_.empty() || size > block_size_ - block_used_) {
    block_size_ = std::max(kLargestBlock, size);
    blocks_.push_back(std::make_unique<char[]>(block_size_));
    block_used_ = 0;
  }
  char* at = blocks_.back().get() + block_used_;
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  if (!tail.empty()) std::memcpy(at + bytes.size(), tail.data(), tail.size());
  block_used_ += size;
  return {at, size};
}

void SourceLines::append_lines(std::string_view text, long long lines) {
  long long first = line_count_ + 1;
  line_count_ += lines;
  if (!pieces_.empty() && last_lines_end_ == first) {
    SourcePiece& last = pieces_.back();
    if (last.text.data() + last.text.size() == text.data()) {
      last.text = std::string_view(last.text.data(), last.text.size() + text.size());
      last_lines_end_ = line_count_ + 1;
      return;
    }
  }
  pieces_.push_back({SourcePiece::Kind::lines, text, first});
  last_lines_end_ = line_count_ + 1;
}

void SourceLines::add_line(std::string_view line, std::string_view whole) {
  if (line.empty()) {
    add_blank();
    return;
  }
  // The line viewed where it stands: only where its break is all that follows it there (a CR
  // before the break would be read as part of the line end).
  bool viewable = !whole.empty() && whole.data() == line.data() && !line.ends_with('\r') &&
                  (whole.size() == line.size() + 1 ||
                   (whole.size() == line.size() + 2 && whole[line.size()] == '\r')) &&
                  whole.back() == '\n';
  append_lines(viewable ? whole : keep(line, "\n"), 1);
}

void SourceLines::add_condition(std::string_view line) {
  pieces_.push_back({SourcePiece::Kind::condition, keep(line), ++line_count_});
}

void SourceLines::add_bytes(std::string_view bytes) {
  if (bytes.empty()) {
    add_blank();
    return;
  }
  pieces_.push_back({SourcePiece::Kind::bytes, keep(bytes), line_count_ + 1});
  line_count_ += rows_of_bytes(bytes);
}

std::string_view SourceLines::line_text(long long number) const {
  // The last piece that begins at or before the line.
  auto after =
      std::upper_bound(pieces_.begin(), pieces_.end(), number,
                       [](long long n, const SourcePiece& piece) { return n < piece.first_line; });
  if (after == pieces_.begin()) return {};
  const SourcePiece& piece = *(after - 1);
  if (piece.kind == SourcePiece::Kind::bytes) return {};
  std::optional<std::string_view> rest = piece.text;
  for (long long n = piece.first_line; rest; ++n) {
    std::string_view line = text::next_line(rest);
    if (n == number) return line;
  }
  return {};
}

void SourceLines::add_directive_use(std::string_view name) {
  Text upper = text::to_upper(name);
  auto at = std::lower_bound(directive_uses_.begin(), directive_uses_.end(), upper);
  if (at == directive_uses_.end() || *at != upper) directive_uses_.insert(at, std::move(upper));
}

bool SourceLines::used_by_directive(std::string_view name) const {
  if (directive_uses_.empty()) return false;
  return std::binary_search(directive_uses_.begin(), directive_uses_.end(), text::to_upper(name));
}

}  // namespace keltro::syntax
