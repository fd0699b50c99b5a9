#pragma once
// The memory of the 48K Spectrum that DEVICE ZXSPECTRUM48 names, before the code is placed: the
// screen cleared, the system variables and the channels as the ROM sets them after power-on, a
// stack below the BASIC area and the UDGs above RAMTOP.

#include "text/text.h"

namespace keltro::symbols {

// Where that machine's stack pointer stands: SAVESNA starts the code through the word below it.
constexpr long long kDeviceStack = 0x5D58;

// The 65536 bytes from address 0: the ROM's 16 KiB read as zeros, then the RAM.
Code zx_spectrum_48_memory();

}  // namespace keltro::symbols
