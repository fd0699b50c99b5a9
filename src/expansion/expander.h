#pragma once
// The expansion of one source: its lines, with the lines of included files in place, macro
// calls and repeated blocks written out and the lines of false IF branches left blank, as one
// sequence of lines that the passes read, and the place where each of them was written.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "expansion/words.h"
#include "host/line_places.h"
#include "symbols/assembly.h"
#include "symbols/labels.h"
#include "syntax/conditions.h"
#include "syntax/source_lines.h"
#include "text/text.h"

namespace keltro::expansion {

using Place = host::LinePlace;

class Expander {
 public:
  // The lines grow in `out`, with the names that IF, REPT and INCBIN read, the place of each
  // line and the files read. The main source is out.line_places().files[0].
  Expander(symbols::Assembly& assembly, syntax::SourceLines& out, std::size_t source_size);

  // Expands every line of the text of file `file` (a position in the files of the places) within
  // the macro call `call` (-1: none). False after a message.
  bool expand_file(std::int32_t file, std::string_view text, std::int32_t call);

 private:
  // A line kept for later: a macro's or a REPT's body. Its words are split once, when the
  // block ends; only a line that holds a parameter or LOCAL name is split again on each call,
  // after the names are replaced.
  struct BodyLine {
    Text text;
    Place place;
    LineWords words;        // of `text`, set when the block ends
    bool is_local = false;  // a LOCAL line, which each call reads before the expansion begins
    bool replaces = false;  // holds a word that a call replaces
  };
  struct Macro {
    Text name;  // as written
    std::vector<Text> parameters;
    std::vector<BodyLine> body;
    std::vector<Text> locals;  // the names of its LOCAL lines, one set for each call
    Place defined;
  };
  // Splits the body's lines and notes which of them a call changes.
  static void prepare_body(Macro& macro);
  // A MACRO or REPT whose body is being read, up to its ENDM.
  struct Block {
    bool is_macro = false;
    Macro contents;             // the macro, or the REPT's body (its name and parameters empty)
    long long count = 0;        // how many times a REPT writes its body
    Place at;                   // the MACRO or REPT line
    int depth = 1;              // MACRO and REPT lines inside it, less their ENDMs, plus one
    bool is_dup_block = false;  // DUP n ... EDUP: a REPT that EDUP ends
    // For each block open inside the body, innermost last: whether it is a DUP, which EDUP ends.
    std::vector<bool> inner_dup_blocks;
  };
  // One run of lines: a file, a macro's expansion or one repetition. IFs and blocks end in the
  // run where they began.
  struct Frame {
    // An IF whose value needs what only the passes know (`$`, a label, a name defined further
    // down) keeps both branches, between the IF, ELSE and ENDIF lines left for the passes.
    syntax::Conditions<Place> conditions;
    std::optional<Block> block;
    bool taking() const { return conditions.taking(); }
  };

  // Reads one line; `words` are its words when they are known already.
  bool feed(Frame& frame, std::string_view line, const Place& place,
            const LineWords* words = nullptr);
  bool end_frame(Frame& frame);
  // IF, IFDEF, IFNDEF, ELSE or ENDIF; `line` is left for the passes when its IF is deferred.
  bool condition(Frame& frame, Directive directive, const LineWords& words, const Place& place,
                 std::string_view line);
  bool collect(Frame& frame, std::string_view line, const LineWords& words, const Place& place);
  bool start_block(Frame& frame, bool is_macro, std::string_view header, const Place& place,
                   std::string_view name = {});
  // DUP n: a REPT block that EDUP ends.
  bool start_dup_block(Frame& frame, std::string_view header, const Place& place);
  // STRUCT name[,offset]: the lines up to ENDS are its fields.
  bool start_structure(std::string_view header, const Place& place);
  // A line inside a STRUCT: a field, or the ENDS that defines the structure's names.
  bool structure_line(Frame& frame, const LineWords& words, const Place& place);
  // An instance (NAME, or LABEL NAME, with NAME a structure): its fields' default bytes, each
  // field named LABEL.FIELD. No value for a line that is none.
  std::optional<bool> structure_instance(Frame& frame, const LineWords& words, const Place& place);
  // Feeds a line the expansion made (a structure's names and an instance's fields).
  bool feed_made(Frame& frame, const Text& line, const Place& place);
  bool end_block(Block& block);
  bool include_file(std::string_view operand, const Place& place);
  bool include_binary(std::string_view operands, const Place& place);
  bool call_macro(const Macro& macro, std::string_view arguments, const Place& place);
  // Feeds the body's lines, each word in `names` replaced by the value at its position, as a
  // run of its own; with a call, every line is placed inside it.
  bool run_body(const std::vector<BodyLine>& body, const std::vector<Text>& names,
                const std::vector<Text>& values, std::optional<std::int32_t> call);
  // Notes the names a line defines (labels, EQU and DEFP values), for IF and IFDEF below it.
  void note_definitions(const LineWords& words, const Place& place);
  void define_label(std::string_view word, const Place& place);
  // Warns when the label of a label and its string (PRINTZ "x") is one edit away from a macro's
  // name (PRINTS): the line most likely meant to call it.
  void warn_if_near_macro(std::string_view word, const Place& place);

  // The value of an IF, REPT or INCBIN operand over numbers and the names given values above
  // it; no value after a message, or, without `report_unknown`, no value and no message when a
  // name in it has no value yet (then `unknown` is set, when given).
  std::optional<long long> value(std::string_view expression, const Place& place,
                                 std::string_view directive, bool report_unknown = true,
                                 bool* unknown = nullptr);
  std::optional<long long> value_of_name(std::string_view name);
  // The file a name given to INCLUDE or INCBIN stands for: beside the file that names it, then
  // in the current folder. No value after a message.
  std::optional<Text> find_file(std::string_view name, const Place& place,
                                std::string_view directive);

  // The next line for the passes: a statement (none when empty), a condition they decide, or
  // the bytes of an INCBIN. False after the message that the source grows too large.
  bool emit(std::string_view line, const Place& place);
  bool emit_condition(std::string_view line, const Place& place);
  bool emit_bytes(std::string_view bytes, const Place& place);
  // Counts `size` more bytes of the expansion as text, `lines` lines at `place`.
  bool grow(std::size_t size, long long lines, const Place& place);
  // Counts one more macro call or repetition being written out; false after the message that
  // they nest too deep.
  bool enter(const Place& place, std::string_view what);
  void report(const Place& place, std::string_view message, std::string_view note = {});

  symbols::Assembly& assembly_;
  syntax::SourceLines& out_;
  host::LinePlaces& places_;  // out_'s
  // The line being fed as it stands in its file, with its line break: the passes view it there.
  // Empty while the lines fed are made (a macro's body after its parameters are replaced).
  std::string_view whole_line_;
  // How large the expansion is as text (INCBIN's bytes as DEFB lines), and may grow.
  std::size_t written_bytes_ = 0;
  std::size_t most_bytes_;
  std::map<Text, Macro, std::less<>> macros_;  // by name in upper case
  // A field of a STRUCT: its name (empty for none), its offset, the statement an instance
  // writes for it (DB 1, DW 0, DS 3,0AAH; empty for a name alone).
  struct Field {
    Text name;
    long long offset = 0;
    Text data;
  };
  struct Structure {
    Text name;             // as written
    Place at;              // the STRUCT line
    long long offset = 0;  // where the first field begins
    long long size = 0;    // the offset after the last field: the name's value
    std::vector<Field> fields;
  };
  std::optional<Structure> open_structure_;            // between STRUCT and ENDS
  std::map<Text, Structure, std::less<>> structures_;  // by name in upper case
  // Every name defined above the line being read (labels, EQU, DEFP), for IFDEF.
  symbols::LabelTable defined_;
  // The EQU and DEFP values above, as written: position in `values_` by name.
  symbols::LabelTable value_names_;
  struct Value {
    Text expression;
    std::optional<long long> known;
    bool evaluating = false;
  };
  std::vector<Value> values_;
  // A line whose first word no mnemonic, directive or macro spells, and whose second is no
  // mnemonic either, by that word: a call of a macro not defined yet, if one follows.
  symbols::LabelTable unknown_words_;
  std::vector<Place> unknown_places_;
  // DEFINE's names, in upper case, and their texts; a line below has each name that stands in
  // it as a word replaced by its text before it is read.
  std::map<Text, Text, std::less<>> defines_;
  // DEFINE name text or UNDEFINE name. False after a message.
  bool define(Directive directive, const LineWords& words, const Place& place);
  // The line with each DEFINE name that stands in it as a word (outside strings and its
  // comment) replaced by its text; no value when none stands in it.
  std::optional<Text> with_defines(std::string_view line) const;
  // The name of pasmo's IF DEFINED NAME; no value for any other operand.
  static std::optional<std::string_view> defined_name(std::string_view operand);
  bool replacing_ = false;                // a line with its DEFINE names replaced is being read
  std::vector<Text> include_chain_;       // the files being included, as named, outermost first
  std::vector<Text> include_identities_;  // the same as canonical paths
  int nesting_ = 0;                       // macro calls and repetitions being written out
  long long local_count_ = 0;             // LOCAL names made so far
};

}  // namespace keltro::expansion
