#pragma once
// The ZX Spectrum tape image: a BASIC loader followed by the code as a CODE file.

#include <optional>
#include <string_view>

#include "assembler/placed_code.h"
#include "symbols/assembly.h"
#include "text/text.h"

namespace keltro::output {

// The generated 75-byte loader whose RANDOMIZE USR holds the origin.
Code loader_part(long long origin);
// The same loader that first loads a screen (LOAD ""SCREEN$) and keeps it while the code loads.
Code screen_loader_part(long long origin);
// The generated loader of code in several blocks: CLEAR below the lowest area, LOAD ""CODE once
// for each block (after LOAD ""SCREEN$ when `screen`), RANDOMIZE USR entry.
Code areas_loader_part(long long entry, long long lowest_area, std::size_t blocks, bool screen);
// Header and data block of the CODE file named by the tape name.
Code code_part(const Text& tape_name, long long origin, const Code& code);
// The name a tape header holds: the base name without its folder (test/game gives game).
Text tape_name(const Text& base);
// True when the bytes are whole tape blocks, or none: each block is a 16-bit length (low byte
// first) and that many bytes, which are a flag (00 header, FF data), the content and a checksum
// that makes the exclusive-or of them all 0; a header holds 17 bytes of content.
bool are_whole_tape_blocks(std::string_view bytes);
// The loader part that a loader file's bytes give: all of them when they are whole tape blocks,
// all but a final 1Ah (an end-of-file mark) when those are; no value when neither is.
std::optional<Code> loader_blocks(std::string_view file_bytes);
// The code of the tape's CODE block when the code is one area: the bytes of the image's one
// range, which starts at the origin and is `length` bytes long (none when nothing was placed).
// Anything else stops the run: code of several ranges is several blocks.
std::string_view code_block(const symbols::MemoryImage& image, long long origin, long long length);
// The loading screen base.SCR beside the source: empty when there is none; no value after
// "Cannot read file" or "Screen file is not 6912 bytes" (exit status 1).
std::optional<Code> loading_screen(symbols::Assembly& assembly, const Text& base);
// The tape image of the code (base.TAP): one CODE block, or one for each range of the memory image
// when the code is several areas (lowest first, behind areas_loader_part), with base.BAS beside
// the source as the loader when it exists (and base.SCR, when it exists, as a SCREEN$ block that
// the generated loader loads before the code): tape blocks as they are, or a BASIC listing in text,
// tokenized, its {LABEL}s taken from assembly.sources. No value after it has printed why there is
// none; a loader file that is neither, or a listing line that does not tokenize, also sets the exit
// status to 1.
std::optional<Code> tape_image(symbols::Assembly& assembly, const Text& name, long long origin,
                               const assembler::PlacedCode& code);

}  // namespace keltro::output
