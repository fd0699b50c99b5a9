#include "output/binary.h"

#include <vector>

namespace keltro::output {

Code binary_image(const symbols::MemoryImage& image) {
  std::vector<symbols::MemoryImage::Range> ranges = image.ranges();
  if (ranges.empty()) return {};
  long long start = ranges.front().start;
  Code bytes(static_cast<std::size_t>(ranges.back().end - start), '\0');
  for (const symbols::MemoryImage::Range& range : ranges) {
    bytes.replace(static_cast<std::size_t>(range.start - start),
                  static_cast<std::size_t>(range.end - range.start), image.bytes(range));
  }
  return bytes;
}

}  // namespace keltro::output
