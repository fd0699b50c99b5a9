#include "syntax/temporary.h"

#include "syntax/split.h"

namespace keltro::syntax {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t) {
    if (!is_digit(c)) return false;
  }
  return true;
}

// The number without its leading zeros: 01 and 1 are the same label.
std::string_view number_of(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

Text name_of(std::string_view number, long long occurrence) {
  return Text(number) + "?" + text::number_text(occurrence);
}

// A reference: the number and whether it looks back (nB, n_B) or forward (nF, n_F).
struct Reference {
  std::string_view number;
  bool back;
};

std::optional<Reference> reference_of(std::string_view word) {
  if (word.size() < 2) return std::nullopt;
  char direction = text::upper(word.back());
  if (direction != 'B' && direction != 'F') return std::nullopt;
  std::string_view digits = word.substr(0, word.size() - 1);
  if (digits.ends_with('_')) digits.remove_suffix(1);
  if (!all_digits(digits)) return std::nullopt;
  return Reference{number_of(digits), direction == 'B'};
}

// Whether the operand may hold a reference: a B or F that ends a word, after a digit or after
// a _ that follows a digit. Most operands hold none, and are not read word by word.
bool may_hold_reference(std::string_view operand) {
  for (std::size_t i = 1; i < operand.size(); ++i) {
    char c = operand[i];
    if (c != 'B' && c != 'b' && c != 'F' && c != 'f') continue;
    char before = operand[i - 1];
    if (!is_digit(before) && !(before == '_' && i >= 2 && is_digit(operand[i - 2]))) continue;
    if (i + 1 == operand.size()) return true;
    char after = operand[i + 1];
    if (text::separates_operand_words(after) || after == '"' || after == '\'') return true;
  }
  return false;
}

}  // namespace

bool is_temporary_label(std::string_view label) { return all_digits(label); }

bool is_temporary_name(std::string_view name) {
  // The name of a temporary label begins with a digit: other names are not searched for "?".
  if (name.empty() || !is_digit(name.front())) return false;
  std::size_t mark = name.find('?');
  return mark != std::string_view::npos && all_digits(name.substr(0, mark)) &&
         all_digits(name.substr(mark + 1));
}

Text forward_reference_text(std::string_view name) {
  return Text(name.substr(0, name.find('?'))) + "F";
}

namespace {

// Counts, by n, the lines of `t` whose first word is the decimal number n.
void count_temporary_labels(std::string_view t, std::map<Text, long long, std::less<>>& totals) {
  for (std::size_t at = 0; at < t.size();) {
    std::size_t first = at;
    while (first < t.size() && (t[first] == ' ' || t[first] == '\t')) ++first;
    std::size_t lf = t.find('\n', first);
    std::size_t line_end = lf == std::string_view::npos ? t.size() : lf;
    if (first < line_end && is_digit(t[first])) {
      // The CR of a CR LF pair belongs to the line end; any other CR is a byte of the line.
      if (lf != std::string_view::npos && line_end > at && t[line_end - 1] == '\r') --line_end;
      std::string_view line = t.substr(first, line_end - first);
      std::size_t i = 0;
      while (i < line.size() && is_digit(line[i])) ++i;
      if (i == line.size() || line[i] == ' ' || line[i] == '\t' || line[i] == ':' ||
          line[i] == ';' || line[i] == '\r') {
        ++totals[Text(number_of(line.substr(0, i)))];
      }
    }
    if (lf == std::string_view::npos) break;
    at = lf + 1;
  }
}

}  // namespace

const std::map<Text, long long, std::less<>>& TemporaryLabels::totals() {
  if (totals_) return *totals_;
  totals_.emplace();
  // A line whose first word is a decimal number defines that label (1 NOP, 1: NOP, 1:NOP, 1).
  // Most lines begin with no digit: they are passed over to their LF without being cut out.
  for (const SourcePiece& piece : lines_.pieces()) {
    if (piece.kind == SourcePiece::Kind::lines) count_temporary_labels(piece.text, *totals_);
  }
  return *totals_;
}

bool TemporaryLabels::resolve(host::Console& console, const host::SourceName& file,
                              Statement& statement) {
  if (statement.label && is_temporary_label(*statement.label)) {
    std::string_view number = number_of(*statement.label);
    auto seen = seen_.find(number);
    if (seen == seen_.end()) seen = seen_.emplace(Text(number), 0).first;
    label_ = name_of(number, ++seen->second);
    statement.label = label_;
  }
  // A reference needs a label of its number: in a text that defines none (no line begins with
  // a number, none was read) every operand stays as written, and none is looked through.
  if (seen_.empty() && totals().empty()) return true;
  for (std::optional<Text>* operand : {&statement.operand1, &statement.operand2}) {
    if (*operand && may_hold_reference(**operand) &&
        !resolve_operand(console, file, **operand, statement.line)) {
      return false;
    }
  }
  return true;
}

bool TemporaryLabels::resolve_operand(host::Console& console, const host::SourceName& file,
                                      Text& operand, long long line) {
  Text out;
  std::size_t copied = 0;
  auto begins_word = [&](std::size_t i) { return !text::separates_operand_words(operand[i]); };
  for (std::size_t i = text::find_unquoted_if(operand, 0, begins_word); i != Text::npos;
       i = text::find_unquoted_if(operand, i, begins_word)) {
    std::size_t begin = i;
    while (i < operand.size() && !text::separates_operand_words(operand[i]) &&
           text::end_of_quoted(operand, i) == i) {
      ++i;
    }
    std::string_view word = std::string_view(operand).substr(begin, i - begin);
    std::optional<Reference> reference = reference_of(word);
    // &1B and %1B are numbers in another notation.
    if (!reference || (begin > 0 && (operand[begin - 1] == '&' || operand[begin - 1] == '%'))) {
      continue;
    }
    auto seen_at = seen_.find(reference->number);
    long long seen = seen_at == seen_.end() ? 0 : seen_at->second;
    auto total_at = seen && reference->back ? totals().end() : totals().find(reference->number);
    long long total = total_at == totals().end() ? seen : total_at->second;
    if (total == 0) continue;  // no label n: 1B is the binary number, 1F a name as written
    long long occurrence = reference->back ? seen : seen + 1;
    if (occurrence == 0 || occurrence > total) {
      Text number(reference->number);
      console.report(file, "Undefined label " + text::to_upper(word), line,
                     reference->back
                         ? Text(word) + " names the nearest label " + number +
                               " above this line, and none stands above: write " + number +
                               "F for the one below, or %" + number + " for the binary number"
                         : Text(word) + " names the nearest label " + number +
                               " below this line, and none follows: write " + number +
                               "B for the one above");
      return false;
    }
    out.append(operand, copied, begin - copied);
    out += name_of(reference->number, occurrence);
    copied = i;
  }
  if (copied == 0) return true;
  out.append(operand, copied);
  operand = std::move(out);
  return true;
}

}  // namespace keltro::syntax
