#include "expansion/expander.h"
#include "syntax/mnemonics.h"

namespace keltro::expansion {

namespace {

// Macro calls and repetitions inside one another at most: deeper is taken for a macro that
// calls itself without end.
constexpr int kMostNesting = 64;
// The most times REPT writes its body: a program has no more bytes than this.
constexpr long long kMostRepetitions = 65536;

// Whether the byte ends a word that a macro's parameter may be.
bool ends_word(char c) {
  return text::separates_operand_words(c) || c == ':' || c == ';' || c == '"' || c == '\'' ||
         c == '\r';
}

// Whether the word can name a macro or a parameter.
bool is_name(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word) {
    if (ends_word(c)) return false;
  }
  return true;
}

// Calls `visit(word)` for each whole word of the line outside quotes that may be a name, and
// `keep(piece)` for every other piece, left to right.
template <typename Visit, typename Keep>
void for_each_name_word(std::string_view line, Visit visit, Keep keep) {
  for (std::size_t i = 0; i < line.size();) {
    std::size_t quoted = text::end_of_quoted(line, i);
    if (quoted != i) {
      keep(line.substr(i, quoted - i));
      i = quoted;
      continue;
    }
    if (ends_word(line[i])) {
      keep(line.substr(i++, 1));
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !ends_word(line[end])) ++end;
    visit(line.substr(i, end - i));
    i = end;
  }
}

// The line with each whole word of `names` (outside quotes) replaced by the value at its position.
// Letter case counts, as other assemblers take it: a parameter `a` leaves the register A alone.
Text substitute(std::string_view line, const std::vector<Text>& names,
                const std::vector<Text>& values) {
  if (names.empty()) return Text(line);
  Text out;
  for_each_name_word(
      line,
      [&](std::string_view word) {
        std::size_t at = 0;
        while (at < names.size() && word != names[at]) ++at;
        out += at < names.size() ? std::string_view(values[at]) : word;
      },
      [&](std::string_view piece) { out += piece; });
  return out;
}

// Whether the line holds a whole word of `names` outside quotes.
bool mentions(std::string_view line, const std::vector<Text>& names) {
  bool found = false;
  for_each_name_word(
      line,
      [&](std::string_view word) {
        for (const Text& name : names) found = found || word == name;
      },
      [](std::string_view) {});
  return found;
}

}  // namespace

bool Expander::start_block(Frame& frame, bool is_macro, std::string_view header, const Place& place,
                           std::string_view name_word) {
  Block block;
  block.is_macro = is_macro;
  block.at = place;
  if (!is_macro) {
    std::optional<long long> count = value(header, place, "REPT");
    if (!count) return false;
    if (*count < 0 || *count > kMostRepetitions) {
      report(place, "Invalid REPT count", "REPT takes a count from 0 to 65536: REPT 8");
      return false;
    }
    block.count = *count;
    frame.block = std::move(block);
    return true;
  }
  std::string_view parameters = header;
  if (name_word.empty()) {
    // MACRO NAME p1,p2 or MACRO NAME,p1,p2
    std::size_t end = 0;
    while (end < header.size() && header[end] != ',' && header[end] != ' ' && header[end] != '\t')
      ++end;
    name_word = header.substr(0, end);
    parameters = header.substr(end);
    parameters = text::trim_start(parameters, text::is_blank_or_tab);
    if (parameters.starts_with(',')) parameters.remove_prefix(1);
  } else if (name_word.ends_with(':')) {
    name_word.remove_suffix(1);
  }
  Text upper = text::to_upper(name_word);
  // DUP, EDUP, STRUCT and ENDS are directives only where they open or end a block: they may
  // name a macro.
  Directive named = directive_of(name_word);
  if (!is_name(name_word) || syntax::is_mnemonic(name_word) ||
      (named != Directive::none && named != Directive::dup_block &&
       named != Directive::end_dup_block && named != Directive::structure &&
       named != Directive::end_structure)) {
    report(place, "Statement not recognized",
           name_word.empty() ? "a macro needs a name: NAME MACRO p1,p2"
                             : Text(name_word) +
                                   " cannot name a macro: it is a mnemonic, a "
                                   "directive or no name; NAME MACRO p1,p2");
    return false;
  }
  if (macros_.count(upper)) {
    report(place, "Macro already defined " + upper,
           "a macro is defined once; give this one another name");
    return false;
  }
  if (std::size_t at = unknown_words_.find(name_word); at != symbols::LabelTable::npos) {
    const Place& call = unknown_places_[static_cast<std::size_t>(unknown_words_[at].value)];
    report(call, "Macro called before its definition " + upper,
           "define the macro above its first call; it is defined at line " +
               text::number_text(place.line) + " of " +
               places_.files[static_cast<std::size_t>(place.file)].shown);
    return false;
  }
  block.contents.name = Text(name_word);
  block.contents.defined = place;
  for (std::string_view parameter : comma_items(parameters)) {
    bool repeated = false;
    for (const Text& earlier : block.contents.parameters)
      repeated = repeated || earlier == parameter;
    if (!is_name(parameter) || repeated) {
      report(place, "Statement not recognized",
             Text(parameter) + " cannot be a parameter: parameters are names, each once");
      return false;
    }
    block.contents.parameters.emplace_back(parameter);
  }
  frame.block = std::move(block);
  return true;
}

bool Expander::start_dup_block(Frame& frame, std::string_view header, const Place& place) {
  std::optional<long long> count = value(header, place, "DUP");
  if (!count) return false;
  if (*count < 0 || *count > kMostRepetitions) {
    report(place, "Invalid DUP count", "DUP takes a count from 0 to 65536: DUP 8");
    return false;
  }
  Block block;
  block.at = place;
  block.count = *count;
  block.is_dup_block = true;
  frame.block = std::move(block);
  return true;
}

bool Expander::collect(Frame& frame, std::string_view line, const LineWords& words,
                       const Place& place) {
  Block& block = *frame.block;
  Directive first = directive_of(words.first);
  Directive second = directive_of(words.second);
  const bool dup_opens = opens_dup_block(words);
  // EDUP alone ends the innermost block when that one is a DUP; elsewhere it is a label.
  const bool ends_dup_block =
      first == Directive::end_dup_block && words.second.empty() &&
      (block.inner_dup_blocks.empty() ? block.is_dup_block : block.inner_dup_blocks.back());
  if (first == Directive::macro || first == Directive::repeat || dup_opens ||
      (!syntax::is_mnemonic(words.first) &&
       (second == Directive::macro || second == Directive::repeat))) {
    ++block.depth;
    block.inner_dup_blocks.push_back(dup_opens);
  } else if (first == Directive::end_block || ends_dup_block) {
    if (--block.depth == 0) {
      Block done = std::move(block);
      frame.block.reset();
      return emit({}, place) && end_block(done);
    }
    block.inner_dup_blocks.pop_back();
  }
  block.contents.body.push_back({Text(line), place, {}, false, false});
  return emit({}, place);
}

void Expander::prepare_body(Macro& macro) {
  for (BodyLine& line : macro.body) {
    line.words = line_words(line.text);
    line.is_local = directive_of(line.words.first) == Directive::local;
    if (!line.is_local) continue;
    for (std::string_view name : comma_items(line.words.after_first))
      macro.locals.emplace_back(name);
  }
  std::vector<Text> names = macro.parameters;
  names.insert(names.end(), macro.locals.begin(), macro.locals.end());
  if (names.empty()) return;
  for (BodyLine& line : macro.body) line.replaces = mentions(line.text, names);
}

bool Expander::end_block(Block& block) {
  if (block.is_macro) {
    Text upper = text::to_upper(block.contents.name);
    // The body's words are views of its lines, split where the macro stays for the run.
    prepare_body(macros_.emplace(std::move(upper), std::move(block.contents)).first->second);
    return true;
  }
  prepare_body(block.contents);
  // An empty body writes nothing however often it is repeated: REPT 65535 around REPT 65536
  // with nothing inside would otherwise turn over four billion times for no line.
  if (block.contents.body.empty()) return true;
  for (long long i = 0; i < block.count; ++i) {
    if (!enter(block.at, block.is_dup_block ? "DUP" : "REPT")) return false;
    bool ok = run_body(block.contents.body, {}, {}, std::nullopt);
    --nesting_;
    if (!ok) return false;
  }
  return true;
}

bool Expander::call_macro(const Macro& macro, std::string_view arguments, const Place& place) {
  std::vector<std::string_view> items = comma_items(arguments);
  // Parameters without an argument are empty, as pasmo and sjasmplus leave them; more
  // arguments than parameters are an error.
  if (items.size() > macro.parameters.size()) {
    Text parameters;
    for (const Text& p : macro.parameters) parameters += (parameters.empty() ? "" : ",") + p;
    report(place, "Wrong number of macro arguments " + text::to_upper(macro.name),
           macro.name + " takes " +
               text::number_text(static_cast<long long>(macro.parameters.size())) +
               (macro.parameters.size() == 1 ? " argument" : " arguments") +
               (parameters.empty() ? Text() : ": " + parameters) + "; this call gives " +
               text::number_text(static_cast<long long>(items.size())));
    return false;
  }
  if (!enter(place, macro.name)) return false;
  std::vector<Text> names = macro.parameters;
  std::vector<Text> values(items.begin(), items.end());
  values.resize(macro.parameters.size());
  // LOCAL names: one set for each expansion, so that two calls define different labels.
  ++local_count_;
  for (const Text& name : macro.locals) {
    names.push_back(name);
    values.push_back(name + "?" + text::number_text(local_count_));
  }
  auto call = static_cast<std::int32_t>(places_.calls.size());
  places_.calls.push_back({place, macro.name});
  bool ok = run_body(macro.body, names, values, call);
  --nesting_;
  return ok;
}

bool Expander::run_body(const std::vector<BodyLine>& body, const std::vector<Text>& names,
                        const std::vector<Text>& values, std::optional<std::int32_t> call) {
  Frame frame;
  for (const BodyLine& line : body) {
    Place place = line.place;
    if (call) {
      place.call = *call;
      // LOCAL lines were read before the expansion began.
      if (!frame.block && frame.taking() && line.is_local) {
        if (!emit({}, place)) return false;
        continue;
      }
    }
    whole_line_ = {};
    bool fed = line.replaces ? feed(frame, substitute(line.text, names, values), place)
                             : feed(frame, line.text, place, &line.words);
    if (!fed) return false;
  }
  return end_frame(frame);
}

bool Expander::enter(const Place& place, std::string_view what) {
  if (nesting_ >= kMostNesting) {
    report(place, "Macros nested too deep " + text::to_upper(what),
           "a macro call or REPT inside " +
               text::number_text(static_cast<long long>(kMostNesting)) +
               " others: does a macro call itself without end?");
    return false;
  }
  ++nesting_;
  return true;
}

}  // namespace keltro::expansion
