#include "assembler/passes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/console.h"
#include "support.h"

namespace keltro::assembler {

using symbols::append;
using symbols::LabelRecord;
using symbols::ReferenceRecord;
namespace {

// Everything the run's console showed while `act` executed.
template <typename Act>
Text output_of(support::TestRun& run, Act act) {
  run.take_output();
  act();
  return run.take_output();
}

// "NAME=value@line" for each record, in order.
Text show(const LabelTable& table) {
  Text out;
  for (const LabelRecord r : table) {
    out += Text(r.name) + "=" + std::to_string(r.value) + "@" + std::to_string(r.line) + " ";
  }
  return out;
}

Text show(const ReferenceList& list) {
  Text out;
  for (const ReferenceRecord& r : list.records)
    out += Text(r.name) + "@" + std::to_string(r.line) + " ";
  return out;
}

class FirstPass : public testing::Test {
 protected:
  support::TestRun run;
  LabelTable labels;
  ReferenceList references;
};

TEST_F(FirstPass, PlacesLabelsValuesAndReferences) {
  Text source =
      "ORG 32768\r\n"
      "START LD A,5\r\n"
      "COUNT EQU 10\r\n"
      "LOOP DJNZ LOOP\r\n"
      "SIZE DEFP 2\r\n"
      "END\r\n"
      "AFTER NOP\r\n";
  std::optional<long long> end;
  Text out = output_of(
      run, [&] { end = first_pass(run.assembly, "demo.asm", source, 32768, labels, references); });
  EXPECT_EQ(out, "");
  EXPECT_EQ(end, 32772);
  EXPECT_EQ(show(labels), "START=32768@2 COUNT=10@3 LOOP=32770@4 SIZE=2@5 ");
  EXPECT_EQ(show(references), "LOOP@4 ");
  EXPECT_EQ(show(run.assembly.defp_names), "SIZE=2@5 ");
}

TEST_F(FirstPass, RecordsReferencesOfEveryOperandThatNamesALabel) {
  // A name used in an EQU or DEFP value is a use too; they were once left out, so that such a
  // name was reported unused.
  Text source =
      "A1 EQU B1+1\r\n"      // EQU operands are searched
      "B2 DEFP A1*2\r\n"     // and DEFP operands
      "LD HL,(TABLE+2)\r\n"  // parentheses and literals dropped
      "LD A,(IX+OFS)\r\n"    // an indexed operand refers to its displacement only
      "LD (iy-Ofs),A\r\n"    // in any letter case, as written
      "LD A,(IX+5)\r\n"      // a literal displacement refers to nothing
      "DEFW Lo,Hi+Lo\r\n"    // both operands, duplicates kept
      "LBL END X\r\n";       // END ends reading; its label is not defined, its operand is used
  Text out = output_of(run, [&] {
    append(labels, LabelRecord{"B1", 4, 0});
    first_pass(run.assembly, "demo.asm", source, 100, labels, references);
  });
  EXPECT_EQ(out, "");
  EXPECT_EQ(show(references), "B1@1 A1@2 TABLE@3 OFS@4 Ofs@5 Lo@7 Hi@7 Lo@7 X@8 ");
  EXPECT_EQ(show(labels), "B1=4@0 A1=5@1 B2=10@2 ");
}

struct ClashCase {
  const char* source;
  const char* message;  // empty: no message
};

TEST_F(FirstPass, RefusesASecondDefinitionWhereTheOrderOfChecksSays) {
  const ClashCase cases[] = {
      {"LOOP NOP\r\nLoop NOP\r\n",            "\nDEMO.ASM: Label already defined LOOP at line 2\n"},
      {"X EQU 5\r\n\r\nX NOP\r\n",            "\nDEMO.ASM: Label already defined X at line 3\n"   },
      {"X NOP\r\nX EQU 5\r\n",                "\nDEMO.ASM: Label already defined X at line 2\n"   },
      {"X NOP\r\nx DEFP 5\r\n",               "\nDEMO.ASM: Label already defined X at line 2\n"   },
      {"X DEFP 5\r\nx EQU 5\r\n",             "\nDEMO.ASM: Label already defined X at line 2\n"   },
      {"X DEFP 5\r\nX DEFP 6\r\n",            "\nDEMO.ASM: Label already defined X at line 2\n"   },
 // An ordinary label after a DEFP clashes only at the merge, with the DEFP's line.
      {"NOP\r\nX DEFP 5\r\nX NOP\r\nNOP\r\n", "\nDEMO.ASM: Label already defined X at line 2\n"   },
      {"EQU 5\r\n",                           "\nDEMO.ASM: Statement not recognized at line 1\n"  },
      {"X EQU\r\n",                           "\nDEMO.ASM: Statement not recognized at line 1\n"  },
      {"X DEFP 1,2\r\n",                      "\nDEMO.ASM: Statement not recognized at line 1\n"  },
      {"DEFP 1\r\n",                          "\nDEMO.ASM: Statement not recognized at line 1\n"  },
  };
  for (const ClashCase& c : cases) {
    support::TestRun fresh;
    LabelTable table;
    ReferenceList list;
    std::optional<long long> end;
    Text out = output_of(
        fresh, [&] { end = first_pass(fresh.assembly, "demo.asm", c.source, 0, table, list); });
    EXPECT_EQ(out, c.message) << c.source;
    EXPECT_FALSE(end) << c.source;
  }
}

TEST_F(FirstPass, KeepsWhatItAppendedBeforeAnError) {
  Text source = "A NOP\r\nB NOP\r\nFOO BAR\r\nC NOP\r\n";
  std::optional<long long> end;
  Text out = output_of(
      run, [&] { end = first_pass(run.assembly, "x.asm", source, 10, labels, references); });
  EXPECT_EQ(out, "\nX.ASM: Statement not recognized at line 3\n");
  EXPECT_FALSE(end);
  EXPECT_EQ(show(labels), "A=10@1 B=11@2 ");
}

TEST_F(FirstPass, DefpNamesOfEarlierSourcesReachLaterOnes) {
  LabelTable first;
  output_of(run, [&] {
    first_pass(run.assembly, "main.asm", "ORG 0\r\nW DEFP 7\r\n", 0, first, references);
  });
  // A later source sees W (and may use it in EQU), and W clashes with its ordinary labels.
  std::optional<long long> end;
  Text out = output_of(run, [&] {
    end = first_pass(run.assembly, "LIB\\P.ASM", "V EQU W+1\r\nNOP\r\n", 50, labels, references);
  });
  EXPECT_EQ(out, "");
  EXPECT_EQ(end, 51);
  EXPECT_EQ(show(labels), "V=8@1 W=7@2 ");

  LabelTable other;
  out = output_of(run, [&] {
    first_pass(run.assembly, "LIB\\Q.ASM", "\r\n\r\nw NOP\r\n", 0, other, references);
  });
  EXPECT_EQ(out, "\nLIB\\Q.ASM: Label already defined W at line 2\n");
}

TEST_F(FirstPass, LoneLabelTakesTheAddressOfTheNextStatement) {
  std::optional<long long> end;
  output_of(run, [&] {
    end = first_pass(run.assembly, "demo.asm",
                     "ORG 100\r\nHERE\r\nDEFS 3\r\nTHERE ; x\r\nORG 110\r\n", 100, labels,
                     references);
  });
  EXPECT_EQ(end, 110);
  EXPECT_EQ(show(labels), "HERE=100@2 THERE=103@4 ");
}

// A name that could lead out of the LIB folder is never read as a library, even where such a file
// exists: a colon (a drive on Windows) and a backslash (a folder separator) both count.
TEST(Compile, NeverReadsALibraryWhoseNameHoldsAPath) {
  namespace fs = std::filesystem;
  fs::path here = fs::current_path();
  fs::path work = fs::temp_directory_path() / ("keltro-passes-" + std::to_string(getpid()));
  fs::create_directories(work / "LIB");
  std::ofstream(work / "LIB" / "C:X.ASM") << "RET\r\n";
  std::ofstream(work / "Y.ASM") << "RET\r\n";
  fs::current_path(work);
  const std::pair<const char*, const char*> cases[] = {
      {"CALL C:X\r\n",          "\nDEMO.ASM: Undefined label C:X at line 1\n"  },
      {"NOP\r\nCALL ..\\Y\r\n", "\nDEMO.ASM: Undefined label ..\\Y at line 2\n"},
  };
  for (const auto& [source, message] : cases) {
    support::TestRun run;
    std::optional<PlacedCode> code;
    // The binding is captured by copy: clang 14 cannot capture a structured binding by reference.
    Text out = output_of(
        run, [&, text = source] { code = assemble_source(run.assembly, "demo.asm", text, 0); });
    EXPECT_FALSE(code) << source;
    EXPECT_EQ(out, message) << source;
    EXPECT_TRUE(run.assembly.libraries.empty()) << source;
  }
  fs::current_path(here);
  fs::remove_all(work);
}

// The second pass places each statement's bytes into the run's memory image with its line; bytes
// that would go where another line's lie stop it with a message that names both lines. No source
// reaches it through the command line (an ORG that moves back is refused by the first pass), so
// the image is filled beforehand here.
TEST(SecondPass, PlacesBytesIntoTheImageAndRefusesAnOverlapNamingBothLines) {
  support::TestRun run;
  std::optional<PlacedCode> code;
  Text out = output_of(
      run, [&] { code = assemble_source(run.assembly, "demo.asm", "NOP\r\nLD A,1\r\n", 0x8000); });
  ASSERT_TRUE(code);
  EXPECT_EQ(out, "");
  std::vector<symbols::MemoryImage::Range> ranges = run.assembly.image.ranges();
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].start, 0x8000);
  EXPECT_EQ(support::hex(Code(run.assembly.image.bytes(ranges[0]))), "00 3E 01");
  EXPECT_EQ(run.assembly.image.placed_by(0x8002)->line, 2);

  support::TestRun again;
  symbols::MemoryImage& image = again.assembly.image;
  EXPECT_FALSE(image.place(0x8002, "\xC9", image.file_number("inc.asm"), 7));
  out = output_of(again, [&] {
    code = assemble_source(again.assembly, "demo.asm", "NOP\r\nLD A,1\r\n", 0x8000);
  });
  EXPECT_FALSE(code);
  EXPECT_EQ(out, "\nDEMO.ASM: Code overlaps line 7 of inc.asm at line 2\n");
  EXPECT_EQ(again.assembly.exit_status, 1);
}

}  // namespace
}  // namespace keltro::assembler
