#pragma once
// The lines of one source as the passes read them: the file's own text when no line of it needs
// the expansion, or what the expansion made of it (included files in place, macro calls and
// repetitions written out, false branches left out), as a sequence of pieces that view texts
// living as long as the run. Nothing is written out as one text and read again.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/line_places.h"
#include "text/text.h"

namespace keltro::syntax {

// A run of the source's lines, all of one kind.
struct SourcePiece {
  enum class Kind : unsigned char {
    lines,      // statements: consecutive lines, each ended by LF or CR LF (the last perhaps not)
    bytes,      // the bytes of an INCBIN, placed as they stand; a line of numbering per 16 bytes
    condition,  // one line IF expression, ELSE or ENDIF, whose value only the passes know
  };
  Kind kind = Kind::lines;
  std::string_view text;     // the lines, the bytes or the condition line
  long long first_line = 1;  // the number of its first line in the source's numbering
};

// The bytes of an INCBIN count a line of the source's numbering for each row of this many.
constexpr std::size_t kBytesPerRow = 16;
// How many rows of bytes the piece holds.
long long rows_of_bytes(std::string_view bytes);
// A row of bytes as the listing shows it: DEFB and their values in decimal, DEFB 1,2,255.
Text bytes_row_text(std::string_view row);
// The size of that text, without making it.
std::size_t bytes_row_text_size(std::string_view row);

class SourceLines {
 public:
  SourceLines() = default;
  // A text read as it stands: one piece that views it, which must outlive the sequence. A final
  // line break ends the last line; it starts no empty one.
  explicit SourceLines(std::string_view text);
  // The same from anything that is a text (a Text, a literal), as a source without directives
  // is its own sequence of lines.
  template <typename T>
  requires(std::is_convertible_v<const T&, std::string_view> &&
           !std::is_same_v<T, std::string_view>)
      SourceLines(const T& text)  // implicit: a text is its own sequence of lines
      : SourceLines(std::string_view(text)) {}
  SourceLines(SourceLines&&) = default;
  SourceLines& operator=(SourceLines&&) = default;

  // Whether the passes read pasmo's PROC ... ENDP with LOCAL and its labels that begin with _
  // as local (the switch /p).
  bool procedures = false;

  const std::vector<SourcePiece>& pieces() const { return pieces_; }
  // How many lines the source's numbering has, blank ones included.
  long long line_count() const { return line_count_; }

  // Building, one line after the other:
  // A line left blank (a directive of the expansion, a line of a false branch).
  void add_blank() { ++line_count_; }
  // A statement line, without its line break. `whole` is the same line with its break where it
  // stands in a text that lives as long as the run; then nothing is copied when it follows the
  // line before. Otherwise the line is kept in the sequence's own storage.
  void add_line(std::string_view line, std::string_view whole = {});
  // A condition line for the passes, kept.
  void add_condition(std::string_view line);
  // The bytes of an INCBIN, kept.
  void add_bytes(std::string_view bytes);

  // The text of line `number` as the passes read it: empty for a blank line, a line of bytes or
  // a number outside the source.
  std::string_view line_text(long long number) const;
  // Calls `visit(number, text)` for every line in order; a line of bytes as bytes_row_text
  // shows it.
  template <typename Visit>
  void for_each_line(Visit visit) const;

  // Where each line was written, for a source the expansion put together; null for a source
  // read as it stands, whose lines are where they say.
  const host::LinePlaces* places() const { return places_.files.empty() ? nullptr : &places_; }
  // The same, filled by the expansion: a place for every line added.
  host::LinePlaces& line_places() { return places_; }

  // The names that the expansion's IF, IFDEF, IFNDEF, REPT and INCBIN read: uses, though no
  // statement that the passes read holds them.
  void add_directive_use(std::string_view name);
  bool used_by_directive(std::string_view name) const;

 private:
  // A copy of `bytes` followed by `tail`, in storage that never moves.
  std::string_view keep(std::string_view bytes, std::string_view tail = {});
  // Appends `text` as the next lines, onto the last piece when it continues it.
  void append_lines(std::string_view text, long long lines);

  std::vector<SourcePiece> pieces_;
  long long line_count_ = 0;
  long long last_lines_end_ = -1;  // the line after the last piece of lines; -1: none
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t block_size_ = 0;
  std::size_t block_used_ = 0;
  std::vector<Text> directive_uses_;  // upper case, sorted
  host::LinePlaces places_;
};

template <typename Visit>
void SourceLines::for_each_line(Visit visit) const {
  long long number = 1;
  auto blanks_to = [&](long long line) {
    for (; number < line && number <= line_count_; ++number) visit(number, std::string_view());
  };
  for (const SourcePiece& piece : pieces_) {
    blanks_to(piece.first_line);
    if (piece.kind == SourcePiece::Kind::bytes) {
      for (std::size_t at = 0; at < piece.text.size(); at += kBytesPerRow) {
        Text row = bytes_row_text(piece.text.substr(at, kBytesPerRow));
        visit(number++, std::string_view(row));
      }
      continue;
    }
    for (std::optional<std::string_view> rest = piece.text; rest && number <= line_count_;) {
      std::string_view line = text::next_line(rest);
      // The break that ends the piece's last line begins no line of its own.
      if (!rest && line.empty() && number > piece.first_line) break;
      visit(number++, line);
    }
  }
  blanks_to(line_count_ + 1);
}

}  // namespace keltro::syntax
