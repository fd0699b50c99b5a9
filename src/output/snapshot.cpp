#include "output/snapshot.h"

#include <algorithm>
#include <array>
#include <vector>

#include "output/memory_map.h"
#include "output/tape.h"

namespace keltro::output {

namespace {

constexpr long long kChannels = 23734;      // CHANS: the channel area follows the system variables
constexpr long long kProgram = 23755;       // PROG: the loader's BASIC line
constexpr long long kErrorReturn = 65364;   // ERR_SP's word, under the GOSUB stack's end at RAMTOP
constexpr long long kMainReport = 0x1303;   // where the ROM prints a report (0 OK) and edits
constexpr long long kCopyChannels = 23520;  // the routine below, in the printer buffer

// The system variables 23552 to 23733 as the generated loader leaves them when RANDOMIZE USR
// calls the code (read in Fuse at the entry point; the words that depend on the loader's length
// are set by `snapshot_image`).
constexpr std::array<unsigned char, 182> kSystemVariableBytes = {
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00,  // KSTATE
    0x0D, 0x19, 0x02,              // LAST_K (the ENTER of LOAD ""), REPDEL, REPPER
    0x00, 0x00, 0x00, 0x10, 0x00,  // DEFADD, K_DATA, TVDATA
    // STRMS: streams -3 to 3 open on K, S, R, K, K, S, P; 4 to 15 closed
    0x01, 0x00, 0x06, 0x00, 0x0B, 0x00, 0x01, 0x00, 0x01, 0x00, 0x06, 0x00, 0x10, 0x00,  //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                          //
    0x00, 0x3C,                          // CHARS: the ROM's character set, 3D00h - 256
    0x3C, 0x00,                          // RASP, PIP
    0xFF,                                // ERR_NR: no error (a report prints 0 OK)
    0xC1, 0x01,                          // FLAGS, TV_FLAG
    0x54, 0xFF,                          // ERR_SP: 65364, whose word is BASIC's error return
    0x00, 0x00, 0x00,                    // LIST_SP, MODE
    0x0A, 0x00, 0xFF,                    // NEWPPC, NSPPC
    0x0A, 0x00, 0x07,                    // PPC, SUBPPC: line 10, statement 7 (RANDOMIZE USR)
    0x07,                                // BORDCR: BORDER 0, the lower screen INK 7 on PAPER 0
    0x00, 0x00,                          // E_PPC
    0xFD, 0x5C,                          // VARS
    0x00, 0x00,                          // DEST
    0xB6, 0x5C, 0xB6, 0x5C,              // CHANS, CURCHL
    0xCB, 0x5C, 0xFD, 0x5C, 0xCA, 0x5C,  // PROG, NXTLIN, DATADD
    0xFE, 0x5C, 0x01, 0x5D, 0xFC, 0x5C,  // E_LINE, K_CUR, CH_ADD
    0x00, 0x00,                          // X_PTR (meaningful only after a syntax error)
    0x03, 0x5D, 0x03, 0x5D, 0x03, 0x5D,  // WORKSP, STKBOT, STKEND
    0x2D, 0x92, 0x5C,                    // BREG, MEM (MEMBOT)
    0x10, 0x02,                          // FLAGS2, DF_SZ: two lines of lower screen
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // S_TOP, OLDPPC, OSPCC, FLAGX
    0x00, 0x00, 0xAB, 0x1A, 0x00, 0x00,  // STRLEN, T_ADDR, SEED
    0x00, 0x00, 0x00,                    // FRAMES
    0x58, 0xFF,                          // UDG: 65368
    0x00, 0x00, 0x00,                    // COORDS, P_POSN
    0xFF, 0x00,                          // PR_CC
    0x21, 0x17,                          // ECHO_E
    0x00, 0x40, 0xE0, 0x50,              // DF_CC, DFCCL
    0x21, 0x18, 0x21, 0x17,              // S_POSN (the top left, after CLS), SPOSNL
    0x01, 0x07, 0x00, 0x07, 0x00, 0x00,  // SCR_CT, ATTR_P (INK 7 on PAPER 0), MASK_P, ATTR_T, ...
    // MEMBOT: the calculator's memory
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x00, 0x00,  // NMIADD
    0x57, 0xFF,  // RAMTOP: 65367
    0xFF, 0xFF,  // P_RAMT: 65535
};

// The channel area the ROM sets up: the output and input routines of K, S, R and P and the
// name of each, then the end mark. These are the Sinclair 48K ROM's addresses; on a ROM whose
// input or printer routines lie elsewhere, the routine below copies that ROM's own table back
// before BASIC reads a key.
constexpr std::array<unsigned char, 21> kChannelBytes = {
    0xF4, 0x09, 0xA8, 0x10, 'K',  0xF4, 0x09, 0xC4, 0x15, 'S',  0x81,
    0x0F, 0xC4, 0x15, 'R',  0xF4, 0x09, 0xC4, 0x15, 'P',  0x80,
};

// Where the code returns to BASIC: the ROM's channel data (at 15AFh in the ROM) copied into the
// channel area, ERR_NR into A, then the ROM's report routine, which prints 0 OK and edits.
constexpr std::array<unsigned char, 17> kCopyChannelsBytes = {
    0x21, 0xAF, 0x15,  // LD HL,15AFh
    0x11, 0xB6, 0x5C,  // LD DE,5CB6h (CHANS)
    0x01, 0x15, 0x00,  // LD BC,21
    0xED, 0xB0,        // LDIR
    0x3A, 0x3A, 0x5C,  // LD A,(5C3Ah) (ERR_NR)
    0xC3, 0x03, 0x13,  // JP 1303h
};

// The edit line as the loader leaves it: the LOAD "" typed to start the tape, ENTER, end mark.
constexpr std::array<unsigned char, 5> kEditLineBytes = {0xEF, 0x22, 0x22, 0x0D, 0x80};

void put_word(Code& ram, long long address, long long value) {
  ram[static_cast<std::size_t>(address - kRamStart)] = static_cast<char>(value & 0xFF);
  ram[static_cast<std::size_t>(address + 1 - kRamStart)] = static_cast<char>((value >> 8) & 0xFF);
}

template <std::size_t Size>
void put_bytes(Code& ram, long long address, const std::array<unsigned char, Size>& bytes) {
  for (std::size_t i = 0; i < Size; ++i) {
    ram[static_cast<std::size_t>(address - kRamStart) + i] = static_cast<char>(bytes[i]);
  }
}

// The BASIC program in the data block of a generated loader's tape blocks: after the 21 bytes
// of the header block, its length, the flag, and before the checksum.
std::string_view loader_program(std::string_view blocks) {
  std::size_t length = static_cast<unsigned char>(blocks[21]) +
                       static_cast<std::size_t>(static_cast<unsigned char>(blocks[22])) * 256;
  return blocks.substr(24, length - 2);
}

// The BASIC area after the loader's line: PROG, VARS and the edit line, and the pointers of the
// system variables into them.
void put_basic(Code& ram, std::string_view program, int statements) {
  long long vars = kProgram + static_cast<long long>(program.size());
  for (std::size_t i = 0; i < program.size(); ++i) {
    ram[static_cast<std::size_t>(kProgram - kRamStart) + i] = program[i];
  }
  ram[static_cast<std::size_t>(vars - kRamStart)] = static_cast<char>(0x80);  // no variables
  long long edit_line = vars + 1;
  put_bytes(ram, edit_line, kEditLineBytes);
  long long workspace = edit_line + static_cast<long long>(kEditLineBytes.size());
  put_word(ram, 23627, vars);           // VARS
  put_word(ram, 23637, vars);           // NXTLIN: the loader is the last line
  put_word(ram, 23641, edit_line);      // E_LINE
  put_word(ram, 23643, edit_line + 3);  // K_CUR: after LOAD ""
  put_word(ram, 23645, vars - 1);       // CH_ADD: the line's ENTER
  put_word(ram, 23649, workspace);      // WORKSP, STKBOT, STKEND: an empty calculator stack
  put_word(ram, 23651, workspace);
  put_word(ram, 23653, workspace);
  ram[static_cast<std::size_t>(23623 - kRamStart)] = static_cast<char>(statements);  // SUBPPC
}

// Whether any placed byte lies from `start` up to, not including, `end`.
bool placed_between(const std::vector<symbols::MemoryImage::Range>& ranges, long long start,
                    long long end) {
  for (const symbols::MemoryImage::Range& range : ranges) {
    if (range.start < end && start < range.end) return true;
  }
  return false;
}

}  // namespace

std::optional<Code> snapshot_image(symbols::Assembly& assembly, const Text& name, long long origin,
                                   const Code& screen) {
  std::vector<symbols::MemoryImage::Range> ranges = assembly.image.ranges();
  long long entry = assembly.entry_point.value_or(origin);
  if (!ranges.empty() && ranges.front().start < kRamStart) {
    assembly.console.report(
        assembly.main_source(name), "Code outside the snapshot's RAM 16384-65535",
        assembly.origin_line,
        "the code takes " + text::number_text(ranges.front().start) + " to " +
            text::number_text(ranges.back().end - 1) +
            ", and a snapshot holds the RAM alone, not the ROM below 16384: put the code from "
            "16384 up, or leave /z out");
    return std::nullopt;
  }
  bool entry_in_code = false;
  for (const symbols::MemoryImage::Range& range : ranges) {
    entry_in_code = entry_in_code || (range.start <= entry && entry < range.end);
  }
  if (!entry_in_code) {
    long long end_line = assembly.sources.empty() ? 0 : assembly.sources.front().listing.end_line;
    bool named = assembly.entry_point.has_value() && end_line > 0;
    Text code = ranges.empty() ? Text("no code")
                               : "code from " + text::number_text(ranges.front().start) + " to " +
                                     text::number_text(ranges.back().end - 1);
    assembly.console.report(
        assembly.main_source(name), "Entry point outside the code",
        named ? end_line : assembly.origin_line,
        (named ? "END names " : "the origin is ") + text::number_text(entry) + ", and there is " +
            code + ": a snapshot starts the code there; name a label of the code after END");
    return std::nullopt;
  }

  Code ram(static_cast<std::size_t>(kRamSize), '\0');
  // The screen: the loading screen, or the generated loader's CLS in INK 7 on PAPER 0.
  if (!screen.empty()) {
    ram.replace(0, screen.size(), screen);
  } else {
    std::fill(ram.begin() + (kAttributes - kRamStart),
              ram.begin() + (kAttributes + kAttributeSize - kRamStart), '\x07');
  }
  put_bytes(ram, kSystemVariables, kSystemVariableBytes);
  put_bytes(ram, kChannels, kChannelBytes);
  Code loader = screen.empty() ? loader_part(entry) : screen_loader_part(entry);
  put_basic(ram, loader_program(loader), screen.empty() ? 7 : 9);
  // BASIC's error return, then the end of the GOSUB stack under RAMTOP.
  bool copies_channels =
      !placed_between(ranges, kCopyChannels, kCopyChannels + kCopyChannelsBytes.size());
  long long basic_return = copies_channels ? kCopyChannels : kMainReport;
  if (copies_channels) put_bytes(ram, kCopyChannels, kCopyChannelsBytes);
  put_word(ram, kErrorReturn, basic_return);
  put_word(ram, kErrorReturn + 2, 0x3E00);

  for (const symbols::MemoryImage::Range& range : ranges) {
    ram.replace(static_cast<std::size_t>(range.start - kRamStart),
                static_cast<std::size_t>(range.end - range.start), assembly.image.bytes(range));
  }
  // The stack lies below the code: the return to BASIC, and under it the entry point, which
  // the emulator takes as the program counter. Code from 16384 to 16387, or above RAMTOP, leaves
  // it in BASIC's place, under the error return.
  long long top = ranges.front().start;
  if (top < kRamStart + 4 || top > kErrorReturn) top = kErrorReturn;
  put_word(ram, top - 2, basic_return);
  put_word(ram, top - 4, entry);
  long long sp = top - 4;

  auto word = [](long long x) {
    return Text{static_cast<char>(x & 0xFF), static_cast<char>((x >> 8) & 0xFF)};
  };
  Code header;
  header += '\x3F';                                      // I, as the ROM sets it
  header += word(0x2758) + word(0) + word(0) + word(0);  // HL' (the calculator's), DE', BC', AF'
  header += word(0) + word(0) + word(entry);             // HL, DE, BC (USR's address)
  header += word(0x5C3A) + word(0);                      // IY (the system variables), IX
  header += '\x04';                                      // IFF2: interrupts enabled
  header += '\x00';                                      // R
  header += word(0) + word(sp);                          // AF, SP
  header += '\x01';                                      // interrupt mode 1
  header += '\x00';                                      // border: BORDER 0
  return header + ram;
}

}  // namespace keltro::output
