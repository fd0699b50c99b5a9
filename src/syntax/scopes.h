#pragma once
// Scopes of names, as sjasmplus writes them: local labels (.x belongs to the last ordinary label
// above it, MAIN, and is MAIN.x), global names (@x), modules (MODULE m ... ENDMODULE: the names
// defined inside are m.x) and names given a new value further down (X = value, X DEFL value).
//
// The line loop gives every such label its full name and makes each name in the operands name
// the label it reaches, so the passes see ordinary names. A source that assembles without scopes
// keeps its names: a local label .x that the source defines once is the label .x, reachable as
// MAIN.x too; only a source with a module, or with a local label defined more than once, names
// its local labels MAIN.x.
//
// A name given a value by = or DEFL is one label a definition: the last keeps the name, each one
// before it is named NAME?vk for the k-th definition, and a use names the one last given above
// it (the last one when none is).

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "host/console.h"
#include "syntax/source_lines.h"
#include "text/text.h"

namespace keltro::syntax {

struct Statement;

// Whether the name is one that the listings leave out: a temporary label's (1?2) or an earlier
// value of a name given values by = or DEFL (X?v1).
bool is_internal_name(std::string_view name);

// `NAME = value` or `NAME DEFL value` (the line trimmed, without its comment) as the statement
// `NAME EQU value`; no value for any other line. NAME=value written as one word stays a label.
std::optional<Text> assignment_as_equ(std::string_view line);

// `NAME=value` written as one word (sjasmplus's spelling without blanks) as `NAME EQU value`; no
// value for any other line. Such a line is a label, as it always was, unless the source writes
// one of them twice (NameScopes::reads_one_word_assignments).
std::optional<Text> one_word_assignment_as_equ(std::string_view line);

// A label written NAME+n (sjasmplus's spelling of NAME EQU $+n): the name and n.
struct LabelOffset {
  std::string_view name;
  long long offset;
};
// No value for a label of any other spelling.
std::optional<LabelOffset> label_offset(std::string_view label);

// What a whole source defines, as NameScopes reads it once before the first name that needs it.
struct SourceDefinitions {
  bool scoped = false;                  // a module, or a local label defined twice or more
  std::set<Text, std::less<>> names;    // every label's full name, upper-cased
  std::set<Text, std::less<>> written;  // every label as written, upper-cased
  std::map<Text, Text, std::less<>> local_by_full;  // a local label's full name: as written
  std::map<Text, long long, std::less<>> locals;    // each local label as written: how often
  std::map<Text, Text, std::less<>> only_local;     // a local label defined once: full name
  std::map<Text, long long, std::less<>> assigned;  // definitions by = or DEFL, by full name
  // The same NAME=value written as one word twice, which as labels would clash: every such line
  // of the source gives NAME a value.
  bool one_word_assignments = false;
  // A local label that a macro's body defines, defined twice under one label (the macro called
  // twice there, which would clash): every local label of a macro's body belongs to its call, as
  // in sjasmplus, and is named after it (MAIN.x?k for the call k).
  bool macro_locals = false;
  // The names NAME of labels written NAME+n, in full, that the source uses and no other label
  // defines: such a label is NAME, n bytes on (as labels NAME+n, the uses would be undefined).
  std::set<Text, std::less<>> offset_labels;
};

// The scopes of one reading of a source, in the order its statements are read.
class NameScopes {
 public:
  explicit NameScopes(const SourceLines& lines) : lines_(lines) {}

  enum class LineKind { statement, directive, label, failed };
  // MODULE name, ENDMODULE and ENDMOD (the line trimmed, without its comment) are carried out
  // here: `directive`; so are PROC, ENDP and LOCAL with /p, where a label before PROC is
  // `label`, a line of its own (label_text()). `failed` after a message; `statement` for any
  // other line.
  LineKind directive(host::Console& console, const host::SourceName& file, std::string_view line,
                     long long number);
  // Gives the statement's label its full name and makes each name in its operands name the
  // label it reaches; `assigned` for a statement read from NAME = value. False after a message.
  bool resolve(host::Console& console, const host::SourceName& file, Statement& statement,
               bool assigned);
  // The expression of an IF that the passes decide, each name in it made to name the label it
  // reaches from here, as in an operand (.x the current label's, a module's own names inside
  // it, the value of a name given values by = last given above).
  Text resolve_condition(std::string_view expression);
  // After resolve(): n, when the statement's label was written NAME+n and now is NAME, which
  // names the address n bytes on.
  std::optional<long long> label_offset_taken() const { return offset_; }
  // Whether NAME=value written as one word gives NAME a value in this source (see
  // SourceDefinitions::one_word_assignments) rather than being a label.
  bool reads_one_word_assignments() { return definitions().one_word_assignments; }
  // At the end of the source: a MODULE that no ENDMODULE closed is an error. False after its
  // message.
  bool finish(host::Console& console, const host::SourceName& file);
  // The label before PROC, when directive() gave `label`.
  std::string_view label_text() const { return proc_label_; }

 private:
  struct Module {
    Text name;
    long long line;
  };
  // Where a reading stands: the modules open and the last ordinary label.
  struct Place {
    std::vector<Module> modules;
    Text prefix;  // the open modules' names, each followed by a point
    Text parent;  // the last ordinary label's full name
  };

  const SourceDefinitions& definitions();
  // Reads the whole source for definitions(); with `named_by_call`, local labels of macro bodies
  // are named after their call.
  void read_definitions(SourceDefinitions& d, bool named_by_call);
  // The macro call line `number` was written in, counted from 1; 0 for a line of no macro.
  long long call_of(long long number) const;
  // A local label's full name, made its macro call's where the source reads them so.
  Text by_call(const SourceDefinitions& d, Text full, std::string_view label, long long call) const;
  // The full name of a label defined at `place` (in a source with scopes), moving the place on.
  Text full_name(Place& place, std::string_view label) const;
  // Moves the place on past a label: one that is not local becomes the parent.
  void enter_label(Place& place, std::string_view label) const;
  // A local label: .x, and _x with /p.
  bool is_local(std::string_view name) const;
  // The name a PROC's LOCAL gives the word, where an open PROC declares it.
  std::optional<Text> procedure_local(std::string_view word) const;
  LineKind procedure_directive(host::Console& console, const host::SourceName& file,
                               std::string_view line, long long number);
  // What a name in an operand names.
  Text reference(std::string_view word);
  bool resolve_operand(Text& operand);
  static bool opens_module(std::string_view line, std::string_view& name);
  static bool closes_module(std::string_view line);

  // A PROC of pasmo being read: its name (the label before it, or PROCk for the k-th PROC
  // without one, after the name of the PROC around it) and the names its LOCAL lines declared.
  struct Procedure {
    Text name;
    long long line;
    std::set<Text, std::less<>> locals;  // upper-cased
  };

  const SourceLines& lines_;
  std::vector<Procedure> procedures_;
  long long procedure_count_ = 0;
  std::string_view proc_label_;
  std::optional<SourceDefinitions> definitions_;
  Place place_;
  std::map<Text, long long, std::less<>> assigned_seen_;  // definitions by = read so far
  Text label_;                       // the statement's label, while the statement is handed on
  long long call_ = 0;               // the macro call of the statement being resolved (call_of)
  std::optional<long long> offset_;  // the n of the statement's label NAME+n
  // Adds the names the words of the operand reach at `place`, in full and upper-cased.
  void note_used_words(const Place& place, std::string_view operand,
                       std::set<Text, std::less<>>& used) const;
};

}  // namespace keltro::syntax
