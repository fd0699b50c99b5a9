#pragma once
// The raw binary: the bytes of memory from the lowest address written to the highest.

#include "symbols/memory_image.h"
#include "text/text.h"

namespace keltro::output {

// The bytes of the image from the start of its first range to the end of its last, the gaps
// between ranges filled with zeros; empty when nothing was placed.
Code binary_image(const symbols::MemoryImage& image);

}  // namespace keltro::output
