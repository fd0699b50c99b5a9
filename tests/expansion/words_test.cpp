#include "expansion/words.h"

#include <gtest/gtest.h>

#include "syntax/directive_words.h"
#include "syntax/line_loop.h"
#include "syntax/split.h"

namespace keltro::expansion {
namespace {

using syntax::kDirectiveWords;

// Each reader of directive words takes them from the one table: a word added there is read by
// every one of them.
TEST(DirectiveWords, EveryWordOfTheTableIsReadByEveryReader) {
  for (const syntax::DirectiveWord& entry : kDirectiveWords) {
    const Text word(entry.word);
    SCOPED_TRACE(word);
    Text lower = word;
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    EXPECT_EQ(directive_of(word), entry.directive);
    EXPECT_EQ(directive_of(lower), entry.directive);
    EXPECT_EQ(directive_of(word + "X"), Directive::none);
    // EDUP less its first letter is DUP, a word of the table itself.
    bool shorter_in_table = false;
    for (const syntax::DirectiveWord& other : kDirectiveWords)
      shorter_in_table = shorter_in_table || other.word == word.substr(1);
    if (!shorter_in_table) {
      EXPECT_EQ(directive_of(word.substr(1)), Directive::none);
    }

    // The search for sources that need the expansion: first word, after a label, after a colon.
    EXPECT_TRUE(has_directive("  NOP\n " + lower + " 1\n"));
    EXPECT_TRUE(has_directive("NOP\nNAME " + word + " 1\n"));
    EXPECT_TRUE(has_directive("NOP\nNAME:" + word + " 1\n"));
    EXPECT_FALSE(has_directive("NOP\n " + word + "X 1\n"));

    // The expander's words of a line.
    const Text line = "\t" + word + " 1 ; note";
    LineWords words = line_words(line);
    EXPECT_EQ(directive_of(words.first), entry.directive);
    EXPECT_EQ(words.after_first, "1");

    // The passes' reading of conditions.
    const Text condition_text = lower + " 1";
    std::optional<syntax::ConditionLine> condition = syntax::condition_line(condition_text);
    EXPECT_EQ(condition.has_value(), entry.decided_by_passes);
    if (condition) {
      EXPECT_EQ(condition->directive, entry.directive);
      EXPECT_EQ(condition->operand, "1");
    }
  }
}

TEST(DirectiveWords, OtherWordsAreNoDirective) {
  for (std::string_view word : {"", "I", "NOP", "INCLUDES", "ENDIFS", "MACR", "DEFB", "IFF"}) {
    EXPECT_EQ(directive_of(word), Directive::none) << word;
  }
  EXPECT_FALSE(has_directive("NOP\nLD A,1 ; INCLUDE x\n"));
  // IF directly before a bracket is IF.
  ASSERT_TRUE(syntax::condition_line("IF(1)"));
  EXPECT_EQ(syntax::condition_line("IF(1)")->operand, "(1)");
}

}  // namespace
}  // namespace keltro::expansion
