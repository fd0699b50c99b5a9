#include "source/labels.h"

namespace keltro::source {

LabelTable& DEFPTABLE() {
  static LabelTable table;
  return table;
}

void RESETDEFP() { DEFPTABLE() = LabelTable{}; }

}  // namespace keltro::source
