#include "syntax/mnemonics.h"

#include <array>

namespace keltro::syntax {

namespace {

// The 79 words of the source language, alphabetical.
constexpr std::array<const char*, 79> kMnemonics = {
    "ADC", "ADD",  "AND",  "BIN",  "BIT",  "CALL", "CCF",  "CP",   "CPD",  "CPDR", "CPI",  "CPIR",
    "CPL", "DAA",  "DEC",  "DEFB", "DEFM", "DEFP", "DEFS", "DEFW", "DI",   "DJNZ", "EI",   "END",
    "EQU", "EX",   "EXX",  "HALT", "IM",   "IM0",  "IM1",  "IM2",  "IN",   "INC",  "IND",  "INDR",
    "INI", "INIR", "JP",   "JR",   "LD",   "LDD",  "LDDR", "LDI",  "LDIR", "NEG",  "NOP",  "OR",
    "ORG", "OTDR", "OTIR", "OUT",  "OUTD", "OUTI", "POP",  "PUSH", "RES",  "RET",  "RETI", "RETN",
    "RL",  "RLA",  "RLC",  "RLCA", "RLD",  "RR",   "RRA",  "RRC",  "RRCA", "RRD",  "RST",  "SBC",
    "SCF", "SET",  "SLA",  "SRA",  "SRL",  "SUB",  "XOR"};

}  // namespace

bool is_mnemonic(const Text& word) {
  Text upper = text::to_upper(word);
  for (const char* mnemonic : kMnemonics) {
    if (upper == mnemonic) return true;
  }
  return false;
}

}  // namespace keltro::syntax
