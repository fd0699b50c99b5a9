// Placeholder until the passes land.
#include "source/passes.h"

namespace keltro::source {

std::optional<long long> GETLABELS(const Text&, const Text&, long long start, LabelTable&,
                                   ReferenceList&) {
  return start;
}
std::optional<Code> COMPILE(const Text&, const Text&, long long, LabelTable&) { return Code{}; }
std::optional<Code> GETBLOCK(const Text&, const Text&, long long, const LabelTable&) {
  return Code{};
}

}  // namespace keltro::source
