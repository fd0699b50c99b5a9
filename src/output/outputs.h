#pragma once
// Every file a run writes beside its source, in one table: what each holds, when it is asked for,
// and the one loop that makes and writes them.

#include <optional>
#include <span>
#include <vector>

#include "assembler/placed_code.h"
#include "symbols/assembly.h"
#include "text/text.h"

namespace keltro::output {

// What an assembled run gives its outputs.
struct Product {
  const Text& name;  // the source's name, as the run read it (demo.asm)
  long long origin;  // where the code starts
  const assembler::PlacedCode& code;
  bool raw_binary = false;  // the run writes BASE.BIN too: the listing says where it starts
};

// One file of a run: BASE plus the extension, beside the source.
struct Output {
  char letter;            // the switch letter that asks for it (/a: 'a'); 0: every run writes it
  const char* extension;  // added to the base name of the source (".TAP")
  bool keeps_listing;     // whether the second pass must record each statement's place for it
  // The file's bytes; no value after a message that says why there are none.
  std::optional<Code> (*make)(symbols::Assembly& assembly, const Product& product);
};

// The outputs in the order a run writes them: the tape first, then what describes it.
std::span<const Output> outputs();

// Base name of a source name: everything before its last point.
Text base_name(const Text& name);

// Writes the files the source named (SAVEBIN, SAVESNA, SAVETAP, EMPTYTAP, OUTPUT), each once
// with the bytes its last directive left, in the order the source first named them. False after
// the message of the first that could not be written, at the line of its last directive.
bool write_source_files(symbols::Assembly& assembly);

// Makes and writes the outputs in the order given, each beside the source. False after the
// message of the first that could not be made or written; those after it are not written.
bool write_outputs(symbols::Assembly& assembly, const Product& product,
                   const std::vector<const Output*>& asked);

}  // namespace keltro::output
