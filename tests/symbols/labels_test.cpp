#include "symbols/labels.h"

#include <gtest/gtest.h>

#include <string>

namespace keltro::symbols {
namespace {

TEST(LabelTable, KeepsShortNamesItselfAndLongOnesAsViewsOfTheirText) {
  std::string text = "EIGHTCHRNINECHARS";
  LabelTable table;
  append(table, LabelRecord{std::string_view(text).substr(0, 8), 1, 1});
  append(table, LabelRecord{std::string_view(text).substr(8), 2, 2});
  append(table, LabelRecord{"", 3, 3});
  text.replace(0, 8, "XXXXXXXX");  // the short name was copied; the long one is a view
  EXPECT_EQ(table[0].name, "EIGHTCHR");
  EXPECT_EQ(table[1].name.data(), text.data() + 8);
  EXPECT_EQ(table[2].name, "");
}

TEST(LabelTable, ComparesIgnoringTheCaseOfLettersOnly) {
  struct Case {
    const char* stored;
    std::string_view asked;
    bool equal;
  };
  const Case cases[] = {
      {"loop",          "LOOP",          true },
      {"Loop1:",        "lOOP1:",        true },
      {"LONGLABELNAME", "longlabelname", true },
      {"LONGLABELNAME", "LONGLABELNAMX", false},
      {"AB",            "ABC",           false},
      {"ABC",           "AB",            false},
      {"A@",            "A`",            false}, // bytes that differ in bit 5 but are not letters
      {"A[",            "A{",            false},
      {"",              "",              true },
  };
  for (const Case& c : cases) {
    LabelTable table;
    append(table, LabelRecord{c.stored, 0, 1});
    EXPECT_EQ(find_label(table, c.asked).has_value(), c.equal) << c.stored << " / " << c.asked;
  }
}

TEST(LabelTable, FindsTheFirstRecordOfANameWhateverItsCaseAcrossGrowth) {
  LabelTable table;
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i)
    names.push_back((i % 2 ? "lbl" : "LONG_LABEL_") + std::to_string(i));
  for (int i = 0; i < 5000; ++i) append(table, LabelRecord{std::string_view(names[i]), i, i + 1});
  append(table, LabelRecord{"LBL1", 99, 99});  // a second record of a name: not the one found
  for (int i = 0; i < 5000; ++i) {
    std::string asked = names[i];
    for (char& c : asked) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::optional<LabelRecord> found = find_label(table, asked);
    ASSERT_TRUE(found) << asked;
    EXPECT_EQ(found->value, i);
    EXPECT_EQ(found->name, names[i]);  // short names moved with the records
    EXPECT_EQ(found->line, i + 1);
  }
  EXPECT_FALSE(find_label(table, "LBL5000"));
  EXPECT_FALSE(find_label(table, "LONG_LABEL_1"));
  EXPECT_EQ(table[5000].value, 99);  // the second record is kept, in its place
}

TEST(ReferenceList, IndexesTheFirstOfManyEqualNamesAndLaterNamesBeyondThem) {
  // Records that repeat a name are kept but not indexed: the positions of later names still
  // have to fit the index, which is sized by the records.
  ReferenceList list;
  for (int i = 0; i < 3000; ++i) append(list, ReferenceRecord{i % 2 ? "same" : "SAME", i});
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("NAME" + std::to_string(i));
  for (int i = 0; i < 100; ++i) append(list, ReferenceRecord{std::string_view(names[i]), 5000 + i});
  EXPECT_EQ(find_label(list, "Same")->line, 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(find_label(list, names[i])->line, 5000 + i);
  EXPECT_EQ(find_label(list, "NAME100"), nullptr);
}

TEST(LabelTable, KeepsEveryValueWhetherOrNotItFitsThirtyTwoBits) {
  const long long values[] = {0,
                              65535,
                              -1,
                              2147483647,
                              -2147483647,
                              -2147483648LL,
                              2147483648LL,
                              5000000000LL,
                              -5000000000LL};
  LabelTable table;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < std::size(values); ++i) names.push_back("V" + std::to_string(i));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    append(table, LabelRecord{names[i], values[i], static_cast<long long>(i)});
  }
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(table.value_of(names[i]), values[i]) << values[i];
    EXPECT_EQ(table[i].value, values[i]) << values[i];
  }
  EXPECT_EQ(table.value_of("V99"), std::nullopt);
}

TEST(LabelTable, AppendCopyKeepsANameBeyondItsText) {
  LabelTable table;
  {
    std::string gone = "A_NAME_LONGER_THAN_EIGHT";
    std::string short_one = "SHORT";
    append_copy(table, LabelRecord{std::string_view(gone), 1, 1});
    append_copy(table, LabelRecord{std::string_view(short_one), 2, 2});
  }
  ASSERT_TRUE(find_label(table, "a_name_longer_than_eight"));
  EXPECT_EQ(table[0].name, "A_NAME_LONGER_THAN_EIGHT");
  EXPECT_EQ(find_label(table, "short")->value, 2);
}

}  // namespace
}  // namespace keltro::symbols
