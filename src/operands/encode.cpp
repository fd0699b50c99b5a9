#include "operands/encode.h"

#include <cmath>
#include <vector>

#include "host/console.h"
#include "operands/classify.h"
#include "operands/evaluate.h"
#include "syntax/literals.h"

namespace keltro::operands {

namespace {

using syntax::ISALLDIGIT;
using syntax::LITERALVALUE;
using text::MIDTEXT;
using text::NUMTEXT;
using text::STARTSWITH;
using text::TOUPPER;

// The text between the first and the last byte, whatever they are.
Text INNER(const Text& t) { return MIDTEXT(t, 2, static_cast<long long>(t.size()) - 2); }

[[noreturn]] void STOP(const Text& file, const Text& message, long long line) {
  host::REPORT(file, message, line);
  host::STOPRUN();
}

// The items of a comma list: the blank-separated words once every comma became a blank. A list
// without any word is one empty word, which encodes like the empty literal.
std::vector<Text> LISTITEMS(const Text& list) {
  return text::WORDS(text::REPLACETEXT(list, ",", " "));
}

// Replaces each name of the operand by the decimal value it has in the first table that holds
// it. The replacement is textual and case-sensitive, each one working on the result of the one
// before: with AB and ABC defined, AB+ABC becomes 10+10C.
Text SUBSTITUTE(const Text& file, const Text& operand, const LabelTable* first,
                const LabelTable& second, long long line) {
  Text result = operand;
  for (const Text& name : EXTRACTLABEL(operand)) {
    const symbols::LabelRecord* found = nullptr;
    if (first) {
      if (std::size_t at = symbols::FINDNAME(*first, name)) found = &first->records[at - 1];
    }
    if (!found) {
      if (std::size_t at = symbols::FINDNAME(second, name)) found = &second.records[at - 1];
    }
    if (!found) STOP(file, "Undefined label " + TOUPPER(name), line);
    result = text::REPLACETEXT(result, name, NUMTEXT(found->value));
  }
  return result;
}

// Folds a negative value once by `span` and refuses what is still outside 0 .. span-1, a value
// below -span included.
double FOLD(const Text& file, const Text& shown, double v, double span, long long line) {
  if (v < 0) v += span;
  if (v < 0 || v > span - 1) {
    STOP(file, "Label value too big " + shown + " = " + NUMTEXT(v), line);
  }
  return v;
}

// The operand as "Label value too big" shows it: one enclosing pair of brackets removed.
Text SHOWN(const Text& operand) {
  return TOUPPER(STARTSWITH(operand, "(") ? INNER(operand) : operand);
}

Code WORD(double v) {
  return text::BYTECHAR(text::MODULO(v, 256)) + text::BYTECHAR(text::TRUNCATE(v / 256));
}

}  // namespace

Code OP16(const Text& file, const Text& operand, const LabelTable* table, long long line) {
  if (!table) return Code(2, '\0');
  // A memory operand (nn) encodes the address inside the brackets.
  Text op = STARTSWITH(operand, "(") ? INNER(operand) : operand;
  if (ISALLDIGIT(op)) {
    std::uint64_t v = LITERALVALUE(op);
    if (v > 65535) STOP(file, "Number too big", line);
    return WORD(static_cast<double>(v));
  }
  Text expression = SUBSTITUTE(file, op, &symbols::DEFPTABLE(), *table, line);
  double v = FOLD(file, SHOWN(op), EVALEXPR(expression), 65536, line);
  return WORD(v);
}

Code OP16LIST(const Text& file, const Text& list, const LabelTable* table, long long line) {
  Code code;
  for (const Text& item : LISTITEMS(list)) code += OP16(file, item, table, line);
  return code;
}

long long GETVAL16(const Code& code) {
  return text::BYTECODE(code) + 256LL * text::BYTECODE(MIDTEXT(code, 2, 1));
}

Code OP8(const Text& file, const Text& operand, const LabelTable* table, long long line) {
  bool string = STARTSWITH(operand, "\"");
  if (!table) {
    // As many bytes as the second pass gives, so later labels get the same addresses.
    return string ? Code(operand.size() < 2 ? 0 : operand.size() - 2, '\0') : Code(1, '\0');
  }
  if (string) return OPSTR(file, operand, line);
  if (ISALLDIGIT(operand)) {
    std::uint64_t v = LITERALVALUE(operand);
    if (v > 255) STOP(file, "Number too big", line);
    return Code(1, static_cast<char>(static_cast<unsigned char>(v)));
  }
  // Brackets stay in the text: (5) is an expression in parentheses here.
  Text expression = SUBSTITUTE(file, operand, nullptr, *table, line);
  double v = FOLD(file, SHOWN(operand), EVALEXPR(expression), 256, line);
  return text::BYTECHAR(v);
}

Code OP8LIST(const Text& file, const Text& list, const LabelTable* table, long long line) {
  if (!list.empty() && list.back() == ',') STOP(file, "Statement not recognized", line);
  Code code;
  for (const Text& item : LISTITEMS(list)) code += OP8(file, item, table, line);
  return code;
}

Code OPSTR(const Text& file, const Text& operand, long long line) {
  if (operand.empty() || operand.back() != '"') STOP(file, "Unterminated string", line);
  // No escapes: an inner quote is an ordinary byte, and a lone quote gives nothing.
  return INNER(operand);
}

Code OPDSP(const Text& file, const Text& operand, const LabelTable* table, long long line) {
  // (IX+5) -> "+5": the sign stays with the displacement.
  Text d = MIDTEXT(operand, 4, static_cast<long long>(operand.size()) - 4);
  // Only the leading decimal number is range-checked, in both passes; a name reads as 0 here
  // and is held to the 8-bit rule of OP8 instead.
  double n = text::TEXTNUM(d);
  if (n > 127 || n < -128) STOP(file, "Displacement out of range", line);
  return OP8(file, d, table, line);
}

Code OPJRL(const Text& file, long long address, const Text& operand, const LabelTable* table,
           long long line) {
  if (!table) return Code(1, '\0');
  // A literal is the displacement byte itself, not a target address.
  if (ISALLDIGIT(operand)) {
    std::uint64_t v = LITERALVALUE(operand);
    if (v > 255) STOP(file, "Number too big", line);
    return Code(1, static_cast<char>(static_cast<unsigned char>(v)));
  }
  // The whole operand is one label name: LOOP+2 is looked up as it stands.
  std::size_t at = symbols::FINDNAME(*table, operand);
  if (!at) STOP(file, "Undefined label " + TOUPPER(operand), line);
  long long d = table->records[at - 1].value - address - 2;
  if (d < -128 || d > 127) {
    STOP(file, "Jump out of range " + TOUPPER(operand) + " = " + NUMTEXT(d), line);
  }
  return Code(1, static_cast<char>(static_cast<unsigned char>(d < 0 ? 256 + d : d)));
}

Code OPPRT(const Text& file, const Text& operand, const LabelTable* table, long long line) {
  return OP8(file, INNER(operand), table, line);
}

}  // namespace keltro::operands
