#include "output/tape.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "host/console.h"
#include "host/files.h"
#include "host/platform.h"
#include "output/basic.h"
#include "output/outputs.h"

namespace keltro::output {

using host::file_exists;

namespace {

// The largest code that fits the 16-bit length of the data block (code, flag and checksum).
constexpr long long kMaxCode = 65533;
// Where the generated loader can put the code and start it, on a 48K Spectrum (found in an
// emulator): the system variables begin at 23552; the loader's BASIC line, the line's variables
// and the numbers RANDOMIZE USR puts on the calculator stack end at 23815; BASIC's machine stack
// reaches down to 65336 while the loader loads the code and starts it, and the four bytes below
// RAMTOP (65364 to 65367) hold BASIC's error return and the end of its GOSUB stack. Code from
// 23816 to 65335, or above RAMTOP, loads whole and starts. Below 23552 lie the ROM and the
// screen, where nothing the loader loads can run (the loader clears the screen after loading).
constexpr long long kSystemVariables = 23552;
constexpr long long kLowestCode = 23816;
constexpr long long kHighestCode = 65335;
constexpr long long kAboveRamtop = 65368;
// A header block: flag, type, name (10), three 16-bit numbers, checksum.
constexpr std::size_t kHeaderBlockLength = 19;

// A 16-bit number (0 to 65535), low byte first.
Text word_bytes(long long x) {
  return {static_cast<char>(x & 0xFF), static_cast<char>((x >> 8) & 0xFF)};
}

// Exclusive-or of the bytes, starting from `seed`.
Text checksum(int seed, const Text& bytes) {
  unsigned char sum = static_cast<unsigned char>(seed);
  for (unsigned char b : bytes) sum ^= b;
  return Text(1, static_cast<char>(sum));
}

// The name of a tape header: cut or filled with blanks to ten bytes.
Text name_field(const Text& name) {
  Text field = name.substr(0, 10);
  field.resize(10, ' ');
  return field;
}

Text bytes_of(std::initializer_list<unsigned char> list) { return Text(list.begin(), list.end()); }

// The value of a label of the assembled program: the main source's table first (its own
// labels, the DEFP names and the libraries' entry labels), then each library's.
std::optional<long long> label_value(const symbols::Assembly& assembly, std::string_view name) {
  for (const symbols::SourceLabels& source : assembly.sources) {
    if (std::optional<long long> value = source.labels.value_of(name))
      return symbols::shown_value(*value);
  }
  return std::nullopt;
}

// Whether code at `origin`, `length` bytes long, lies where the loader can load and start it;
// if not, an error with the generated loader and a warning with the source's own (whose CLEAR
// may have moved the stack). An empty code counts as its first byte: the loader still starts
// it. False after the error.
bool check_loader_reach(symbols::Assembly& assembly, const Text& name, long long origin,
                        long long length, bool own_loader) {
  long long last = origin + std::max(length, 1LL) - 1;
  if ((origin >= kLowestCode && last <= kHighestCode) || origin >= kAboveRamtop) return true;
  // The ORG line is a line of the main source, named where it was written.
  const host::SourceName source =
      assembly.sources.empty() ? host::SourceName(name) : assembly.sources.front().name();
  if (last < kSystemVariables) {
    // A ROM image or a screen: the tape holds its bytes, though no loader runs them.
    assembly.console.remark(source, assembly.origin_line,
                            "the code lies below " + text::number_text(kSystemVariables) +
                                ", in the ROM or the screen, where the tape's loader cannot run "
                                "it; put the code from " +
                                text::number_text(kLowestCode) + " to " +
                                text::number_text(kHighestCode) +
                                " for a tape that loads and starts");
    return true;
  }
  Text range = text::number_text(kLowestCode) + "-" + text::number_text(kHighestCode);
  Text takes = "the code takes " + text::number_text(origin) + " to " + text::number_text(last);
  Text note;
  if (origin < kLowestCode) {
    note = takes + ", and the system variables and the loader's BASIC lie below " +
           text::number_text(kLowestCode) + ": ";
  } else {
    note = takes + ", and BASIC's stack lies from " + text::number_text(kHighestCode + 1) + " to " +
           text::number_text(kAboveRamtop - 1) + ": ";
  }
  note += "put the code from " + text::number_text(kLowestCode) + " to " +
          text::number_text(kHighestCode) + ", or from " + text::number_text(kAboveRamtop) +
          " up (above RAMTOP)";
  long long line = assembly.origin_line;
  if (own_loader) {
    if (origin >= kLowestCode) {
      note += "; a loader of your own that moves the stack below the code (CLEAR) may load it";
    }
    assembly.console.warn(source, {"Code outside the loader's range ", range}, line, note);
    assembly.exit_status = 2;
    return true;
  }
  assembly.console.report(source, {"Code outside the loader's range ", range}, line, note);
  return false;
}

}  // namespace

Code loader_part(long long origin) {
  // Header of the BASIC program "AUTO": 50 bytes, autostart line 10.
  Text header = bytes_of({0x13, 0x00, 0x00, 0x00, 'A',  'U',  'T',  'O',  ' ',  ' ',  ' ',  ' ',
                          ' ',  ' ',  0x32, 0x00, 0x0A, 0x00, 0x32, 0x00, 0x05, 0x34, 0x00, 0xFF});
  // 10 BORDER 0:PAPER 0:INK 7:CLS:LOAD ""CODE:CLS:RANDOMIZE USR 0, the hidden number after USR
  // holding the origin.
  Text program = bytes_of({0x00, 0x0A, 0x2E, 0x00,                          // line 10, 46 bytes
                           0xE7, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00,  // BORDER 0
                           0x3A, 0xDA, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00,  // :PAPER 0
                           0x3A, 0xD9, 0x37, 0x0E, 0x00, 0x00, 0x07, 0x00, 0x00,  // :INK 7
                           0x3A, 0xFB,                                            // :CLS
                           0x3A, 0xEF, 0x22, 0x22, 0xAF,                          // :LOAD ""CODE
                           0x3A, 0xFB,                                            // :CLS
                           0x3A, 0xF9, 0xC0, 0x30, 0x0E, 0x00, 0x00});  // :RANDOMIZE USR 0
  program += word_bytes(origin);
  program += bytes_of({0x00, 0x0D});
  return header + program + checksum(0xFF, program);
}

Code code_part(const Text& tape_name, long long origin, const Code& code) {
  long long n = static_cast<long long>(code.size());
  Text header = bytes_of({0x03}) + name_field(tape_name) + word_bytes(n) + word_bytes(origin) +
                bytes_of({0x00, 0x80});
  return bytes_of({0x13, 0x00, 0x00}) + header + checksum(0, header) + word_bytes(n + 2) +
         bytes_of({0xFF}) + code + checksum(0xFF, code);
}

Text tape_name(const Text& base) {
  std::size_t separator = base.find_last_of(host::platform::folder_separators());
  return separator == Text::npos ? base : base.substr(separator + 1);
}

bool are_whole_tape_blocks(std::string_view bytes) {
  while (!bytes.empty()) {
    if (bytes.size() < 2) return false;
    std::size_t length = static_cast<unsigned char>(bytes[0]) +
                         static_cast<std::size_t>(static_cast<unsigned char>(bytes[1])) * 256;
    bytes.remove_prefix(2);
    if (length < 2 || length > bytes.size()) return false;
    std::string_view block = bytes.substr(0, length);
    bytes.remove_prefix(length);
    unsigned char flag = static_cast<unsigned char>(block[0]);
    if (flag != 0x00 && flag != 0xFF) return false;
    if (flag == 0x00 && length != kHeaderBlockLength) return false;
    unsigned char sum = 0;
    for (unsigned char b : block) sum ^= b;
    if (sum != 0) return false;
  }
  return true;
}

std::optional<Code> loader_blocks(std::string_view file_bytes) {
  if (are_whole_tape_blocks(file_bytes)) return Code(file_bytes);
  // A file that an old tool ended with an end-of-file mark: the mark is no part of any block.
  if (file_bytes.ends_with('\x1A')) {
    file_bytes.remove_suffix(1);
    if (are_whole_tape_blocks(file_bytes)) return Code(file_bytes);
  }
  return std::nullopt;
}

std::string_view code_block(const symbols::MemoryImage& image, long long origin, long long length) {
  std::vector<symbols::MemoryImage::Range> ranges = image.ranges();
  if (ranges.empty() && length == 0) return {};
  if (ranges.size() != 1 || ranges[0].start != origin || ranges[0].end - origin != length) {
    host::abort_run("the code is not one block of " + text::number_text(length) +
                    " bytes from the origin " + text::number_text(origin));
  }
  return image.bytes(ranges[0]);
}

std::optional<Code> tape_image(symbols::Assembly& assembly, const Text& name, long long origin,
                               const assembler::PlacedCode& code) {
  host::Console& console = assembly.console;
  Text base = base_name(name);
  Text loader_name = base + ".BAS";
  long long n = code.length;
  if (n > kMaxCode) {
    console.print_line({"Code too long: " + text::number_text(n) + " bytes"});
    console.print_line();
    return std::nullopt;
  }
  std::string_view block = code_block(assembly.image, origin, n);
  bool own_loader = file_exists(loader_name);
  if (!check_loader_reach(assembly, name, origin, n, own_loader)) return std::nullopt;
  Code loader;
  if (!own_loader) {
    loader = loader_part(assembly.entry_point.value_or(origin));
  } else if (std::optional<Text> bytes =
                 host::read_bytes_or_report(console, loader_name, loader_name)) {
    std::optional<Code> blocks = loader_blocks(*bytes);
    if (!blocks && looks_like_basic_listing(*bytes)) {
      BasicProgram program = tokenize_basic(
          *bytes, [&](std::string_view label) { return label_value(assembly, label); });
      if (!program.error.empty()) {
        console.report(loader_name, "BASIC line not recognized", program.error_line, program.error);
        assembly.exit_status = 1;
        return std::nullopt;
      }
      blocks = basic_loader_blocks(tape_name(base), program);
    }
    if (!blocks) {
      // Copied as it is, such a file gives a tape that does not load.
      console.print_line({"Loader file is not tape blocks: " + loader_name});
      console.print_line();
      assembly.exit_status = 1;
      return std::nullopt;
    }
    loader = std::move(*blocks);
  } else {
    return std::nullopt;  // a named pipe or a device is not read; no image is written
  }
  return loader + code_part(tape_name(base), origin, Code(block));
}

}  // namespace keltro::output
