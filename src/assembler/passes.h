#pragma once
// The first pass, the second pass and library inclusion.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/placed_code.h"
#include "symbols/assembly.h"
#include "symbols/labels.h"
#include "syntax/split.h"
#include "text/text.h"

namespace keltro::assembler {

using symbols::Assembly;
using symbols::LabelTable;
using symbols::ReferenceList;

// A name that EQU or DEFP defines, with the names its value uses: what the check for names
// defined through themselves reads.
struct Definition {
  Text name;
  std::vector<Text> uses;
  long long line;
};

// A statement that a second pass encodes, as the first pass split it.
struct StatementLine {
  const char* form;  // the encoding form the first pass chose, which the second pass keeps
  // The operands as the forms read them (literal forms rewritten, upper case but for strings);
  // a null view is an absent operand. Without a form, operand1 is a row of an INCBIN's bytes,
  // placed as they stand.
  std::string_view operand1;
  std::string_view operand2;
  long long line;
};

// The statements that a second pass encodes, with their operands kept here, so that the second
// pass reads no line again. EQU and DEFP give no bytes and are left out.
struct StatementLines {
  std::vector<StatementLine> statements;
  symbols::TextStore operands;
  // By position in the source's label table: whether an EQU or DEFP value used the label, a use
  // that needs no reference record.
  std::vector<char> used_by_values;
  // The operand of END, which names the entry point (END START), and its line.
  std::optional<Text> entry;
  long long entry_line = 0;
  long long end_line = 0;  // the line of END; 0: the source has none
};

// Whether the statement is a label alone on its line (which reserves no bytes).
bool is_lone_label(const syntax::Statement& statement);

// Places every label of one source and collects its references: every one, or with
// `every_reference` false only the first of each name. Returns the address after the last
// statement, or no value after a message; a statement whose bytes would go past FFFFh is such
// an error ("Code past address 65535"), so the address returned is at most 65536. The table and
// list are the caller's and keep what was appended also after an error. With `to_encode`, the
// statements a second pass encodes are listed there.
std::optional<long long> first_pass(Assembly& assembly, const Text& file,
                                    const syntax::SourceLines& lines, long long start,
                                    LabelTable& labels, ReferenceList& references,
                                    bool every_reference = true,
                                    StatementLines* to_encode = nullptr,
                                    std::vector<Definition>* definitions = nullptr);
// The first pass, read again while EQU, DEFP, DEFS or ORG use a name defined further down:
// each reading takes the values of the one before, until they no longer change. A name defined
// through itself (A EQU B, B EQU A+1) is an error that names them.
std::optional<long long> place_labels(Assembly& assembly, const Text& file,
                                      const syntax::SourceLines& lines, long long start,
                                      LabelTable& labels, ReferenceList& references,
                                      bool every_reference = true,
                                      StatementLines* to_encode = nullptr);
// Assembles one source and the libraries it needs: its code followed by theirs. A library
// already included in this run (assembly.libraries) is not included again. The source's record
// in assembly.sources keeps `lines`, which must live as long as the run (the listing and the
// messages about its lines read them).
std::optional<PlacedCode> assemble_source(Assembly& assembly, const Text& file,
                                          const syntax::SourceLines& lines, long long start);
// The first passes of the listing: the source's, then those of the libraries it would include,
// placed where assemble_source would place them, each recorded in assembly.sources (which keeps
// `lines`, as assemble_source does). Nothing is
// encoded and no label is reported unused. Returns the address after the last library, or no
// value after a message; the tables keep what was appended before it.
std::optional<long long> list_first_passes(Assembly& assembly, const Text& file,
                                           const syntax::SourceLines& lines, long long start);
// Encodes the statements the first pass listed with the source's full label table, without
// reading any line again. With `listing`, each statement's line, address and length go there.
std::optional<PlacedCode> second_pass(Assembly& assembly, const host::SourceName& file,
                                      const StatementLines& lines, long long start,
                                      const LabelTable& labels,
                                      symbols::SourceListing* listing = nullptr);

}  // namespace keltro::assembler
