#include "assembler/output_directives.h"

#include <algorithm>
#include <array>
#include <vector>

#include "encoder/frame.h"
#include "host/files.h"
#include "operands/classify.h"
#include "operands/encode.h"
#include "symbols/device_memory.h"
#include "syntax/output_lines.h"

namespace keltro::assembler {

using symbols::Assembly;
using text::to_upper;

namespace {

constexpr long long kMemorySize = 65536;

// The items of a directive's list, cut at the commas outside quotes and trimmed.
std::vector<std::string_view> items_of(std::string_view list) {
  std::vector<std::string_view> items;
  if (list.empty()) return items;
  for (std::size_t from = 0;;) {
    std::size_t comma = text::find_unquoted(list, ',', from);
    items.push_back(text::trim(list.substr(from, comma - from), text::is_blank_or_tab));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return items;
}

bool is_string(std::string_view item) {
  return item.size() >= 2 && item.front() == '"' && text::closing_quote(item, 0) == item.size() - 1;
}

// The positions of the items that are words of the directive, not values: DEVICE's machine,
// SAVETAP's type and OUTPUT's mode.
bool is_word_item(std::string_view word, std::size_t position) {
  return (word == "DEVICE" && position == 0) || (word == "SAVETAP" && position == 1) ||
         (word == "OUTPUT" && position == 1);
}

// One directive being carried out: its line, its items, and the messages about them.
class Directive {
 public:
  Directive(Assembly& assembly, const host::SourceName& file, const StatementLine& statement,
            const LabelTable& labels)
      : assembly_(assembly),
        file_(file),
        word_(statement.operand1),
        items_(items_of(statement.operand2.data() ? statement.operand2 : std::string_view())),
        labels_(labels),
        line_(statement.line) {}

  // What can be told of the line without the values of its names: the number of items, the
  // file name in quotes, the machine, SAVETAP's type and OUTPUT's mode. The first pass checks
  // these, so that such an error stops the run at its line before any later line's error.
  bool check();
  bool carry_out();

 private:
  // "Statement not recognized" with a note that shows the directive's form.
  bool refuse(const Text& note) {
    assembly_.console.report(file_, "Statement not recognized", line_, note);
    return false;
  }
  bool report(const Text& message, const Text& note) {
    assembly_.console.report(file_, message, line_, note);
    return false;
  }
  // Whether the items number from `least` to `most`; the note shows `form` when not.
  bool takes(std::size_t least, std::size_t most, std::string_view form) {
    if (items_.size() >= least && items_.size() <= most &&
        std::none_of(items_.begin(), items_.end(), [](std::string_view i) { return i.empty(); })) {
      return true;
    }
    return refuse(Text(word_) + " is written " + Text(form));
  }
  bool needs_device() {
    if (assembly_.source_files.device == symbols::Device::zx_spectrum_48) return true;
    return report(Text(word_) + " without DEVICE",
                  Text(word_) +
                      " saves the memory of a machine, and no DEVICE chose one: write "
                      "DEVICE ZXSPECTRUM48 above it");
  }
  std::optional<Text> file_name(std::size_t at, std::string_view form);
  std::optional<long long> value(std::size_t at);
  std::optional<long long> value_or(std::size_t at, long long otherwise) {
    return at < items_.size() ? value(at) : std::optional<long long>(otherwise);
  }
  bool check_block(long long start, long long length);
  // The memory as the statements above left it: the device's, with every byte placed so far.
  Code memory() const;
  symbols::SourceFile& file_named(const Text& path, bool from_disk);

  bool device();
  bool save_binary();
  bool save_snapshot();
  bool save_tape();
  bool open_output();
  bool end_output();

  Assembly& assembly_;
  const host::SourceName& file_;
  std::string_view word_;
  std::vector<std::string_view> items_;
  const LabelTable& labels_;
  long long line_;
};

std::optional<Text> Directive::file_name(std::size_t at, std::string_view form) {
  if (at >= items_.size() || !is_string(items_[at])) {
    refuse("the file name goes in double quotes: " + Text(word_) + " " + Text(form));
    return std::nullopt;
  }
  text::StringBytes name = text::string_bytes(items_[at].substr(1, items_[at].size() - 2));
  if (!name.bad_escape.empty()) {
    report("Unknown escape", text::bad_escape_note(name.bad_escape));
    return std::nullopt;
  }
  if (name.bytes.empty()) {
    refuse("the file name is empty: " + Text(word_) + " " + Text(form));
    return std::nullopt;
  }
  // A name that is not absolute lies in the source's folder, beside the tape.
  bool absolute = name.bytes.front() == '/' || name.bytes.front() == '\\' ||
                  (name.bytes.size() > 1 && name.bytes[1] == ':');
  if (absolute || assembly_.source_folder.empty()) return name.bytes;
  return assembly_.source_folder + "/" + name.bytes;
}

std::optional<long long> Directive::value(std::size_t at) {
  std::optional<Text> operand{Text(items_[at])};
  syntax::Statement literal;
  literal.operand1 = operand;
  syntax::rewrite_literals(literal);
  encoder::normalise_operand(literal.operand1);
  return operands::operand_value(assembly_, file_, *literal.operand1, labels_, false, line_);
}

bool Directive::check_block(long long start, long long length) {
  if (start >= 0 && start < kMemorySize && length >= 0 && start + length <= kMemorySize)
    return true;
  return report("Block outside memory",
                Text(word_) + " takes its bytes from 0 to 65535, and the start " +
                    text::number_text(start) + " with the length " + text::number_text(length) +
                    " leaves them: give a start and length inside memory");
}

Code Directive::memory() const {
  Code bytes = symbols::zx_spectrum_48_memory(
      assembly_.source_files.ramtop.value_or(symbols::kDefaultRamtop));
  for (const symbols::MemoryImage::Range& range : assembly_.image.ranges()) {
    std::string_view placed = assembly_.image.bytes(range);
    std::copy(placed.begin(), placed.end(), bytes.begin() + range.start);
  }
  return bytes;
}

// The file of that path as the run leaves it so far; one the run did not name yet holds what the
// disk holds (`from_disk`: SAVETAP adds to it, OUTPUT's a and r modes keep it) or nothing.
symbols::SourceFile& Directive::file_named(const Text& path, bool from_disk) {
  std::vector<symbols::SourceFile>& files = assembly_.source_files.files;
  for (symbols::SourceFile& named : files) {
    if (named.path == path) {
      named.file = file_;
      named.line = line_;
      return named;
    }
  }
  Code bytes = from_disk ? host::read_bytes_if_readable(path).value_or(Code()) : Code();
  return files.emplace_back(symbols::SourceFile{path, std::move(bytes), file_, line_});
}

bool Directive::device() {
  if (!takes(1, 2, "DEVICE ZXSPECTRUM48[,ramtop], or DEVICE NONE")) return false;
  Text machine = to_upper(items_[0]);
  if (machine == "ZXSPECTRUM48") {
    symbols::SourceFiles& files = assembly_.source_files;
    std::optional<long long> ramtop = value_or(1, symbols::kDefaultRamtop);
    if (!ramtop) return false;
    if (*ramtop < symbols::kLowestRamtop || *ramtop >= kMemorySize) {
      return report("Invalid RAMTOP",
                    "RAMTOP lies from " + text::number_text(symbols::kLowestRamtop) +
                        " to 65535, and " + text::number_text(*ramtop) + " does not");
    }
    // The machine keeps the RAMTOP it was first chosen with.
    if (files.ramtop && *files.ramtop != *ramtop && items_.size() > 1) {
      assembly_.console.remark(file_, line_,
                               "the machine keeps RAMTOP " + text::number_text(*files.ramtop) +
                                   ", which its first DEVICE gave it");
    }
    if (!files.ramtop) files.ramtop = *ramtop;
    files.device = symbols::Device::zx_spectrum_48;
    return true;
  }
  if (items_.size() > 1) return refuse("only DEVICE ZXSPECTRUM48 takes a RAMTOP after it");
  if (machine == "NONE") {
    assembly_.source_files.device = symbols::Device::none;
    return true;
  }
  constexpr std::array<std::string_view, 8> kOtherSpectrums = {
      "ZXSPECTRUM16",   "ZXSPECTRUM128",  "ZXSPECTRUM256",  "ZXSPECTRUM512",
      "ZXSPECTRUM1024", "ZXSPECTRUM2048", "ZXSPECTRUM4096", "ZXSPECTRUM8192"};
  bool known =
      std::find(kOtherSpectrums.begin(), kOtherSpectrums.end(), machine) != kOtherSpectrums.end();
  return report(
      "Device not supported " + machine,
      (known ? machine + " is a machine KELTRO does not model" : machine + " names no machine") +
          ": the device KELTRO takes is ZXSPECTRUM48 (or NONE)");
}

bool Directive::save_binary() {
  constexpr std::string_view kForm = "SAVEBIN \"name\",start[,length]";
  if (!takes(2, 3, kForm) || !needs_device()) return false;
  std::optional<Text> path = file_name(0, kForm);
  if (!path) return false;
  std::optional<long long> start = value(1);
  if (!start) return false;
  // No length, or a length of 0, saves up to the end of memory.
  std::optional<long long> length = value_or(2, 0);
  if (!length) return false;
  if (*length == 0 && *start >= 0 && *start < kMemorySize) length = kMemorySize - *start;
  if (!check_block(*start, *length)) return false;
  file_named(*path, false).bytes =
      memory().substr(static_cast<std::size_t>(*start), static_cast<std::size_t>(*length));
  return true;
}

bool Directive::save_snapshot() {
  constexpr std::string_view kForm = "SAVESNA \"name\",start";
  if (!takes(2, 2, kForm) || !needs_device()) return false;
  std::optional<Text> path = file_name(0, kForm);
  if (!path) return false;
  std::optional<long long> start = value(1);
  if (!start) return false;
  if (!check_block(*start, 1)) return false;
  Code ram = memory();
  // The code starts through a RET: the start address lies on the stack, under the machine's
  // stack below RAMTOP, unless the code placed bytes there (the stack's bytes are not the
  // machine's); then it lies at 4000h, over the screen's first two bytes.
  constexpr std::array<unsigned char, 6> kStack = {0x00, 0x00, 0x03, 0x13, 0x00, 0x3E};
  long long sp = assembly_.source_files.ramtop.value_or(symbols::kDefaultRamtop) - 5;
  if (!std::equal(kStack.begin(), kStack.end(), ram.begin() + sp)) {
    assembly_.console.remark(file_, line_,
                             "the memory from " + text::number_text(sp) + " to " +
                                 text::number_text(sp + 5) +
                                 " holds other bytes than the machine's stack below RAMTOP: the "
                                 "snapshot keeps the start address at 16384, over the screen's "
                                 "first two bytes");
    sp = 0x4000;
  }
  ram[static_cast<std::size_t>(sp)] = static_cast<char>(*start & 0xFF);
  ram[static_cast<std::size_t>(sp + 1)] = static_cast<char>((*start >> 8) & 0xFF);
  auto word = [](long long x) {
    return Text{static_cast<char>(x & 0xFF), static_cast<char>((x >> 8) & 0xFF)};
  };
  Code header;
  header += '\x3F';                                              // I
  header += word(0x2758) + word(0x369B) + word(0) + word(0x44);  // HL', DE', BC', AF'
  header += word(0x2D2B) + word(0x5CDC) + word(*start);          // HL, DE, BC
  header += word(0x5C3A) + word(0xFF3C);                         // IY, IX
  header += '\x00';                                              // IFF2
  header += '\x00';                                              // R
  header += word(0x54) + word(sp);                               // AF, SP
  header += '\x01';                                              // interrupt mode 1
  header += '\x07';                                              // border
  file_named(*path, false).bytes = header + ram.substr(0x4000);
  return true;
}

// A block of a tape file: its length, the flag byte, the data and the checksum (the flag and
// the data XORed).
Code tape_block(unsigned char flag, std::string_view data) {
  long long length = static_cast<long long>(data.size()) + 2;
  Code block{static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF),
             static_cast<char>(flag)};
  block += data;
  unsigned char sum = flag;
  for (char c : data) sum ^= static_cast<unsigned char>(c);
  block += static_cast<char>(sum);
  return block;
}

bool Directive::save_tape() {
  constexpr std::string_view kForm =
      "SAVETAP \"name\",CODE|BASIC|NUMBERS|CHARS,\"title\",start,length[,...], or "
      "SAVETAP \"name\",HEADLESS,start,length[,flag]";
  if (!takes(3, 7, kForm) || !needs_device()) return false;
  std::optional<Text> path = file_name(0, kForm);
  if (!path) return false;
  Text type = to_upper(items_[1]);
  constexpr std::array<std::string_view, 4> kHeaded = {"BASIC", "NUMBERS", "CHARS", "CODE"};
  auto kind = std::find(kHeaded.begin(), kHeaded.end(), type);
  if (type != "HEADLESS" && kind == kHeaded.end()) {
    return report("Unknown SAVETAP type " + type,
                  "a block is CODE, BASIC, NUMBERS, CHARS or HEADLESS: " + Text(kForm));
  }
  Code blocks;
  if (type == "HEADLESS") {
    if (items_.size() < 4 || items_.size() > 5) {
      return refuse("HEADLESS takes start,length[,flag]: " + Text(kForm));
    }
    std::optional<long long> start = value(2);
    if (!start) return false;
    std::optional<long long> length = value(3);
    if (!length || !check_block(*start, *length)) return false;
    std::optional<long long> flag = value_or(4, 0xFF);
    if (!flag) return false;
    blocks = tape_block(
        static_cast<unsigned char>(*flag & 0xFF),
        memory().substr(static_cast<std::size_t>(*start), static_cast<std::size_t>(*length)));
  } else {
    if (items_.size() < 5) return refuse(type + " takes \"title\",start,length: " + Text(kForm));
    if (!is_string(items_[2])) {
      return refuse("the block's title goes in double quotes: " + Text(kForm));
    }
    std::optional<long long> start = value(3);
    if (!start) return false;
    std::optional<long long> length = value(4);
    if (!length || !check_block(*start, *length)) return false;
    long long parameter1 = 0x8000;  // BASIC: no line to run
    long long parameter2 = 0x8000;
    if (type == "CODE") {
      std::optional<long long> load = value_or(5, *start);
      std::optional<long long> third = value_or(6, 0x8000);
      if (!load || !third) return false;
      parameter1 = *load;
      parameter2 = *third;
    } else if (type == "BASIC") {
      std::optional<long long> run = value_or(5, 0x8000);
      std::optional<long long> program = value_or(6, *length);
      if (!run || !program) return false;
      parameter1 = *run;
      parameter2 = *program;
    } else {
      // An array's letter, "a" unless given, in the high byte with the array's type bits.
      if (items_.size() > 6) return refuse(type + " takes one letter after its length");
      char letter = 'a';
      if (items_.size() == 6) {
        std::string_view given = items_[5];
        if (!is_string(given) || given.size() != 3 || (given[1] | 0x20) < 'a' ||
            (given[1] | 0x20) > 'z') {
          return refuse("the array's letter goes in double quotes: " + type + ",...,\"a\"");
        }
        letter = static_cast<char>(given[1] | 0x20);
      }
      long long bits = type == "NUMBERS" ? 0x80 : 0xC0;
      parameter1 = (bits | (letter - 'a' + 1)) << 8;
    }
    text::StringBytes title = text::string_bytes(items_[2].substr(1, items_[2].size() - 2));
    Text name = title.bytes.substr(0, 10);
    name.resize(10, ' ');
    auto word = [](long long x) {
      return Text{static_cast<char>(x & 0xFF), static_cast<char>((x >> 8) & 0xFF)};
    };
    Code header;
    header += static_cast<char>(kind - kHeaded.begin());
    header += name + word(*length) + word(parameter1) + word(parameter2);
    blocks = tape_block(0x00, header) +
             tape_block(0xFF, memory().substr(static_cast<std::size_t>(*start),
                                              static_cast<std::size_t>(*length)));
  }
  file_named(*path, true).bytes += blocks;
  return true;
}

bool Directive::open_output() {
  constexpr std::string_view kForm = "OUTPUT \"name\"[,t|r|a]";
  if (!takes(1, 2, kForm)) return false;
  std::optional<Text> path = file_name(0, kForm);
  if (!path) return false;
  Text mode = items_.size() > 1 ? to_upper(items_[1]) : Text("T");
  if (mode != "T" && mode != "R" && mode != "A") {
    return refuse(
        "OUTPUT's mode is t (a new file), r (over the file from its start) or a (after "
        "its end): " +
        Text(kForm));
  }
  symbols::SourceFiles& files = assembly_.source_files;
  files.output.reset();
  symbols::SourceFile& named = file_named(*path, mode != "T");
  if (mode == "T") named.bytes.clear();
  files.output = static_cast<std::size_t>(&named - files.files.data());
  files.output_at = mode == "A" ? named.bytes.size() : 0;
  return true;
}

bool Directive::end_output() {
  if (!items_.empty()) return refuse("OUTEND takes nothing after it");
  if (!assembly_.source_files.output) {
    return report("OUTEND without OUTPUT",
                  "no OUTPUT file is open here: remove the OUTEND, or write OUTPUT \"name\" above "
                  "the bytes it ends");
  }
  assembly_.source_files.output.reset();
  return true;
}

bool Directive::check() {
  if (word_ == "DEVICE") {
    if (!takes(1, 2, "DEVICE ZXSPECTRUM48[,ramtop], or DEVICE NONE")) return false;
    Text machine = to_upper(items_[0]);
    if (machine == "ZXSPECTRUM48") return true;
    if (machine != "NONE") return device();  // the message that names the machine
    return items_.size() == 1 || refuse("only DEVICE ZXSPECTRUM48 takes a RAMTOP after it");
  }
  if (word_ == "OUTEND") return items_.empty() || refuse("OUTEND takes nothing after it");
  struct Shape {
    std::string_view word;
    std::size_t least;
    std::size_t most;
    std::string_view form;
  };
  constexpr std::array<Shape, 5> kShapes = {
      {{"SAVEBIN", 2, 3, "SAVEBIN \"name\",start[,length]"},
       {"SAVESNA", 2, 2, "SAVESNA \"name\",start"},
       {"SAVETAP", 3, 7, "SAVETAP \"name\",type,..."},
       {"EMPTYTAP", 1, 1, "EMPTYTAP \"name\""},
       {"OUTPUT", 1, 2, "OUTPUT \"name\"[,t|r|a]"}}
  };
  const Shape* shape =
      std::find_if(kShapes.begin(), kShapes.end(), [&](const Shape& s) { return s.word == word_; });
  if (!takes(shape->least, shape->most, shape->form) || !file_name(0, shape->form)) return false;
  if (word_ == "SAVETAP") {
    Text type = to_upper(items_[1]);
    constexpr std::array<std::string_view, 5> kTypes = {"BASIC", "NUMBERS", "CHARS", "CODE",
                                                        "HEADLESS"};
    if (std::find(kTypes.begin(), kTypes.end(), type) == kTypes.end()) {
      return report("Unknown SAVETAP type " + type,
                    "a block is CODE, BASIC, NUMBERS, CHARS or HEADLESS: SAVETAP \"name\"," +
                        Text("CODE,\"title\",start,length"));
    }
  }
  if (word_ == "OUTPUT" && items_.size() > 1) {
    Text mode = to_upper(items_[1]);
    if (mode != "T" && mode != "R" && mode != "A") {
      return refuse(
          "OUTPUT's mode is t (a new file), r (over the file from its start) or a (after its "
          "end): OUTPUT \"name\",t");
    }
  }
  return true;
}

bool Directive::carry_out() {
  if (!check()) return false;
  if (word_ == "DEVICE") return device();
  if (word_ == "SAVEBIN") return save_binary();
  if (word_ == "SAVESNA") return save_snapshot();
  if (word_ == "SAVETAP") return save_tape();
  if (word_ == "EMPTYTAP") {
    constexpr std::string_view kForm = "EMPTYTAP \"name\"";
    if (!takes(1, 1, kForm)) return false;
    std::optional<Text> path = file_name(0, kForm);
    if (!path) return false;
    file_named(*path, false).bytes.clear();
    return true;
  }
  if (word_ == "OUTPUT") return open_output();
  return end_output();
}

}  // namespace

bool is_output_statement(const syntax::Statement& statement) {
  return !statement.label && syntax::is_output_directive(statement.mnemonic);
}

bool list_output_directive(Assembly& assembly, const host::SourceName& file,
                           const syntax::Statement& statement, ReferenceList& references,
                           bool every_reference, StatementLines* to_encode) {
  std::string_view list = statement.operand1 ? std::string_view(*statement.operand1) : "";
  const LabelTable no_labels;
  const StatementLine line{kOutputDirectiveForm, statement.mnemonic,
                           statement.operand1 ? list : std::string_view(), statement.line};
  if (!Directive(assembly, file, line, no_labels).check()) return false;
  std::vector<std::string_view> items = items_of(list);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty() || is_string(items[i]) || is_word_item(statement.mnemonic, i)) continue;
    std::optional<Text> operand{Text(items[i])};
    syntax::Statement literal;
    literal.operand1 = operand;
    syntax::rewrite_literals(literal);
    encoder::normalise_operand(literal.operand1);
    if (!operands::is_label_expression(*literal.operand1)) continue;
    operands::for_each_label_name(*literal.operand1, [&](std::string_view name) {
      if (name == "$") return;
      if (!every_reference && symbols::find_label(references, name)) return;
      symbols::append_copy(references, symbols::ReferenceRecord{name, statement.line});
    });
  }
  if (!to_encode) return true;
  std::string_view word = to_encode->operands.keep(statement.mnemonic);
  std::string_view kept = statement.operand1 ? to_encode->operands.keep(list) : std::string_view();
  to_encode->statements.push_back({kOutputDirectiveForm, word, kept, statement.line});
  return true;
}

bool carry_out_output_directive(Assembly& assembly, const host::SourceName& file,
                                const StatementLine& statement, const LabelTable& labels,
                                long long address) {
  assembly.statement_address = address;
  return Directive(assembly, file, statement, labels).carry_out();
}

void write_to_output(Assembly& assembly, const char* form, std::string_view bytes) {
  symbols::SourceFiles& files = assembly.source_files;
  if (!files.output || bytes.empty() || std::string_view(form ? form : "") == "o1") return;
  Code& out = files.files[*files.output].bytes;
  std::size_t at = files.output_at;
  if (out.size() < at + bytes.size()) out.resize(at + bytes.size());
  std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
  files.output_at = at + bytes.size();
}

}  // namespace keltro::assembler
