// Loads and exchanges: LD with its operand groups, EX, PUSH, POP and the block loads.
#include "encoder/forms.h"

namespace keltro::encoder {

namespace {

// Register codes: B 0, C 1, D 2, E 3, H 4, L 5, (HL) 6, A 7.
// LD r,r' is 40 + 8*r + r'; LD r,n is 06 + 8*r; LD (HL),r is 70 + r.
constexpr Form kLdA[] = {
    {is("A"),        "7F"         },
    {is("B"),        "78"         },
    {is("C"),        "79"         },
    {is("D"),        "7A"         },
    {is("E"),        "7B"         },
    {is("H"),        "7C"         },
    {is("L"),        "7D"         },
    {is("I"),        "ED 57"      },
    {is("R"),        "ED 5F"      },
    {is("(BC)"),     "0A"         },
    {is("(DE)"),     "1A"         },
    {is("(HL)"),     "7E"         },
    {is("IXH"),      "DD 7C"      },
    {is("HX"),       "DD 7C|3E n2"},
    {is("XH"),       "DD 7C|3E n2"},
    {is("IXL"),      "DD 7D"      },
    {is("LX"),       "DD 7D|3E n2"},
    {is("XL"),       "DD 7D|3E n2"},
    {is("IYH"),      "FD 7C"      },
    {is("HY"),       "FD 7C|3E n2"},
    {is("YH"),       "FD 7C|3E n2"},
    {is("IYL"),      "FD 7D"      },
    {is("LY"),       "FD 7D|3E n2"},
    {is("YL"),       "FD 7D|3E n2"},
    {indexed("(IX"), "DD 7E d2"   },
    {indexed("(IY"), "FD 7E d2"   },
    {memory(),       "3A nn2"     },
    {present(),      "3E n2"      },
};
constexpr Form kLdB[] = {
    {is("A"),        "47"         },
    {is("B"),        "40"         },
    {is("C"),        "41"         },
    {is("D"),        "42"         },
    {is("E"),        "43"         },
    {is("H"),        "44"         },
    {is("L"),        "45"         },
    {is("(HL)"),     "46"         },
    {is("IXH"),      "DD 44"      },
    {is("HX"),       "DD 44|06 n2"},
    {is("XH"),       "DD 44|06 n2"},
    {is("IXL"),      "DD 45"      },
    {is("LX"),       "DD 45|06 n2"},
    {is("XL"),       "DD 45|06 n2"},
    {is("IYH"),      "FD 44"      },
    {is("HY"),       "FD 44|06 n2"},
    {is("YH"),       "FD 44|06 n2"},
    {is("IYL"),      "FD 45"      },
    {is("LY"),       "FD 45|06 n2"},
    {is("YL"),       "FD 45|06 n2"},
    {indexed("(IX"), "DD 46 d2"   },
    {indexed("(IY"), "FD 46 d2"   },
    {present(),      "06 n2"      },
};
constexpr Form kLdC[] = {
    {is("A"),        "4F"         },
    {is("B"),        "48"         },
    {is("C"),        "49"         },
    {is("D"),        "4A"         },
    {is("E"),        "4B"         },
    {is("H"),        "4C"         },
    {is("L"),        "4D"         },
    {is("(HL)"),     "4E"         },
    {is("IXH"),      "DD 4C"      },
    {is("HX"),       "DD 4C|0E n2"},
    {is("XH"),       "DD 4C|0E n2"},
    {is("IXL"),      "DD 4D"      },
    {is("LX"),       "DD 4D|0E n2"},
    {is("XL"),       "DD 4D|0E n2"},
    {is("IYH"),      "FD 4C"      },
    {is("HY"),       "FD 4C|0E n2"},
    {is("YH"),       "FD 4C|0E n2"},
    {is("IYL"),      "FD 4D"      },
    {is("LY"),       "FD 4D|0E n2"},
    {is("YL"),       "FD 4D|0E n2"},
    {indexed("(IX"), "DD 4E d2"   },
    {indexed("(IY"), "FD 4E d2"   },
    {present(),      "0E n2"      },
};
constexpr Form kLdD[] = {
    {is("A"),        "57"         },
    {is("B"),        "50"         },
    {is("C"),        "51"         },
    {is("D"),        "52"         },
    {is("E"),        "53"         },
    {is("H"),        "54"         },
    {is("L"),        "55"         },
    {is("(HL)"),     "56"         },
    {is("IXH"),      "DD 54"      },
    {is("HX"),       "DD 54|16 n2"},
    {is("XH"),       "DD 54|16 n2"},
    {is("IXL"),      "DD 55"      },
    {is("LX"),       "DD 55|16 n2"},
    {is("XL"),       "DD 55|16 n2"},
    {is("IYH"),      "FD 54"      },
    {is("HY"),       "FD 54|16 n2"},
    {is("YH"),       "FD 54|16 n2"},
    {is("IYL"),      "FD 55"      },
    {is("LY"),       "FD 55|16 n2"},
    {is("YL"),       "FD 55|16 n2"},
    {indexed("(IX"), "DD 56 d2"   },
    {indexed("(IY"), "FD 56 d2"   },
    {present(),      "16 n2"      },
};
constexpr Form kLdE[] = {
    {is("A"),        "5F"         },
    {is("B"),        "58"         },
    {is("C"),        "59"         },
    {is("D"),        "5A"         },
    {is("E"),        "5B"         },
    {is("H"),        "5C"         },
    {is("L"),        "5D"         },
    {is("(HL)"),     "5E"         },
    {is("IXH"),      "DD 5C"      },
    {is("HX"),       "DD 5C|1E n2"},
    {is("XH"),       "DD 5C|1E n2"},
    {is("IXL"),      "DD 5D"      },
    {is("LX"),       "DD 5D|1E n2"},
    {is("XL"),       "DD 5D|1E n2"},
    {is("IYH"),      "FD 5C"      },
    {is("HY"),       "FD 5C|1E n2"},
    {is("YH"),       "FD 5C|1E n2"},
    {is("IYL"),      "FD 5D"      },
    {is("LY"),       "FD 5D|1E n2"},
    {is("YL"),       "FD 5D|1E n2"},
    {indexed("(IX"), "DD 5E d2"   },
    {indexed("(IY"), "FD 5E d2"   },
    {present(),      "1E n2"      },
};
constexpr Form kLdH[] = {
    {is("A"),        "67"      },
    {is("B"),        "60"      },
    {is("C"),        "61"      },
    {is("D"),        "62"      },
    {is("E"),        "63"      },
    {is("H"),        "64"      },
    {is("L"),        "65"      },
    {is("(HL)"),     "66"      },
    {indexed("(IX"), "DD 66 d2"},
    {indexed("(IY"), "FD 66 d2"},
    {present(),      "26 n2"   },
};
constexpr Form kLdL[] = {
    {is("A"),        "6F"      },
    {is("B"),        "68"      },
    {is("C"),        "69"      },
    {is("D"),        "6A"      },
    {is("E"),        "6B"      },
    {is("H"),        "6C"      },
    {is("L"),        "6D"      },
    {is("(HL)"),     "6E"      },
    {indexed("(IX"), "DD 6E d2"},
    {indexed("(IY"), "FD 6E d2"},
    {present(),      "2E n2"   },
};
constexpr Form kLdHli[] = {
    {is("A"),   "77"         },
    {is("B"),   "70"         },
    {is("C"),   "71"         },
    {is("D"),   "72"         },
    {is("E"),   "73"         },
    {is("H"),   "74"         },
    {is("L"),   "75"         },
 // a pair stored low byte first; HL is left as it was
    {is("BC"),  "71 23 70 2B"},
    {is("DE"),  "73 23 72 2B"},
    {present(), "36 n2"      },
};
constexpr Form kLdIxd[] = {
    {is("A"),   "DD 77 d1"          },
    {is("B"),   "DD 70 d1"          },
    {is("C"),   "DD 71 d1"          },
    {is("D"),   "DD 72 d1"          },
    {is("E"),   "DD 73 d1"          },
    {is("H"),   "DD 74 d1"          },
    {is("L"),   "DD 75 d1"          },
    {is("BC"),  "DD 71 d1 DD 70 dh1"},
    {is("DE"),  "DD 73 d1 DD 72 dh1"},
    {is("HL"),  "DD 75 d1 DD 74 dh1"},
    {present(), "DD 36 d1 n2"       },
};
constexpr Form kLdIyd[] = {
    {is("A"),   "FD 77 d1"          },
    {is("B"),   "FD 70 d1"          },
    {is("C"),   "FD 71 d1"          },
    {is("D"),   "FD 72 d1"          },
    {is("E"),   "FD 73 d1"          },
    {is("H"),   "FD 74 d1"          },
    {is("L"),   "FD 75 d1"          },
    {is("BC"),  "FD 71 d1 FD 70 dh1"},
    {is("DE"),  "FD 73 d1 FD 72 dh1"},
    {is("HL"),  "FD 75 d1 FD 74 dh1"},
    {present(), "FD 36 d1 n2"       },
};
constexpr Form kLdI[] = {
    {is("A"), "ED 47"}
};
constexpr Form kLdR[] = {
    {is("A"), "ED 4F"}
};
// The halves of IX and IY are H and L behind the DD or FD prefix, so each pairs with A to E and
// with the halves of its own register only: H, L, (HL) and the other index register's halves
// cannot follow the prefix. A bracket around a value is no memory form: LD IXH,(5) loads 5, as
// LD B,(5) does.
constexpr Form kLdIxh[] = {
    {is("A"),   "DD 67"   },
    {is("B"),   "DD 60"   },
    {is("C"),   "DD 61"   },
    {is("D"),   "DD 62"   },
    {is("E"),   "DD 63"   },
    {is("IXH"), "DD 64"   },
    {is("IXL"), "DD 65"   },
    {value(),   "DD 26 n2"},
};
// sjasmplus's spellings of a half as operand 1 (LD XH,A; refused otherwise, so the register
// whatever labels there are), with operand 2 spelled either way.
constexpr Form kLdIxhSpelled[] = {
    {is("A"),   "DD 67"   },
    {is("B"),   "DD 60"   },
    {is("C"),   "DD 61"   },
    {is("D"),   "DD 62"   },
    {is("E"),   "DD 63"   },
    {is("IXH"), "DD 64"   },
    {is("HX"),  "DD 64"   },
    {is("XH"),  "DD 64"   },
    {is("IXL"), "DD 65"   },
    {is("LX"),  "DD 65"   },
    {is("XL"),  "DD 65"   },
    {value(),   "DD 26 n2"},
};
constexpr Form kLdIxl[] = {
    {is("A"),   "DD 6F"   },
    {is("B"),   "DD 68"   },
    {is("C"),   "DD 69"   },
    {is("D"),   "DD 6A"   },
    {is("E"),   "DD 6B"   },
    {is("IXH"), "DD 6C"   },
    {is("IXL"), "DD 6D"   },
    {value(),   "DD 2E n2"},
};
constexpr Form kLdIxlSpelled[] = {
    {is("A"),   "DD 6F"   },
    {is("B"),   "DD 68"   },
    {is("C"),   "DD 69"   },
    {is("D"),   "DD 6A"   },
    {is("E"),   "DD 6B"   },
    {is("IXH"), "DD 6C"   },
    {is("HX"),  "DD 6C"   },
    {is("XH"),  "DD 6C"   },
    {is("IXL"), "DD 6D"   },
    {is("LX"),  "DD 6D"   },
    {is("XL"),  "DD 6D"   },
    {value(),   "DD 2E n2"},
};
constexpr Form kLdIyh[] = {
    {is("A"),   "FD 67"   },
    {is("B"),   "FD 60"   },
    {is("C"),   "FD 61"   },
    {is("D"),   "FD 62"   },
    {is("E"),   "FD 63"   },
    {is("IYH"), "FD 64"   },
    {is("IYL"), "FD 65"   },
    {value(),   "FD 26 n2"},
};
constexpr Form kLdIyhSpelled[] = {
    {is("A"),   "FD 67"   },
    {is("B"),   "FD 60"   },
    {is("C"),   "FD 61"   },
    {is("D"),   "FD 62"   },
    {is("E"),   "FD 63"   },
    {is("IYH"), "FD 64"   },
    {is("HY"),  "FD 64"   },
    {is("YH"),  "FD 64"   },
    {is("IYL"), "FD 65"   },
    {is("LY"),  "FD 65"   },
    {is("YL"),  "FD 65"   },
    {value(),   "FD 26 n2"},
};
constexpr Form kLdIyl[] = {
    {is("A"),   "FD 6F"   },
    {is("B"),   "FD 68"   },
    {is("C"),   "FD 69"   },
    {is("D"),   "FD 6A"   },
    {is("E"),   "FD 6B"   },
    {is("IYH"), "FD 6C"   },
    {is("IYL"), "FD 6D"   },
    {value(),   "FD 2E n2"},
};
constexpr Form kLdIylSpelled[] = {
    {is("A"),   "FD 6F"   },
    {is("B"),   "FD 68"   },
    {is("C"),   "FD 69"   },
    {is("D"),   "FD 6A"   },
    {is("E"),   "FD 6B"   },
    {is("IYH"), "FD 6C"   },
    {is("HY"),  "FD 6C"   },
    {is("YH"),  "FD 6C"   },
    {is("IYL"), "FD 6D"   },
    {is("LY"),  "FD 6D"   },
    {is("YL"),  "FD 6D"   },
    {value(),   "FD 2E n2"},
};
// A memory operand is enclosed in brackets: (40000) is memory, (BASE+2)*2 a value.
constexpr Form kLdBc[] = {
  // sjasmplus's copies of a pair: each half in turn, (HL) and (IX+d) low byte first
    {is("BC"),       "40 49"             },
    {is("DE"),       "42 4B"             },
    {is("HL"),       "44 4D"             },
    {is("IX"),       "DD 44 DD 4D"       },
    {is("IY"),       "FD 44 FD 4D"       },
    {is("(HL)"),     "4E 23 46 2B"       },
    {indexed("(IX"), "DD 4E d2 DD 46 dh2"},
    {indexed("(IY"), "FD 4E d2 FD 46 dh2"},
    {memory(),       "ED 4B nn2"         },
    {present(),      "01 nn2"            },
};
constexpr Form kLdDe[] = {
    {is("BC"),       "50 59"             },
    {is("DE"),       "52 5B"             },
    {is("HL"),       "54 5D"             },
    {is("IX"),       "DD 54 DD 5D"       },
    {is("IY"),       "FD 54 FD 5D"       },
    {is("(HL)"),     "5E 23 56 2B"       },
    {indexed("(IX"), "DD 5E d2 DD 56 dh2"},
    {indexed("(IY"), "FD 5E d2 FD 56 dh2"},
    {memory(),       "ED 5B nn2"         },
    {present(),      "11 nn2"            },
};
constexpr Form kLdHl[] = {
  // LD HL,IX goes through the stack: no instruction copies the halves across
    {is("BC"),       "60 69"             },
    {is("DE"),       "62 6B"             },
    {is("HL"),       "64 6D"             },
    {is("IX"),       "DD E5 E1"          },
    {is("IY"),       "FD E5 E1"          },
    {indexed("(IX"), "DD 6E d2 DD 66 dh2"},
    {indexed("(IY"), "FD 6E d2 FD 66 dh2"},
    {memory(),       "2A nn2"            },
    {present(),      "21 nn2"            },
};
// LD SP,HLTOP loads the label HLTOP: only the whole word is a register.
constexpr Form kLdSp[] = {
    {is("HL"),  "F9"       },
    {is("IX"),  "DD F9"    },
    {is("IY"),  "FD F9"    },
    {memory(),  "ED 7B nn2"},
    {present(), "31 nn2"   },
};
constexpr Form kLdIx[] = {
    {is("BC"),  "DD 60 DD 69"},
    {is("DE"),  "DD 62 DD 6B"},
    {is("HL"),  "E5 DD E1"   },
    {is("IX"),  "DD 64 DD 6D"},
    {is("IY"),  "FD E5 DD E1"},
    {memory(),  "DD 2A nn2"  },
    {present(), "DD 21 nn2"  },
};
constexpr Form kLdIy[] = {
    {is("BC"),  "FD 60 FD 69"},
    {is("DE"),  "FD 62 FD 6B"},
    {is("HL"),  "E5 FD E1"   },
    {is("IX"),  "DD E5 FD E1"},
    {is("IY"),  "FD 64 FD 6D"},
    {memory(),  "FD 2A nn2"  },
    {present(), "FD 21 nn2"  },
};
constexpr Form kLdBci[] = {
    {is("A"), "02"}
};
constexpr Form kLdDei[] = {
    {is("A"), "12"}
};
// Stores to memory.
constexpr Form kLdMemory[] = {
    {is("A"),  "32 nn1"   },
    {is("BC"), "ED 43 nn1"},
    {is("DE"), "ED 53 nn1"},
    {is("HL"), "22 nn1"   },
    {is("SP"), "ED 73 nn1"},
    {is("IX"), "DD 22 nn1"},
    {is("IY"), "FD 22 nn1"},
};

// (IX and (IY stand before the general ( group: an indexed operand is never a memory address.
constexpr Group kLd[] = {
    {is("A"),        kLdA         },
    {is("B"),        kLdB         },
    {is("C"),        kLdC         },
    {is("D"),        kLdD         },
    {is("E"),        kLdE         },
    {is("H"),        kLdH         },
    {is("L"),        kLdL         },
    {is("I"),        kLdI         },
    {is("R"),        kLdR         },
    {is("BC"),       kLdBc        },
    {is("DE"),       kLdDe        },
    {is("HL"),       kLdHl        },
    {is("SP"),       kLdSp        },
    {is("IX"),       kLdIx        },
    {is("IY"),       kLdIy        },
    {is("IXH"),      kLdIxh       },
    {is("IXL"),      kLdIxl       },
    {is("IYH"),      kLdIyh       },
    {is("IYL"),      kLdIyl       },
    {is("HX"),       kLdIxhSpelled},
    {is("XH"),       kLdIxhSpelled},
    {is("LX"),       kLdIxlSpelled},
    {is("XL"),       kLdIxlSpelled},
    {is("HY"),       kLdIyhSpelled},
    {is("YH"),       kLdIyhSpelled},
    {is("LY"),       kLdIylSpelled},
    {is("YL"),       kLdIylSpelled},
    {is("(BC)"),     kLdBci       },
    {is("(DE)"),     kLdDei       },
    {is("(HL)"),     kLdHli       },
    {indexed("(IX"), kLdIxd       },
    {indexed("(IY"), kLdIyd       },
    {memory(),       kLdMemory    },
};

// EX AF,AF is accepted without the apostrophe, and EX AF alone as sjasmplus takes it.
constexpr Row kEx[] = {
    {is("DE"),   is("HL"),  "EB"   },
    {is("AF"),   is("AF"),  "08"   },
    {is("AF"),   is("AF'"), "08"   },
    {is("(SP)"), is("HL"),  "E3"   },
    {is("(SP)"), is("IX"),  "DD E3"},
    {is("(SP)"), is("IY"),  "FD E3"},
    {is("AF"),   absent(),  "08"   },
};

// PUSH is C5 + 16*qq, POP C1 + 16*qq, with BC 0, DE 1, HL 2, AF 3. A list is each register in
// the order written: POP DE,BC,AF pops DE first.
constexpr Row kPush[] = {
    {is("BC"),  absent(),  "C5"   },
    {is("DE"),  absent(),  "D5"   },
    {is("HL"),  absent(),  "E5"   },
    {is("AF"),  absent(),  "F5"   },
    {is("IX"),  absent(),  "DD E5"},
    {is("IY"),  absent(),  "FD E5"},
    {present(), present(), "PUSH*"},
};
constexpr Row kPop[] = {
    {is("BC"),  absent(),  "C1"   },
    {is("DE"),  absent(),  "D1"   },
    {is("HL"),  absent(),  "E1"   },
    {is("AF"),  absent(),  "F1"   },
    {is("IX"),  absent(),  "DD E1"},
    {is("IY"),  absent(),  "FD E1"},
    {present(), present(), "POP*" },
};

constexpr Row kExx[] = {
    {absent(), absent(), "D9"}
};
constexpr Row kLdi[] = {
    {absent(),       absent(),       "ED A0"                        },
 // sjasmplus's load and step: the load, then INC of the pointer (each byte of a pair)
    {is("BC"),       is("(HL)"),     "4E 23 46 23"                  },
    {is("DE"),       is("(HL)"),     "5E 23 56 23"                  },
    {is("BC"),       indexed("(IX"), "DD 4E d2 DD 23 DD 46 d2 DD 23"},
    {is("BC"),       indexed("(IY"), "FD 4E d2 FD 23 FD 46 d2 FD 23"},
    {is("DE"),       indexed("(IX"), "DD 5E d2 DD 23 DD 56 d2 DD 23"},
    {is("DE"),       indexed("(IY"), "FD 5E d2 FD 23 FD 56 d2 FD 23"},
    {is("HL"),       indexed("(IX"), "DD 6E d2 DD 23 DD 66 d2 DD 23"},
    {is("HL"),       indexed("(IY"), "FD 6E d2 FD 23 FD 66 d2 FD 23"},
    {is("(HL)"),     is("BC"),       "71 23 70 23"                  },
    {is("(HL)"),     is("DE"),       "73 23 72 23"                  },
    {indexed("(IX"), is("BC"),       "DD 71 d1 DD 23 DD 70 d1 DD 23"},
    {indexed("(IY"), is("BC"),       "FD 71 d1 FD 23 FD 70 d1 FD 23"},
    {indexed("(IX"), is("DE"),       "DD 73 d1 DD 23 DD 72 d1 DD 23"},
    {indexed("(IY"), is("DE"),       "FD 73 d1 FD 23 FD 72 d1 FD 23"},
    {indexed("(IX"), is("HL"),       "DD 75 d1 DD 23 DD 74 d1 DD 23"},
    {indexed("(IY"), is("HL"),       "FD 75 d1 FD 23 FD 74 d1 FD 23"},
    {is("A"),        is("(BC)"),     "0A 03"                        },
    {is("A"),        is("(DE)"),     "1A 13"                        },
    {is("A"),        is("(HL)"),     "7E 23"                        },
    {is("B"),        is("(HL)"),     "46 23"                        },
    {is("C"),        is("(HL)"),     "4E 23"                        },
    {is("D"),        is("(HL)"),     "56 23"                        },
    {is("E"),        is("(HL)"),     "5E 23"                        },
    {is("H"),        is("(HL)"),     "66 23"                        },
    {is("L"),        is("(HL)"),     "6E 23"                        },
    {is("A"),        indexed("(IX"), "DD 7E d2 DD 23"               },
    {is("B"),        indexed("(IX"), "DD 46 d2 DD 23"               },
    {is("C"),        indexed("(IX"), "DD 4E d2 DD 23"               },
    {is("D"),        indexed("(IX"), "DD 56 d2 DD 23"               },
    {is("E"),        indexed("(IX"), "DD 5E d2 DD 23"               },
    {is("H"),        indexed("(IX"), "DD 66 d2 DD 23"               },
    {is("L"),        indexed("(IX"), "DD 6E d2 DD 23"               },
    {is("A"),        indexed("(IY"), "FD 7E d2 FD 23"               },
    {is("B"),        indexed("(IY"), "FD 46 d2 FD 23"               },
    {is("C"),        indexed("(IY"), "FD 4E d2 FD 23"               },
    {is("D"),        indexed("(IY"), "FD 56 d2 FD 23"               },
    {is("E"),        indexed("(IY"), "FD 5E d2 FD 23"               },
    {is("H"),        indexed("(IY"), "FD 66 d2 FD 23"               },
    {is("L"),        indexed("(IY"), "FD 6E d2 FD 23"               },
    {is("(BC)"),     is("A"),        "02 03"                        },
    {is("(DE)"),     is("A"),        "12 13"                        },
    {is("(HL)"),     is("A"),        "77 23"                        },
    {is("(HL)"),     is("B"),        "70 23"                        },
    {is("(HL)"),     is("C"),        "71 23"                        },
    {is("(HL)"),     is("D"),        "72 23"                        },
    {is("(HL)"),     is("E"),        "73 23"                        },
    {is("(HL)"),     is("H"),        "74 23"                        },
    {is("(HL)"),     is("L"),        "75 23"                        },
    {indexed("(IX"), is("A"),        "DD 77 d1 DD 23"               },
    {indexed("(IX"), is("B"),        "DD 70 d1 DD 23"               },
    {indexed("(IX"), is("C"),        "DD 71 d1 DD 23"               },
    {indexed("(IX"), is("D"),        "DD 72 d1 DD 23"               },
    {indexed("(IX"), is("E"),        "DD 73 d1 DD 23"               },
    {indexed("(IX"), is("H"),        "DD 74 d1 DD 23"               },
    {indexed("(IX"), is("L"),        "DD 75 d1 DD 23"               },
    {indexed("(IY"), is("A"),        "FD 77 d1 FD 23"               },
    {indexed("(IY"), is("B"),        "FD 70 d1 FD 23"               },
    {indexed("(IY"), is("C"),        "FD 71 d1 FD 23"               },
    {indexed("(IY"), is("D"),        "FD 72 d1 FD 23"               },
    {indexed("(IY"), is("E"),        "FD 73 d1 FD 23"               },
    {indexed("(IY"), is("H"),        "FD 74 d1 FD 23"               },
    {indexed("(IY"), is("L"),        "FD 75 d1 FD 23"               },
    {is("(HL)"),     value(),        "36 n2 23"                     },
    {indexed("(IX"), value(),        "DD 36 d1 n2 DD 23"            },
    {indexed("(IY"), value(),        "FD 36 d1 n2 FD 23"            },
};
constexpr Row kLdir[] = {
    {absent(), absent(), "ED B0"}
};
constexpr Row kLdd[] = {
    {absent(),       absent(),       "ED A8"            },
 // the load, then DEC of the pointer
    {is("A"),        is("(BC)"),     "0A 0B"            },
    {is("A"),        is("(DE)"),     "1A 1B"            },
    {is("A"),        is("(HL)"),     "7E 2B"            },
    {is("B"),        is("(HL)"),     "46 2B"            },
    {is("C"),        is("(HL)"),     "4E 2B"            },
    {is("D"),        is("(HL)"),     "56 2B"            },
    {is("E"),        is("(HL)"),     "5E 2B"            },
    {is("H"),        is("(HL)"),     "66 2B"            },
    {is("L"),        is("(HL)"),     "6E 2B"            },
    {is("A"),        indexed("(IX"), "DD 7E d2 DD 2B"   },
    {is("B"),        indexed("(IX"), "DD 46 d2 DD 2B"   },
    {is("C"),        indexed("(IX"), "DD 4E d2 DD 2B"   },
    {is("D"),        indexed("(IX"), "DD 56 d2 DD 2B"   },
    {is("E"),        indexed("(IX"), "DD 5E d2 DD 2B"   },
    {is("H"),        indexed("(IX"), "DD 66 d2 DD 2B"   },
    {is("L"),        indexed("(IX"), "DD 6E d2 DD 2B"   },
    {is("A"),        indexed("(IY"), "FD 7E d2 FD 2B"   },
    {is("B"),        indexed("(IY"), "FD 46 d2 FD 2B"   },
    {is("C"),        indexed("(IY"), "FD 4E d2 FD 2B"   },
    {is("D"),        indexed("(IY"), "FD 56 d2 FD 2B"   },
    {is("E"),        indexed("(IY"), "FD 5E d2 FD 2B"   },
    {is("H"),        indexed("(IY"), "FD 66 d2 FD 2B"   },
    {is("L"),        indexed("(IY"), "FD 6E d2 FD 2B"   },
    {is("(BC)"),     is("A"),        "02 0B"            },
    {is("(DE)"),     is("A"),        "12 1B"            },
    {is("(HL)"),     is("A"),        "77 2B"            },
    {is("(HL)"),     is("B"),        "70 2B"            },
    {is("(HL)"),     is("C"),        "71 2B"            },
    {is("(HL)"),     is("D"),        "72 2B"            },
    {is("(HL)"),     is("E"),        "73 2B"            },
    {is("(HL)"),     is("H"),        "74 2B"            },
    {is("(HL)"),     is("L"),        "75 2B"            },
    {indexed("(IX"), is("A"),        "DD 77 d1 DD 2B"   },
    {indexed("(IX"), is("B"),        "DD 70 d1 DD 2B"   },
    {indexed("(IX"), is("C"),        "DD 71 d1 DD 2B"   },
    {indexed("(IX"), is("D"),        "DD 72 d1 DD 2B"   },
    {indexed("(IX"), is("E"),        "DD 73 d1 DD 2B"   },
    {indexed("(IX"), is("H"),        "DD 74 d1 DD 2B"   },
    {indexed("(IX"), is("L"),        "DD 75 d1 DD 2B"   },
    {indexed("(IY"), is("A"),        "FD 77 d1 FD 2B"   },
    {indexed("(IY"), is("B"),        "FD 70 d1 FD 2B"   },
    {indexed("(IY"), is("C"),        "FD 71 d1 FD 2B"   },
    {indexed("(IY"), is("D"),        "FD 72 d1 FD 2B"   },
    {indexed("(IY"), is("E"),        "FD 73 d1 FD 2B"   },
    {indexed("(IY"), is("H"),        "FD 74 d1 FD 2B"   },
    {indexed("(IY"), is("L"),        "FD 75 d1 FD 2B"   },
    {is("(HL)"),     value(),        "36 n2 2B"         },
    {indexed("(IX"), value(),        "DD 36 d1 n2 DD 2B"},
    {indexed("(IY"), value(),        "FD 36 d1 n2 FD 2B"},
};
constexpr Row kLddr[] = {
    {absent(), absent(), "ED B8"}
};

constexpr Mnemonic kFamily[] = {
    {"LD",   {},    kLd},
    {"EX",   kEx,   {} },
    {"PUSH", kPush, {} },
    {"POP",  kPop,  {} },
    {"EXX",  kExx,  {} },
    {"LDI",  kLdi,  {} },
    {"LDIR", kLdir, {} },
    {"LDD",  kLdd,  {} },
    {"LDDR", kLddr, {} },
};

}  // namespace

std::span<const Mnemonic> load_forms() { return kFamily; }

}  // namespace keltro::encoder
