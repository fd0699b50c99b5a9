// Placeholder until the splitter lands: one blank-separated mnemonic and operand per line.
#include "source/split.h"

namespace keltro::source {

Text REMOVECOMMENT(const Text& t) { return t.substr(0, t.find(';')); }

bool GETTOKENS(const Text&, const Text& t, long long n, Statement& statement) {
  statement = Statement{};
  statement.mnemonic = text::WORDAT(t, 1);
  if (text::WORDCOUNT(t) > 1) statement.operand1 = text::WORDAT(t, 2);
  statement.line = n;
  return true;
}

bool READSTATEMENTS(const Text& file, const Text& text,
                    const std::function<bool(const Statement&, bool& stop)>& visit) {
  Lines lines = text::SPLITLINES(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Text t = REMOVECOMMENT(text::TRIMBOTH(lines[i]));
    if (text::ISBLANK(t)) continue;
    Statement statement;
    if (!GETTOKENS(file, t, static_cast<long long>(i + 1), statement)) return false;
    bool stop = false;
    if (!visit(statement, stop)) return false;
    if (stop) break;
  }
  return true;
}

}  // namespace keltro::source
