#include "output/listing.h"

#include <gtest/gtest.h>

#include "host/platform.h"
#include "text/text.h"

namespace keltro::output {
namespace {

// The build's line breaks in place of LF.
Text with_line_breaks(std::string_view lines) {
  return text::replace_all(lines, "\n", host::platform::line_break());
}

// A source whose text was put together from two files: line 2 was IF DEBUG and line 4 ENDIF,
// both blank in the text the passes read, and line 3 came from an included file. No whole run
// can make such a text yet.
TEST(Listing, ExpandedLinesShowWhereAndWhatWasWritten) {
  Text output;
  Text errors;
  symbols::Assembly assembly(host::Console(output, errors));
  const Text main_lines[] = {"        ORG 32768", "        IF DEBUG", "        INCLUDE inc.asm",
                             "        ENDIF"};
  const Text included_line = "GO      NOP";
  const Text expanded = "        ORG 32768\r\n\r\nGO      NOP\r\n\r\n";
  syntax::SourceLines lines(expanded);
  host::LinePlaces& places = lines.line_places();
  places.files.push_back({"main.asm", "src/main.asm", {}});
  for (const Text& line : main_lines) places.files[0].lines.emplace_back(line);
  places.files.push_back({"inc.asm", "src/inc.asm", {included_line}});
  for (host::LinePlace place : {
           host::LinePlace{0, -1, 1},
           host::LinePlace{0, -1, 2},
           host::LinePlace{1, -1, 1},
           host::LinePlace{0, -1, 4}
  }) {
    places.add(place);
  }

  symbols::SourceLabels& source = assembly.sources.emplace_back();
  source.file = "main.asm";
  source.lines = &lines;
  symbols::append(source.labels, {"GO", 32768, 3});
  source.first_pass_end = 1;
  source.listing.start = 32768;
  source.listing.statements = {
      {1, 32768, 0},
      {3, 32768, 1}
  };

  EXPECT_EQ(listing_text(assembly, 32768, Code(1, '\0')),
            with_line_breaks("Addr Bytes       Line   Source\n"
                             "\n"
                             "File main.asm\n"
                             "8000                1           ORG 32768\n"
                             "                    2           IF DEBUG\n"
                             "\n"
                             "File inc.asm\n"
                             "8000 00             1   GO      NOP\n"
                             "\n"
                             "File main.asm\n"
                             "                    4           ENDIF\n"
                             "\n"
                             "Labels by name\n"
                             "Name  Decimal  Hex   File\n"
                             "GO      32768  8000  inc.asm\n"
                             "\n"
                             "Labels by address\n"
                             "Name  Decimal  Hex   File\n"
                             "GO      32768  8000  inc.asm\n"));
}

}  // namespace
}  // namespace keltro::output
