// keltro file[.asm] [switches]: assembles a Z80 source into a ZX Spectrum tape image.

#include <algorithm>
#include <cstdio>
#include <optional>

#include "driver/driver.h"
#include "host/console.h"
#include "host/platform.h"

int main(int argc, char** argv) {
  keltro::host::platform::set_up_console();
  std::optional<keltro::Text> name;
  std::optional<keltro::Text> switches;
  if (argc > 1) name = argv[1];
  if (argc > 2) switches = argv[2];
  std::vector<keltro::Text> more_arguments(argv + std::min(argc, 3), argv + argc);
  int status =
      keltro::driver::run_assembler(keltro::host::Console(), name, switches, more_arguments);
  std::fflush(stdout);
  return status;
}
