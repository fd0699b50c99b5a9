#include "operands/substitute.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "operands/classify.h"

namespace keltro::operands {

namespace {

// The distinct names of an operand (exact letter case) with the decimal text of their values.
class DistinctNames {
 public:
  // The position of the name, or npos.
  std::size_t find(std::string_view name) const {
    if (!index_.empty()) {
      auto it = index_.find(name);
      return it == index_.end() ? npos : it->second;
    }
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name) return i;
    }
    return npos;
  }

  // Adds the name unless it is there; its position either way.
  std::size_t add(std::string_view name) {
    std::size_t at = find(name);
    if (at != npos) return at;
    names_.push_back(name);
    values_.emplace_back();
    // A long list is searched through a hash map instead.
    if (!index_.empty()) {
      index_.emplace(name, names_.size() - 1);
    } else if (names_.size() > kLinear) {
      for (std::size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], i);
    }
    return names_.size() - 1;
  }

  std::size_t size() const { return names_.size(); }
  std::string_view name(std::size_t i) const { return names_[i]; }
  std::optional<Text>& value(std::size_t i) { return values_[i]; }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  static constexpr std::size_t kLinear = 8;
  std::vector<std::string_view> names_;
  std::vector<std::optional<Text>> values_;  // no value until looked up
  std::unordered_map<std::string_view, std::size_t> index_;
};

// Calls `visit(word, is_word)` for each maximal run of non-separating bytes and each separating
// byte of the text, left to right.
template <typename Visit>
void for_each_piece(std::string_view t, Visit visit) {
  std::size_t i = 0;
  while (i < t.size()) {
    if (separates_names(t[i])) {
      visit(t.substr(i, 1), false);
      ++i;
      continue;
    }
    std::size_t begin = i;
    while (i < t.size() && !separates_names(t[i])) ++i;
    visit(t.substr(begin, i - begin), true);
  }
}

}  // namespace

Substitution substitute_textually(std::string_view operand, const ValueOf& value_of) {
  Substitution result{Text(operand), std::nullopt};
  for (std::string_view name : label_name_views(operand)) {
    std::optional<long long> value = value_of(name);
    if (!value) {
      result.undefined = name;
      return result;
    }
    result.text = text::replace_all(result.text, name, text::number_text(*value));
  }
  return result;
}

std::optional<Substitution> substitute_by_words(std::string_view operand,
                                                const ValueOf& value_of) {
  std::vector<std::string_view> names = label_name_views(operand);
  if (names.empty()) return Substitution{Text(operand), std::nullopt};

  DistinctNames distinct;
  std::vector<std::size_t> lengths;
  for (std::string_view name : names) {
    if (distinct.find(name) != DistinctNames::npos) continue;
    distinct.add(name);
    if (std::find(lengths.begin(), lengths.end(), name.size()) == lengths.end())
      lengths.push_back(name.size());
  }

  // No name may occur inside a longer word. Each word is searched for every shorter name
  // length; an operand that would cost more than a few times its length is left to the
  // textual reference.
  std::size_t budget = 16 * operand.size() + 4096;
  bool provable = true;
  for_each_piece(operand, [&](std::string_view word, bool is_word) {
    if (!provable || !is_word) return;
    for (std::size_t length : lengths) {
      if (length >= word.size()) continue;
      std::size_t positions = word.size() - length + 1;
      if (positions > budget) {
        provable = false;
        return;
      }
      budget -= positions;
      for (std::size_t at = 0; at < positions; ++at) {
        if (distinct.find(word.substr(at, length)) != DistinctNames::npos) {
          provable = false;
          return;
        }
      }
    }
  });
  if (!provable) return std::nullopt;

  // Looked up in the order of the names, so the first undefined one is the textual path's.
  for (std::string_view name : names) {
    std::optional<Text>& value = distinct.value(distinct.find(name));
    if (value) continue;
    std::optional<long long> found = value_of(name);
    if (!found) return Substitution{Text(operand), name};
    value = text::number_text(*found);
  }

  Substitution result;
  result.text.reserve(operand.size());
  for_each_piece(operand, [&](std::string_view piece, bool is_word) {
    std::size_t at = is_word ? distinct.find(piece) : DistinctNames::npos;
    result.text += at == DistinctNames::npos ? piece : std::string_view(*distinct.value(at));
  });
  return result;
}

Substitution substitute_names(std::string_view operand, const ValueOf& value_of) {
  if (std::optional<Substitution> fast = substitute_by_words(operand, value_of)) return *fast;
  return substitute_textually(operand, value_of);
}

}  // namespace keltro::operands
