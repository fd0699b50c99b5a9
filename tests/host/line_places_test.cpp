#include "host/line_places.h"

#include <gtest/gtest.h>

#include "host/console.h"
#include "host/platform.h"

namespace keltro::host {
namespace {

Text shown(const std::optional<LinePlace>& place) {
  if (!place) return "none";
  return std::to_string(place->file) + ":" + std::to_string(place->line) + "@" +
         std::to_string(place->call);
}

// Lines written one below the other, or at one place (an INCBIN's rows), take one record a run;
// each line still has its own place.
TEST(LinePlaces, RunsOfLinesGiveEachLineItsPlace) {
  LinePlaces places;
  places.files.push_back({
      "main.asm", "src/main.asm", {"ORG 100", "INCLUDE x", "INCBIN y"}
  });
  places.files.push_back({"x", "src/x", {"NOP"}});
  for (LinePlace place : {
           LinePlace{0, -1, 1},
           LinePlace{0, -1, 2},
           LinePlace{1, -1, 1},
           LinePlace{0, -1, 3},
           LinePlace{0, -1, 3},
           LinePlace{0, -1, 3},
           LinePlace{0, 0,  7},
           LinePlace{0, 0,  8}
  }) {
    places.add(place);
  }
  const char* expected[] = {"none",   "0:1@-1", "0:2@-1", "1:1@-1", "0:3@-1",
                            "0:3@-1", "0:3@-1", "0:7@0",  "0:8@0",  "none"};
  for (long long line = 0; line <= 9; ++line) {
    EXPECT_EQ(shown(places.place_of(line)), expected[line]) << line;
  }
  std::optional<WrittenPlace> written = places.written_place(3);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->file, "x");
  EXPECT_EQ(written->path, "src/x");
  EXPECT_EQ(written->line, 1);
  EXPECT_EQ(written->text, "NOP");
}

// A message about a line of a source with places names where the line was written.
TEST(LinePlaces, MessagesNameWhereTheLineWasWritten) {
  LinePlaces places;
  places.files.push_back({"main.asm", "src/main.asm", {}});
  places.files.push_back({"inc.asm", "src/inc.asm", {}});
  places.add({0, -1, 1});
  places.add({1, -1, 5});
  Text output;
  Text errors;
  Console console(output, errors);
  console.report(SourceName("main.asm", &places), "Statement not recognized", 2);
  console.report("main.asm", "Statement not recognized", 2);
  auto lines = [](std::string_view t) {
    return text::replace_all(t, "\n", platform::line_break());
  };
  EXPECT_EQ(output, lines("\nINC.ASM: Statement not recognized at line 5\n\n"
                          "MAIN.ASM: Statement not recognized at line 2\n"));
  EXPECT_EQ(errors, lines("src/inc.asm:5: error: Statement not recognized\n"
                          "main.asm:2: error: Statement not recognized\n"));
}

}  // namespace
}  // namespace keltro::host
