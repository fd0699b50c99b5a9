#include "symbols/labels.h"

namespace keltro::symbols {

LabelTable& DEFPTABLE() {
  static LabelTable table;
  return table;
}

void RESETDEFP() { DEFPTABLE() = LabelTable{}; }

}  // namespace keltro::symbols
