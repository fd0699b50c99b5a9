#pragma once
// The run object: what lives for one run of the assembler and is handed down to every phase.

#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "host/console.h"
#include "symbols/labels.h"
#include "symbols/memory_image.h"
#include "symbols/source_files.h"
#include "syntax/source_lines.h"

namespace keltro::symbols {

// A statement that gave bytes, as the assembly listing shows it: its line in the source's
// numbering, its address and how many bytes it gave (they lie in the run's code at that address).
struct ListedStatement {
  long long line = 0;
  long long address = 0;
  long long length = 0;
};

// What the assembly listing shows of one source. Filled only in a run that writes a listing.
struct SourceListing {
  long long start = 0;                      // the address of its first statement
  long long end_line = 0;                   // the line of its END; 0: it has none
  std::vector<ListedStatement> statements;  // in the order of their lines
};

// The labels one source of the run defined, kept for the listing and for a loader that names
// them.
struct SourceLabels {
  Text file;  // as messages name it: the source's own name, or LIB\NAME.ASM
  // The lines its passes read, which live for the run, and where each was written.
  const syntax::SourceLines* lines = nullptr;
  host::SourceName name() const { return {file, lines ? lines->places() : nullptr}; }
  LabelTable labels;  // its table, which grows through the run (library entry labels, DEFP names)
  std::size_t first_pass_end = 0;  // how many records its first pass left in the table
  std::size_t defp_before = 0;     // how many DEFP names the run held before its first pass
  // A library's entry label: the name that brought it in, as written there, and its address.
  Text entry;
  long long entry_value = 0;
  SourceListing listing;  // empty unless the run writes a listing
};

// Where an operand stands in the source: the file as messages name it, the line and the operand
// as the encoder read it, before names were replaced by values.
struct OperandPlace {
  Text file;                                 // empty: no operand was evaluated yet
  const host::LinePlaces* places = nullptr;  // where the lines of the source were written
  long long line = 0;
  Text operand;
  Text note;  // what the run-time error's note says, when the encoder knows it better
};

// The widest gap a forward ORG fills with zero bytes, joining the code before and after it into
// one area (one tape block): a wider gap starts a new area, since a block of its own costs less
// tape time than loading that many zeros (a header and a data pilot with their pauses take about
// 8 s, 2048 zero bytes take as long).
constexpr long long kWidestFilledGap = 2048;

struct Assembly {
  explicit Assembly(host::Console run_console) : console(std::move(run_console)) {}

  host::Console console;  // where every message of the run goes
  // Names the command line defines for the expansion's DEFINE (-DNAME, -DNAME=value): name and
  // text, in order; and the folders INCLUDE and INCBIN look in after the source's own (-Ipath).
  std::vector<std::pair<Text, Text>> command_line_defines;
  std::vector<Text> include_folders;
  LabelTable defp_names;  // every DEFP name defined so far; only ever grows
  LabelTable libraries;   // the entry label of every library included so far
  int exit_status = 1;    // 1 until a clean end, 2 once unused labels were reported
  // The address of the statement being assembled: the value of `$` in its operands. Set by the
  // passes before each statement.
  long long statement_address = 0;
  // While a source is read again because EQU, DEFP, DEFS or ORG used a name defined further
  // down: the values of the reading before (null in the first reading), whether such a name may
  // stand in for now (read as that earlier value, or 0), and what was met.
  const LabelTable* earlier_reading = nullptr;
  bool reading_ahead = false;
  bool read_earlier_value = false;  // a name took its value from the reading before
  bool read_missing_value = false;  // a name had no value in either reading
  // A word that reads as a number and may name a label (ABH) was read as the number in the first
  // reading: a label of that name further down would make it a name.
  bool read_number_like_name = false;
  // A value found out of range, or that could not be evaluated, after a name stood in: it is put
  // off to the next reading, which has better values. The reading that confirms settled values
  // puts off nothing.
  bool put_off = false;
  bool confirming = false;
  bool placing_labels = false;  // the first pass of a source is being read
  // Whether what an operand's value gives now may still change: names stood in for values
  // further down in this reading.
  bool provisional() const {
    return reading_ahead && !confirming && (read_earlier_value || read_missing_value);
  }
  // The lines already warned about a division that left a fraction, by file: an operand read in
  // several readings or passes warns once.
  std::set<std::pair<Text, long long>, std::less<>> fraction_warnings;
  bool warn_of_fractions = true;  // false in the label listing, which prints only the labels
  // The address the loader starts: the value of END's operand in the main source, when it has
  // one (END START); the origin otherwise.
  std::optional<long long> entry_point;
  long long origin_line = 0;  // the line of the main source's ORG, named when the code is misplaced
  // An ORG that starts a new area of code (one that moves backwards, or forwards past a gap wider
  // than kWidestFilledGap) sets the address the next statement goes to; the pass that encoded it
  // moves there and clears it.
  std::optional<long long> next_area;
  bool procedures = false;    // pasmo's PROC, LOCAL and _ labels are read (/p); see SourceLines
  bool keep_listing = false;  // the passes record what the assembly listing shows (SourceListing)
  // The address space as the second passes of the sources fill it, each byte with its line.
  MemoryImage image;
  // The machine DEVICE chose and the files the source names, which the run writes at its end.
  SourceFiles source_files;
  int library_depth = 0;  // how many libraries deep the source being assembled is
  Text source_folder;     // the folder part of the main source's name as given; empty: none
  // The operand being evaluated, set before each evaluation: a run-time error names it.
  OperandPlace evaluating;
  // The text of the main source, of every library and included file read in this run: the names
  // of the tables, the statements and the places of an expansion are views into them.
  std::deque<Text> source_texts;
  // The lines the passes read of every source of the run, as the expansion gave them (views of
  // source_texts, and the lines the expansion made).
  std::deque<syntax::SourceLines> source_lines;
  // Every source read in this run, the main source first, then each library where it was
  // included: after the source that first used it, before the libraries that source used later.
  // A deque, so that a table stays where it is while further sources are added.
  std::deque<SourceLabels> sources;
  // The main source as messages name it, with the places of its lines: `fallback` before its
  // passes began.
  host::SourceName main_source(const Text& fallback) const {
    return sources.empty() ? host::SourceName(fallback) : sources.front().name();
  }
};

}  // namespace keltro::symbols
