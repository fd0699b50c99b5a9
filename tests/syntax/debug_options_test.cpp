#include "syntax/debug_options.h"

#include <gtest/gtest.h>

namespace keltro::syntax {
namespace {

TEST(ReadDebugOption, TakesSjasmplusFormsAndLeavesLabelsAlone) {
  struct Case {
    const char* line;
    DebugOptionLine kind;
  };
  const Case cases[] = {
      {"SLDOPT COMMENT WPMEM, LOGPOINT, ASSERTION", DebugOptionLine::taken },
      {"sldopt comment a.b,_c",                     DebugOptionLine::taken },
      {".SLDOPT SWAPON",                            DebugOptionLine::taken },
      {"SLDOPT\tswapoff",                           DebugOptionLine::taken },
 // A lone word, or one before a mnemonic or with a colon, is a label as it always was.
      {"SLDOPT",                                    DebugOptionLine::none  },
      {"SLDOPT NOP",                                DebugOptionLine::none  },
      {"SLDOPT EQU 5",                              DebugOptionLine::none  },
      {"SLDOPT: COMMENT a",                         DebugOptionLine::none  },
      {"X SLDOPT COMMENT a",                        DebugOptionLine::none  },
 // Operands sjasmplus refuses.
      {"SLDOPT WPMEM",                              DebugOptionLine::failed},
      {"SLDOPT COMMENT",                            DebugOptionLine::failed},
      {"SLDOPT COMMENT a,,b",                       DebugOptionLine::failed},
      {"SLDOPT COMMENT a,",                         DebugOptionLine::failed},
      {"SLDOPT COMMENT 1",                          DebugOptionLine::failed},
      {"SLDOPT COMMENT @a",                         DebugOptionLine::failed},
      {"SLDOPT COMMENT a b",                        DebugOptionLine::failed},
      {"SLDOPT SWAPON x",                           DebugOptionLine::failed},
  };
  for (const Case& c : cases) {
    Text output;
    Text errors;
    host::Console console(output, errors);
    EXPECT_EQ(read_debug_option(console, "t.asm", c.line, 2), c.kind) << c.line;
    // A message is written exactly when the line is refused.
    EXPECT_EQ(output.empty(), c.kind != DebugOptionLine::failed) << c.line << ": " << output;
  }
}

}  // namespace
}  // namespace keltro::syntax
