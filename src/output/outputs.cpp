#include "output/outputs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "host/files.h"
#include "host/platform.h"
#include "output/binary.h"
#include "output/listing.h"
#include "output/snapshot.h"
#include "output/symbol_file.h"
#include "output/tape.h"

namespace keltro::output {

namespace {

constexpr std::array<Output, 5> kOutputs = {
    {
     {0, ".TAP", false,
         [](symbols::Assembly& assembly, const Product& product) {
           return tape_image(assembly, product.name, product.origin, product.code);
         }},
     // The memory the run wrote, as it lies there: written only when the tape is.
        {'b', ".BIN", false,
         [](symbols::Assembly& assembly, const Product&) -> std::optional<Code> {
           return binary_image(assembly.image);
         }},
     // The machine as the tape's loader leaves it; END's line names an entry point outside
        // the code.
        {'z', ".SNA", true,
         [](symbols::Assembly& assembly, const Product& product) -> std::optional<Code> {
           std::optional<Code> screen = loading_screen(assembly, base_name(product.name));
           if (!screen) return std::nullopt;
           return snapshot_image(assembly, product.name, product.origin, *screen);
         }},
     // The listing and the symbol file describe the tape: written only after it.
        {'a', ".LST", true,
         [](symbols::Assembly& assembly, const Product& product) -> std::optional<Code> {
           // The memory from the lowest byte placed: every area's bytes at their addresses.
           std::vector<symbols::MemoryImage::Range> ranges = assembly.image.ranges();
           long long start = ranges.empty() ? product.origin : ranges.front().start;
           Text binary_line;
           if (product.raw_binary && !ranges.empty()) {
             binary_line = base_name(product.name) + ".BIN holds " + hex_digits(start) + " to " +
                           hex_digits(ranges.back().end - 1);
           }
           return listing_text(assembly, start, binary_image(assembly.image), binary_line);
         }},
     {'s', ".SYM", false,
         [](symbols::Assembly& assembly, const Product&) -> std::optional<Code> {
           return symbol_text(assembly);
         }},
     }
};

}  // namespace

std::span<const Output> outputs() { return kOutputs; }

Text base_name(const Text& name) {
  std::size_t dot = name.rfind('.');
  std::size_t separator = name.find_last_of(host::platform::folder_separators());
  // A name without an extension of its own (a file given as it is) is its own base name.
  if (dot == Text::npos || (separator != Text::npos && dot < separator)) return name;
  return name.substr(0, dot);
}

bool write_source_files(symbols::Assembly& assembly) {
  for (const symbols::SourceFile& file : assembly.source_files.files) {
    if (!host::write_file_or_report(assembly.console, file.path, file.bytes, file.file,
                                    file.line)) {
      return false;
    }
  }
  return true;
}

bool write_outputs(symbols::Assembly& assembly, const Product& product,
                   const std::vector<const Output*>& asked) {
  Text base = base_name(product.name);
  Product made = product;
  made.raw_binary = std::any_of(asked.begin(), asked.end(),
                                [](const Output* output) { return output->letter == 'b'; });
  for (const Output* output : asked) {
    // A file the source writes itself (SAVETAP "demo.tap" beside demo.asm) is the source's:
    // KELTRO's file of that name is left out.
    Text path = base + output->extension;
    const std::vector<symbols::SourceFile>& named = assembly.source_files.files;
    auto same = std::find_if(named.begin(), named.end(), [&](const symbols::SourceFile& file) {
      return text::equal_ignoring_case(file.path, path);
    });
    if (same != named.end()) {
      assembly.console.remark(
          same->file, same->line,
          "this line writes " + same->path + ", so KELTRO does not write " + path + " of its own");
      continue;
    }
    std::optional<Code> bytes = output->make(assembly, made);
    if (!bytes) return false;
    if (!host::write_file_or_report(assembly.console, path, *bytes)) {
      return false;
    }
  }
  return true;
}

}  // namespace keltro::output
