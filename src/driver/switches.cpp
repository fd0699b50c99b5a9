#include "driver/switches.h"

#include "host/platform.h"

namespace keltro::driver {

namespace {

// A switch text that was surely meant as the listing switch but is not /l: -l, -L, /L, --list.
bool looks_like_listing_switch(const Text& switches) {
  std::size_t letters = switches.find_first_not_of("-/");
  if (letters == 0 || letters == Text::npos) return false;
  Text word = text::to_upper(std::string_view(switches).substr(letters));
  return word == "L" || word == "LIST";
}

// Whether the switch text is made of the switches KELTRO has alone: /l, /a, /s, /b, /z and /p, each
// a slash and the letters (/as, /a/s).
bool is_known_switch_text(std::string_view switches) {
  if (!switches.starts_with('/')) return false;
  for (std::size_t i = 0; i < switches.size(); ++i) {
    char c = switches[i];
    bool letter = c == 'l' || c == 'a' || c == 's' || c == 'b' || c == 'z' || c == 'p';
    bool slash_before_letter = i + 1 < switches.size() && switches[i + 1] != '/';
    if (c == '/' ? !slash_before_letter : !letter) return false;
  }
  return true;
}

constexpr const char* kSwitches =
    "the switches are /l (list the labels), /a (also write NAME.LST), /s (also write "
    "NAME.SYM), /b (also write NAME.BIN), /z (also write NAME.SNA) and /p (read pasmo's PROC, "
    "LOCAL and _ labels), lower case, after the file name";

}  // namespace

bool asks_for(std::string_view switches, char letter) {
  bool after_slash = false;
  for (char c : switches) {
    if (c == '/') {
      after_slash = true;
    } else if (c >= 'a' && c <= 'z' && after_slash) {
      if (c == letter) return true;
    } else if (!(c >= 'A' && c <= 'Z')) {
      after_slash = false;
    }
  }
  return false;
}

void note_ignored_switches(host::Console& console, const Text& argument,
                           const std::optional<Text>& switches,
                           const std::vector<Text>& more_arguments) {
  if (switches && looks_like_listing_switch(*switches) && switches->find("/l") == Text::npos) {
    console.print_error_line("Note: the switch " + *switches +
                             " is ignored and the source is assembled; the listing switch is /l, "
                             "lower case (keltro " +
                             host::platform::shell_word(argument) + " /l)");
  } else if (switches && !is_known_switch_text(*switches)) {
    // A switch of another assembler (-a, /A, -o) changes nothing here: say so, never guess.
    bool some_known = switches->find("/l") != Text::npos || asks_for(*switches, 'a') ||
                      asks_for(*switches, 's') || asks_for(*switches, 'b') ||
                      asks_for(*switches, 'z') || asks_for(*switches, 'p');
    console.print_error_line(
        some_known ? "Note: in " + *switches +
                         " only /l, /a, /s, /b, /z and /p count, the rest is ignored; " + kSwitches
                   : "Note: " + *switches + " is no switch of KELTRO; " + kSwitches);
  }
  if (!more_arguments.empty()) {
    Text ignored;
    for (const Text& more : more_arguments) ignored += (ignored.empty() ? "" : " ") + more;
    console.print_error_line("Note: " + ignored +
                             " is ignored: KELTRO takes the file name and one switch text; " +
                             kSwitches);
  }
}

}  // namespace keltro::driver
