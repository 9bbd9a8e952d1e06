// The conditions of declarations: for every place of a unit's interface,
// the branches of the conditional groups ({$IFDEF}, {$IFNDEF}, {$IF},
// {$IFOPT} with {$ELSEIF} and {$ELSE}) it stands in, said as one phrase:
// "WINDOWS is defined", "WINDOWS is not defined" after the {$ELSE}, nested
// groups joined by "and", and an {$IF} expression as it is written. The
// reader documents every branch of a group, so each declaration read from
// one exists only when its condition holds. Include guards ({$IFNDEF X}
// followed by {$DEFINE X}) say nothing.
#pragma once

#include <string>
#include <vector>

#include "pascal/directives.h"
#include "pascal/source_unit.h"

namespace scrivane {

// From `From` up to the next span's From, the declarations exist when
// Condition holds (empty: always).
struct TConditionSpan {
  TSourcePos From;
  std::string Condition;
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

// The condition at a place of the text.
const std::string& ConditionAt(const TConditions& conditions, const TSourcePos& pos);

// What a member's condition adds to that of the item it belongs to (its
// whole condition when the two share no leading part).
std::string ConditionBeyond(const std::string& condition, const std::string& outer);

}  // namespace scrivane
