#pragma once
// Encoding forms as data. Every mnemonic owns either a plain list of rows, each testing both
// operands, or a list of operand groups (LD, BIT, SET, RES): the first group whose operand-1 test
// passes is the only one searched, so a statement can never fall through into a later group.
//
// A byte string lists the output left to right, blank-separated. An upper-case hexadecimal pair
// is a fixed byte; a lower-case word is a piece filled in by an operand encoder, its digit naming
// the operand it reads:
//   n1 n2    encode_byte           one byte, or the characters of a quoted operand
//   nn1 nn2  encode_word           two bytes, low first; parentheses are dropped by encode_word
//   d1 d2    encode_displacement   displacement of the whole (IX..)/(IY..) operand
//   dh1 dh2  encode_displacement   displacement + 1: the high byte of a pair at (IX+d)
//   e1 e2    encode_relative_jump  relative jump from the statement's address
//   p1 p2    encode_port           port byte of the whole (n) operand
//   s1       encode_string         the characters between the quotes
//   nl2      encode_byte_list      the rest of a DEFB list
//   cl1 cl2  encode_byte_list      a DC list: the last byte of each string with bit 7 set
//   wl2      encode_word_list      the rest of a DEFW list
//   b1       BIN                   the operand's leading binary digits, encoded by encode_byte
//   z1       DEFS                  as many zero bytes as the 16-bit value of the operand
//   f2       DEFS n,v              turns the zero bytes before it into copies of the byte v
//   r1       RST                   C7 + the restart address 0, 8, ... 56 of the operand
//   o1       ORG                   zero bytes up to the operand's 16-bit value across a gap of at
//                                  most kWidestFilledGap; backwards or further, no bytes and
//                                  Assembly::next_area set: a new area starts there
//   XX+bit1  BIT, SET, RES         the byte XX + 8 times the bit number 0 to 7 of operand 1
//   im1      IM                    46, 56 or 5E for the mode 0, 1 or 2 of operand 1
//   A|B      two byte strings of one length: B when an operand spelled as sjasmplus spells an
//            index half (XL) names a label, A otherwise (DD 7D|3E n2 for LD A,XL)
//   PUSH*    a list                operand 1 and each comma-separated item of operand 2 in turn,
//                                  each encoded as the mnemonic's own rows take it alone:
//                                  PUSH AF,BC,DE is F5 C5 D5

#include <optional>
#include <span>
#include <string_view>

#include "symbols/assembly.h"
#include "symbols/labels.h"
#include "text/text.h"

namespace keltro::encoder {

enum class TestKind {
  is,          // present and equal
  indexed,     // (IX or (IY, the text, followed by +, - or the closing bracket
  absent,      // no value, or blank
  present,     // not absent
  memory,      // present and enclosed in one pair of brackets: (40000), (BASE+2)
  not_memory,  // no value, or not enclosed in one pair of brackets: 5, (BASE+2)*2
  value,       // present, and neither a register form nor an indexed operand
  any,         // not looked at
};

// One operand test.
struct Test {
  TestKind kind;
  std::string_view text;  // compared text; empty for absent, present and any
};

constexpr Test is(const char* text) { return {TestKind::is, text}; }
constexpr Test indexed(const char* text) { return {TestKind::indexed, text}; }
constexpr Test memory() { return {TestKind::memory, ""}; }
constexpr Test not_memory() { return {TestKind::not_memory, ""}; }
constexpr Test absent() { return {TestKind::absent, ""}; }
constexpr Test present() { return {TestKind::present, ""}; }
constexpr Test value() { return {TestKind::value, ""}; }
constexpr Test any() { return {TestKind::any, ""}; }

// One form of a plain list: both tests must pass.
struct Row {
  Test operand1;
  Test operand2;
  const char* bytes;  // the output, in the notation above
};

// One form inside an operand group: only operand 2 is tested.
struct Form {
  Test operand2;
  const char* bytes;  // the output, in the notation above
};

// The forms tried once operand 1 has passed the group's test.
struct Group {
  Test operand1;                // selects the group
  std::span<const Form> forms;  // tried in order; none fitting means not recognized
};

// A mnemonic with its forms: exactly one of the two lists is non-empty.
struct Mnemonic {
  const char* word;               // upper case
  std::span<const Row> rows;      // a plain list, tried in order
  std::span<const Group> groups;  // LD, BIT, SET, RES: the first group whose test passes decides
};

// The families, one file each.
std::span<const Mnemonic> directive_forms();
std::span<const Mnemonic> load_forms();
std::span<const Mnemonic> arithmetic_forms();
std::span<const Mnemonic> bit_forms();
std::span<const Mnemonic> control_forms();

// The operands and context a form's pieces are encoded with.
struct PieceContext {
  symbols::Assembly& assembly;          // the run: its console and DEFP names
  const host::SourceName& file;         // the source name that messages show
  long long address;                    // where the statement's first byte goes
  const std::optional<Text>& operand1;  // upper-cased, except a string
  const std::optional<Text>& operand2;
  long long line;                      // the physical source line
  const symbols::LabelTable* table;    // null in the first pass
  const symbols::LabelTable* partial;  // the labels so far, first pass only
};

// Whether the operand passes the test.
bool operand_passes(const Test& test, const std::optional<Text>& operand);

// The bytes of a byte string for this statement. No value after a message was written.
std::optional<Code> assemble_form(const PieceContext& context, const char* bytes);

}  // namespace keltro::encoder
