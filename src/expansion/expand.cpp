#include "expansion/expand.h"

#include "expansion/expander.h"
#include "expansion/words.h"

namespace keltro::expansion {

const syntax::SourceLines* expand_source(symbols::Assembly& assembly, const Text& file,
                                         const Text& path, std::string_view text) {
  text = without_byte_order_mark(text);
  // A block comment may hide a directive, and a name defined on the command line may stand
  // anywhere: such sources are expanded too.
  if (!has_directive(text) && text.find("/*") == std::string_view::npos &&
      assembly.command_line_defines.empty()) {
    syntax::SourceLines& lines = assembly.source_lines.emplace_back(text);
    lines.procedures = assembly.procedures;
    return &lines;
  }
  syntax::SourceLines& lines = assembly.source_lines.emplace_back();
  lines.procedures = assembly.procedures;
  lines.line_places().files.push_back({file, path, text::split_lines(text)});
  Expander expander(assembly, lines, text.size());
  if (!expander.expand_file(0, text, -1)) return nullptr;
  return &lines;
}

}  // namespace keltro::expansion
