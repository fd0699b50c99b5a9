#include "operands/encode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/console.h"
#include "operands/classify.h"
#include "operands/evaluate.h"
#include "operands/substitute.h"
#include "syntax/literals.h"

namespace keltro::operands {

namespace {

using syntax::is_literal;
using syntax::literal_value;
using text::number_text;
using text::to_upper;

// The text between the first and the last byte, whatever they are.
Text without_ends(std::string_view t) { return Text(inner_text(t, 1, 1)); }

[[noreturn]] void report_and_stop(Assembly& assembly, const Text& file, const Text& message,
                                  long long line) {
  assembly.console.report(file, message, line);
  host::stop_run();
}

// Calls `visit` with each item of a comma list: the blank-separated words once every comma
// became a blank. A list without any word is one empty word, which encodes like the empty
// literal.
template <typename Visit>
void for_each_item(std::string_view list, Visit visit) {
  bool any = false;
  text::for_each_word(
      list, [](char c) { return c == ' ' || c == ','; },
      [&](std::string_view item) {
        visit(item);
        any = true;
      });
  if (!any) visit(std::string_view());
}

// Replaces each name of the operand by the decimal value it has in the first table that holds
// it. The replacement is textual and case-sensitive, each one working on the result of the one
// before: with AB and ABC defined, AB+ABC becomes 10+10C.
Text substitute_labels(Assembly& assembly, const Text& file, std::string_view operand,
                       const LabelTable* first, const LabelTable& second, long long line) {
  Substitution result = substitute_names(operand, [&](std::string_view name) {
    std::optional<long long> value = first ? first->value_of(name) : std::nullopt;
    return value ? value : second.value_of(name);
  });
  if (result.undefined) {
    report_and_stop(assembly, file, "Undefined label " + to_upper(*result.undefined), line);
  }
  return std::move(result.text);
}

// The operand as "Label value too big" shows it: one enclosing pair of brackets removed.
Text shown_operand(std::string_view operand) {
  return to_upper(operand.starts_with('(') ? without_ends(operand) : operand);
}

// Folds a negative value once by `span` and refuses what is still outside 0 .. span-1, a value
// below -span included.
double fold_into_range(Assembly& assembly, const Text& file, std::string_view operand, double v,
                       double span, long long line) {
  if (v < 0) v += span;
  if (v < 0 || v > span - 1) {
    report_and_stop(assembly, file,
                    "Label value too big " + shown_operand(operand) + " = " + number_text(v), line);
  }
  return v;
}

// Two bytes, low first, of a value from 0 to 65535; a fraction is dropped.
Code word_bytes(double v) {
  auto word = std::isfinite(v) ? static_cast<long long>(v) : 0;
  return {static_cast<char>(word & 0xFF), static_cast<char>((word >> 8) & 0xFF)};
}

}  // namespace

Code encode_word(Assembly& assembly, const Text& file, std::string_view operand,
                 const LabelTable* table, long long line) {
  if (!table) return Code(2, '\0');
  // A memory operand (nn) encodes the address inside the brackets.
  std::string_view op = operand.starts_with('(') ? inner_text(operand, 1, 1) : operand;
  if (is_literal(op)) {
    std::uint64_t v = literal_value(op);
    if (v > 65535) report_and_stop(assembly, file, "Number too big", line);
    return word_bytes(static_cast<double>(v));
  }
  Text expression = substitute_labels(assembly, file, op, &assembly.defp_names, *table, line);
  double v = fold_into_range(assembly, file, op, evaluate(expression), 65536, line);
  return word_bytes(v);
}

Code encode_word_list(Assembly& assembly, const Text& file, std::string_view list,
                      const LabelTable* table, long long line) {
  Code code;
  for_each_item(
      list, [&](std::string_view item) { code += encode_word(assembly, file, item, table, line); });
  return code;
}

long long word_value(const Code& code) {
  auto byte = [&](std::size_t i) {
    return i < code.size() ? static_cast<unsigned char>(code[i]) : 0;
  };
  return byte(0) + 256LL * byte(1);
}

Code encode_byte(Assembly& assembly, const Text& file, std::string_view operand,
                 const LabelTable* table, long long line) {
  bool string = operand.starts_with('"');
  if (!table) {
    // As many bytes as the second pass gives, so later labels get the same addresses.
    return string ? Code(operand.size() < 2 ? 0 : operand.size() - 2, '\0') : Code(1, '\0');
  }
  if (string) return encode_string(assembly, file, operand, line);
  if (is_literal(operand)) {
    std::uint64_t v = literal_value(operand);
    if (v > 255) report_and_stop(assembly, file, "Number too big", line);
    return Code(1, static_cast<char>(static_cast<unsigned char>(v)));
  }
  // Brackets stay in the text: (5) is an expression in parentheses here.
  Text expression = substitute_labels(assembly, file, operand, nullptr, *table, line);
  double v = fold_into_range(assembly, file, operand, evaluate(expression), 256, line);
  return Code(1, static_cast<char>(std::isfinite(v) ? static_cast<int>(v) : 0));
}

Code encode_byte_list(Assembly& assembly, const Text& file, std::string_view list,
                      const LabelTable* table, long long line) {
  if (!list.empty() && list.back() == ',')
    report_and_stop(assembly, file, "Statement not recognized", line);
  Code code;
  for_each_item(
      list, [&](std::string_view item) { code += encode_byte(assembly, file, item, table, line); });
  return code;
}

Code encode_string(Assembly& assembly, const Text& file, std::string_view operand, long long line) {
  if (operand.empty() || operand.back() != '"')
    report_and_stop(assembly, file, "Unterminated string", line);
  // No escapes: an inner quote is an ordinary byte, and a lone quote gives nothing.
  return without_ends(operand);
}

Code encode_displacement(Assembly& assembly, const Text& file, std::string_view operand,
                         const LabelTable* table, long long line) {
  // (IX+5) -> "+5": the sign stays with the displacement.
  Text d(inner_text(operand, 3, 1));
  // Only the leading decimal number is range-checked, in both passes; a name reads as 0 here
  // and is held to the 8-bit rule of encode_byte instead.
  double n = text::leading_number(d);
  if (n > 127 || n < -128) report_and_stop(assembly, file, "Displacement out of range", line);
  return encode_byte(assembly, file, d, table, line);
}

Code encode_relative_jump(Assembly& assembly, const Text& file, long long address,
                          std::string_view operand, const LabelTable* table, long long line) {
  if (!table) return Code(1, '\0');
  // A literal is the displacement byte itself, not a target address.
  if (is_literal(operand)) {
    std::uint64_t v = literal_value(operand);
    if (v > 255) report_and_stop(assembly, file, "Number too big", line);
    return Code(1, static_cast<char>(static_cast<unsigned char>(v)));
  }
  // The whole operand is one label name: LOOP+2 is looked up as it stands.
  std::optional<long long> target = table->value_of(operand);
  if (!target) report_and_stop(assembly, file, "Undefined label " + to_upper(operand), line);
  long long d = *target - address - 2;
  if (d < -128 || d > 127) {
    report_and_stop(assembly, file,
                    "Jump out of range " + to_upper(operand) + " = " + number_text(d), line);
  }
  return Code(1, static_cast<char>(static_cast<unsigned char>(d < 0 ? 256 + d : d)));
}

Code encode_port(Assembly& assembly, const Text& file, std::string_view operand,
                 const LabelTable* table, long long line) {
  return encode_byte(assembly, file, without_ends(operand), table, line);
}

}  // namespace keltro::operands
