#pragma once
// The memory map of a 48K Spectrum, as the tape, the snapshot and their checks name it.

#include <cstddef>

namespace keltro::output {

// The screen as the Spectrum stores it: 6144 bytes of pixels, then 768 of attributes, from 16384,
// where the RAM begins (the ROM lies below).
constexpr long long kScreenStart = 16384;
constexpr std::size_t kScreenSize = 6912;
constexpr long long kAttributes = 22528;
constexpr long long kAttributeSize = 768;
constexpr long long kRamStart = kScreenStart;
constexpr long long kRamSize = 49152;
// The system variables begin here, right after the screen and the printer buffer.
constexpr long long kSystemVariables = 23552;
// The first address above RAMTOP as a 48K Spectrum leaves it after power-on (the UDGs lie there).
constexpr long long kAboveRamtop = 65368;
constexpr long long kAddressTop = 65535;

}  // namespace keltro::output
