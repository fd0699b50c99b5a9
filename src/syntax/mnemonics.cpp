#include "syntax/mnemonics.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace keltro::syntax {

namespace {

// The words of the source language, alphabetical.
constexpr std::array<std::string_view, kMnemonicCount> kMnemonics = {
    "ADC", "ADD",  "AND",  "BIN",  "BIT",  "CALL", "CCF",  "CP",   "CPD",  "CPDR", "CPI",  "CPIR",
    "CPL", "DAA",  "DB",   "DEC",  "DEFB", "DEFM", "DEFP", "DEFS", "DEFW", "DI",   "DJNZ", "DM",
    "DS",  "DW",   "EI",   "END",
    "EQU", "EX",   "EXX",  "HALT", "IM",   "IM0",  "IM1",  "IM2",  "IN",   "INC",  "IND",  "INDR",
    "INI", "INIR", "JP",   "JR",   "LD",   "LDD",  "LDDR", "LDI",  "LDIR", "NEG",  "NOP",  "OR",
    "ORG", "OTDR", "OTIR", "OUT",  "OUTD", "OUTI", "POP",  "PUSH", "RES",  "RET",  "RETI", "RETN",
    "RL",  "RLA",  "RLC",  "RLCA", "RLD",  "RR",   "RRA",  "RRC",  "RRCA", "RRD",  "RST",  "SBC",
    "SCF", "SET",  "SLA",  "SLL",  "SRA",  "SRL",  "SUB",  "XOR"};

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

}  // namespace keltro::syntax
