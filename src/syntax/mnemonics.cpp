#include "syntax/mnemonics.h"

#include <algorithm>
#include <array>

namespace keltro::syntax {

namespace {

// The 79 words of the source language, alphabetical.
constexpr std::array<std::string_view, kMnemonicCount> kMnemonics = {
    "ADC", "ADD",  "AND",  "BIN",  "BIT",  "CALL", "CCF",  "CP",   "CPD",  "CPDR", "CPI",  "CPIR",
    "CPL", "DAA",  "DEC",  "DEFB", "DEFM", "DEFP", "DEFS", "DEFW", "DI",   "DJNZ", "EI",   "END",
    "EQU", "EX",   "EXX",  "HALT", "IM",   "IM0",  "IM1",  "IM2",  "IN",   "INC",  "IND",  "INDR",
    "INI", "INIR", "JP",   "JR",   "LD",   "LDD",  "LDDR", "LDI",  "LDIR", "NEG",  "NOP",  "OR",
    "ORG", "OTDR", "OTIR", "OUT",  "OUTD", "OUTI", "POP",  "PUSH", "RES",  "RET",  "RETI", "RETN",
    "RL",  "RLA",  "RLC",  "RLCA", "RLD",  "RR",   "RRA",  "RRC",  "RRCA", "RRD",  "RST",  "SBC",
    "SCF", "SET",  "SLA",  "SRA",  "SRL",  "SUB",  "XOR"};

static_assert(std::is_sorted(kMnemonics.begin(), kMnemonics.end()));

constexpr std::size_t kLongest = 4;

}  // namespace

int mnemonic_index(std::string_view word) {
  if (word.size() < 2 || word.size() > kLongest) return -1;
  char upper[kLongest];
  for (std::size_t i = 0; i < word.size(); ++i) upper[i] = text::upper(word[i]);
  std::string_view key(upper, word.size());
  auto it = std::lower_bound(kMnemonics.begin(), kMnemonics.end(), key);
  if (it == kMnemonics.end() || *it != key) return -1;
  return static_cast<int>(it - kMnemonics.begin());
}

std::string_view mnemonic_word(int index) { return kMnemonics[static_cast<std::size_t>(index)]; }

}  // namespace keltro::syntax
