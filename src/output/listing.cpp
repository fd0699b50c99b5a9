#include "output/listing.h"

#include <algorithm>

#include "host/console.h"
#include "host/platform.h"
#include "syntax/scopes.h"
#include "syntax/split.h"
#include "syntax/temporary.h"

namespace keltro::output {

namespace {

// Bytes in one row of the listing: the longest instruction fits, longer data wraps.
constexpr std::size_t kBytesPerRow = 4;
// Where the line number ends: the address (4), a blank, four bytes (11), a blank.
constexpr std::size_t kLineNumberStart = 17;

Text right_aligned(const Text& t, std::size_t width) {
  return t.size() >= width ? t : Text(width - t.size(), ' ') + t;
}

Text left_aligned(std::string_view t, std::size_t width) {
  Text out(t);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// Ends a row: blanks at its end go, the build's line break follows.
void end_row(Text& out, std::string_view row) {
  out += text::trim_end(row, text::is_blank_byte);
  out += host::platform::line_break();
}

// The row of one listed line: address (or blanks), up to four bytes, line number and text.
struct Row {
  std::optional<long long> address;
  std::string_view bytes;
  long long line = 0;  // 0: a row of bytes that continues the one above
  std::string_view text;
};

class ListingWriter {
 public:
  ListingWriter(Text& out, std::size_t number_width)
      : out_(out),
        number_width_(number_width),
        text_column_((kLineNumberStart + number_width + 2 + 7) / 8 * 8) {}

  void heading() {
    Text row = left_aligned("Addr Bytes", kLineNumberStart);
    row += right_aligned("Line", number_width_);
    end_row(out_, left_aligned(row, text_column_) + "Source");
  }

  void file(std::string_view name) {
    end_row(out_, "");
    end_row(out_, "File " + Text(name));
  }

  // The line's first row, and a row for every further four bytes.
  void line(const Row& row) {
    std::string_view bytes = row.bytes;
    long long address = row.address.value_or(0);
    Text first = first_columns(row.address, bytes.substr(0, kBytesPerRow));
    first += right_aligned(text::number_text(row.line), number_width_);
    end_row(out_, left_aligned(first, text_column_) + Text(row.text));
    for (std::size_t at = kBytesPerRow; at < bytes.size(); at += kBytesPerRow) {
      end_row(out_,
              first_columns(address + static_cast<long long>(at), bytes.substr(at, kBytesPerRow)));
    }
  }

 private:
  static Text first_columns(std::optional<long long> address, std::string_view bytes) {
    Text row = address ? hex_digits(*address) : Text(4, ' ');
    for (unsigned char b : bytes) row += " " + hex_digits(b).substr(2);
    return left_aligned(row, kLineNumberStart);
  }

  Text& out_;
  std::size_t number_width_;
  std::size_t text_column_;
};

// Whether a line that gave no bytes stands at an address: it holds a label or a statement, and
// is not EQU, DEFP or END, whose lines name no address.
bool stands_at_address(std::string_view line) {
  std::string_view rest = syntax::remove_comment(text::trim_line(line));
  int word_count = 0;
  bool names_value = false;
  text::for_each_word(
      rest, [](char c) { return c == ' ' || c == '\t'; },
      [&](std::string_view word) {
        if (++word_count > 2) return;
        for (const char* directive : {"EQU", "DEFP", "END"}) {
          names_value = names_value || text::equal_ignoring_case(word, directive);
        }
      });
  return word_count > 0 && !names_value;
}

// The lines of one source. `code` starts at `origin`.
// Whether `expanded` is one word that begins the written line, followed there by more: the label
// that the expansion kept of a line such as `start: SETA 1` or `W:WAITK`.
bool is_label_of(std::string_view expanded, std::string_view written) {
  expanded = text::trim_start(expanded, text::is_blank_or_tab);
  written = text::trim_start(written, text::is_blank_or_tab);
  if (expanded.empty() || expanded.find_first_of(" \t") != std::string_view::npos) return false;
  // A label glued by its colon (W:WAITK) is followed by its statement without a blank.
  return written.size() > expanded.size() && written.starts_with(expanded) &&
         (written[expanded.size()] == ' ' || written[expanded.size()] == '\t' ||
          expanded.ends_with(':'));
}

void list_source(const symbols::Assembly& assembly, const symbols::SourceLabels& source,
                 long long origin, const Code& code, ListingWriter& writer,
                 std::string_view& shown_file) {
  const symbols::SourceListing& listing = source.listing;
  if (!source.lines) return;
  long long address = listing.start;
  std::size_t next = 0;  // the next statement of the listing
  source.lines->for_each_line([&](long long number, std::string_view line) {
    host::WrittenPlace place = assembly.console.written_place(source.name(), number);
    if (place.file != shown_file) {
      shown_file = place.file;
      writer.file(shown_file);
    }
    Row row;
    row.line = place.line;
    // A line that the expansion left blank (IF, a macro call), or cut to the label that stood
    // before a macro call, INCBIN or REPT, shows what was written there.
    row.text = !place.text.empty() && (text::is_blank(line) || is_label_of(line, place.text))
                   ? place.text
                   : line;
    if (next < listing.statements.size() && listing.statements[next].line == number) {
      const symbols::ListedStatement& first = listing.statements[next];
      long long length = 0;
      for (; next < listing.statements.size() && listing.statements[next].line == number; ++next) {
        length += listing.statements[next].length;
      }
      auto at = static_cast<std::size_t>(
          std::clamp(first.address - origin, 0LL, static_cast<long long>(code.size())));
      row.address = first.address;
      row.bytes = std::string_view(code).substr(at, static_cast<std::size_t>(length));
      address = first.address + length;
    } else if ((listing.end_line == 0 || number <= listing.end_line) && stands_at_address(line)) {
      row.address = address;
    }
    writer.line(row);
  });
}

// The digits of the largest line number any listed line shows, at least four.
std::size_t line_number_width(const symbols::Assembly& assembly) {
  long long most = 0;
  for (const symbols::SourceLabels& source : assembly.sources) {
    long long lines = source.lines ? source.lines->line_count() : 0;
    for (long long n = 1; n <= lines; ++n) {
      most = std::max(most, assembly.console.written_place(source.name(), n).line);
    }
  }
  return std::max<std::size_t>(4, text::number_text(most).size());
}

// The labels of the listing's tables: name, decimal, hex and file columns.
void list_labels(Text& out, const char* title, const std::vector<ListedLabel>& labels) {
  std::size_t name_width = 4;
  for (const ListedLabel& label : labels) name_width = std::max(name_width, label.name.size());
  end_row(out, "");
  end_row(out, title);
  end_row(out, left_aligned("Name", name_width) + "  Decimal  Hex   File");
  for (const ListedLabel& label : labels) {
    Text row = left_aligned(label.name, name_width) + "  ";
    row += right_aligned(text::number_text(label.value), 7) + "  ";
    row += left_aligned(hex_digits(label.value), 4) + "  ";
    row += label.file;
    end_row(out, std::move(row));
  }
}

bool by_name(const ListedLabel& a, const ListedLabel& b) {
  Text x = text::to_upper(a.name);
  Text y = text::to_upper(b.name);
  return x != y ? x < y : a.value < b.value;
}

}  // namespace

Text hex_digits(long long value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  Text digits;
  auto v = static_cast<unsigned long long>(value);
  do {
    digits.insert(digits.begin(), kDigits[v & 15]);
    v >>= 4;
  } while (v != 0);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return digits;
}

bool by_address(const ListedLabel& a, const ListedLabel& b) {
  return a.value != b.value ? a.value < b.value : text::to_upper(a.name) < text::to_upper(b.name);
}

std::vector<ListedLabel> listed_labels(const symbols::Assembly& assembly) {
  std::vector<ListedLabel> labels;
  for (std::size_t i = 0; i < assembly.sources.size(); ++i) {
    const symbols::SourceLabels& source = assembly.sources[i];
    // A library that does not define its entry label itself gets it at its start.
    if (i > 0 && source.labels.find(source.entry) >= source.first_pass_end) {
      labels.push_back({source.entry, source.entry_value, source.file});
    }
    for (std::size_t at = 0; at < source.first_pass_end; ++at) {
      const symbols::LabelRecord label = source.labels[at];
      // DEFP names of the sources before are copied into this table; they are listed there.
      if (assembly.defp_names.find(label.name) < source.defp_before) continue;
      if (syntax::is_internal_name(label.name)) continue;  // 1: NOP, one of many labels 1
      std::string_view name = label.name;
      if (name.ends_with(':')) name.remove_suffix(1);  // START: is the label START
      labels.push_back({name, symbols::shown_value(label.value),
                        assembly.console.written_place(source.name(), label.line).file});
    }
  }
  return labels;
}

Text listing_text(const symbols::Assembly& assembly, long long origin, const Code& code,
                  std::string_view first_line) {
  Text out;
  if (!first_line.empty()) end_row(out, first_line);
  ListingWriter writer(out, line_number_width(assembly));
  writer.heading();
  std::string_view shown_file;
  for (const symbols::SourceLabels& source : assembly.sources) {
    list_source(assembly, source, origin, code, writer, shown_file);
  }
  std::vector<ListedLabel> labels = listed_labels(assembly);
  std::stable_sort(labels.begin(), labels.end(), by_name);
  list_labels(out, "Labels by name", labels);
  std::stable_sort(labels.begin(), labels.end(), by_address);
  list_labels(out, "Labels by address", labels);
  return out;
}

}  // namespace keltro::output
