// encode_statement on single statements: the frame, the directives and every instruction family.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "encoder/encoder_test_support.h"
#include "syntax/mnemonics.h"

namespace keltro::encoder {
namespace {

using testing::encode;
using ::testing::HasSubstr;
using testing::run_statement;

struct Case {
  const char* statement;
  const char* bytes;  // hex pairs, "" for no bytes, or "not recognized"
};

// NOLINTNEXTLINE(readability-identifier-naming): GoogleTest looks for a printer by this name
void PrintTo(const Case& c, std::ostream* os) { *os << c.statement; }

symbols::LabelTable second_pass_table() {
  symbols::LabelTable table;
  for (auto [name, value] : {
           std::pair<const char*, long long>{"LOOP", 40000},
              {"OFS",  5    },
              {"PORT", 254  },
              {"N",    3    }
  }) {
    symbols::append(table, symbols::LabelRecord{name, value, 1});
  }
  return table;
}

class SecondPass : public ::testing::TestWithParam<Case> {};

TEST_P(SecondPass, Encodes) {
  symbols::LabelTable table = second_pass_table();
  EXPECT_EQ(encode(GetParam().statement, &table).bytes, GetParam().bytes);
}

// Frame: normalisation, groups, the order of overlapping forms.
INSTANTIATE_TEST_SUITE_P(Frame, SecondPass,
                         ::testing::ValuesIn(std::vector<Case>{
                             {"ld a,b",        "78"            },
                             {"Ld a,(ix+5)",   "DD 7E 05"      },
                             {"LD A,\"a\"",    "3E 61"         }, // a quoted operand keeps its case
                             {"LD A,a",        "7F"            }, // an unquoted one is upper-cased
                             {"LD A,(IX+OFS)",
                              "DD 7E 05"                       }, // label names reach the encoders upper-cased
                             {"ld a,(ix+ofs)", "DD 7E 05"      },
                             {"LD (BC),B",     "not recognized"},
                             {"PUSH A",        "not recognized"},
                             {"NOP 5",         "not recognized"},
                             {"END",           "not recognized"}, // END never reaches the encoder
                             {"FOO A",         "not recognized"},
                             {"NOP",           "00"            },
                             {"nop",           "00"            },
                             {"RET ",          "C9"            }, // a blank operand counts as absent
}));

INSTANTIATE_TEST_SUITE_P(Directives, SecondPass,
                         ::testing::ValuesIn(std::vector<Case>{
                             {"DEFB 1",             "01"                           },
                             {"DEFB 1,2,3",         "01 02 03"                     },
                             {"DEFB",               "not recognized"               },
                             {"DEFB \"abc\"",       "61 62 63"                     },
                             {"DEFB 1,2,\"AB\"",    "01 02 41 42"                  },
                             {"DEFW 1,40000",       "01 00 40 9C"                  },
                             {"DEFW LOOP",          "40 9C"                        },
                             {"DEFW",               "not recognized"               },
                             {"DEFM \"Hi, there\"", "48 69 2C 20 74 68 65 72 65"   },
                             {"DEFM \"\"",          ""                             },
                             {"DEFM",               ""                             }, // an empty string
                             {"DEFS 0",             ""                             },
                             {"DEFS 3",             "00 00 00"                     },
                             {"DEFS N",             "00 00 00"                     },
                             {"DEFS 2,255",         "FF FF"                        }, // a fill value
                             {"DS 3",               "00 00 00"                     },
                             {"DB 1,\"a\"",         "01 61"                        },
                             {"DW 1",               "01 00"                        },
                             {"DM \"a\",0",         "61 00"                        },
                             {"DEFS",               "not recognized"               },
                             {"ORG 40000",          ""                             },
                             {"ORG 40010",          "00 00 00 00 00 00 00 00 00 00"},
                             {"ORG 39999",          ""                             }, // a new area
                             {"ORG 40000,1",        "not recognized"               },
                             {"BIN 10101010",       "AA"                           },
                             {"BIN 11111111",       "FF"                           },
                             {"BIN 102",            "02"                           },
                             {"BIN 10",             "02"                           }, // what the splitter leaves of 1010B
                             {"BIN",                "not recognized"               },
                             {"EQU 5",              ""                             },
                             {"DEFP 6",             ""                             },
                             {"EQU 5,6",            "not recognized"               },
}));

INSTANTIATE_TEST_SUITE_P(
    Loads, SecondPass,
    ::testing::ValuesIn(std::vector<Case>{
        {"LD A,B",         "78"                           },
        {"LD B,A",         "47"                           },
        {"LD (HL),A",      "77"                           },
        {"LD A,(HL)",      "7E"                           },
        {"LD H,L",         "65"                           },
        {"LD A,I",         "ED 57"                        },
        {"LD A,R",         "ED 5F"                        },
        {"LD I,A",         "ED 47"                        },
        {"LD R,A",         "ED 4F"                        },
        {"LD A,(BC)",      "0A"                           },
        {"LD (DE),A",      "12"                           },
        {"LD A,(IX+5)",    "DD 7E 05"                     },
        {"LD (IY-2),C",    "FD 71 FE"                     },
        {"LD (IX+3),10",   "DD 36 03 0A"                  },
        {"LD (IX),A",      "DD 77 00"                     },
        {"LD B,(IY+1)",    "FD 46 01"                     },
        {"LD (HL),5",      "36 05"                        },
        {"LD A,(40000)",   "3A 40 9C"                     },
        {"LD (40000),A",   "32 40 9C"                     },
        {"LD HL,(40000)",  "2A 40 9C"                     },
        {"LD HL,40000",    "21 40 9C"                     },
        {"LD BC,(40000)",  "ED 4B 40 9C"                  },
        {"LD DE,LOOP",     "11 40 9C"                     },
        {"LD (40000),HL",  "22 40 9C"                     },
        {"LD (40000),IX",  "DD 22 40 9C"                  },
        {"LD (40000),IY",  "FD 22 40 9C"                  },
        {"LD (40000),SP",  "ED 73 40 9C"                  },
        {"LD (40000),DEX", "not recognized"               }, // a register is the whole word: earlier builds
  // matched DE by its prefix and stored DE
        {"LD SP,HL",       "F9"                           },
        {"LD SP,IY",       "FD F9"                        },
        {"LD SP,LOOP",     "31 40 9C"                     }, // earlier builds read LD SP,HLTOP as LD SP,HL
        {"LD SP,(40000)",  "ED 7B 40 9C"                  },
        {"LD SP,40000",    "31 40 9C"                     },
        {"LD IX,40000",    "DD 21 40 9C"                  },
        {"LD IY,(40000)",  "FD 2A 40 9C"                  },
        {"LD B,(5)",       "06 05"                        }, // no memory form for B: the parentheses are part of the value
        {"LD IXH,N",       "DD 26 03"                     },
        {"LD IYL,(N)",     "FD 2E 03"                     }, // as LD B,(5): the parentheses are part of the value
        {"ld a,ixl",       "DD 7D"                        },
        {"LD A,(5)",       "3A 05 00"                     },
        {"LD",             "not recognized"               },
        {"LD A",           "not recognized"               },
        {"LD I,B",         "not recognized"               },
        {"LD (BC),HL",     "not recognized"               }, // group (BC) decides; group ( is not tried
        {"LD (40000),B",   "not recognized"               },
        {"EX AF,AF'",      "08"                           },
        {"EX AF",          "08"                           },
        {"EX AF,AF",       "08"                           },
        {"EX DE,HL",       "EB"                           },
        {"EX (SP),HL",     "E3"                           },
        {"EX (SP),IX",     "DD E3"                        },
        {"EX HL,DE",       "not recognized"               },
        {"PUSH AF",        "F5"                           },
        {"PUSH IX",        "DD E5"                        },
        {"POP IY",         "FD E1"                        },
        {"POP BC",         "C1"                           },
        {"POP BC,DE",      "C1 D1"                        }, // a list, in the order written
        {"PUSH AF,BC,IX",  "F5 C5 DD E5"                  },
        {"PUSH AF,A",      "not recognized"               },
        {"PUSH AF,,BC",    "not recognized"               },
        {"EXX",            "D9"                           },
        {"EXX A",          "not recognized"               },
        {"LDIR",           "ED B0"                        },
        {"LDDR",           "ED B8"                        },
 // sjasmplus's spellings of the halves, where no label has the name
        {"LD XL,A",        "DD 6F"                        },
        {"LD A,hy",        "FD 7C"                        },
        {"LD YH,LY",       "FD 65"                        },
        {"LD HX,(IX+1)",   "not recognized"               },
 // sjasmplus's fake instructions: the sequence of real ones it writes
        {"LD HL,DE",       "62 6B"                        },
        {"LD IY,IX",       "DD E5 FD E1"                  },
        {"LD BC,(IX+OFS)", "DD 4E 05 DD 46 06"            },
        {"LD (IY-1),DE",   "FD 73 FF FD 72 00"            },
        {"LD (HL),BC",     "71 23 70 2B"                  },
        {"LDI A,(HL)",     "7E 23"                        },
        {"LDI DE,(IY+1)",  "FD 5E 01 FD 23 FD 56 01 FD 23"},
        {"LDD (IX+1),N",   "DD 36 01 03 DD 2B"            },
        {"LDD BC,(HL)",    "not recognized"               },
        {"LDI A,B",        "not recognized"               },
}));

INSTANTIATE_TEST_SUITE_P(Arithmetic, SecondPass,
                         ::testing::ValuesIn(std::vector<Case>{
                             {"ADD A,B",         "80"            },
                             {"ADD B",           "80"            },
                             {"ADD A",           "87"            },
                             {"ADD (HL)",        "86"            },
                             {"ADD A,(HL)",      "86"            },
                             {"ADD 5",           "C6 05"         },
                             {"ADD A,5",         "C6 05"         },
                             {"ADD 5,7",         "not recognized"}, // earlier builds dropped the 7
                             {"ADD A,(IX+5)",    "DD 86 05"      },
                             {"ADD A,(5)",       "not recognized"},
                             {"ADD HL,DE",       "19"            },
                             {"ADD IX,IX",       "DD 29"         },
                             {"ADD IY,IY",       "FD 29"         },
                             {"ADD IY,SP",       "FD 39"         },
                             {"ADC A",           "8F"            },
                             {"ADC A,A",         "8F"            },
                             {"ADC (HL)",        "8E"            },
                             {"ADC A,5",         "CE 05"         },
                             {"ADC A,(IY+2)",    "FD 8E 02"      },
                             {"ADC HL,SP",       "ED 7A"         },
                             {"ADC A,(5)",       "not recognized"},
                             {"ADC B",           "88"            }, // without the A, as sjasmplus takes it
                             {"ADC 5",           "CE 05"         },
                             {"ADC (IX+1)",      "DD 8E 01"      },
                             {"SBC D",           "9A"            },
                             {"SBC N",           "DE 03"         },
                             {"ADC HL",          "not recognized"},
                             {"SBC (HL)",        "9E"            },
                             {"SBC A,5",         "DE 05"         },
                             {"SBC A,(5)",       "DE 05"         },
                             {"SBC HL,BC",       "ED 42"         },
                             {"SBC A",           "9F"            },
                             {"SUB A,B",         "90"            },
                             {"SUB B",           "90"            },
                             {"SUB A",           "97"            },
                             {"SUB 5",           "D6 05"         },
                             {"SUB A,5",         "D6 05"         },
                             {"SUB A,(5)",       "D6 05"         },
                             {"SUB (IX+5)",      "DD 96 05"      },
                             {"AND 15",          "E6 0F"         },
                             {"XOR A",           "AF"            },
                             {"OR (IY+1)",       "FD B6 01"      },
                             {"CP 10",           "FE 0A"         },
                             {"CP \"a\"",        "FE 61"         },
                             {"CP (HL)",         "BE"            },
                             {"AND A,B",         "A7 A0"         }, // two instructions, as sjasmplus
                             {"CP A,10",         "BF FE 0A"      },
                             {"INC B,HL,(IX+1)", "04 23 DD 34 01"},
                             {"DEC SP,(HL)",     "3B 35"         },
                             {"XOR B,N",         "A8 EE 03"      },
                             {"INC B,5",         "not recognized"},
                             {"INC hy",          "FD 24"         },
                             {"CP YL",           "FD BD"         },
                             {"SUB HL,DE",       "B7 ED 52"      },
                             {"SUB DE,SP",       "B7 EB ED 72 EB"},
                             {"ADD DE,BC",       "EB 09 EB"      },
                             {"SBC DE,HL",       "EB ED 52 EB"   },
                             {"ADD DE,IX",       "not recognized"},
                             {"INC A",           "3C"            },
                             {"INC (IX+2)",      "DD 34 02"      },
                             {"INC IX",          "DD 23"         },
                             {"INC BC",          "03"            },
                             {"DEC SP",          "3B"            },
                             {"DEC (HL)",        "35"            },
                             {"DEC IY",          "FD 2B"         },
                             {"INC 5",           "not recognized"},
                             {"NEG",             "ED 44"         },
                             {"NEG A",           "not recognized"},
                             {"CPIR",            "ED B1"         },
                             {"DAA",             "27"            },
}));

INSTANTIATE_TEST_SUITE_P(Bits, SecondPass,
                         ::testing::ValuesIn(std::vector<Case>{
                             {"RLC B",            "CB 00"            },
                             {"RL A",             "CB 17"            },
                             {"RR (HL)",          "CB 1E"            },
                             {"SRA L",            "CB 2D"            },
                             {"SRL A",            "CB 3F"            },
                             {"RRC (IX+1)",       "DD CB 01 0E"      },
                             {"SLA (IY-1)",       "FD CB FF 26"      },
                             {"RL (IX)",          "DD CB 00 16"      },
                             {"BIT 0,A",          "CB 47"            },
                             {"BIT 7,(HL)",       "CB 7E"            },
                             {"BIT 3,(IX+4)",     "DD CB 04 5E"      },
                             {"SET 0,B",          "CB C0"            },
                             {"SET 7,(IX+1)",     "DD CB 01 FE"      },
                             {"RES 7,A",          "CB BF"            },
                             {"RES 0,(IY-1)",     "FD CB FF 86"      },
                             {"RLCA",             "07"               },
                             {"RRA",              "1F"               },
                             {"RLD",              "ED 6F"            },
                             {"RRD",              "ED 67"            },
                             {"RL A,B",           "CB 17 CB 10"      },
                             {"RR DE",            "CB 1A CB 1B"      },
                             {"SLA HL",           "29"               },
                             {"SRA BC",           "CB 28 CB 19"      },
                             {"RLC BC",           "not recognized"   },
                             {"SRL H,L,(HL)",     "CB 3C CB 3D CB 3E"},
                             {"RL 5",             "not recognized"   },
                             {"RL (5)",           "not recognized"   },
                             {"BIT 8,A",          "not recognized"   },
                             {"BIT 08,A",         "not recognized"   },
                             {"BIT N,A",          "CB 5F"            }, // a name is a bit number
                             {"SET OFS+2,(IX+1)", "DD CB 01 FE"      },
                             {"RES N-1,(IY-1)",   "FD CB FF 96"      },
                             {"BIT $7,(HL)",      "CB 7E"            },
                             {"BIT OFS+3,A",      "not recognized"   }, // 8
                             {"BIT -1,A",         "not recognized"   },
                             {"BIT A,B",          "not recognized"   },
                             {"BIT (IX+1),B",     "not recognized"   },
                             {"BIT 0",            "not recognized"   },
                             {"BIT 1,(5)",        "not recognized"   },
                             {"RLCA A",           "not recognized"   },
                             {"SLL A",            "CB 37"            },
                             {"SLL (IX+5)",       "DD CB 05 36"      },
                             {"SLL (IY-1)",       "FD CB FF 36"      },
                             {"SLL",              "not recognized"   },
}));

INSTANTIATE_TEST_SUITE_P(Control, SecondPass,
                         ::testing::ValuesIn(std::vector<Case>{
                             {"JP 40000",      "C3 40 9C"      },
                             {"JP NZ,40000",   "C2 40 9C"      },
                             {"JP M,40000",    "FA 40 9C"      },
                             {"JP (HL)",       "E9"            },
                             {"JP (IX)",       "DD E9"         },
                             {"JP (IY)",       "FD E9"         },
                             {"JP (40000)",    "C3 40 9C"      },
                             {"JP (HL),5",     "not recognized"},
                             {"JR LOOP",       "18 FE"         },
                             {"JR NZ,LOOP",    "20 FE"         },
                             {"JR C,LOOP",     "38 FE"         },
                             {"JR 5",          "18 05"         },
                             {"JR P,LOOP",     "not recognized"},
                             {"DJNZ LOOP",     "10 FE"         },
                             {"DJNZ NZ,LOOP",  "not recognized"},
                             {"CALL 40000",    "CD 40 9C"      },
                             {"CALL PE,40000", "EC 40 9C"      },
                             {"CALL LOOP",     "CD 40 9C"      },
                             {"RET",           "C9"            },
                             {"RET Z",         "C8"            },
                             {"RET M",         "F8"            },
                             {"RET NZ,5",      "not recognized"}, // earlier builds dropped the 5
                             {"RET 5",         "not recognized"},
                             {"RST 0",         "C7"            },
                             {"RST 8",         "CF"            },
                             {"RST 56",        "FF"            },
                             {"RST 0X38",      "FF"            }, // any spelling of the eight addresses
                             {"RST 00",        "C7"            },
                             {"RST 2*8",       "D7"            },
                             {"RST 7",         "not recognized"},
                             {"RST 64",        "not recognized"},
                             {"IN A,(254)",    "DB FE"         },
                             {"IN A,(PORT)",   "DB FE"         },
                             {"IN A,(C)",      "ED 78"         },
                             {"IN L,(C)",      "ED 68"         },
                             {"IN B,(5)",      "not recognized"},
                             {"OUT (254),A",   "D3 FE"         },
                             {"OUT (C),A",     "ED 79"         },
                             {"OUT (C),B",     "ED 41"         },
                             {"OUT (5),B",     "not recognized"},
                             {"IN F,(C)",      "ED 70"         },
                             {"IN (C)",        "ED 70"         },
                             {"OUT (C),0",     "ED 71"         },
                             {"OUT (C),1",     "not recognized"},
                             {"OUT (C),N",     "not recognized"}, // only the digit 0, no value
                             {"IN F,(254)",    "not recognized"},
                             {"IN (C),A",      "not recognized"},
                             {"JP HL",         "E9"            }, // without brackets, as sjasmplus
                             {"JP IY",         "FD E9"         },
                             {"OUT PORT,A",    "D3 FE"         },
                             {"IN A,254",      "DB FE"         },
                             {"OUT 254,B",     "not recognized"},
                             {"IN B,PORT",     "not recognized"},
                             {"IM 0",          "ED 46"         },
                             {"IM 1",          "ED 56"         },
                             {"IM 2",          "ED 5E"         },
                             {"IM2",           "ED 5E"         },
                             {"IM 10",         "not recognized"}, // earlier builds read IM 1
                             {"IM 3",          "not recognized"},
                             {"IM N-1",        "ED 5E"         },
                             {"IM 1*0",        "ED 46"         },
                             {"IM N",          "not recognized"},
                             {"IM A",          "not recognized"},
                             {"IM",            "not recognized"},
                             {"IM0 1",         "not recognized"},
                             {"HALT",          "76"            },
                             {"HALT 1",        "not recognized"},
                             {"DI",            "F3"            },
                             {"EI",            "FB"            },
                             {"INIR",          "ED B2"         },
                             {"OTDR",          "ED BB"         },
                             {"RETI",          "ED 4D"         },
                             {"RETN",          "ED 45"         },
}));

// The first pass: placeholders of the final length, the same form as the second pass.
class FirstPass : public ::testing::TestWithParam<Case> {};

TEST_P(FirstPass, GivesPlaceholders) {
  EXPECT_EQ(encode(GetParam().statement, nullptr).bytes, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, FirstPass,
    ::testing::ValuesIn(std::vector<Case>{
        {"LD A,\"a\"",    "3E 00"         },
        {"LD A,300",      "3E 00"         },
        {"ADD (IX+5)",    "C6 00"         }, // immediate forms: the whole text is an expression
        {"SUB A,(IX+5)",  "D6 00"         },
        {"LD A,B\t",      "3E 00"         }, // B and a TAB is a label name, not a register
        {"JR LOOP",       "18 00"         },
        {"JR NOWHERE",    "18 00"         },
        {"LD HL,(40000)", "2A 00 00"      },
        {"LD (IX+3),10",  "DD 36 00 00"   },
        {"BIT 3,(IX+4)",  "DD CB 00 5E"   },
        {"DEFB \"abc\"",  "00 00 00"      },
        {"DEFM \"abc\"",  "00 00 00"      }, // DEFM takes DEFB's list
        {"BIN 100000000", "00"            },
        {"CALL NZ",       "C4 00 00"      }, // counted as three bytes: the conditional form
        {"LD (BC),B",     "not recognized"},
        {"PUSH A",        "not recognized"},
        {"NOP 5",         "not recognized"},
}));

// DEFS and ORG know their length in the first pass from the labels defined so far.
TEST(FirstPassDirectives, DefsAndOrgUseThePartialTable) {
  symbols::LabelTable partial;
  symbols::append(partial, symbols::LabelRecord{"SIZE", 4, 2});
  symbols::append(partial, symbols::LabelRecord{"TOP", 40003, 3});
  EXPECT_EQ(encode("DEFS SIZE", nullptr, 40000, &partial).bytes, "00 00 00 00");
  EXPECT_EQ(encode("ORG TOP", nullptr, 40000, &partial).bytes, "00 00 00");
}

// An ORG that moves backwards, or forwards past a gap wider than the one it fills with zeros,
// gives no bytes and names the address where the next statement goes: a new area starts there.
TEST(OrgAreas, BackwardsOrPastAWideGapStartsAnArea) {
  struct Area {
    const char* statement;
    const char* bytes;
    std::optional<long long> next_area;
  };
  const symbols::LabelTable no_labels;
  for (const Area& area : {
           Area{"ORG 40000", "",         std::nullopt},
           Area{"ORG 40003", "00 00 00", std::nullopt},
           Area{"ORG 39999", "",         39999       },
           Area{"ORG 0",     "",         0           },
           Area{"ORG 42049", "",         42049       }, // a gap of 2049 bytes
  }) {
    support::TestRun run;
    std::optional<Code> code = run_statement(run.assembly, area.statement, &no_labels);
    ASSERT_TRUE(code) << area.statement;
    EXPECT_EQ(support::hex(*code), area.bytes) << area.statement;
    EXPECT_EQ(run.assembly.next_area, area.next_area) << area.statement;
  }
  // The widest gap joined: 2048 zero bytes.
  support::TestRun run;
  std::optional<Code> code = run_statement(run.assembly, "ORG 42048", &no_labels);
  ASSERT_TRUE(code);
  EXPECT_EQ(code->size(), 2048U);
  EXPECT_EQ(run.assembly.next_area, std::nullopt);
}

TEST(FirstPassDirectiveStops, ForwardNameInDefsStopsTheRun) {
  symbols::LabelTable partial;
  support::Stopped stopped = support::run_until_stop([&](symbols::Assembly& assembly) {
    run_statement(assembly, "DEFS LATER", nullptr, 40000, &partial);
  });
  EXPECT_EQ(stopped.how, "");
  EXPECT_THAT(stopped.output, HasSubstr("DEMO.ASM: Undefined label LATER at line 7"));
  EXPECT_EQ(stopped.status, 1);
}

TEST(SecondPassStops, NumberTooBigInTheSecondPass) {
  symbols::LabelTable table = second_pass_table();
  for (const char* statement : {"LD A,300", "BIN 100000000"}) {
    support::Stopped stopped = support::run_until_stop(
        [&](symbols::Assembly& assembly) { run_statement(assembly, statement, &table); });
    EXPECT_EQ(stopped.how, "") << statement;
    EXPECT_THAT(stopped.output, HasSubstr("DEMO.ASM: Number too big at line 7")) << statement;
    EXPECT_EQ(stopped.status, 1) << statement;
  }
}

TEST(SecondPassStops, CallWithAConditionAndNoTargetAborts) {
  symbols::LabelTable table = second_pass_table();
  support::Stopped stopped = support::run_until_stop(
      [&](symbols::Assembly& assembly) { run_statement(assembly, "CALL P", &table); });
  EXPECT_THAT(stopped.how.value_or("no stop"), HasSubstr("CALL without a target"));
}

}  // namespace
}  // namespace keltro::encoder

namespace keltro::encoder {
namespace {

TEST(IsMnemonic, AnyLetterCaseOfTheEightyWords) {
  for (const char* word : {"ld", "Ld", "LD", "IM1", "END", "xor", "DEFB", "sll"}) {
    EXPECT_TRUE(syntax::is_mnemonic(word)) << word;
  }
  for (const char* word : {"LDX", "SL1", "", "L D", "IM 1"})
    EXPECT_FALSE(syntax::is_mnemonic(word)) << word;
}

}  // namespace
}  // namespace keltro::encoder

namespace keltro::encoder {
namespace {

TEST(NearestMnemonic, OneEditAwayAndOnlyThen) {
  const std::pair<const char*, const char*> cases[] = {
      {"CAL",   "CALL"}, // a letter dropped
      {"RTE",   "RET" }, // two letters swapped
      {"lx",    "LD"  }, // a letter changed, any letter case
      {"POPP",  "POP" }, // a letter added
      {"IM3",   "IM0" }, // a word with a digit is near those with one: IM0 before IM1, IM2
      {"DJNX",  "DJNZ"},
      {"XD",    ""    }, // a two-letter word keeps its first letter
      {"L1",    ""    }, // a digit asks for a mnemonic with one
      {"LD",    ""    }, // a mnemonic is no mistake
      {"5633",  ""    },
      {"LOOP",  ""    },
      {"START", ""    },
      {"A",     ""    },
  };
  for (const auto& [word, expected] : cases) {
    EXPECT_EQ(syntax::nearest_mnemonic(word).value_or(""), expected) << word;
  }
}

TEST(NoFormNote, NamesTheOperandAtFaultAndWhatTheMnemonicTakes) {
  struct NoteCase {
    const char* mnemonic;
    std::optional<Text> operand1;
    std::optional<Text> operand2;
    const char* note;
  };
  const NoteCase cases[] = {
      {"IM",   "3",   {},   "IM takes 0, 1 or 2"                                    },
      {"IM",   "A",   {},   "IM takes 0, 1 or 2"                                    },
      {"BIT",  "A",   "B",
       "the bit number of BIT is a value 0 to 7, and A is a register: write BIT 3,B"},
      {"HALT", "1",   {},   "HALT takes no operand: remove 1"                       },
      {"LDD",  "A",   "B",  "LDD takes no operand: remove A,B"                      },
      {"DJNZ", "A",   "B",  "DJNZ takes one operand: remove ,B"                     },
      {"JP",   "(HL", {},   "the bracket in (HL is not closed: write (HL)"          },
      {"EX",   "HL",  "DE", "no form of EX takes HL,DE: see EX in the manual"       },
      {"PUSH", {},    {},   "PUSH needs an operand"                                 },
  };
  for (const NoteCase& c : cases) {
    EXPECT_EQ(no_form_note(c.mnemonic, c.operand1, c.operand2), c.note) << c.mnemonic;
  }
}

}  // namespace
}  // namespace keltro::encoder
