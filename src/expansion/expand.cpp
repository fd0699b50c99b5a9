#include "expansion/expand.h"

#include <memory>

#include "expansion/expander.h"
#include "expansion/words.h"

namespace keltro::expansion {

std::optional<std::string_view> expand_source(symbols::Assembly& assembly, const Text& file,
                                              const Text& path, std::string_view text) {
  text = without_byte_order_mark(text);
  if (!has_directive(text)) return text;
  auto origins = std::make_shared<host::LineOrigins>();
  origins->files.push_back({file, path, text::split_lines(text)});
  Text expanded;
  Expander expander(assembly, *origins, expanded, text.size(), assembly.directive_uses[file]);
  if (!expander.expand_file(0, text, -1)) return std::nullopt;
  assembly.console.set_line_origins(file, origins);
  return assembly.source_texts.emplace_back(std::move(expanded));
}

}  // namespace keltro::expansion
