#pragma once
// The Z80's address space as the passes fill it: the bytes placed, the ranges they cover and the
// line that placed each byte.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "host/line_places.h"
#include "text/text.h"

namespace keltro::symbols {

// The statement that placed a byte: its source, as the passes name it with the places of its
// lines, and its line there.
struct PlacingLine {
  host::SourceName file;
  long long line = 0;
};

// 64 KiB of bytes, each placed at most once. Nothing is allocated before the first byte is placed.
class MemoryImage {
 public:
  static constexpr long long kSize = 65536;

  // Placed bytes from `start` up to, not including, `end`.
  struct Range {
    long long start = 0;
    long long end = 0;
  };

  // The number by which `place` names a file: one file placed from in a row keeps its number.
  std::size_t file_number(const host::SourceName& file);
  // Room for the placements of `statements` more statements, made at once (and at least doubled,
  // so that many small sources do not copy the placements again and again).
  void reserve(std::size_t statements);
  // Places `bytes` from `address` for line `line` of the file numbered `file`. When one of those
  // addresses holds a placed byte already, nothing is placed and the line that placed the first
  // such byte is returned. Bytes outside the address space are not kept: the first pass refuses a
  // statement that reaches past FFFFh.
  std::optional<PlacingLine> place(long long address, std::string_view bytes, std::size_t file,
                                   long long line);
  // Places `bytes` from `address` for line `line` of the file numbered `file`, over any bytes
  // placed there before: a machine's memory (DEVICE) holds what was written last.
  void place_over(long long address, std::string_view bytes, std::size_t file, long long line);
  // The same, but only where no byte was placed yet: the zeros with which an ORG fills a gap
  // leave a machine's memory as it was.
  void place_where_free(long long address, std::string_view bytes, std::size_t file,
                        long long line);
  // The ranges of placed bytes by address; ranges that touch are one.
  std::vector<Range> ranges() const;
  // The bytes of a range of the image.
  std::string_view bytes(Range range) const;
  // The line that placed the byte at `address`; no value when none was placed there. It looks
  // through every placement: it names the line of a message, it is not for each byte.
  std::optional<PlacingLine> placed_by(long long address) const;

 private:
  struct Placement {
    std::uint32_t start;
    std::uint32_t end;
    long long line;
  };
  // The file of the placements from a position in placements_ on, until the next one's.
  struct FileFrom {
    std::size_t placement;
    std::size_t file;  // position in files_
  };

  Code bytes_;
  std::map<long long, long long> ranges_;  // the end of each range of placed bytes, by its start
  std::vector<Placement> placements_;      // one a statement that placed bytes, in that order
  // The files placed from, each once in a row, with the places of their lines.
  struct File {
    Text name;
    const host::LinePlaces* places;
  };
  std::vector<File> files_;
  std::vector<FileFrom> file_runs_;  // the file of the placements, where it changes
  // The range the last bytes went to, where they end and where the next range starts (kSize
  // when none does): bytes that continue the last ones are placed without a look-up.
  std::map<long long, long long>::iterator last_range_;
  long long last_end_ = -1;
  long long next_start_ = kSize;
};

}  // namespace keltro::symbols
