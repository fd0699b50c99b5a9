#include "driver/tape.h"

#include <array>

#include "host/console.h"
#include "host/files.h"

namespace keltro::driver {

using host::FILEEXISTS;
using host::PRINTLINE;
using host::READFILE;
using host::WRITEFILE;

using text::BYTECHAR;

namespace {

// The largest code that fits the 16-bit length of the data block (code, flag and checksum).
constexpr long long MAXCODE = 65533;

// A 16-bit number, low byte first.
Text WORD16(long long x) {
  double v = static_cast<double>(x);
  return BYTECHAR(text::MODULO(v, 256)) + BYTECHAR(text::TRUNCATE(v / 256));
}

// Exclusive-or of the bytes, starting from `seed`.
Text CHECKSUM(int seed, const Text& bytes) {
  long long sum = seed;
  for (unsigned char b : bytes) sum = text::XORBITS(static_cast<double>(sum), b);
  return BYTECHAR(static_cast<double>(sum));
}

Text BYTES(std::initializer_list<unsigned char> list) { return Text(list.begin(), list.end()); }

}  // namespace

Code LOADERPART(long long origin) {
  // Header of the BASIC program "AUTO": 50 bytes, autostart line 10.
  Text header = BYTES({0x13, 0x00, 0x00, 0x00, 'A',  'U',  'T',  'O',  ' ',  ' ',  ' ',  ' ',
                       ' ',  ' ',  0x32, 0x00, 0x0A, 0x00, 0x32, 0x00, 0x05, 0x34, 0x00, 0xFF});
  // 10 BORDER 0:PAPER 0:INK 7:CLS:LOAD ""CODE:CLS:RANDOMIZE USR 0, the hidden number after USR
  // holding the origin.
  Text program = BYTES({0x00, 0x0A, 0x2E, 0x00,                                // line 10, 46 bytes
                        0xE7, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00,        // BORDER 0
                        0x3A, 0xDA, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00,  // :PAPER 0
                        0x3A, 0xD9, 0x37, 0x0E, 0x00, 0x00, 0x07, 0x00, 0x00,  // :INK 7
                        0x3A, 0xFB,                                            // :CLS
                        0x3A, 0xEF, 0x22, 0x22, 0xAF,                          // :LOAD ""CODE
                        0x3A, 0xFB,                                            // :CLS
                        0x3A, 0xF9, 0xC0, 0x30, 0x0E, 0x00, 0x00});            // :RANDOMIZE USR 0
  program += WORD16(origin);
  program += BYTES({0x00, 0x0D});
  return header + program + CHECKSUM(0xFF, program);
}

Code CODEPART(const Text& tape_name, long long origin, const Code& code) {
  long long n = static_cast<long long>(code.size());
  Text header = BYTES({0x03}) + text::PADRIGHT(tape_name, 10) + WORD16(n) + WORD16(origin) +
                BYTES({0x00, 0x80});
  return BYTES({0x13, 0x00, 0x00}) + header + CHECKSUM(0, header) + WORD16(n + 2) + BYTES({0xFF}) +
         code + CHECKSUM(0xFF, code);
}

Text BASENAME(const Text& name) {
  return text::LEFTTEXT(name, static_cast<long long>(text::FINDLAST(".", name)) - 1);
}

bool WRITETAPE(const Text& name, long long origin, const Code& code) {
  Text base = BASENAME(name);
  Text loader_name = base + ".BAS";
  Text tape_image = base + ".TAP";
  long long n = static_cast<long long>(code.size());
  if (n > MAXCODE) {
    PRINTLINE({"Code too long: " + text::NUMTEXT(n) + " bytes"});
    PRINTLINE();
    return false;
  }
  Code loader = FILEEXISTS(loader_name) ? READFILE(loader_name) : LOADERPART(origin);
  if (!WRITEFILE(tape_image, loader + CODEPART(base, origin, code))) {
    PRINTLINE({"Cannot write file: " + tape_image});
    PRINTLINE();
    return false;
  }
  return true;
}

}  // namespace keltro::driver
