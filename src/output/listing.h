#pragma once
// The assembly listing (BASE.LST) of an assembled program, and the labels it shares with the
// symbol file.

#include <string_view>
#include <vector>

#include "symbols/assembly.h"
#include "text/text.h"

namespace keltro::output {

// A label of the assembled program as the listing and the symbol file show it.
struct ListedLabel {
  std::string_view name;  // as written
  long long value = 0;
  std::string_view file;  // the file that defines it, as messages name it
};

// Every label of every source of the run, source by source as the label listing gives them:
// its own labels, EQU and DEFP names, and a library's entry label once.
std::vector<ListedLabel> listed_labels(const symbols::Assembly& assembly);

// The listing of the run that gave `code` at `origin`: every line of every source with its
// address, its bytes and its line number, under the name of the file it was written in; then
// the labels by name and by address. Lines end with the build's line break. A `first_line`
// that is not empty stands above the heading.
Text listing_text(const symbols::Assembly& assembly, long long origin, const Code& code,
                  std::string_view first_line = {});

// At least four upper-case hex digits.
Text hex_digits(long long value);
// The order of labels by address, then by name ignoring case.
bool by_address(const ListedLabel& a, const ListedLabel& b);

}  // namespace keltro::output
