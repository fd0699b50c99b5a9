#pragma once
// The machine a source names with DEVICE and the files it names itself (SAVEBIN, SAVESNA,
// SAVETAP, EMPTYTAP, OUTPUT), as the second pass makes them, for the run to write at its end.

#include <cstddef>
#include <optional>
#include <vector>

#include "host/line_places.h"
#include "text/text.h"

namespace keltro::symbols {

// The machine whose memory the SAVE directives read.
enum class Device {
  none,            // no DEVICE, or DEVICE NONE: there is no memory to save
  zx_spectrum_48,  // DEVICE ZXSPECTRUM48: 64 KiB, the RAM as the machine starts it
};

// One file the source names: its bytes as they stand after the directives so far, and the
// directive that last wrote it (a file that cannot be written is reported at that line).
struct SourceFile {
  Text path;  // as it is opened: the name in the source, in the source's folder
  Code bytes;
  host::SourceName file;
  long long line = 0;
};

struct SourceFiles {
  Device device = Device::none;
  // RAMTOP of the 48K machine, which its first DEVICE ZXSPECTRUM48 sets (no value: not yet).
  std::optional<long long> ramtop;
  // Each file once, in the order the source first named it.
  std::vector<SourceFile> files;
  // The OUTPUT whose file the bytes of the statements go to (a position in `files`), and where
  // in it the next byte goes (OUTPUT "f",r writes over the file from its start).
  std::optional<std::size_t> output;
  std::size_t output_at = 0;
};

}  // namespace keltro::symbols
