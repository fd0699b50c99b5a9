#include "operands/encode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/console.h"
#include "operands/classify.h"
#include "operands/evaluate.h"
#include "operands/fraction.h"
#include "operands/substitute.h"
#include "syntax/foreign.h"
#include "syntax/literals.h"

namespace keltro::operands {

namespace {

using syntax::is_literal;
using syntax::literal_value;
using text::number_text;
using text::to_upper;

// The text between the first and the last byte, whatever they are.
Text without_ends(std::string_view t) { return Text(inner_text(t, 1, 1)); }

[[noreturn]] void report_and_stop(Assembly& assembly, const host::SourceName& file,
                                  const Text& message, long long line, std::string_view note = {}) {
  assembly.console.report(file, message, line, note);
  host::stop_run();
}

[[noreturn]] void report_bad_escape(Assembly& assembly, const host::SourceName& file,
                                    std::string_view escape, long long line) {
  report_and_stop(assembly, file, "Unknown escape " + Text(escape), line,
                  text::bad_escape_note(escape));
}

// An operand with its names replaced by their values, and the value of that text read both ways
// (evaluate_both_ways).
struct OperandValue {
  Substitution substitution;
  Evaluation evaluation;
};

// Evaluates the expression that the operand became once its names were replaced, first noting
// where the operand stands, for the note of a run-time error. No value when it could not be
// evaluated while names stood in for values further down: the reading is done again, with
// better values.
std::optional<Evaluation> evaluate_operand(Assembly& assembly, const host::SourceName& file,
                                           std::string_view operand, const Text& expression,
                                           long long line) {
  // Only a backslash can begin an escape: an operand without one is not scanned.
  if (expression.find('\\') != Text::npos) {
    for (std::size_t i = 0; i < expression.size();) {
      std::size_t end = text::end_of_quoted(expression, i);
      if (end == i) {
        ++i;
        continue;
      }
      if (expression[i] == '"' && expression[end - 1] == '"' && end - i >= 2) {
        text::StringBytes bytes =
            text::string_bytes(std::string_view(expression).substr(i + 1, end - i - 2));
        if (!bytes.bad_escape.empty()) report_bad_escape(assembly, file, bytes.bad_escape, line);
      }
      i = end;
    }
  }
  assembly.evaluating.file.assign(file.name);
  assembly.evaluating.places = file.places;
  assembly.evaluating.line = line;
  assembly.evaluating.operand.assign(operand);
  std::optional<Evaluation> value;
  try {
    value = evaluate_both_ways(expression);
  } catch (const host::RunStopped& stopped) {
    // (Y-Z)/W with Y, Z and W defined further down is 0/0 only while 0 stands in for them.
    if (!stopped.runtime_error || !assembly.provisional()) throw;
    assembly.put_off = true;
  }
  assembly.evaluating.file.clear();  // no later run-time error is this operand's
  return value;
}

// Calls `visit` with each item of a comma list: the blank-separated words once every comma
// outside a double-quoted string became a blank; a string is one piece of its item, blanks and
// commas included. A list without any word is one empty word, which encodes like the empty
// literal.
template <typename Visit>
void for_each_item(std::string_view list, Visit visit) {
  bool any = false;
  std::size_t begin = std::string_view::npos;
  // Items are cut at commas; a blank is left only beside MOD, HIGH and LOW (DEFB HIGH X,1).
  for (std::size_t i = 0; i <= list.size();) {
    if (i == list.size() || list[i] == ',') {
      if (begin != std::string_view::npos) {
        visit(text::trim_end(list.substr(begin, i - begin), text::is_blank_byte));
        any = true;
        begin = std::string_view::npos;
      }
      ++i;
      continue;
    }
    if (begin == std::string_view::npos && list[i] != ' ') begin = i;
    i = std::max(text::end_of_quoted(list, i), i + 1);
  }
  if (!any) visit(std::string_view());
}

// Whether the operand is one double-quoted string: it opens with a quote and its closing quote
// is the last byte.
bool is_string(std::string_view operand) {
  return operand.size() >= 2 && operand.front() == '"' &&
         text::closing_quote(operand, 0) == operand.size() - 1;
}

// The bytes of the double-quoted string that is the operand, its escapes read; an escape that is
// none stops the run at the line.
Code string_bytes(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                  long long line) {
  text::StringBytes bytes = text::string_bytes(inner_text(operand, 1, 1));
  if (!bytes.bad_escape.empty()) report_bad_escape(assembly, file, bytes.bad_escape, line);
  return std::move(bytes.bytes);
}

// Stops the run at an operand that holds a string the way another assembler writes it but that
// KELTRO would read as something else: a double quote inside a double-quoted string
// ("say "hi"", "a""b"), or a text of more than one character in single quotes ('hello').
void check_quoted_pieces(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                         long long line) {
  if (operand.starts_with('"')) {
    std::size_t close = text::closing_quote(operand, 0);
    if (close != std::string_view::npos && close + 1 < operand.size()) {
      char next = operand[close + 1];
      if (next == '"' || (!text::separates_operand_words(next) && next != '\'')) {
        report_and_stop(assembly, file, "Statement not recognized", line,
                        "a double quote ends the string " + Text(operand.substr(0, close + 1)) +
                            ": write \\\" for a double quote inside a string "
                            "(\"say \\\"hi\\\"\")");
      }
    }
  }
  for (std::size_t i = 0; i < operand.size();) {
    if (operand[i] == '"') {
      i = text::end_of_quoted(operand, i);
      continue;
    }
    // A quote after a word is part of it (AF'); one that begins a piece is a character in
    // single quotes only as 'A'.
    bool begins_piece = i == 0 || text::separates_operand_words(operand[i - 1]);
    if (operand[i] != '\'' || !begins_piece) {
      ++i;
      continue;
    }
    std::string_view rest = operand.substr(i);
    if (rest.starts_with("''''")) {
      report_and_stop(assembly, file, "Statement not recognized", line,
                      "'''' is a single quote written twice inside single quotes, which KELTRO "
                      "does not read: write \"'\" or 27h");
    }
    if (text::end_of_quoted(operand, i) != i) {
      i += 3;
      continue;
    }
    std::size_t close = rest.find('\'', 1);
    if (close != std::string_view::npos && close > 1) {
      bool doubled = rest.find("''", 1) != std::string_view::npos;
      report_and_stop(assembly, file, "Statement not recognized", line,
                      doubled ? "a text in single quotes is one character here ('A'), and a "
                                "doubled single quote is none: write the text in double "
                                "quotes (DEFM \"It's\")"
                              : "a text in single quotes is one character here ('A'): write "
                                "a longer text in double quotes (DEFM \"hello\")");
    }
    ++i;
  }
}

// Refuses an operand that is not one value: a comma outside quotes (LD HL,1,2), or brackets
// that do not pair up (LD HL,(1234).
void check_single_value(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                        long long line) {
  bool plain = true;  // no comma, bracket or quote: one value, nothing to check
  for (char c : operand) {
    if (c == ',' || c == '(' || c == ')' || c == '"' || c == '\'') {
      plain = false;
      break;
    }
  }
  if (plain) return;
  if (std::size_t comma = text::find_unquoted(operand, ','); comma != std::string_view::npos) {
    report_and_stop(assembly, file, "Statement not recognized", line,
                    Text(operand) +
                        " is a list or a third operand where one value is due: "
                        "remove " +
                        Text(operand.substr(comma)));
  }
  if (!brackets_balance(operand)) {
    bool unclosed = operand.starts_with('(') && !operand.ends_with(')');
    report_and_stop(
        assembly, file, "Statement not recognized", line,
        unclosed
            ? "the bracket in " + Text(operand) + " is not closed: write " + Text(operand) + ")"
            : "the brackets in " + Text(operand) + " do not pair up: every ( needs its )");
  }
}

// While the labels are placed, whether a word that reads as a number (ABH) is a label that the
// reading before found further down, as the second pass will take it. The first reading takes the
// number and notes that the source must be read again, in case such a label turns up.
bool names_label_further_down(Assembly& assembly, std::string_view word) {
  if (!assembly.reading_ahead) return false;
  if (!assembly.earlier_reading) {
    assembly.read_number_like_name = true;
    return false;
  }
  return assembly.earlier_reading->value_of(word).has_value();
}

// A number, unless it may name a label and one of the tables defines that name (FADEH).
bool reads_as_number(Assembly& assembly, std::string_view operand, const LabelTable* first,
                     const LabelTable* second) {
  if (!is_literal(operand)) return false;
  if (!may_name_label(operand)) return true;
  if ((first && first->value_of(operand)) || (second && second->value_of(operand))) return false;
  return !names_label_further_down(assembly, operand);
}

// Replaces each name of the operand, as a whole word, by the decimal value it has in the first
// table that holds it (a negative one in brackets).
Substitution substitute_labels(Assembly& assembly, const host::SourceName& file,
                               std::string_view operand, const LabelTable* first,
                               const LabelTable& second, long long line) {
  Substitution result = substitute_names(operand, [&](std::string_view name) {
    if (name == "$") return std::optional<long long>(assembly.statement_address);
    std::optional<long long> value = first ? first->value_of(name) : std::nullopt;
    if (!value) value = second.value_of(name);
    if (value || !assembly.reading_ahead) return value;
    if (syntax::is_literal(name)) {
      if (!may_name_label(name) || !names_label_further_down(assembly, name)) return value;
      assembly.read_earlier_value = true;
      return assembly.earlier_reading->value_of(name);
    }
    // A name defined further down, while the labels are being placed: its value of the reading
    // before, or 0 in the first reading; the pass reads the source again.
    if (assembly.earlier_reading) value = assembly.earlier_reading->value_of(name);
    (value ? assembly.read_earlier_value : assembly.read_missing_value) = true;
    return value ? value : std::optional<long long>(0);
  });
  if (result.undefined) {
    // A register where the form wants a value (LD SP,DE) is read as a name.
    // While the labels are placed, only EQU, DEFP, DEFS, ORG and IF values are read; no library
    // is looked for there.
    Text note = is_register_form(*result.undefined)
                    ? "a register, and no form of this instruction takes it here: "
                      "see the instruction in the manual"
                : is_index_half_spelling(*result.undefined)
                    ? "sjasmplus's spelling of a half of IX or IY, the register where no label "
                      "has the name, but not after LD IXH, IXL, IYH or IYL: write the half as "
                      "IXH, IXL, IYH or IYL there"
                : assembly.placing_labels
                    ? "a value of EQU, DEFP, DEFS, ORG or IF takes the names its source defines; a "
                      "library's entry label has no address before the code is placed"
                    : Text();
    report_and_stop(assembly, file, "Undefined label " + to_upper(*result.undefined), line, note);
  }
  return result;
}

// The operand as "Label value too big" shows it: one enclosing pair of brackets removed.
Text shown_operand(std::string_view operand) {
  return to_upper(operand.starts_with('(') ? without_ends(operand) : operand);
}

// The whole number that a value in range gives the code: the fraction dropped towards the lower
// whole number (3.5 gives 3, -3.5 gives -4, the bytes of 65532.5).
long long whole_number(double v) { return static_cast<long long>(std::floor(near_whole(v))); }

// The value of an operand for a width of `span` values (256 or 65536), as the code takes it: from
// -span/2 to span-1, a fraction dropped (whole_number). A negative value stands for span plus
// it; one that the width cannot hold as a signed number is refused as it stands: -129 is no
// byte, and folding it would give 127. No value when a value out of range was put off while
// names stood in for values further down.
std::optional<long long> value_in_range(Assembly& assembly, const host::SourceName& file,
                                        std::string_view operand, double v, double span,
                                        long long line) {
  v = near_whole(v);
  double folded = v < 0 ? v + span : v;
  bool refused = !(v >= -span / 2) || folded > span - 1;
  if (!refused) return whole_number(v);
  if (assembly.provisional()) {
    // COUNT EQU LATER-MSG: LATER may be 0 for now.
    assembly.put_off = true;
    return std::nullopt;
  }
  report_and_stop(assembly, file,
                  "Label value too big " + shown_operand(operand) + " = " +
                      number_text(v >= -span && v < -span / 2 ? v : folded),
                  line);
}

// The bytes, low first, that a value from -span/2 to span-1 gives in `size` bytes.
Code value_bytes(long long v, std::size_t size) {
  Code code;
  for (std::size_t i = 0; i < size; ++i) code += static_cast<char>((v >> (8 * i)) & 0xFF);
  return code;
}

// Warns once a line where a division left a fraction and the code gets another value than
// whole-number division at each step gives: real division is kept, and the note gives both
// values and how to write either without the warning.
void warn_of_fraction(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                      const OperandValue& value, long long code_value, long long line) {
  const Evaluation& e = value.evaluation;
  if (!e.whole || !std::isfinite(*e.whole)) return;
  double whole = near_whole(*e.whole);
  if (whole == static_cast<double>(code_value) || !assembly.warn_of_fractions) return;
  if (assembly.provisional()) {
    assembly.put_off = true;  // the reading that confirms the values warns
    return;
  }
  if (!assembly.fraction_warnings.emplace(file, line).second) return;
  Text shown = to_upper(is_enclosed(operand) ? inner_text(operand, 1, 1) : operand);
  Text code_text = number_text(static_cast<double>(code_value));
  assembly.console.warn(file, {"Division leaves a fraction ", shown, " = ", code_text}, line,
                        fraction_note(operand, value.substitution.text, e, code_value));
  assembly.exit_status = 2;
}

// The value of an operand on the expression path for a width of `span` values, checked as
// value_in_range does; a division that left a fraction is warned of where `in_code`.
std::optional<long long> expression_value(Assembly& assembly, const host::SourceName& file,
                                          std::string_view operand, const LabelTable* first,
                                          const LabelTable& second, double span, bool in_code,
                                          long long line) {
  OperandValue value{substitute_labels(assembly, file, operand, first, second, line), {}};
  std::optional<Evaluation> e =
      evaluate_operand(assembly, file, operand, value.substitution.text, line);
  if (!e) return std::nullopt;
  value.evaluation = *e;
  std::optional<long long> v = value_in_range(assembly, file, operand, e->value, span, line);
  if (v && in_code) warn_of_fraction(assembly, file, operand, value, *v, line);
  return v;
}

// The value of a 16-bit operand, with the label table: a memory operand (nn) gives the address
// inside the brackets. 0 for a value put off.
long long word_operand_value(Assembly& assembly, const host::SourceName& file,
                             std::string_view operand, const LabelTable& table, bool in_code,
                             long long line) {
  std::string_view op = is_enclosed(operand) ? inner_text(operand, 1, 1) : operand;
  if (reads_as_number(assembly, op, &assembly.defp_names, &table)) {
    std::uint64_t v = literal_value(op);
    if (v > 65535) report_and_stop(assembly, file, "Number too big", line);
    return static_cast<long long>(v);
  }
  return expression_value(assembly, file, op, &assembly.defp_names, table, 65536, in_code, line)
      .value_or(0);
}

}  // namespace

Code encode_word(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                 const LabelTable* table, long long line) {
  check_single_value(assembly, file, operand, line);
  // A memory operand (nn) encodes the address inside the brackets.
  std::string_view op = is_enclosed(operand) ? inner_text(operand, 1, 1) : operand;
  if (text::has_quote(op)) {
    check_quoted_pieces(assembly, file, op, line);
    // Two characters make a word to some assemblers, an error to others: one is a value here.
    if (is_string(op) && string_bytes(assembly, file, op, line).size() != 1) {
      report_and_stop(assembly, file, "Statement not recognized", line,
                      "a string in an instruction is one character, and " + Text(op) +
                          " is not: write one, or the word's value (LD HL,6261H)");
    }
  }
  if (!table) return Code(2, '\0');
  return value_bytes(word_operand_value(assembly, file, operand, *table, true, line), 2);
}

long long operand_value(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                        const LabelTable& table, bool in_code, long long line) {
  check_single_value(assembly, file, operand, line);
  return word_operand_value(assembly, file, operand, table, in_code, line);
}

Code encode_word_list(Assembly& assembly, const host::SourceName& file, std::string_view list,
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

namespace {

// One byte of a value, or the bytes of a double-quoted string of any length; with
// `mark_string_end` the last byte of a string has bit 7 set (DC).
Code encode_data_item(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                      const LabelTable* table, long long line, bool mark_string_end = false) {
  if (text::has_quote(operand)) check_quoted_pieces(assembly, file, operand, line);
  if (is_string(operand) ||
      (operand.starts_with('"') && text::closing_quote(operand, 0) == operand.npos)) {
    Code bytes = encode_string(assembly, file, operand, line);
    if (mark_string_end && !bytes.empty()) bytes.back() = static_cast<char>(bytes.back() | 0x80);
    // As many bytes as the second pass gives, so later labels get the same addresses.
    if (!table) std::fill(bytes.begin(), bytes.end(), '\0');
    return bytes;
  }
  if (!table) return Code(1, '\0');
  if (reads_as_number(assembly, operand, nullptr, table)) {
    std::uint64_t v = literal_value(operand);
    if (v > 255) report_and_stop(assembly, file, "Number too big", line);
    return Code(1, static_cast<char>(static_cast<unsigned char>(v)));
  }
  // Brackets stay in the text: (5) is an expression in parentheses here.
  return value_bytes(
      expression_value(assembly, file, operand, nullptr, *table, 256, true, line).value_or(0), 1);
}

}  // namespace

Code encode_byte(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                 const LabelTable* table, long long line) {
  check_single_value(assembly, file, operand, line);
  // A string stands for one character here: LD A,"yz" has no meaning.
  if (is_string(operand) && string_bytes(assembly, file, operand, line).size() != 1) {
    report_and_stop(assembly, file, "Statement not recognized", line,
                    "a string in an instruction is one character, and " + Text(operand) +
                        " is not: write one, or put the text in a DEFM line");
  }
  return encode_data_item(assembly, file, operand, table, line);
}

Code encode_byte_list(Assembly& assembly, const host::SourceName& file, std::string_view list,
                      const LabelTable* table, long long line, bool mark_string_ends) {
  if (!list.empty() && list.back() == ',') {
    report_and_stop(assembly, file, "Statement not recognized", line,
                    "the list ends in a comma: write the value after it, or remove it");
  }
  Code code;
  for_each_item(list, [&](std::string_view item) {
    code += encode_data_item(assembly, file, item, table, line, mark_string_ends);
  });
  return code;
}

Code encode_string(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                   long long line) {
  if (!is_string(operand)) {
    report_and_stop(assembly, file, "Unterminated string", line,
                    Text(operand) +
                        " is not one string between double quotes: end it with \", "
                        "and put any value after it on a DEFB line of its own");
  }
  return string_bytes(assembly, file, operand, line);
}

Code encode_displacement(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                         const LabelTable* table, long long line) {
  if (!operand.ends_with(')')) {
    report_and_stop(
        assembly, file, "Statement not recognized", line,
        "the bracket in " + Text(operand) + " is not closed: write " + Text(operand) + ")");
  }
  // (IX+5) -> "+5": the sign stays with the displacement.
  Text d(inner_text(operand, 3, 1));
  // A displacement that is one decimal number after its signs (+200, -129) is range-checked in
  // both passes; any other by its value, names included, once the labels are known: (IX+OFS)
  // with OFS = 200 is out of range, not IX-56, and (IY+235/5) is 47.
  std::size_t digits = d.find_first_not_of("+-");
  if (digits != Text::npos && digits > 0 &&
      d.find_first_not_of("0123456789", digits) == Text::npos) {
    std::string_view signs = std::string_view(d).substr(0, digits);
    double n = text::leading_number(std::string_view(d).substr(digits));
    if (std::count(signs.begin(), signs.end(), '-') % 2 == 1) n = -n;
    if (n > 127 || n < -128) report_and_stop(assembly, file, "Displacement out of range", line);
  }
  check_single_value(assembly, file, d, line);
  if (!table || d.empty()) return Code(1, '\0');
  std::optional<long long> v =
      expression_value(assembly, file, d, nullptr, *table, 256, true, line);
  if (v && (*v > 127 || *v < -128))
    report_and_stop(assembly, file, "Displacement out of range", line);
  return value_bytes(v.value_or(0), 1);
}

Code encode_relative_jump(Assembly& assembly, const host::SourceName& file, long long address,
                          std::string_view operand, const LabelTable* table, long long line) {
  check_single_value(assembly, file, operand, line);
  if (!table) return Code(1, '\0');
  // A literal is the displacement byte itself, not a target address.
  if (reads_as_number(assembly, operand, nullptr, table)) {
    std::uint64_t v = literal_value(operand);
    if (v > 255) report_and_stop(assembly, file, "Number too big", line);
    return Code(1, static_cast<char>(static_cast<unsigned char>(v)));
  }
  // A label, or an expression of the target address: LOOP-2, $+4.
  // The distance is worked out in real numbers, so that a target far out of range (or with a
  // fraction, which is dropped) is reported, never wrapped.
  double target = 0;
  if (std::optional<long long> label = table->value_of(operand)) {
    target = static_cast<double>(*label);
  } else {
    OperandValue value{substitute_labels(assembly, file, operand, nullptr, *table, line), {}};
    std::optional<Evaluation> e =
        evaluate_operand(assembly, file, operand, value.substitution.text, line);
    if (!e) return Code(1, '\0');
    value.evaluation = *e;
    target = std::trunc(e->value);
    if (std::isfinite(target) && std::fabs(target) < 1e15) {
      warn_of_fraction(assembly, file, operand, value, static_cast<long long>(target), line);
    }
  }
  double distance = target - static_cast<double>(address) - 2;
  if (!(distance >= -128 && distance <= 127)) {
    report_and_stop(assembly, file,
                    "Jump out of range " + to_upper(operand) + " = " + number_text(distance), line);
  }
  auto d = static_cast<int>(distance);
  return Code(1, static_cast<char>(static_cast<unsigned char>(d < 0 ? 256 + d : d)));
}

Code encode_port(Assembly& assembly, const host::SourceName& file, std::string_view operand,
                 const LabelTable* table, long long line) {
  check_single_value(assembly, file, operand, line);
  return encode_byte(assembly, file, without_ends(operand), table, line);
}

}  // namespace keltro::operands
