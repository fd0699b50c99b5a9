#pragma once
// The memory of the 48K Spectrum that DEVICE ZXSPECTRUM48 names, before the code is placed: the
// screen cleared, the system variables and the channels as the ROM sets them after power-on, a
// stack below the BASIC area and the UDGs above RAMTOP.

#include "text/text.h"

namespace keltro::symbols {

// RAMTOP as the machine starts, and the range DEVICE ZXSPECTRUM48,ramtop may move it in.
constexpr long long kDefaultRamtop = 0x5D5B;
constexpr long long kLowestRamtop = 0x5D00;

// The 65536 bytes from address 0: the ROM's 16 KiB read as zeros, then the RAM, with RAMTOP at
// `ramtop` and the stack's four bytes right below it, from ramtop - 3 (where ERR_SP points).
Code zx_spectrum_48_memory(long long ramtop);

}  // namespace keltro::symbols
