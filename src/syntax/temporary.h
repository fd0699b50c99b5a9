#pragma once
// Temporary labels: a label whose name is a decimal number may be defined again and again. In an
// operand, nB (or n_B) names the nearest label n above, nF (or n_F) the nearest one below; where
// the source defines no label n, 1B is still the binary number 1.
//
// Each definition becomes a label of its own, named n?k for the k-th label n of the source, and
// the references in the operands name it; the listings leave these names out.

#include <map>
#include <optional>
#include <string_view>

#include "host/console.h"
#include "syntax/source_lines.h"
#include "text/text.h"

namespace keltro::syntax {

struct Statement;

// Whether the label is a decimal number, and so a temporary label.
bool is_temporary_label(std::string_view label);
// Whether the name is one that a temporary label was given (n?k).
bool is_temporary_name(std::string_view name);
// The reference as written for a temporary label's name that no definition reached: 1?3 is 1F.
Text forward_reference_text(std::string_view name);

// The temporary labels of one reading of a source, in the order its statements are read.
class TemporaryLabels {
 public:
  explicit TemporaryLabels(const SourceLines& lines) : lines_(lines) {}
  // Gives the statement's temporary label its name and makes each reference in its operands
  // name its label; the operands are as written, before their literals are rewritten. False
  // after a message (a reference to a label n that stands only on the other side).
  bool resolve(host::Console& console, const host::SourceName& file, Statement& statement);

 private:
  // How many labels n the whole source defines, by n.
  const std::map<Text, long long, std::less<>>& totals();
  bool resolve_operand(host::Console& console, const host::SourceName& file, Text& operand,
                       long long line);

  const SourceLines& lines_;
  std::optional<std::map<Text, long long, std::less<>>> totals_;
  std::map<Text, long long, std::less<>> seen_;  // labels n read so far, by n
  Text label_;  // the name of the statement's label, while the statement is handed on
};

}  // namespace keltro::syntax
