/*
 * Turns a flat list of directives into spans of text, each with the stack of conditional branches
 * open in it, and answers from these spans under which condition a piece of text exists.
 * ConditionsOf walks the directives once and copies its stack of open groups into a new span after
 * each directive that changes it. ConditionOf finds the spans of two positions by binary search,
 * so the spans must stay in text order, and phrases the branches both share. ConditionBeyond works
 * on finished phrases alone and cuts off what an enclosing item already says.
 */
#include "model/conditions.h"

#include <algorithm>

#include "support/text.h"

namespace scrivane {

namespace {

using Clause = TConditionClause;

// An open group: the clause of each branch so far, and where it stands.
struct OpenGroup {
  // Clauses as written, never negated. An ELSE adds none: what it asks is derived from these.
  std::vector<Clause> branches;
  TOpenBranch now;
};

// The cast keeps bytes above 127 inside the word where char is signed. Text that starts with a
// blank gives an empty word.
std::string FirstWord(const std::string& text) {
  size_t end = 0;
  while (end < text.size() && static_cast<unsigned char>(text[end]) > 32) ++end;
  return text.substr(0, end);
}

Clause Negated(Clause clause) {
  clause.Holds = !clause.Holds;
  return clause;
}

std::string Phrase(const Clause& c, bool alone) {
  switch (c.Kind) {
    case Clause::Kind::kSymbol:
      return c.Text + (c.Holds ? " is defined" : " is not defined");
    case Clause::Kind::kSwitch:
      return "the switch " + c.Text + (c.Holds ? " is in effect" : " is not in effect");
    case Clause::Kind::kExpression:
      if (!c.Holds) return "not (" + c.Text + ")";
      // Beside other clauses an expression of several words keeps its
      // parentheses, so that its "or" binds as written.
      if (!alone && c.Text.find(' ') != std::string::npos) return "(" + c.Text + ")";
      return c.Text;
  }
  return std::string();
}

std::string ConditionText(const std::vector<const TOpenBranch*>& open) {
  // Collected before phrasing, because their number decides the parentheses: "A or B" alone, but
  // "(A or B) and X is defined" beside another clause.
  std::vector<const Clause*> clauses;
  for (const TOpenBranch* branch : open)
    if (!branch->Guard)
      for (const Clause& clause : branch->Clauses) clauses.push_back(&clause);
  std::string text;
  for (const Clause* clause : clauses) {
    if (!text.empty()) text += " and ";
    text += Phrase(*clause, clauses.size() == 1);
  }
  return text;
}

const TConditionSpan* SpanAt(const TConditions& conditions, const TSourcePos& pos) {
  const auto& spans = conditions.Spans;
  // upper_bound gives the first span that starts after `pos`, so the one before it holds `pos`; a
  // position equal to a span's From belongs to that span.
  auto after = std::upper_bound(
      spans.begin(), spans.end(), pos,
      [](const TSourcePos& p, const TConditionSpan& s) { return ComparePos(p, s.From) < 0; });
  return after == spans.begin() ? nullptr : &*std::prev(after);
}

// The clause a directive that opens a group asks for.
Clause OpeningClause(const TDirective& d) {
  Clause c;
  if (d.Name == "IFDEF" || d.Name == "IFNDEF") {
    c.Text = FirstWord(d.Argument);
    c.Holds = d.Name == "IFDEF";
  } else if (d.Name == "IFOPT") {
    c.Kind = Clause::Kind::kSwitch;
    c.Text = FirstWord(d.Argument);
  } else {
    c.Kind = Clause::Kind::kExpression;
    c.Text = d.Argument;
  }
  return c;
}

}  // namespace

TConditions ConditionsOf(const std::vector<TDirective>& directives) {
  TConditions result;
  std::vector<OpenGroup> open;
  // Numbers are not reused, so two groups that follow each other at the same depth stay distinct
  // in ConditionOf.
  int groups = 0;
  for (size_t i = 0; i < directives.size(); ++i) {
    const TDirective& d = directives[i];
    const std::string& n = d.Name;
    if (n == "IFDEF" || n == "IFNDEF" || n == "IF" || n == "IFOPT") {
      OpenGroup group;
      group.branches.push_back(OpeningClause(d));
      group.now.Group = groups++;
      group.now.Clauses = group.branches;
      const TDirective* next = i + 1 < directives.size() ? &directives[i + 1] : nullptr;
      // Only the next directive in the list counts: with another one before the DEFINE, the group
      // is an ordinary condition.
      group.now.Guard = n == "IFNDEF" && next != nullptr && next->Name == "DEFINE" &&
                        SameTextAscii(FirstWord(next->Argument), group.branches.front().Text);
      open.push_back(std::move(group));
    } else if ((n == "ELSE" || n == "ELSEIF") && !open.empty()) {
      OpenGroup& group = open.back();
      ++group.now.Branch;
      group.now.Clauses.clear();
      // A later branch holds only when the earlier ones fail. For IFDEF A, ELSEIF B, ELSE the last
      // branch reads "A is not defined and not (B)".
      for (const Clause& before : group.branches) group.now.Clauses.push_back(Negated(before));
      if (n == "ELSEIF") {
        Clause c;
        c.Kind = Clause::Kind::kExpression;
        c.Text = d.Argument;
        group.branches.push_back(c);
        group.now.Clauses.push_back(c);
      }
    } else if ((n == "ENDIF" || n == "IFEND") && !open.empty()) {
      open.pop_back();
    } else {
      // Directives that change no group, and an ELSE or ENDIF with none open, start no span; the
      // current one simply goes on.
      continue;
    }
    TConditionSpan span;
    span.From = d.End;
    for (const OpenGroup& group : open) span.Open.push_back(group.now);
    result.Spans.push_back(std::move(span));
  }
  return result;
}

TConditions ConditionsOfInterface(TSourceUnit& unit) {
  TSourcePos implementation;
  return ConditionsOf(DirectivesOfInterface(unit, implementation));
}

std::string ConditionOf(const TConditions& conditions, const TSourcePos& from,
                        const TSourcePos& to) {
  const TConditionSpan* at_name = SpanAt(conditions, from);
  if (at_name == nullptr) return std::string();
  const TConditionSpan* at_end = to.Line < 0 ? at_name : SpanAt(conditions, to);
  std::vector<const TOpenBranch*> common;
  if (at_end != nullptr) {
    for (size_t i = 0; i < at_name->Open.size() && i < at_end->Open.size(); ++i) {
      const TOpenBranch& a = at_name->Open[i];
      const TOpenBranch& b = at_end->Open[i];
      // Once an outer branch differs, nothing inside it can be shared, so the comparison ends
      // here. A name inside a group whose ENDIF comes before `to` therefore gets no condition from
      // that group.
      if (a.Group != b.Group || a.Branch != b.Branch) break;
      common.push_back(&a);
    }
  }
  return ConditionText(common);
}

std::string ConditionBeyond(const std::string& condition, const std::string& outer) {
  if (outer.empty() || condition == outer) return outer.empty() ? condition : std::string();
  const std::string prefix = outer + " and ";
  // With outer "A is defined", the condition "A is defined and B is defined" leaves "B is
  // defined".
  if (condition.compare(0, prefix.size(), prefix) == 0) return condition.substr(prefix.size());
  return condition;
}

}  // namespace scrivane
