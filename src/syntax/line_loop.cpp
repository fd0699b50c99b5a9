#include "syntax/line_loop.h"

#include "syntax/conditions.h"
#include "syntax/debug_options.h"
#include "syntax/mnemonics.h"
#include "syntax/output_lines.h"
#include "syntax/scopes.h"
#include "syntax/separators.h"
#include "syntax/temporary.h"

namespace keltro::syntax {

bool read_statements(host::Console& console, const host::SourceName& file, const SourceLines& lines,
                     const std::function<bool(const Statement&, bool& stop)>& visit) {
  return read_statements(console, file, lines, visit, nullptr);
}

std::optional<ConditionLine> condition_line(std::string_view t) {
  std::size_t end = 0;
  while (end < t.size() && t[end] != ' ' && t[end] != '\t') ++end;
  if (is_if_with_bracket(t.substr(0, end))) end = 2;
  Directive directive = directive_of(t.substr(0, end));
  if (!is_decided_by_passes(directive)) return std::nullopt;
  return ConditionLine{directive, text::trim_start(t.substr(end), text::is_blank_or_tab)};
}

namespace {

bool is_name_byte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '@' || c == '?' || c == '$';
}

// Whether some line of the source uses END as a value: the word after an operator, a comma, an
// opening bracket or a mnemonic (DW END-START, LD HL,END), where END the directive never stands.
bool uses_end_as_value(const SourceLines& lines) {
  bool used = false;
  lines.for_each_line([&](long long, std::string_view line) {
    if (used) return;
    std::string_view t = remove_comment(line);
    std::size_t at = 0;
    while (!used && (at = text::find_unquoted_if(t, at, [&](std::size_t i) {
                       return i + 3 <= t.size() && text::equal_ignoring_case(t.substr(i, 3), "END");
                     })) != std::string_view::npos) {
      std::size_t after = at + 3;
      bool whole =
          (at == 0 || !is_name_byte(t[at - 1])) && (after == t.size() || !is_name_byte(t[after]));
      std::size_t before = at;
      while (before > 0 && (t[before - 1] == ' ' || t[before - 1] == '\t')) --before;
      std::size_t word = before;
      while (word > 0 && is_name_byte(t[word - 1])) --word;
      // After an operator, a comma, a bracket, or a mnemonic (DW END-START): a value.
      used = whole && before > 0 &&
             (std::string_view(",+-*/%(<>&|^=!~").find(t[before - 1]) != std::string_view::npos ||
              (word < before && before < at && is_mnemonic(t.substr(word, before - word))));
      at = after;
    }
  });
  return used;
}

}  // namespace

bool read_statements(host::Console& console, const host::SourceName& name, const SourceLines& lines,
                     const std::function<bool(const Statement&, bool& stop)>& visit,
                     const IfEvaluator& evaluate_if) {
  // Messages name the place where a line was written.
  const host::SourceName file{name.name, lines.places()};
  Statement statement;
  TemporaryLabels temporaries(lines);
  NameScopes scopes(lines);
  // The IFs left for the passes: the same machine as the expansion's, which has already refused
  // any ELSE or ENDIF out of place.
  Conditions<long long> conditions;
  // Whether a line of DEVICE, SAVEBIN, OUTPUT and the like came above: OUTEND alone then ends
  // an OUTPUT's file, where before it is a lone label.
  bool output_lines_met = false;
  // Whether the source uses END as a value: looked for at the first END alone, once.
  std::optional<bool> end_used_as_value;
  // Each step below returns false to end the reading: after a message (`failed`), or when
  // `visit` set `stop`.
  bool failed = false;
  auto fail = [&] {
    failed = true;
    return false;
  };
  auto hand_on = [&] {
    bool stop = false;
    if (!visit(statement, stop)) return fail();
    return !stop;
  };
  // One statement of a line: `written` is its text from its first word on.
  auto read_statement = [&](std::string_view written, long long number, bool first_column) {
    // A lone LF is not a line end and stays.
    std::string_view statement_text = text::trim_end(written, text::is_blank_tab_or_cr);
    // Trimmed at both ends, the line is blank exactly when nothing is left.
    if (statement_text.empty()) return true;
    bool final_comma = !written.empty() && written.back() == ',';
    // OUTEND alone ends an OUTPUT's file once such directives were met; before, it is a label.
    if (std::optional<OutputLine> output =
            output_lines_met ? output_directive_line(statement_text, true) : std::nullopt;
        output && output->operands.empty()) {
      statement.line = number;
      statement.written = written;
      statement.label.reset();
      statement.label_copied = false;
      statement.mnemonic.assign(output->word);
      statement.operand1.reset();
      statement.operand2.reset();
      return hand_on();
    }
    // SLDOPT: an option of a debug file that KELTRO does not write; checked, nothing placed.
    switch (read_debug_option(console, file, statement_text, number)) {
      case DebugOptionLine::taken:
        return true;
      case DebugOptionLine::failed:
        return fail();
      case DebugOptionLine::none:
        break;
    }
    switch (scopes.directive(console, file, statement_text, number)) {
      case NameScopes::LineKind::directive:
        return true;
      case NameScopes::LineKind::label:
        statement_text = scopes.label_text();  // NAME PROC: the label alone names the address
        break;
      case NameScopes::LineKind::failed:
        return fail();
      case NameScopes::LineKind::statement:
        break;
    }
    // NAME = value is read as NAME EQU value, from a text that lasts while the statement does.
    std::optional<Text> equ = assignment_as_equ(statement_text);
    if (!equ) {
      // NAME=value as one word, where the source writes one such line twice.
      if (std::optional<Text> one = one_word_assignment_as_equ(statement_text);
          one && scopes.reads_one_word_assignments()) {
        equ = std::move(one);
      }
    }
    statement.label_copied = false;
    if (!split_as_written(console, file, equ ? *equ : statement_text, number, statement,
                          final_comma && !equ)) {
      return fail();
    }
    // END alone in the first column is the label END where the source uses END as a value
    // (DW END-START), as sjasmplus reads a word there: such a source cannot mean the directive,
    // for END would then name no label.
    if (first_column && !statement.label && !statement.operand1 &&
        text::equal_ignoring_case(statement.mnemonic, "END")) {
      if (!end_used_as_value) end_used_as_value = uses_end_as_value(lines);
      if (*end_used_as_value) {
        statement.label = statement.written;
        statement.mnemonic.assign("DEFS");
        statement.operand1.emplace("0");
      }
    }
    if (!temporaries.resolve(console, file, statement) ||
        !scopes.resolve(console, file, statement, equ.has_value())) {
      return fail();
    }
    if (std::optional<long long> offset = scopes.label_offset_taken()) {
      // NAME+n: NAME EQU $+n, then the statement of the line without its label.
      Statement named;
      named.line = statement.line;
      named.written = statement.written;
      named.label = statement.label;
      named.label_copied = statement.label_copied;
      named.mnemonic = "EQU";
      named.operand1.emplace("$+" + text::number_text(*offset));
      bool stop = false;
      if (!visit(named, stop)) return fail();
      if (stop) return false;
      if (statement.mnemonic.empty()) return true;
      statement.label.reset();
      statement.label_copied = false;
    }
    rewrite_literals(statement);
    output_lines_met =
        output_lines_met || (!statement.label && is_output_directive(statement.mnemonic));
    return hand_on();
  };
  // The line's statements; `number` is its line.
  auto read_line = [&](std::string_view physical, long long number) {
    // White space left before a comment, or at the end of the line, belongs to no field. A
    // comma that white space followed is not a final comma: DEFW 1,2, ; note keeps its words.
    std::string_view line = remove_comment(text::trim_line(physical));
    // A colon may put several statements on the line (LD A,1 : LD B,2), each read on its own.
    for (std::size_t from = 0; from < line.size();) {
      std::size_t end = statement_end(line, from);
      std::string_view written =
          text::trim_start(line.substr(from, end - from), text::is_blank_or_tab);
      bool first_column =
          from == 0 && !physical.empty() && physical[0] != ' ' && physical[0] != '\t';
      from = end + 1;
      if (!read_statement(written, number, first_column)) return false;
    }
    return true;
  };
  // IF expression, ELSE or ENDIF at line `number`.
  auto read_condition = [&](std::string_view line, long long number) {
    std::string_view t =
        text::trim_end(remove_comment(text::trim_line(line)), text::is_blank_tab_or_cr);
    std::optional<ConditionLine> c = condition_line(t);
    if (!c) return read_line(line, number);
    std::optional<ConditionFault> fault;
    if (c->directive == Directive::if_value) {
      if (!conditions.taking()) {
        conditions.begin_skipped(number);
        return true;
      }
      // Its names reach labels as an operand's do: .x is the current label's.
      std::optional<bool> holds = evaluate_if(scopes.resolve_condition(c->operand), number);
      if (!holds) return fail();
      conditions.begin(*holds, number);
    } else {
      fault = c->directive == Directive::otherwise ? conditions.otherwise() : conditions.end();
    }
    if (fault) {
      console.report(file, fault->message, number, fault->note);
      return fail();
    }
    return true;
  };
  for (const SourcePiece& piece : lines.pieces()) {
    if (!conditions.taking() && piece.kind != SourcePiece::Kind::condition) continue;
    switch (piece.kind) {
      case SourcePiece::Kind::condition:
        // Without an evaluator (the search for ORG) the line is read as a statement.
        if (!(evaluate_if ? read_condition(piece.text, piece.first_line)
                          : read_line(piece.text, piece.first_line))) {
          return !failed;
        }
        break;
      case SourcePiece::Kind::bytes: {
        // The bytes of an INCBIN, a statement for each row of the listing: nothing to split.
        long long number = piece.first_line;
        for (std::size_t at = 0; at < piece.text.size(); at += kBytesPerRow, ++number) {
          statement.line = number;
          statement.written = {};
          statement.label.reset();
          statement.mnemonic.assign("DEFB");
          statement.operand1.reset();
          statement.operand2.reset();
          statement.bytes = piece.text.substr(at, kBytesPerRow);
          if (!hand_on()) return !failed;
        }
        statement.bytes = {};
        break;
      }
      case SourcePiece::Kind::lines: {
        long long number = piece.first_line;
        for (std::optional<std::string_view> rest = piece.text; rest; ++number) {
          if (!read_line(text::next_line(rest), number)) return !failed;
        }
        break;
      }
    }
  }
  return scopes.finish(console, file);
}

}  // namespace keltro::syntax
