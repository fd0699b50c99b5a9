#include "output/tape.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "host/console.h"
#include "host/files.h"
#include "host/platform.h"
#include "output/basic.h"
#include "output/memory_map.h"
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
constexpr long long kLowestCode = 23816;
// The loader that loads a screen first is 49 bytes longer; its BASIC line, the line's variables
// and the calculator stack end at 23869 (found in an emulator as above).
constexpr long long kLowestCodeAfterScreen = 23870;
constexpr long long kHighestCode = 65335;
// The lowest address an area may take when the code is two blocks, found in an emulator: the
// loader of several blocks is longer, and its CLEAR, one byte below the lowest area, must leave
// BASIC room above its workspace for CLEAR (which refuses a RAMTOP less than 50 bytes above it),
// the stack and the headers LOAD reads: with a lower area the code never starts. Each further
// block adds a LOAD ""CODE of 5 bytes to the loader's line and moves the bound up by as much
// (seen for three blocks; for more, the bound is a few bytes above the lowest that loads).
constexpr long long kLowestOfTwoAreas = 23974;
constexpr long long kLowestOfTwoAreasAfterScreen = 24023;
constexpr long long kLoadCodeLength = 5;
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

// Whether the source names files of its own (SAVEBIN, OUTPUT and the like), which the run
// writes whatever becomes of the tape.
bool names_files(const symbols::Assembly& assembly) { return !assembly.source_files.files.empty(); }

// Whether code at `origin`, `length` bytes long, lies where the loader can load and start it
// (from `lowest` up: the generated loader's BASIC lies below; the remark on code below the system
// variables names the range up to `highest`); if not, an error with the
// generated loader and a warning with the source's own (whose CLEAR may have moved the stack).
// An empty code counts as its first byte: the loader still starts it. False after the error.
bool check_loader_reach(symbols::Assembly& assembly, const Text& name, long long origin,
                        long long length, bool own_loader, long long lowest,
                        long long highest = kHighestCode) {
  long long last = origin + std::max(length, 1LL) - 1;
  if ((origin >= lowest && last <= kHighestCode) || origin >= kAboveRamtop) return true;
  // The ORG line is a line of the main source, named where it was written.
  const host::SourceName source = assembly.main_source(name);
  if (last < kSystemVariables) {
    // A ROM image or a screen: the tape holds its bytes, though no loader runs them.
    assembly.console.remark(source, assembly.origin_line,
                            "the code lies below " + text::number_text(kSystemVariables) +
                                ", in the ROM or the screen, where the tape's loader cannot run "
                                "it; put the code from " +
                                text::number_text(lowest) + " to " + text::number_text(highest) +
                                " for a tape that loads and starts");
    return true;
  }
  Text range = text::number_text(lowest) + "-" + text::number_text(kHighestCode);
  Text takes = "the code takes " + text::number_text(origin) + " to " + text::number_text(last);
  Text note;
  if (origin < lowest) {
    note = takes + ", and the system variables and the loader's BASIC lie below " +
           text::number_text(lowest) + ": ";
  } else {
    note = takes + ", and BASIC's stack lies from " + text::number_text(kHighestCode + 1) + " to " +
           text::number_text(kAboveRamtop - 1) + ": ";
  }
  note += "put the code from " + text::number_text(lowest) + " to " +
          text::number_text(kHighestCode) + ", or from " + text::number_text(kAboveRamtop) +
          " up (above RAMTOP)";
  long long line = assembly.origin_line;
  // A source that names files of its own is made for them: the tape is a warning there.
  if (own_loader || names_files(assembly)) {
    if (own_loader && origin >= lowest) {
      note += "; a loader of your own that moves the stack below the code (CLEAR) may load it";
    }
    assembly.console.warn(source, {"Code outside the loader's range ", range}, line, note);
    assembly.exit_status = 2;
    return true;
  }
  assembly.console.report(source, {"Code outside the loader's range ", range}, line, note);
  return false;
}

// The tape blocks of the BASIC program "AUTO" of one line 10 that starts itself: `statements`
// are the line's bytes up to, not including, its final ENTER.
Code auto_loader(const Text& statements) {
  long long line_length = static_cast<long long>(statements.size()) + 1;
  Text program = bytes_of({0x00, 0x0A}) + word_bytes(line_length) + statements + "\x0D";
  long long n = static_cast<long long>(program.size());
  Text header = bytes_of({0x00, 'A', 'U', 'T', 'O', ' ', ' ', ' ', ' ', ' ', ' '}) + word_bytes(n) +
                word_bytes(10) + word_bytes(n);
  return bytes_of({0x13, 0x00, 0x00}) + header + checksum(0, header) + word_bytes(n + 2) +
         bytes_of({0xFF}) + program + checksum(0xFF, program);
}

// BORDER 0:PAPER 0:INK 7:CLS:, the start of both generated loaders.
Text colours_and_cls() {
  return bytes_of({0xE7, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3A,  // BORDER 0:
                   0xDA, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3A,  // PAPER 0:
                   0xD9, 0x37, 0x0E, 0x00, 0x00, 0x07, 0x00, 0x00, 0x3A,  // INK 7:
                   0xFB, 0x3A});                                          // CLS:
}

// RANDOMIZE USR 0, the hidden number after USR holding the address.
Text randomize_usr(long long address) {
  return bytes_of({0xF9, 0xC0, 0x30, 0x0E, 0x00, 0x00}) + word_bytes(address) + bytes_of({0x00});
}

// POKE 23739,value: the low byte of the address of the upper screen's output routine (channel S,
// the second entry of the channel area), where the ROM prints what it finds on the tape.
Text poke_screen_output(int value) {
  Text digits = text::number_text(value);
  return bytes_of({0xF4, '2', '3', '7', '3', '9', 0x0E, 0x00, 0x00, 0xBB, 0x5C, 0x00, ','}) +
         digits + bytes_of({0x0E, 0x00, 0x00, static_cast<unsigned char>(value), 0x00, 0x00});
}

// CLEAR 0, the hidden number after it holding the new RAMTOP: BASIC's stacks go below it.
Text clear_below(long long ramtop) {
  return bytes_of({0xFD, 0x30, 0x0E, 0x00, 0x00}) + word_bytes(ramtop) + bytes_of({0x00, 0x3A});
}

// LOAD ""CODE: once for each block.
Text load_code_blocks(std::size_t blocks) {
  Text statements;
  for (std::size_t i = 0; i < blocks; ++i) statements += bytes_of({0xEF, 0x22, 0x22, 0xAF, 0x3A});
  return statements;
}

// Whether the code of several areas lies where the loader of several blocks loads it: from
// `lowest` (the loader's BASIC, its variables and the stack that CLEAR moves below the lowest
// area lie below) to 65535. An error at the first line of the first area outside it (a warning
// with the source's own loader); false after the error.
bool check_areas_reach(symbols::Assembly& assembly, const Text& name,
                       const std::vector<symbols::MemoryImage::Range>& ranges, bool own_loader,
                       long long lowest) {
  if (ranges.back().end <= kSystemVariables) {
    // A ROM image or a screen in several areas: the tape holds their bytes, as it holds one area
    // of them, though no loader runs them.
    return check_loader_reach(assembly, name, ranges.front().start,
                              ranges.back().end - ranges.front().start, own_loader, lowest,
                              kAddressTop);
  }
  for (const symbols::MemoryImage::Range& range : ranges) {
    if (range.start >= lowest) continue;
    std::optional<symbols::PlacingLine> first = assembly.image.placed_by(range.start);
    const host::SourceName source = first ? first->file : assembly.main_source(name);
    long long line = first ? first->line : assembly.origin_line;
    Text range_text = text::number_text(lowest) + "-" + text::number_text(kAddressTop);
    Text note = "an area takes " + text::number_text(range.start) + " to " +
                text::number_text(range.end - 1) +
                ", and the loader of several blocks needs the memory below " +
                text::number_text(lowest) +
                " for its BASIC and for the stack, which its CLEAR puts below the lowest area: "
                "put every area from " +
                text::number_text(lowest) + " up";
    if (own_loader || names_files(assembly)) {
      assembly.console.warn(source, {"Code outside the loader's range ", range_text}, line, note);
      assembly.exit_status = 2;
      continue;
    }
    assembly.console.report(source, {"Code outside the loader's range ", range_text}, line, note);
    return false;
  }
  return true;
}

// Whether an area holds the address the loader starts.
bool holds_entry(const std::vector<symbols::MemoryImage::Range>& ranges, long long entry) {
  return std::any_of(ranges.begin(), ranges.end(), [&](const symbols::MemoryImage::Range& range) {
    return range.start <= entry && entry < range.end;
  });
}

}  // namespace

Code areas_loader_part(long long entry, long long lowest_area, std::size_t blocks, bool screen) {
  // 10 BORDER 0:PAPER 0:INK 7:CLS:CLEAR lowest-1:LOAD ""CODE:...:CLS:RANDOMIZE USR entry, and
  // with a screen LOAD ""SCREEN$ and the POKEs of screen_loader_part around the LOAD ""CODEs
  // (CLEAR clears the screen too, so it comes before the screen loads).
  // CLEAR 0 (code from address 0, a ROM image the loader cannot run) keeps RAMTOP where it is.
  Text statements = colours_and_cls() + clear_below(std::max(lowest_area - 1, 0LL));
  if (!screen) {
    statements += load_code_blocks(blocks) + bytes_of({0xFB, 0x3A});
  } else {
    statements += bytes_of({0xEF, 0x22, 0x22, 0xAA, 0x3A}) + poke_screen_output(111) +
                  bytes_of({0x3A}) + load_code_blocks(blocks) + poke_screen_output(244) +
                  bytes_of({0x3A});
  }
  return auto_loader(statements + randomize_usr(entry));
}

Code loader_part(long long origin) {
  // 10 BORDER 0:PAPER 0:INK 7:CLS:LOAD ""CODE:CLS:RANDOMIZE USR 0
  return auto_loader(colours_and_cls() + bytes_of({0xEF, 0x22, 0x22, 0xAF, 0x3A, 0xFB, 0x3A}) +
                     randomize_usr(origin));
}

Code screen_loader_part(long long origin) {
  // 10 BORDER 0:PAPER 0:INK 7:CLS:LOAD ""SCREEN$:POKE 23739,111:LOAD ""CODE:POKE 23739,244:
  // RANDOMIZE USR 0. While the code loads, the upper screen's output goes to a RET (096Fh), so
  // the "Bytes:" line of its header is printed nowhere and the picture stays whole; the routine
  // (09F4h) is back before the code starts, and no CLS follows.
  return auto_loader(colours_and_cls() + bytes_of({0xEF, 0x22, 0x22, 0xAA, 0x3A}) +
                     poke_screen_output(111) + bytes_of({0x3A, 0xEF, 0x22, 0x22, 0xAF, 0x3A}) +
                     poke_screen_output(244) + bytes_of({0x3A}) + randomize_usr(origin));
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

std::optional<Code> loading_screen(symbols::Assembly& assembly, const Text& base) {
  Text screen_name = base + ".SCR";
  if (!file_exists(screen_name)) return Code();
  std::optional<Text> bytes =
      host::read_bytes_or_report(assembly.console, screen_name, screen_name);
  if (!bytes) return std::nullopt;
  if (bytes->size() != kScreenSize) {
    assembly.console.report_file(
        "Screen file is not 6912 bytes: " + screen_name, screen_name,
        "Screen file is not 6912 bytes: it holds " + text::number_text(bytes->size()) + " bytes" +
            "; a loading screen is the screen as the Spectrum stores it (SAVE \"name\" SCREEN$): "
            "6144 bytes of pixels, then 768 of attributes");
    assembly.exit_status = 1;
    return std::nullopt;
  }
  return bytes;
}

std::optional<Code> tape_image(symbols::Assembly& assembly, const Text& name, long long origin,
                               const assembler::PlacedCode& code) {
  host::Console& console = assembly.console;
  Text base = base_name(name);
  Text loader_name = base + ".BAS";
  // One block of code, or one for each range of the image when the code is several areas.
  std::vector<symbols::MemoryImage::Range> ranges = assembly.image.ranges();
  // The code is one area when nothing was placed or its one range starts at the origin; an
  // area that starts elsewhere (the first ORG's area is empty) loads as the blocks of areas do.
  bool areas = !ranges.empty() && (ranges.size() > 1 || ranges.front().start != origin ||
                                   ranges.front().end - origin != code.length);
  // The limit of a block's length holds for each block: the longest is named.
  long long n = code.length;
  if (areas) {
    n = 0;
    for (const symbols::MemoryImage::Range& range : ranges)
      n = std::max(n, range.end - range.start);
  }
  if (n > kMaxCode) {
    console.print_line({"Code too long: " + text::number_text(n) + " bytes"});
    console.print_line();
    return std::nullopt;
  }
  std::string_view block = areas ? std::string_view() : code_block(assembly.image, origin, n);
  std::optional<Code> screen = loading_screen(assembly, base);
  if (!screen) return std::nullopt;
  bool own_loader = file_exists(loader_name);
  if (areas) {
    long long lowest =
        (screen->empty() ? kLowestOfTwoAreas : kLowestOfTwoAreasAfterScreen) +
        kLoadCodeLength * static_cast<long long>(std::max<std::size_t>(ranges.size(), 2) - 2);
    if (!check_areas_reach(assembly, name, ranges, own_loader, lowest)) return std::nullopt;
  } else {
    long long lowest = screen->empty() ? kLowestCode : kLowestCodeAfterScreen;
    if (!check_loader_reach(assembly, name, origin, n, own_loader, lowest)) return std::nullopt;
  }
  Code loader;
  long long entry = assembly.entry_point.value_or(origin);
  if (areas && !own_loader && !holds_entry(ranges, entry)) {
    // The stack that CLEAR puts under the lowest area lies in any gap below it: a start where
    // nothing was loaded runs into it.
    long long end_line = assembly.sources.empty() ? 0 : assembly.sources.front().listing.end_line;
    bool named = assembly.entry_point.has_value() && end_line > 0;
    console.report(assembly.main_source(name), "Entry point outside the code",
                   named ? end_line : assembly.origin_line,
                   (named ? "END names " : "the origin is ") + text::number_text(entry) +
                       ", where no area of the code lies: the loader starts the code there, and "
                       "nothing was loaded there; name a label of the code after END");
    return std::nullopt;
  }
  if (!own_loader) {
    if (areas) {
      loader = areas_loader_part(entry, ranges.front().start, ranges.size(), !screen->empty());
    } else {
      loader = screen->empty() ? loader_part(entry) : screen_loader_part(entry);
    }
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
  if (!screen->empty()) loader += code_part(tape_name(base), kScreenStart, *screen);
  if (!areas) return loader + code_part(tape_name(base), origin, Code(block));
  // The areas from the lowest up, each a CODE block that loads where it was assembled.
  for (const symbols::MemoryImage::Range& range : ranges) {
    loader += code_part(tape_name(base), range.start, Code(assembly.image.bytes(range)));
  }
  return loader;
}

}  // namespace keltro::output
