#include "syntax/mnemonics.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace keltro::syntax {

namespace {

// The words of the source language, alphabetical.
constexpr std::array<std::string_view, kMnemonicCount> kMnemonics = {
    "ADC",  "ADD",  "AND", "BIN",  "BIT",  "CALL", "CCF",  "CP",   "CPD",  "CPDR", "CPI",
    "CPIR", "CPL",  "DAA", "DB",   "DC",   "DEC",  "DEFB", "DEFM", "DEFP", "DEFS", "DEFW",
    "DI",   "DJNZ", "DM",  "DS",   "DW",   "DZ",   "EI",   "END",  "EQU",  "EX",   "EXX",
    "HALT", "IM",   "IM0", "IM1",  "IM2",  "IN",   "INC",  "IND",  "INDR", "INI",  "INIR",
    "JP",   "JR",   "LD",  "LDD",  "LDDR", "LDI",  "LDIR", "NEG",  "NOP",  "OR",   "ORG",
    "OTDR", "OTIR", "OUT", "OUTD", "OUTI", "POP",  "PUSH", "RES",  "RET",  "RETI", "RETN",
    "RL",   "RLA",  "RLC", "RLCA", "RLD",  "RR",   "RRA",  "RRC",  "RRCA", "RRD",  "RST",
    "SBC",  "SCF",  "SET", "SLA",  "SLL",  "SRA",  "SRL",  "SUB",  "XOR"};

static_assert(std::is_sorted(kMnemonics.begin(), kMnemonics.end()));

constexpr std::size_t kLongest = 4;

// A word of at most four bytes as one number, first byte highest and short words padded with
// zero bytes: numbers compare as the words do.
constexpr std::uint32_t packed(std::string_view word) {
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < kLongest; ++i) {
    code = code << 8 | (i < word.size() ? static_cast<unsigned char>(word[i]) : 0u);
  }
  return code;
}

constexpr std::array<std::uint32_t, kMnemonicCount> kPacked = [] {
  std::array<std::uint32_t, kMnemonicCount> codes{};
  for (std::size_t i = 0; i < kMnemonicCount; ++i) codes[i] = packed(kMnemonics[i]);
  return codes;
}();

// A table of 256 slots over the packed words, filled at compile time: each holds a position in
// the set plus one, or 0; a word is looked for from its hash slot onwards until an empty slot.
constexpr std::size_t slot_of(std::uint32_t code) {
  return static_cast<std::size_t>((code * 0x9E3779B1u) >> 24);
}

constexpr std::array<std::uint8_t, 256> kSlots = [] {
  std::array<std::uint8_t, 256> slots{};
  for (std::size_t i = 0; i < kMnemonicCount; ++i) {
    std::size_t at = slot_of(kPacked[i]);
    while (slots[at] != 0) at = (at + 1) % slots.size();
    slots[at] = static_cast<std::uint8_t>(i + 1);
  }
  return slots;
}();

}  // namespace

int mnemonic_index(std::string_view word) {
  if (word.size() < 2 || word.size() > kLongest) return -1;
  char upper[kLongest];
  for (std::size_t i = 0; i < word.size(); ++i) upper[i] = text::upper(word[i]);
  std::uint32_t key = packed(std::string_view(upper, word.size()));
  for (std::size_t at = slot_of(key); kSlots[at] != 0; at = (at + 1) % kSlots.size()) {
    std::size_t i = kSlots[at] - 1u;
    // The length tells "LD" from "LD" followed by a NUL byte, which packs alike.
    if (kPacked[i] == key && kMnemonics[i].size() == word.size()) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Whether `a` becomes `b` by one edit: a letter added, dropped or changed, or two neighbouring
// letters swapped. Both are upper case.
bool one_edit_apart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (i == a.size()) return a.size() != b.size();  // one letter added at the end, or equal
  if (a.size() != b.size()) return a.substr(i) == b.substr(i + 1);
  if (a.substr(i + 1) == b.substr(i + 1)) return true;  // one letter changed
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
         a.substr(i + 2) == b.substr(i + 2);
}

}  // namespace

bool one_edit_apart_ignoring_case(std::string_view a, std::string_view b) {
  return one_edit_apart(text::to_upper(a), text::to_upper(b));
}

std::optional<std::string_view> nearest_mnemonic(std::string_view word) {
  if (word.size() < 2 || word.size() > kLongest + 1 || is_mnemonic(word)) return std::nullopt;
  Text upper = text::to_upper(word);
  auto is_letter = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!is_letter(upper[0])) return std::nullopt;
  bool has_digit = false;
  for (char c : upper) {
    if (!is_letter(c) && !is_digit(c)) return std::nullopt;
    has_digit = has_digit || is_digit(c);
  }
  for (std::string_view mnemonic : kMnemonics) {
    if (!one_edit_apart(upper, mnemonic)) continue;
    // A word with a digit (L1) means a mnemonic with one (IM1) or none at all.
    if (has_digit && std::none_of(mnemonic.begin(), mnemonic.end(), is_digit)) continue;
    // In a word of two letters, one changed letter reaches too many mnemonics: the first letter
    // must be in place (LX -> LD, but not XD -> LD).
    if (upper.size() == 2 && mnemonic.size() == 2 && upper[0] != mnemonic[0]) continue;
    return mnemonic;
  }
  return std::nullopt;
}

bool is_operator_word(std::string_view word) {
  return is_binary_operator_word(word) || text::equal_ignoring_case(word, "HIGH") ||
         text::equal_ignoring_case(word, "LOW") || text::equal_ignoring_case(word, "NOT");
}

bool is_binary_operator_word(std::string_view word) {
  if (word.size() < 2 || word.size() > 3) return false;
  for (std::string_view w : {"MOD", "AND", "OR", "XOR", "SHL", "SHR"}) {
    if (text::equal_ignoring_case(word, w)) return true;
  }
  return false;
}

}  // namespace keltro::syntax
