#pragma once
// Console output, source messages, the exit status and the two ways a run ends early.

#include <cstdio>
#include <initializer_list>

#include "text/text.h"

namespace keltro::host {

// Writes the texts with one blank between two of them, no line break.
void print(std::initializer_list<Text> texts = {});
// Writes the line break first, then the texts as print does.
void print_line(std::initializer_list<Text> texts = {});

// "FILE: text at line N": the file name upper-cased. `text` is everything between ": " and
// " at line ", for instance "Undefined label LOOP".
Text source_message(const Text& file, const Text& text, long long line);
// Writes a source message followed by its empty line.
void report(const Text& file, const Text& text, long long line);

// Sends console output to another stream (standard output by default). Tests send it to the
// error stream, where a death test can match it.
void set_output_stream(std::FILE* stream);

// The status the process ends with; 1 from the start of a run.
int exit_status();
void set_exit_status(int status);

// The orderly stop: the message is already written; ends the process with the status held.
[[noreturn]] void stop_run();
// The run-time error stop: the description goes to the error stream, the process ends with 1.
[[noreturn]] void abort_run(const Text& description);

}  // namespace keltro::host
