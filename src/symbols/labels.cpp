#include "symbols/labels.h"

namespace keltro::symbols {

LabelTable& defp_table() {
  static LabelTable table;
  return table;
}

void reset_defp() { defp_table() = LabelTable{}; }

}  // namespace keltro::symbols
