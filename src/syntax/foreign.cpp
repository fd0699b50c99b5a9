#include "syntax/foreign.h"

#include <algorithm>
#include <array>
#include <vector>

#include "syntax/mnemonics.h"

namespace keltro::syntax {

namespace {

// What a directive of another assembler does, and what to write in KELTRO instead.
enum class Use {
  output,     // writes a file of its own
  message,    // prints or checks while assembling
  machine,    // chooses a machine, memory pages or a device
  define,     // a text substitution
  data,       // data in a spelling of its own
  repeat,     // a repeated block
  condition,  // a condition KELTRO spells otherwise
  scope,      // a scope of names or a structure
  procedure,  // pasmo's PROC and ENDP, read with /p
  placement,  // code assembled for another address
  other,      // anything else
};

struct Directive {
  std::string_view word;
  Use use;
};

// The directives of sjasmplus and pasmo that KELTRO does not take (pasmo's with their point:
// .ERROR, .WARNING, .SHIFT), and TITLE. DZ and DC are taken, and BYTE, WORD, BLOCK, DG, DEFG,
// ABYTE, ABYTEC and ABYTEZ where a line reads no other way (syntax/data_words.h); so are the words
// they share with KELTRO: DB, DEFB, DEFM, DEFS, DEFW, DM, DS, DW, ORG, EQU, END, INCLUDE, INCBIN,
// MACRO, ENDM, REPT, ENDR, IF, IFDEF, IFNDEF, ELSE, ENDIF, LOCAL, DEFINE, UNDEFINE. ALIGN, PHASE,
// DISP, DEPHASE, UNPHASE, ENT, DISPLAY and ASSERT are read by syntax/layout.cpp; DUP, EDUP, STRUCT
// and ENDS by the expansion; DEVICE, SAVEBIN, SAVESNA, SAVETAP, EMPTYTAP, OUTPUT and OUTEND by the
// passes; SLDOPT by syntax/debug_options.cpp.
constexpr std::array<Directive, 68> kDirectives = {
    {
     {"BINARY", Use::data},
     {"BPLIST", Use::output},
     {"CSPECTMAP", Use::output},
     {"D24", Use::data},
     {"DD", Use::data},
     {"DEFARRAY", Use::define},
     {"DEFARRAY+", Use::define},
     {"DEFD", Use::data},
     {"DEFDEVICE", Use::machine},
     {"DEFH", Use::data},
     {"DEFINE+", Use::define},
     {"DH", Use::data},
     {"DWORD", Use::data},
     {"ELSEIF", Use::condition},
     {"EMPTYTRD", Use::output},
     {"ENCODING", Use::other},
     {"ENDLUA", Use::other},
     {"ENDP", Use::procedure},
     {"ENDT", Use::placement},
     {"ENDW", Use::repeat},
     {".ERROR", Use::message},
     {"EXITM", Use::other},
     {"EXPORT", Use::output},
     {"FPOS", Use::output},
     {"HEX", Use::data},
     {"HEXEND", Use::output},
     {"HEXOUT", Use::output},
     {"IFN", Use::condition},
     {"IFNUSED", Use::condition},
     {"IFUSED", Use::condition},
     {"INCHOB", Use::data},
     {"INCLUDELUA", Use::other},
     {"INCTRD", Use::data},
     {"INSERT", Use::data},
     {"IRP", Use::repeat},
     {"LABELSLIST", Use::output},
     {"LUA", Use::other},
     {"MEMORYMAP", Use::machine},
     {"MMU", Use::machine},
     {"OPT", Use::other},
     {"PAGE", Use::machine},
     {"PROC", Use::procedure},
     {"PUBLIC", Use::output},
     {"RELOCATE_END", Use::other},
     {"RELOCATE_START", Use::other},
     {"RELOCATE_TABLE", Use::other},
     {"SAVE3DOS", Use::output},
     {"SAVEAMSDOS", Use::output},
     {"SAVECDT", Use::output},
     {"SAVECPCSNA", Use::output},
     {"SAVECPR", Use::output},
     {"SAVEDEV", Use::output},
     {"SAVEHEX", Use::output},
     {"SAVEHOB", Use::output},
     {"SAVENEX", Use::output},
     {"SAVETRD", Use::output},
     {"SETBP", Use::output},
     {"SETBREAKPOINT", Use::output},
     {"SHELLEXEC", Use::other},
     {".SHIFT", Use::other},
     {"SIZE", Use::output},
     {"SLOT", Use::machine},
     {"TAPEND", Use::output},
     {"TAPOUT", Use::output},
     {"TEXTAREA", Use::placement},
     {"TITLE", Use::output},
     {".WARNING", Use::message},
     {"WHILE", Use::repeat},
     }
};

Text use_note(Use use) {
  switch (use) {
    case Use::output:
      return "it writes a file or a listing of its own; KELTRO writes NAME.TAP itself (and "
             "NAME.LST and NAME.SYM with /a and /s): remove the line";
    case Use::message:
      return "it prints or checks a message while assembling: remove the line";
    case Use::machine:
      return "it chooses a machine or its memory pages; KELTRO assembles for the 48K Spectrum: "
             "remove the line";
    case Use::define:
      return "it defines a text to put in place of a name; for a value write NAME EQU value";
    case Use::data:
      return "it defines data; write DEFB, DEFW, DEFM or DEFS, or INCBIN for a file";
    case Use::repeat:
      return "it repeats a block; write REPT n ... ENDM";
    case Use::condition:
      return "write IF, IFDEF or IFNDEF ... ELSE ... ENDIF";
    case Use::scope:
      return "it opens or closes a scope of names or a structure; KELTRO has none: remove it "
             "and give the names spellings of their own";
    case Use::procedure:
      return "it opens or closes a procedure of pasmo, which KELTRO reads with the switch /p "
             "(keltro NAME /p)";
    case Use::placement:
      return "it assembles code for another address or aligns it; KELTRO has ORG, which moves "
             "forward only";
    case Use::other:
      break;
  }
  return "remove the line";
}

// A mnemonic of another instruction set or assembler, alone on its line, and KELTRO's spelling.
struct Alias {
  std::string_view word;
  std::string_view instead;  // empty: no instruction of the Z80 does it
};

// The 8080 spellings of Z80 instructions without operands, and the ZX Spectrum Next's own
// instructions (Z80N), which sjasmplus takes with --zxnext.
constexpr std::array<Alias, 32> kAliases = {
    {
     {"CMA", "CPL"}, {"CMC", "CCF"}, {"HLT", "HALT"},
     {"PCHL", "JP (HL)"}, {"RAL", "RLA"}, {"RAR", "RRA"},
     {"RC", "RET C"}, {"RM", "RET M"}, {"RNC", "RET NC"},
     {"RNZ", "RET NZ"}, {"RP", "RET P"}, {"RPE", "RET PE"},
     {"RPO", "RET PO"}, {"RZ", "RET Z"}, {"SPHL", "LD SP,HL"},
     {"STC", "SCF"}, {"XCHG", "EX DE,HL"}, {"XTHL", "EX (SP),HL"},
     {"LDDRX", ""}, {"LDDX", ""}, {"LDIRX", ""},
     {"LDIX", ""}, {"LDPIRX", ""}, {"LDWS", ""},
     {"MIRROR", ""}, {"MUL", ""}, {"OUTINB", ""},
     {"PIXELAD", ""}, {"PIXELDN", ""}, {"SETAE", ""},
     {"SWAPNIB", ""}, {"EXD", "EX DE,HL"},
     }
};

struct WordOperator {
  std::string_view word;
  std::string_view sign;
};

// Operators written as words in pasmo, and KELTRO's signs for them. (AND, OR, XOR, NOT, SHL,
// SHR and MOD are read, as sjasmplus reads them.)
constexpr std::array<WordOperator, 6> kWordOperators = {
    {
     {"EQ", "="},
     {"NE", "!="},
     {"LT", "<"},
     {"LE", "<="},
     {"GT", ">"},
     {"GE", ">="},
     }
};

}  // namespace

std::optional<Text> foreign_directive_note(std::string_view word) {
  if (word.size() < 2) return std::nullopt;
  for (const Directive& d : kDirectives) {
    // sjasmplus takes every directive with a point before it too.
    if (text::equal_ignoring_case(word, d.word) ||
        (word.starts_with('.') && text::equal_ignoring_case(word.substr(1), d.word))) {
      return text::to_upper(word) +
             " is a directive of another assembler, not of KELTRO: " + use_note(d.use);
    }
  }
  return std::nullopt;
}

// The length of the longest word of a table: a longer word is none of them, and most labels
// are longer.
template <typename Table>
constexpr std::size_t longest_word(const Table& table) {
  std::size_t longest = 0;
  for (const auto& entry : table) longest = std::max(longest, entry.word.size());
  return longest;
}
constexpr std::size_t kLongestAlias = longest_word(kAliases);
constexpr std::size_t kLongestWordOperator = longest_word(kWordOperators);

std::optional<ForeignMnemonic> foreign_mnemonic(std::string_view word) {
  if (word.size() > kLongestAlias) return std::nullopt;  // most labels
  // sjasmplus's EX AF,AF' in one word.
  if (text::equal_ignoring_case(word, "EXA")) return ForeignMnemonic{"EX", "AF", "AF'", {}};
  for (const Alias& a : kAliases) {
    if (!text::equal_ignoring_case(word, a.word)) continue;
    Text upper = text::to_upper(word);
    if (a.instead.empty()) {
      return ForeignMnemonic{{},
                             {},
                             {},
                             upper +
                                 " is an instruction of the ZX Spectrum Next "
                                 "(Z80N), which the Z80 of the Spectrum does not have"};
    }
    return ForeignMnemonic{{},
                           {},
                           {},
                           upper + " is another assembler's spelling (8080) of " + Text(a.instead) +
                               ": write " + Text(a.instead)};
  }
  return std::nullopt;
}

std::optional<std::string_view> word_operator_sign(std::string_view word) {
  for (const WordOperator& o : kWordOperators) {
    if (text::equal_ignoring_case(word, o.word)) return o.sign;
  }
  return std::nullopt;
}

std::optional<Text> word_operator_note(std::string_view word) {
  if (word.size() > kLongestWordOperator) return std::nullopt;
  for (const WordOperator& o : kWordOperators) {
    if (!text::equal_ignoring_case(word, o.word)) continue;
    return text::to_upper(word) +
           " between values is an operator of other assemblers; KELTRO writes it " + Text(o.sign);
  }
  return std::nullopt;
}

std::optional<Text> foreign_words_note(std::string_view piece) {
  std::vector<std::string_view> words = text::words(piece);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (std::optional<Text> note = word_operator_note(words[i])) {
      // The operand as KELTRO writes it: the word becomes its sign, the blanks go.
      Text example;
      for (std::size_t j = 0; j < words.size(); ++j) {
        example += j == i ? Text(*word_operator_sign(words[j])) : Text(words[j]);
      }
      return *note + " (" + example + ")";
    }
  }
  return std::nullopt;
}

}  // namespace keltro::syntax
