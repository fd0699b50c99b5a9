#include "output/symbol_file.h"

#include <algorithm>
#include <vector>

#include "host/platform.h"
#include "output/listing.h"

namespace keltro::output {

Text symbol_text(const symbols::Assembly& assembly) {
  std::vector<ListedLabel> labels = listed_labels(assembly);
  std::stable_sort(labels.begin(), labels.end(), by_address);
  symbols::LabelTable written;  // the names given a line so far
  Text out;
  for (const ListedLabel& label : labels) {
    // Two sources may each have a LOOP; a second EQU of it would not assemble.
    bool again = written.find(label.name) != symbols::LabelTable::npos;
    if (!again) symbols::append(written, {label.name, label.value, 0});
    out += again ? "; " : "";
    out += label.name;
    out += " EQU 0" + hex_digits(label.value) + "H";
    out += host::platform::line_break();
  }
  return out;
}

}  // namespace keltro::output
