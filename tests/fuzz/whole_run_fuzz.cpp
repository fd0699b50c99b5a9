// Whole runs of the assembler inside this process, one per input.
//
// The input is a source, optionally followed by more files: a line that begins with "@LIB NAME"
// starts the library LIB\NAME.ASM (NAME keeps its letters, digits and underscores; at most two
// libraries), and a line that begins with "@FILE NAME" starts a file beside the source, for
// INCLUDE and INCBIN to read (NAME keeps its letters, digits, underscores and dots, and one
// slash for a subfolder; at most four such files). A marker past its kind's limit stays text of
// the file before it. An input that begins with the line "/l" runs the listing mode. Every run
// happens in a scratch folder of this process (the assembler reads and writes relative to the
// current folder), which is emptied before and after each run and removed at exit; the process's
// current folder is the scratch folder only while a run lasts, so the fuzzer's own relative paths
// keep their meaning.
//
// After each run: the status is 0, 1 or 2; a tape image exists after status 0 and 2, and only
// then, never in the listing mode; status 2 follows a warning; an assembly that writes no
// image says why; the image is four blocks with correct lengths, flag bytes and checksums, the
// CODE header's length equal to the data; and the folder holds nothing the run should not have
// left (the files the source names in double quotes aside: SAVEBIN "f", OUTPUT "f").

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/driver.h"
#include "host/console.h"
#include "text/text.h"

namespace {

namespace fs = std::filesystem;
using keltro::Text;

fs::path scratch;

void fail(const char* what, const Text& detail = {}) {
  std::fprintf(stderr, "whole_run_fuzz: %s %s\n", what, detail.c_str());
  std::abort();
}

void require(bool holds, const char* what, const Text& detail = {}) {
  if (!holds) fail(what, detail);
}

void remove_scratch() {
  std::error_code ignored;
  fs::remove_all(scratch, ignored);
}

// Emptied before and after each run: a fuzzer that is stopped between runs leaves an empty folder.
void empty_scratch() {
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch)) {
    fs::remove_all(entry.path());
  }
}

void write_bytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  require(static_cast<bool>(out), "cannot write", path.string());
}

// A library name made safe for a file name: letters, digits and underscores only.
Text library_name(std::string_view written, const char* fallback) {
  Text name;
  for (char c : written) {
    bool keep =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (keep && name.size() < 16) name += c;
  }
  return name.empty() ? Text(fallback) : name;
}

// A file name beside the source: letters, digits, underscores and dots, no leading dot, and at
// most one slash between a subfolder's name and the file's. Never the source or its tape image.
Text side_file_name(std::string_view written, std::size_t number) {
  Text name;
  bool slashed = false;
  for (char c : written) {
    bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                c == '_' || (c == '.' && !name.empty() && name.back() != '/');
    if (c == '/' && !slashed && !name.empty()) {
      slashed = keep = true;
    }
    if (keep && name.size() < 24) name += c;
  }
  Text lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (name.empty() || name.back() == '/' || lower.starts_with("demo.") || lower == "lib" ||
      lower.starts_with("lib/")) {
    return "FILE" + std::to_string(number) + ".ASM";
  }
  return name;
}

struct SideFile {
  fs::path path;  // relative to the scratch folder
  Text bytes;
};

// Cuts the input into the switch text, the source, its libraries and the files beside it.
void split_input(std::string_view input, std::optional<Text>& switches, Text& source,
                 std::vector<SideFile>& files) {
  if (input.starts_with("/l\n") || input.starts_with("/l\r\n")) {
    switches = "/l";
    input.remove_prefix(input.find('\n') + 1);
  }
  constexpr std::string_view kLibrary = "\n@LIB ";
  constexpr std::string_view kFile = "\n@FILE ";
  const char* fallbacks[] = {"FIRST", "SECOND"};
  std::size_t libraries = 0;
  std::size_t side_files = 0;
  Text* current = &source;
  while (true) {
    // The next marker whose kind has room left; any other stays text.
    std::size_t cut = std::string_view::npos;
    std::string_view marker;
    for (std::string_view kind : {kLibrary, kFile}) {
      bool room = kind == kLibrary ? libraries < 2 : side_files < 4;
      std::size_t at = room ? input.find(kind) : std::string_view::npos;
      if (at < cut) {
        cut = at;
        marker = kind;
      }
    }
    *current = Text(input.substr(0, cut == std::string_view::npos ? cut : cut + 1));
    if (cut == std::string_view::npos) return;
    std::string_view rest = input.substr(cut + marker.size());
    std::size_t name_end = rest.find('\n');
    std::string_view name = rest.substr(0, name_end);
    input = name_end == std::string_view::npos ? std::string_view() : rest.substr(name_end + 1);
    if (marker == kLibrary) {
      files.push_back({fs::path("LIB") / (library_name(name, fallbacks[libraries]) + ".ASM"), {}});
      ++libraries;
    } else {
      ++side_files;
      files.push_back({fs::path(side_file_name(name, side_files)), {}});
    }
    current = &files.back().bytes;
  }
}

unsigned word_at(const Text& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// The generated loader's two blocks and the CODE file's two, each well formed.
void check_image(const Text& image) {
  std::vector<Text> blocks;
  std::size_t at = 0;
  while (at < image.size()) {
    require(image.size() - at >= 2, "image: block length cut short");
    std::size_t length = word_at(image, at);
    at += 2;
    require(length >= 2 && image.size() - at >= length, "image: block length wrong");
    Text block = image.substr(at, length);
    at += length;
    unsigned char sum = 0;
    for (unsigned char b : block) sum ^= b;
    require(sum == 0, "image: checksum wrong in block", std::to_string(blocks.size()));
    blocks.push_back(block);
  }
  // The loader, then a CODE block for each area of the code (and one for a loading screen).
  require(blocks.size() >= 4 && blocks.size() % 2 == 0, "image: not the loader and CODE blocks",
          std::to_string(blocks.size()));
  for (std::size_t header = 0; header < blocks.size(); header += 2) {
    require(blocks[header].size() == 19 && blocks[header][0] == 0, "image: header block");
    require(static_cast<unsigned char>(blocks[header + 1][0]) == 0xFF, "image: data flag");
    require(word_at(blocks[header], 12) + 2 == blocks[header + 1].size(),
            "image: header length differs from its data");
    require(blocks[header][1] == (header == 0 ? 0 : 3), "image: block types");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Text pattern = (fs::temp_directory_path() / "keltro-fuzz-XXXXXX").string();
  require(mkdtemp(pattern.data()) != nullptr, "cannot make the scratch folder");
  scratch = pattern;
  std::atexit(remove_scratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<Text> switches;
  Text source;
  std::vector<SideFile> files;
  split_input(std::string_view(reinterpret_cast<const char*>(data), size), switches, source, files);

  // A source may name files of its own (SAVEBIN "f", OUTPUT "f"): one that may name a file
  // outside the scratch folder (an absolute name, a drive, a way up) is not run.
  std::vector<const Text*> texts = {&source};
  for (const SideFile& file : files) texts.push_back(&file.bytes);
  for (const Text* text : texts) {
    Text upper = keltro::text::to_upper(*text);
    bool names_files = upper.find("SAVE") != Text::npos || upper.find("OUTPUT") != Text::npos ||
                       upper.find("EMPTYTAP") != Text::npos;
    for (std::string_view outside : {"\"/", "\"\\", "../", "..\\", ":/", ":\\"}) {
      if (names_files && text->find(outside) != Text::npos) return 0;
    }
  }
  empty_scratch();
  write_bytes(scratch / "demo.asm", source);
  for (const SideFile& file : files) {
    // A later file of the same name takes its place; one whose name a folder holds (or whose
    // folder's name a file holds) is left out.
    std::error_code clash;
    if (file.path.has_parent_path())
      fs::create_directories(scratch / file.path.parent_path(), clash);
    if (clash || fs::is_directory(scratch / file.path)) continue;
    write_bytes(scratch / file.path, file.bytes);
  }

  keltro::driver::RunOutcome run = keltro::driver::run_in_folder(scratch, Text("demo"), switches);
  require(run.status == 0 || run.status == 1 || run.status == 2, "status",
          std::to_string(run.status));
  require(run.output.starts_with("KELTRO 1.47\n"), "no banner");

  run.files.erase("demo.asm");
  for (const SideFile& file : files) {
    if (!file.path.has_parent_path()) run.files.erase(file.path.string());
  }
  // The files the source named in double quotes are its own.
  std::erase_if(run.files, [&](const auto& file) {
    return source.find('"' + file.first + '"') != Text::npos;
  });
  std::optional<Text> image;
  if (auto tape = run.files.extract("demo.TAP")) image = tape.mapped();
  require(run.files.empty(), "the run left a stray file",
          run.files.empty() ? Text() : run.files.begin()->first);
  // Listing mode never writes; an assembly writes exactly when it ends with 0, or with 2 after
  // warnings; a run-time error ends with 1.
  if (image) {
    require(!switches && run.status != 1, "an image after a failed run",
            std::to_string(run.status));
  }
  if (run.status == 0) require(image.has_value(), "no image after status 0");
  if (run.status == 2) require(image.has_value(), "no image after status 2");
  // Every warning (an unused label, a division's fraction, a label like a macro's name, code a
  // loader of the user's own may not load) leaves its note in the error stream.
  if (run.status == 2)
    require(run.errors.find(": warning: ") != Text::npos, "status 2, no warning");
  // A failed assembly says why: a message after the echoed name, or a run-time error.
  if (!image && !switches) {
    require(run.output != "KELTRO 1.47\n\ndemo.asm\n" ||
                run.errors.find("Run-time error: ") != Text::npos,
            "a failed run without a message");
  }
  if (image) check_image(*image);
  empty_scratch();
  return 0;
}
