#include "operands/substitute.h"

#include <array>
#include <charconv>
#include <unordered_map>
#include <vector>

#include "operands/classify.h"

namespace keltro::operands {

namespace {

// A list that keeps its first N elements in place and moves to the heap only beyond them.
template <typename T, std::size_t N>
class SmallList {
 public:
  void push_back(const T& value) {
    if (size_ < N) {
      inline_[size_] = value;
    } else {
      if (heap_.empty()) heap_.assign(inline_.begin(), inline_.end());
      heap_.push_back(value);
    }
    ++size_;
  }
  T& operator[](std::size_t i) { return size_ <= N ? inline_[i] : heap_[i]; }
  std::size_t size() const { return size_; }

 private:
  std::array<T, N> inline_{};
  std::vector<T> heap_;
  std::size_t size_ = 0;
};

// One distinct name (exact letter case) and, once looked up, its value.
struct Distinct {
  std::string_view name;
  long long value = 0;
  bool known = false;
};

// The distinct names of an operand, searched in a line while they are few and through a hash
// map beyond that.
class DistinctNames {
 public:
  // The entry of the name, or null.
  Distinct* find(std::string_view name) {
    if (!index_.empty()) {
      auto it = index_.find(name);
      return it == index_.end() ? nullptr : &list_[it->second];
    }
    for (std::size_t i = 0; i < list_.size(); ++i) {
      if (list_[i].name == name) return &list_[i];
    }
    return nullptr;
  }

  // Adds a name that find does not know.
  void add(std::string_view name) {
    list_.push_back(Distinct{name});
    if (!index_.empty()) {
      index_.emplace(name, list_.size() - 1);
    } else if (list_.size() > kLinear) {
      for (std::size_t i = 0; i < list_.size(); ++i) index_.emplace(list_[i].name, i);
    }
  }

 private:
  static constexpr std::size_t kLinear = 8;
  SmallList<Distinct, kLinear> list_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

// Calls `visit(piece, is_word)` for each maximal run of non-separating bytes and each separating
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

std::optional<Substitution> substitute_by_words(std::string_view operand, const ValueOf& value_of) {
  SmallList<std::string_view, 8> names;
  DistinctNames distinct;
  SmallList<std::size_t, 4> lengths;
  for_each_label_name(operand, [&](std::string_view name) {
    names.push_back(name);
    if (distinct.find(name)) return;
    distinct.add(name);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      if (lengths[i] == name.size()) return;
    }
    lengths.push_back(name.size());
  });
  if (names.size() == 0) return Substitution{Text(operand), std::nullopt};

  // No name may occur inside a longer word. Each word is searched for every shorter name
  // length; an operand that would cost more than a few times its length is left to the
  // textual reference.
  std::size_t budget = 16 * operand.size() + 4096;
  bool provable = true;
  for_each_piece(operand, [&](std::string_view word, bool is_word) {
    if (!provable || !is_word) return;
    for (std::size_t l = 0; l < lengths.size(); ++l) {
      std::size_t length = lengths[l];
      if (length >= word.size()) continue;
      std::size_t positions = word.size() - length + 1;
      if (positions > budget) {
        provable = false;
        return;
      }
      budget -= positions;
      for (std::size_t at = 0; at < positions; ++at) {
        if (distinct.find(word.substr(at, length))) {
          provable = false;
          return;
        }
      }
    }
  });
  if (!provable) return std::nullopt;

  // Looked up in the order of the names, so the first undefined one is the textual path's.
  for (std::size_t i = 0; i < names.size(); ++i) {
    Distinct& entry = *distinct.find(names[i]);
    if (entry.known) continue;
    std::optional<long long> found = value_of(names[i]);
    if (!found) return Substitution{Text(operand), names[i]};
    entry.value = *found;
    entry.known = true;
  }

  Substitution result;
  result.text.reserve(operand.size());
  for_each_piece(operand, [&](std::string_view piece, bool is_word) {
    Distinct* entry = is_word ? distinct.find(piece) : nullptr;
    if (!entry) {
      result.text += piece;
      return;
    }
    char digits[24];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, entry->value);
    result.text.append(digits, written.ptr);
  });
  return result;
}

Substitution substitute_names(std::string_view operand, const ValueOf& value_of) {
  if (std::optional<Substitution> fast = substitute_by_words(operand, value_of)) return *fast;
  return substitute_textually(operand, value_of);
}

}  // namespace keltro::operands
