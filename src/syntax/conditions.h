#pragma once
// The IFs of one run of lines (a file, a macro's expansion, one repetition, or the lines the
// passes read): which branch is taken, nesting, and what is wrong with an ELSE or ENDIF. The
// expansion decides the IFs it can; the passes decide those whose value needs a code address or
// a name defined further down. Both go through this one class.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace keltro::syntax {

// What is wrong with a condition line: the message and its note.
struct ConditionFault {
  std::string_view message;
  std::string_view note;
};

// `Place` is where a line stands, as the reader names it in its messages.
template <typename Place>
class Conditions {
 public:
  // Whether the lines met now are assembled: outside every IF, or in the taken branch of each.
  bool taking() const { return open_.empty() || open_.back().taking; }
  bool empty() const { return open_.empty(); }
  // Whether the innermost IF is left for the passes.
  bool innermost_deferred() const { return !open_.empty() && open_.back().deferred; }

  // An IF whose value is known: its lines are taken when it holds.
  void begin(bool holds, const Place& at) { open_.push_back({holds, holds, false, false, at}); }
  // An IF inside a branch that is not taken: only the nesting counts; no branch of it is taken.
  void begin_skipped(const Place& at) { open_.push_back({false, true, false, false, at}); }
  // An IF whose value only the passes know: both branches are kept, for the passes to choose.
  void begin_deferred(const Place& at) { open_.push_back({true, false, false, true, at}); }

  // ELSE: the other branch is taken when none was. A fault for an ELSE outside an IF or after
  // another ELSE.
  std::optional<ConditionFault> otherwise() {
    if (open_.empty()) return kElseWithoutIf;
    Open& open = open_.back();
    if (open.after_else) return kElseAfterElse;
    open.after_else = true;
    if (!open.deferred) open.taking = !open.taken;
    open.taken = true;
    return std::nullopt;
  }
  // ENDIF: the innermost IF ends. A fault for an ENDIF outside an IF.
  std::optional<ConditionFault> end() {
    if (open_.empty()) return kEndifWithoutIf;
    open_.pop_back();
    return std::nullopt;
  }
  // At the end of the run of lines: the fault of an IF left open, with its place.
  std::optional<std::pair<ConditionFault, Place>> unended() const {
    if (open_.empty()) return std::nullopt;
    return std::pair{kIfWithoutEndif, open_.back().at};
  }

 private:
  static constexpr ConditionFault kElseWithoutIf = {
      "ELSE without IF", "remove it, or begin the block with IF above it"};
  static constexpr ConditionFault kEndifWithoutIf = {
      "ENDIF without IF", "remove it, or begin the block with IF above it"};
  static constexpr ConditionFault kElseAfterElse = {"ELSE after ELSE",
                                                    "an IF has one ELSE; end the first with ENDIF"};
  static constexpr ConditionFault kIfWithoutEndif = {
      "IF without ENDIF", "the IF runs to the end of its file or macro; end it with ENDIF"};

  struct Open {
    bool taking;      // its lines are assembled now
    bool taken;       // a branch of it was, or cannot be since the IF itself lies in a false one
    bool after_else;  // its ELSE was met
    bool deferred;    // left for the passes: both branches are kept
    Place at;         // the IF line
  };
  std::vector<Open> open_;
};

}  // namespace keltro::syntax
