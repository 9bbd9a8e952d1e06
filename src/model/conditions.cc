#include "model/conditions.h"

#include <algorithm>

#include "support/text.h"

namespace scrivane {

namespace {

// One part of a condition: a symbol that is defined or not, a switch that
// is on or not, or an expression that holds or not.
struct Clause {
  enum class Kind : unsigned char { kSymbol, kOption, kExpression };
  Kind kind = Kind::kSymbol;
  std::string text;
  bool holds = true;
};

// An open group: the clause of each branch so far, what the current branch
// asks, and whether the group is an include guard (which says nothing).
struct OpenGroup {
  std::vector<Clause> branches;
  std::vector<Clause> current;
  bool guard = false;
};

std::string FirstWord(const std::string& text) {
  size_t end = 0;
  while (end < text.size() && static_cast<unsigned char>(text[end]) > 32) ++end;
  return text.substr(0, end);
}

Clause Negated(Clause clause) {
  clause.holds = !clause.holds;
  return clause;
}

std::string Phrase(const Clause& c, bool alone) {
  switch (c.kind) {
    case Clause::Kind::kSymbol:
      return c.text + (c.holds ? " is defined" : " is not defined");
    case Clause::Kind::kOption:
      return "the switch " + c.text + (c.holds ? " is in effect" : " is not in effect");
    case Clause::Kind::kExpression:
      if (!c.holds) return "not (" + c.text + ")";
      // Beside other clauses an expression of several words keeps its
      // parentheses, so that its "or" binds as written.
      if (!alone && c.text.find(' ') != std::string::npos) return "(" + c.text + ")";
      return c.text;
  }
  return std::string();
}

std::string ConditionText(const std::vector<OpenGroup>& open) {
  std::vector<const Clause*> clauses;
  for (const OpenGroup& group : open)
    if (!group.guard)
      for (const Clause& clause : group.current) clauses.push_back(&clause);
  std::string text;
  for (const Clause* clause : clauses) {
    if (!text.empty()) text += " and ";
    text += Phrase(*clause, clauses.size() == 1);
  }
  return text;
}

// The clause a directive that opens a group asks for.
Clause OpeningClause(const TDirective& d) {
  Clause c;
  if (d.Name == "IFDEF" || d.Name == "IFNDEF") {
    c.text = FirstWord(d.Argument);
    c.holds = d.Name == "IFDEF";
  } else if (d.Name == "IFOPT") {
    c.kind = Clause::Kind::kOption;
    c.text = FirstWord(d.Argument);
  } else {
    c.kind = Clause::Kind::kExpression;
    c.text = d.Argument;
  }
  return c;
}

}  // namespace

TConditions ConditionsOf(const std::vector<TDirective>& directives) {
  TConditions result;
  std::vector<OpenGroup> open;
  std::string now;
  for (size_t i = 0; i < directives.size(); ++i) {
    const TDirective& d = directives[i];
    const std::string& n = d.Name;
    if (n == "IFDEF" || n == "IFNDEF" || n == "IF" || n == "IFOPT") {
      OpenGroup group;
      group.branches.push_back(OpeningClause(d));
      group.current = group.branches;
      const TDirective* next = i + 1 < directives.size() ? &directives[i + 1] : nullptr;
      group.guard = n == "IFNDEF" && next != nullptr && next->Name == "DEFINE" &&
                    SameTextAscii(FirstWord(next->Argument), group.branches.front().text);
      open.push_back(std::move(group));
    } else if ((n == "ELSE" || n == "ELSEIF") && !open.empty()) {
      OpenGroup& group = open.back();
      group.current.clear();
      for (const Clause& before : group.branches) group.current.push_back(Negated(before));
      if (n == "ELSEIF") {
        Clause c;
        c.kind = Clause::Kind::kExpression;
        c.text = d.Argument;
        group.branches.push_back(c);
        group.current.push_back(c);
      }
    } else if ((n == "ENDIF" || n == "IFEND") && !open.empty()) {
      open.pop_back();
    } else {
      continue;
    }
    std::string condition = ConditionText(open);
    if (condition == now) continue;
    now = condition;
    result.Spans.push_back({d.End, std::move(condition)});
  }
  return result;
}

TConditions ConditionsOfInterface(TSourceUnit& unit) {
  TSourcePos implementation;
  return ConditionsOf(DirectivesOfInterface(unit, implementation));
}

const std::string& ConditionAt(const TConditions& conditions, const TSourcePos& pos) {
  static const std::string kAlways;
  const auto& spans = conditions.Spans;
  auto after = std::upper_bound(
      spans.begin(), spans.end(), pos,
      [](const TSourcePos& p, const TConditionSpan& s) { return ComparePos(p, s.From) < 0; });
  if (after == spans.begin()) return kAlways;
  return std::prev(after)->Condition;
}

std::string ConditionBeyond(const std::string& condition, const std::string& outer) {
  if (outer.empty() || condition == outer) return outer.empty() ? condition : std::string();
  const std::string prefix = outer + " and ";
  if (condition.compare(0, prefix.size(), prefix) == 0) return condition.substr(prefix.size());
  return condition;
}

}  // namespace scrivane
