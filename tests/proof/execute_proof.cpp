// Assembles small programs and runs their CODE block on Debian's libz80ex: the registers and
// memory after HALT must hold what the program computes on a real Z80.
#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include <array>
#include <cstdint>

#include "proof_support.h"

namespace keltro::proof {
namespace {

// 64K of RAM and a Z80; every port reads `port_byte`, and the last write is kept.
struct Machine {
  std::array<std::uint8_t, 65536> memory{};
  Z80EX_CONTEXT* cpu = nullptr;
  bool halted = false;
  std::uint8_t port_byte = 0xFF;
  int written_port = -1;
  int written_byte = -1;

  ~Machine() {
    if (cpu) z80ex_destroy(cpu);
  }
  int register_value(Z80_REG_T reg) const { return z80ex_get_reg(cpu, reg); }
  int high(Z80_REG_T reg) const { return register_value(reg) >> 8; }
  int low(Z80_REG_T reg) const { return register_value(reg) & 255; }
  std::string bytes(int address, int count) const {
    return std::string(memory.begin() + address, memory.begin() + address + count);
  }
};

Z80EX_BYTE read_memory(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* data) {
  return static_cast<Machine*>(data)->memory[address];
}
void write_memory(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* data) {
  static_cast<Machine*>(data)->memory[address] = value;
}
Z80EX_BYTE port_in(Z80EX_CONTEXT*, Z80EX_WORD, void* data) {
  return static_cast<Machine*>(data)->port_byte;
}
void port_out(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* data) {
  static_cast<Machine*>(data)->written_port = port;
  static_cast<Machine*>(data)->written_byte = value;
}
Z80EX_BYTE interrupt(Z80EX_CONTEXT*, void*) { return 0xFF; }

constexpr int kCarry = 0x01, kParity = 0x04, kZero = 0x40, kSign = 0x80;

// Assembles `source` (plus library files) and runs it from its origin until HALT, with the
// stack at 65000.
void execute(Machine& machine, const std::string& name, const std::string& source,
             const std::map<std::string, std::string>& libraries = {}) {
  std::map<std::string, std::string> files = {
      {name + ".asm", with_crlf(source)}
  };
  for (const auto& [file, text] : libraries) files["LIB/" + file] = with_crlf(text);
  Outcome run = assemble(name, files, name + ".asm");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_TRUE(run.code) << run.output;
  std::copy(run.code->bytes.begin(), run.code->bytes.end(),
            machine.memory.begin() + run.code->start);
  machine.cpu = z80ex_create(read_memory, &machine, write_memory, &machine, port_in, &machine,
                             port_out, &machine, interrupt, &machine);
  z80ex_set_reg(machine.cpu, regPC, static_cast<Z80EX_WORD>(run.code->start));
  z80ex_set_reg(machine.cpu, regSP, 65000);
  for (int step = 0; step < 100000 && !machine.halted; ++step) {
    z80ex_step(machine.cpu);
    machine.halted = z80ex_doing_halt(machine.cpu);
  }
  ASSERT_TRUE(machine.halted) << "no HALT reached";
}

TEST(Execution, LoadsAndIndexedAddressing) {
  Machine m;
  ASSERT_NO_FATAL_FAILURE(execute(m, "loads", R"(        ORG 32768
        LD IX,DATA
        LD IY,DATA+4
        LD A,(IX+1)
        LD B,(IY-1)
        LD (IX+2),B
        LD (IY+0),90
        LD HL,(WORD)
        EX DE,HL
        LD (COPY),DE
        PUSH DE
        POP BC
        LD HL,TAIL
        LD (HL),A
        LD A,(DATA)
        LD L,A
        HALT
        ORG 33000
DATA    DEFB 17,34,51,68,85
WORD    DEFW 4660
COPY    DEFW 0
TAIL    DEFB 0
)"));
  EXPECT_EQ(m.bytes(33000, 5), std::string("\x11\x22\x44\x44\x5A"));
  EXPECT_EQ(m.bytes(33007, 2), std::string("\x34\x12"));  // LD (nn),DE stores the pair
  EXPECT_EQ(m.register_value(regBC), 4660);               // PUSH DE / POP BC
  EXPECT_EQ(m.register_value(regDE), 4660);
  EXPECT_EQ(m.high(regAF), 17);
  EXPECT_EQ(m.low(regHL), 17);
  EXPECT_EQ(m.memory[33009], 34);  // A from (IX+1), stored through HL
}

TEST(Execution, ArithmeticWithFlags) {
  Machine m;
  ASSERT_NO_FATAL_FAILURE(execute(m, "arith", R"(        ORG 32768
        LD A,200
        ADD A,100
        LD B,A
        LD A,0
        ADC A,0
        LD C,A
        LD A,10
        SUB 20
        LD D,A
        PUSH AF
        POP HL
        LD E,L
        LD A,35
        AND 15
        OR 64
        XOR 1
        LD IX,33000
        ADD A,(IX+1)
        SBC A,2
        CP 69
        HALT
        ORG 33000
        DEFB 0,5
)"));
  EXPECT_EQ(m.high(regBC), 44);  // 200 + 100 wraps, carry out
  EXPECT_EQ(m.low(regBC), 1);    // 0 + 0 + carry
  EXPECT_EQ(m.high(regDE), 246);
  EXPECT_EQ(m.low(regDE) & (kCarry | kSign), kCarry | kSign);  // 10 - 20 borrows, negative
  EXPECT_EQ(m.high(regAF), 69);  // ((35 & 15) | 64) ^ 1 = 66, + 5 = 71, - 2 - no carry = 69
  EXPECT_TRUE(m.low(regAF) & kZero);
}

TEST(Execution, SixteenBitArithmetic) {
  Machine m;
  ASSERT_NO_FATAL_FAILURE(execute(m, "wide", R"(        ORG 32768
        LD HL,40000
        LD DE,25536
        ADD HL,DE
        LD BC,0
        SBC HL,BC
        DEC HL
        INC DE
        LD IX,1000
        LD BC,234
        ADD IX,BC
        INC IX
        LD IY,2
        ADD IY,IY
        SCF
        CCF
        LD BC,100
        PUSH HL
        LD HL,300
        ADC HL,BC
        POP BC
        HALT
)"));
  EXPECT_EQ(m.register_value(regBC),
            65534);  // 40000 + 25536 wraps to 0 with carry; 0 - 0 - 1; then DEC
  EXPECT_EQ(m.register_value(regDE), 25537);
  EXPECT_EQ(m.register_value(regIX), 1235);
  EXPECT_EQ(m.register_value(regIY), 4);
  EXPECT_EQ(m.register_value(regHL), 400);
}

TEST(Execution, RotatesShiftsAndBits) {
  Machine m;
  ASSERT_NO_FATAL_FAILURE(execute(m, "bits", R"(        ORG 32768
        LD A,129
        RLCA
        LD B,A
        LD C,128
        SRL C
        SET 0,C
        LD D,1
        SLA D
        SLA D
        LD E,255
        RES 0,E
        LD H,64
        RL H
        RL H
        LD L,0
        RR L
        LD IX,33000
        SET 7,(IX+0)
        SET 1,(IX+0)
        RRC (IX+0)
        LD IY,33001
        SRA (IY-1)
        BIT 4,(IY+0)
        HALT
        ORG 33000
        DEFB 0,16
)"));
  EXPECT_EQ(m.high(regBC), 3);  // 1000 0001 rotated left
  EXPECT_EQ(m.low(regBC), 65);  // 128 >> 1, bit 0 set
  EXPECT_EQ(m.high(regDE), 4);
  EXPECT_EQ(m.low(regDE), 254);
  EXPECT_EQ(m.high(regHL), 0);         // 64 -> 128 -> 0 with carry out
  EXPECT_EQ(m.low(regHL), 128);        // the carry comes in at the top
  EXPECT_EQ(m.memory[33000], 32);      // 130 rotated right is 65, shifted right with its sign 32
  EXPECT_FALSE(m.low(regAF) & kZero);  // bit 4 of 16 is set
}

TEST(Execution, UndocumentedInstructions) {
  Machine m;
  m.port_byte = 0x80;  // IN F,(C) below: sign set, zero clear, odd parity
  ASSERT_NO_FATAL_FAILURE(execute(m, "undoc", R"(        ORG 32768
        LD IX,4660
        LD IXL,86
        LD A,IXH
        ADD A,IXL
        LD IYH,A
        LD IYL,IYH
        INC IYL
        LD B,IYL
        SUB IXH
        LD C,A
        LD IXH,C
        DEC IXH
        LD A,255
        AND IXH
        XOR IYH
        OR 1
        CP IYL
        LD D,A
        LD E,1
        SLL E
        SLL E
        LD HL,33000
        SLL (HL)
        PUSH IY
        LD IY,33000
        SLL (IY+1)
        POP IY
        LD BC,254
        OUT (C),0
        LD L,0
        IN F,(C)
        PUSH AF
        POP HL
        HALT
        ORG 33000
        DEFB 128,64
)"));
  EXPECT_EQ(m.register_value(regIX), 0x5556);             // IXH = 104 - 18 - 1 = 85, IXL = 86
  EXPECT_EQ(m.register_value(regIY), 0x6869);             // 18 + 86 = 104 in IYH, one more in IYL
  EXPECT_EQ(m.register_value(regDE), 0x3D07);             // ((255 & 85) ^ 104) | 1; 1 -> 3 -> 7
  EXPECT_EQ(m.bytes(33000, 2), std::string("\x01\x81"));  // the top bit out, a 1 in
  EXPECT_EQ(m.written_port, 254);
  EXPECT_EQ(m.written_byte, 0);
  EXPECT_EQ(m.low(regHL) & (kSign | kZero | kParity), kSign);
}

// sjasmplus's forms: fake instructions, lists of operands and bit numbers as names.
TEST(Execution, SjasmplusInstructionForms) {
  Machine m;
  ASSERT_NO_FATAL_FAILURE(execute(m, "sjforms", R"(        ORG 32768
        LD DE,4660
        LD HL,DE
        LD IX,33000
        LD (IX+2),HL
        LD BC,(IX+2)
        LD HL,33010
        LD (HL),BC
        LDI A,(HL)
        LDI (HL),C
        SET TOP,(HL)
        LD DE,1000
        LD HL,1500
        SCF
        SUB HL,DE
        ADD DE,HL
        SRL DE
        PUSH BC,DE
        POP IY,IX
        BIT KEY,A
        HALT
KEY     EQU 2
TOP     EQU 7
)"));
  EXPECT_EQ(m.bytes(33002, 2), std::string("\x34\x12"));      // LD (IX+2),HL: low byte first
  EXPECT_EQ(m.bytes(33010, 3), std::string("\x34\x34\x80"));  // (HL),BC; LDI (HL),C; SET 7
  EXPECT_EQ(m.high(regAF), 0x34);                             // LDI A,(HL) read the low byte
  EXPECT_EQ(m.register_value(regHL), 500);                    // SUB cleared the carry first
  EXPECT_EQ(m.register_value(regDE), 750);                    // 1000 + 500, shifted right
  EXPECT_EQ(m.register_value(regIY), 750);                    // popped first: DE, pushed last
  EXPECT_EQ(m.register_value(regIX), 0x1234);                 // BC from (IX+2)
  EXPECT_FALSE(m.low(regAF) & kZero);                         // bit 2 of 34h is set
}

TEST(Execution, JumpsCallsLoopsAndBlockMoves) {
  Machine m;
  ASSERT_NO_FATAL_FAILURE(execute(m, "flow", R"(        ORG 32768
        LD B,10
        XOR A
LOOP    ADD A,B
        DJNZ LOOP
        LD C,A
        CALL DOUBLE
        LD D,A
        CP 110
        JR Z,SKIP
        LD D,0
SKIP    JR NZ,BAD
        JP C,BAD
        JP NC,NEXT
BAD     LD D,1
        HALT
NEXT    CALL NZ,BAD
        CALL Z,MARK
        PUSH DE
        LD HL,SRC
        LD DE,DST
        LD BC,5
        LDIR
        LD HL,FAR
        JP (HL)
DOUBLE  ADD A,A
        RET NZ
        LD A,99
        RET
MARK    LD E,7
        RET
        ORG 33000
SRC     DEFM "HELLO"
FAR     LD A,(DST+4)
        POP HL
        HALT
DST     DEFS 5
)"));
  // D: 1+2+...+10 doubled (RET NZ taken); E set by CALL Z; a wrong branch halts at BAD first.
  EXPECT_EQ(m.register_value(regHL), 110 * 256 + 7);
  EXPECT_EQ(m.register_value(regBC), 0);  // LDIR counted down
  EXPECT_EQ(m.register_value(regDE), 33015);
  EXPECT_EQ(m.bytes(33010, 5), "HELLO");
  EXPECT_EQ(m.high(regAF), 'O');  // reached through JP (HL)
}

TEST(Execution, LibraryRoutine) {
  // TRIPLE is not defined by the program: it is pulled in from LIB/TRIPLE.ASM after the code.
  const std::map<std::string, std::string> library = {
      {"TRIPLE.ASM", R"(        LD C,A
        ADD A,A
        ADD A,C
        RET
)"}
  };
  Machine m;
  ASSERT_NO_FATAL_FAILURE(execute(m, "lib", R"(        ORG 32768
        LD A,7
        CALL TRIPLE
        LD B,A
        LD A,50
        CALL TRIPLE
        HALT
)",
                                  library));
  EXPECT_EQ(m.high(regBC), 21);
  EXPECT_EQ(m.high(regAF), 150);
  EXPECT_EQ(m.memory[32780], 0x4F);  // LD C,A: the routine follows the main code
}

}  // namespace
}  // namespace keltro::proof
