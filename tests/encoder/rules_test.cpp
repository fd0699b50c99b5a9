// The regular rows of the encoding tables checked against the Z80's opcode rules, and the tables
// checked for well-formed byte strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "encoder/encoder_test_support.h"
#include "encoder/forms.h"
#include "syntax/mnemonics.h"

namespace keltro::encoder {
namespace {

using testing::encode;

struct Register {
  const char* name;
  int code;
};
// The seven 8-bit registers, (HL) and the two indexed operands, whose displacement is 0 in the
// first pass.
constexpr Register kRegisters[] = {
    {"B", 0},
    {"C", 1},
    {"D", 2},
    {"E", 3},
    {"H", 4},
    {"L", 5},
    {"A", 7}
};
constexpr Register kConditions[] = {
    {"NZ", 0},
    {"Z",  1},
    {"NC", 2},
    {"C",  3},
    {"PO", 4},
    {"PE", 5},
    {"P",  6},
    {"M",  7}
};

std::string hex(int value) {
  static const char kDigits[] = "0123456789ABCDEF";
  return {kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

// First-pass bytes: operand pieces are zero placeholders, so only fixed bytes vary.
std::string first_bytes(const std::string& statement) { return encode(statement, nullptr).bytes; }

TEST(Rules, Loads) {
  for (const Register& to : kRegisters) {
    const std::string c = to.name;
    for (const Register& from : kRegisters) {
      EXPECT_EQ(first_bytes("LD " + c + "," + from.name), hex(0x40 + 8 * to.code + from.code));
    }
    EXPECT_EQ(first_bytes("LD " + c + ",(HL)"), hex(0x46 + 8 * to.code));
    EXPECT_EQ(first_bytes("LD " + c + ",(IX+1)"), "DD " + hex(0x46 + 8 * to.code) + " 00");
    EXPECT_EQ(first_bytes("LD " + c + ",(IY+1)"), "FD " + hex(0x46 + 8 * to.code) + " 00");
    EXPECT_EQ(first_bytes("LD " + c + ",9"), hex(0x06 + 8 * to.code) + " 00");
    EXPECT_EQ(first_bytes("LD (HL)," + c), hex(0x70 + to.code));
    EXPECT_EQ(first_bytes("LD (IX+1)," + c), "DD " + hex(0x70 + to.code) + " 00");
    EXPECT_EQ(first_bytes("LD (IY+1)," + c), "FD " + hex(0x70 + to.code) + " 00");
  }
  const Register pairs[] = {
      {"BC", 0},
      {"DE", 1},
      {"HL", 2},
      {"AF", 3}
  };
  for (const Register& qq : pairs) {
    EXPECT_EQ(first_bytes(std::string("PUSH ") + qq.name), hex(0xC5 + 16 * qq.code));
    EXPECT_EQ(first_bytes(std::string("POP ") + qq.name), hex(0xC1 + 16 * qq.code));
  }
}

TEST(Rules, Arithmetic) {
  struct Alu {
    const char* mnemonic;
    int base, immediate;
  };
  for (const Alu& op : {
           Alu{"ADD", 0x80, 0xC6},
           Alu{"ADC", 0x88, 0xCE},
           Alu{"SUB", 0x90, 0xD6},
           Alu{"SBC", 0x98, 0xDE},
           Alu{"AND", 0xA0, 0xE6},
           Alu{"XOR", 0xA8, 0xEE},
           Alu{"OR",  0xB0, 0xF6},
           Alu{"CP",  0xB8, 0xFE}
  }) {
    const std::string m = op.mnemonic;
    // The logic mnemonics take one operand; the others take A,x (SUB both shapes).
    const bool single = op.base >= 0xA0;
    const std::string prefix = single ? m + " " : m + " A,";
    for (const Register& r : kRegisters)
      EXPECT_EQ(first_bytes(prefix + r.name), hex(op.base + r.code));
    EXPECT_EQ(first_bytes(prefix + "(HL)"), hex(op.base + 6));
    EXPECT_EQ(first_bytes(prefix + "9"), hex(op.immediate) + " 00");
    if (m != "SUB") {
      EXPECT_EQ(first_bytes(prefix + "(IX+1)"), "DD " + hex(op.base + 6) + " 00") << m;
      EXPECT_EQ(first_bytes(prefix + "(IY+1)"), "FD " + hex(op.base + 6) + " 00") << m;
    } else {
      EXPECT_EQ(first_bytes("SUB (IX+1)"), "DD 96 00");
      EXPECT_EQ(first_bytes("SUB (IY+1)"), "FD 96 00");
    }
  }
  const Register pairs[] = {
      {"BC", 0},
      {"DE", 1},
      {"HL", 2},
      {"SP", 3}
  };
  for (const Register& ss : pairs) {
    const std::string p = ss.name;
    EXPECT_EQ(first_bytes("ADD HL," + p), hex(0x09 + 16 * ss.code));
    EXPECT_EQ(first_bytes("ADC HL," + p), "ED " + hex(0x4A + 16 * ss.code));
    EXPECT_EQ(first_bytes("SBC HL," + p), "ED " + hex(0x42 + 16 * ss.code));
    EXPECT_EQ(first_bytes("INC " + p), hex(0x03 + 16 * ss.code));
    EXPECT_EQ(first_bytes("DEC " + p), hex(0x0B + 16 * ss.code));
    for (const char* x : {"IX", "IY"}) {
      const std::string source = ss.code == 2 ? std::string(x) : p;
      const std::string prefix = x[1] == 'X' ? "DD " : "FD ";
      EXPECT_EQ(first_bytes(std::string("ADD ") + x + "," + source),
                prefix + hex(0x09 + 16 * ss.code));
    }
  }
  for (const Register& r : kRegisters) {
    EXPECT_EQ(first_bytes(std::string("INC ") + r.name), hex(0x04 + 8 * r.code));
    EXPECT_EQ(first_bytes(std::string("DEC ") + r.name), hex(0x05 + 8 * r.code));
  }
}

// IXH and IXL are H and L behind DD, IYH and IYL behind FD: every 8-bit form of H and L that
// does not also name H, L or (HL) has them, and the halves pair only with their own register's.
TEST(Rules, IndexRegisterHalves) {
  struct Index {
    const char* high;
    const char* low;
    const char* prefix;
    const char* other;  // a half of the other index register
  };
  for (const Index& x : {
           Index{"IXH", "IXL", "DD ", "IYL"},
           Index{"IYH", "IYL", "FD ", "IXH"}
  }) {
    const std::string p = x.prefix;
    const Register halves[] = {
        {x.high, 4},
        {x.low,  5}
    };
    for (const Register& h : halves) {
      const std::string name = h.name;
      for (const Register& r : kRegisters) {
        if (r.code == 4 || r.code == 5) continue;
        EXPECT_EQ(first_bytes("LD " + name + "," + r.name), p + hex(0x40 + 8 * h.code + r.code));
        EXPECT_EQ(first_bytes(std::string("LD ") + r.name + "," + name),
                  p + hex(0x40 + 8 * r.code + h.code));
      }
      for (const Register& to : halves) {
        EXPECT_EQ(first_bytes(std::string("LD ") + to.name + "," + name),
                  p + hex(0x40 + 8 * to.code + h.code));
      }
      EXPECT_EQ(first_bytes("LD " + name + ",9"), p + hex(0x06 + 8 * h.code) + " 00");
      EXPECT_EQ(first_bytes("LD " + name + ",(9)"), p + hex(0x06 + 8 * h.code) + " 00");
      for (const char* refused : {"H", "L", "(HL)", "(IX+1)", "(IY+1)", "I", "R", "SP", x.other})
        EXPECT_EQ(first_bytes("LD " + name + "," + refused), "not recognized") << name << refused;
      auto with_base = [&](int base) { return p + hex(base + h.code); };
      EXPECT_EQ(first_bytes("ADD A," + name), with_base(0x80));
      EXPECT_EQ(first_bytes("ADD " + name), with_base(0x80));
      EXPECT_EQ(first_bytes("ADC A," + name), with_base(0x88));
      EXPECT_EQ(first_bytes("SUB " + name), with_base(0x90));
      EXPECT_EQ(first_bytes("SUB A," + name), with_base(0x90));
      EXPECT_EQ(first_bytes("SBC A," + name), with_base(0x98));
      EXPECT_EQ(first_bytes("AND " + name), with_base(0xA0));
      EXPECT_EQ(first_bytes("XOR " + name), with_base(0xA8));
      EXPECT_EQ(first_bytes("OR " + name), with_base(0xB0));
      EXPECT_EQ(first_bytes("CP " + name), with_base(0xB8));
      EXPECT_EQ(first_bytes("INC " + name), p + hex(0x04 + 8 * h.code));
      EXPECT_EQ(first_bytes("DEC " + name), p + hex(0x05 + 8 * h.code));
      EXPECT_EQ(first_bytes("ADC " + name), with_base(0x88));  // the A left out
      EXPECT_EQ(first_bytes("SBC " + name), with_base(0x98));
      // No shape that H lacks: no shift takes a half.
      for (const char* m : {"SLL ", "RL ", "PUSH "})
        EXPECT_EQ(first_bytes(m + name), "not recognized") << m << name;
    }
  }
}

TEST(Rules, RotatesShiftsAndBits) {
  const Register shifts[] = {
      {"RLC", 0},
      {"RRC", 1},
      {"RL",  2},
      {"RR",  3},
      {"SLA", 4},
      {"SRA", 5},
      {"SLL", 6},
      {"SRL", 7}
  };
  for (const Register& k : shifts) {
    const std::string m = std::string(k.name) + " ";
    for (const Register& r : kRegisters)
      EXPECT_EQ(first_bytes(m + r.name), "CB " + hex(8 * k.code + r.code));
    EXPECT_EQ(first_bytes(m + "(HL)"), "CB " + hex(8 * k.code + 6));
    EXPECT_EQ(first_bytes(m + "(IX+1)"), "DD CB 00 " + hex(8 * k.code + 6));
    EXPECT_EQ(first_bytes(m + "(IY+1)"), "FD CB 00 " + hex(8 * k.code + 6));
  }
  const Register operations[] = {
      {"BIT", 0x40},
      {"RES", 0x80},
      {"SET", 0xC0}
  };
  for (const Register& op : operations) {
    for (int b = 0; b < 8; ++b) {
      const std::string m = std::string(op.name) + " " + std::to_string(b) + ",";
      for (const Register& r : kRegisters) {
        EXPECT_EQ(first_bytes(m + r.name), "CB " + hex(op.code + 8 * b + r.code));
      }
      EXPECT_EQ(first_bytes(m + "(HL)"), "CB " + hex(op.code + 8 * b + 6));
      EXPECT_EQ(first_bytes(m + "(IX+1)"), "DD CB 00 " + hex(op.code + 8 * b + 6));
      EXPECT_EQ(first_bytes(m + "(IY+1)"), "FD CB 00 " + hex(op.code + 8 * b + 6));
    }
  }
}

TEST(Rules, Control) {
  for (const Register& cc : kConditions) {
    const std::string c = cc.name;
    EXPECT_EQ(first_bytes("JP " + c + ",1"), hex(0xC2 + 8 * cc.code) + " 00 00");
    EXPECT_EQ(first_bytes("CALL " + c + ",1"), hex(0xC4 + 8 * cc.code) + " 00 00");
    EXPECT_EQ(first_bytes("RET " + c), hex(0xC0 + 8 * cc.code));
    if (cc.code < 4) {
      EXPECT_EQ(first_bytes("JR " + c + ",1"), hex(0x20 + 8 * cc.code) + " 00");
    }
  }
  for (int address = 0; address < 64; address += 8) {
    EXPECT_EQ(first_bytes("RST " + std::to_string(address)), hex(0xC7 + address));
  }
  for (const Register& r : kRegisters) {
    EXPECT_EQ(first_bytes(std::string("IN ") + r.name + ",(C)"), "ED " + hex(0x40 + 8 * r.code));
    EXPECT_EQ(first_bytes(std::string("OUT (C),") + r.name), "ED " + hex(0x41 + 8 * r.code));
  }
}

// Every byte string is made of upper-case hex pairs and known pieces, and the families hold
// exactly the words of the language except END, each once.
TEST(Tables, AreWellFormedAndComplete) {
  const std::set<std::string> pieces = {"n1", "n2", "nn1", "nn2", "d1",  "d2",  "e1",  "e2",
                                        "p1", "p2", "s1",  "nl1", "nl2", "wl2", "b1",  "z1",
                                        "o1", "f2", "r1",  "cl1", "cl2", "im1", "dh1", "dh2"};
  auto check = [&](const std::string& word, const char* bytes) {
    std::string list = bytes;
    std::size_t start = 0;
    while (start < list.size()) {
      // DD 7D|3E n2: two byte strings, each checked.
      std::size_t end = std::min(list.find(' ', start), list.find('|', start));
      if (end == std::string::npos) end = list.size();
      std::string token = list.substr(start, end - start);
      // XX+bit1: a fixed byte that the bit number of operand 1 adds to.
      if (token.size() == 7 && token.substr(2) == "+bit1") token = token.substr(0, 2);
      // PUSH*: a list of the mnemonic's own operands, in its own table.
      if (token == word + "*") token = "00";
      bool hex = token.size() == 2 &&
                 std::string("0123456789ABCDEF").find(token[0]) != std::string::npos &&
                 std::string("0123456789ABCDEF").find(token[1]) != std::string::npos;
      EXPECT_TRUE(hex || pieces.count(token)) << word << ": " << bytes;
      start = end + 1;
    }
  };
  std::set<std::string> words;
  for (auto family :
       {directive_forms(), load_forms(), arithmetic_forms(), bit_forms(), control_forms()}) {
    for (const Mnemonic& m : family) {
      EXPECT_TRUE(words.insert(m.word).second) << m.word;
      EXPECT_TRUE(syntax::is_mnemonic(m.word)) << m.word;
      EXPECT_NE(m.rows.empty(), m.groups.empty()) << m.word;
      for (const Row& row : m.rows) check(m.word, row.bytes);
      for (const Group& group : m.groups) {
        EXPECT_FALSE(group.forms.empty()) << m.word;
        for (const Form& form : group.forms) check(m.word, form.bytes);
      }
    }
  }
  EXPECT_EQ(words.size(), static_cast<std::size_t>(syntax::kMnemonicCount) - 1);  // all but END
  EXPECT_EQ(words.count("END"), 0u);
}

}  // namespace
}  // namespace keltro::encoder
