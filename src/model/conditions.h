// The conditions of declarations: for every place of a unit's interface,
// the branches of the conditional groups ({$IFDEF}, {$IFNDEF}, {$IF},
// {$IFOPT} with {$ELSEIF} and {$ELSE}) it stands in, said as one phrase:
// "WINDOWS is defined", "WINDOWS is not defined" after the {$ELSE}, nested
// groups joined by "and", and an {$IF} expression as it is written. The
// reader documents every branch of a group, so a declaration that lies
// whole in one branch exists only when its condition holds; one that a
// group splits (a class header written once per branch, its body after the
// group) exists either way, so that group says nothing of it. Include
// guards ({$IFNDEF X} followed by {$DEFINE X}) say nothing.
#pragma once

#include <string>
#include <vector>

#include "pascal/directives.h"
#include "pascal/source_unit.h"

namespace scrivane {

// What one branch of a group asks: a symbol that is defined or not, a
// switch that is in effect or not, or an expression that holds or not.
struct TConditionClause {
  enum class Kind : unsigned char { kSymbol, kSwitch, kExpression };
  Kind Kind = Kind::kSymbol;
  std::string Text;
  bool Holds = true;
};

// A group open at some place, in the branch that place stands in, with
// what that branch asks (the branches before it not holding, and its own
// condition).
struct TOpenBranch {
  int Group = 0;   // the group's number in text order
  int Branch = 0;  // 0 for the first branch
  bool Guard = false;
  std::vector<TConditionClause> Clauses;
};

// From `From` up to the next span's From, these branches are open,
// outermost first.
struct TConditionSpan {
  TSourcePos From;
  std::vector<TOpenBranch> Open;
};

struct TConditions {
  std::vector<TConditionSpan> Spans;  // in text order
};

// The conditions of the directives, in text order, as DirectivesOfInterface
// gives them.
TConditions ConditionsOf(const std::vector<TDirective>& directives);
// The same for the interface of a loaded unit (its includes read in place).
// It cleans the unit's lines anew, so it comes before the reading of split
// groups blanks branches in them.
TConditions ConditionsOfInterface(TSourceUnit& unit);

// The condition of a declaration from `from` (its name) to `to` (its end;
// line -1: the name alone): the branches open at both places, the same
// ones, in one phrase; empty when there are none.
std::string ConditionOf(const TConditions& conditions, const TSourcePos& from,
                        const TSourcePos& to);

// What a member's condition adds to that of the item it belongs to (its
// whole condition when the two share no leading part).
std::string ConditionBeyond(const std::string& condition, const std::string& outer);

}  // namespace scrivane
