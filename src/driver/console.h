#pragma once
// Console output, source messages, the exit status and the two ways a run ends early.

#include <cstdio>
#include <initializer_list>

#include "text/text.h"

namespace keltro::driver {

// Writes the texts with one blank between two of them, no line break.
void PRINTTEXT(std::initializer_list<Text> texts = {});
// Writes the line break first, then the texts as PRINTTEXT does.
void PRINTLINE(std::initializer_list<Text> texts = {});

// "FILE: text at line N": the file name upper-cased. `text` is everything between ": " and
// " at line ", for instance "Undefined label LOOP".
Text SOURCEMESSAGE(const Text& file, const Text& text, long long line);
// Writes a source message followed by its empty line.
void REPORT(const Text& file, const Text& text, long long line);

// Sends console output to another stream (standard output by default). Tests send it to the
// error stream, where a death test can match it.
void SETOUTPUTSTREAM(std::FILE* stream);

// The status the process ends with; 1 from the start of a run.
int EXITSTATUS();
void SETEXITSTATUS(int status);

// Writes one line to the error stream, after everything written to the console so far.
void NOTE(const Text& text);

// The orderly stop: the message is already written; ends the process with the status held.
[[noreturn]] void STOPRUN();
// The run-time error stop: the description goes to the error stream, the process ends with 1.
[[noreturn]] void ABORTRUN(const Text& description);

}  // namespace keltro::driver
