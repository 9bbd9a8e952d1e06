// Conditional directives ({$IFDEF}, {$IFNDEF}, {$IF}, {$IFOPT} with their
// {$ELSE}, {$ELSEIF} and {$ENDIF} / {$IFEND}) in a unit's interface.
//
// The reader evaluates no condition it cannot know: code in every branch is
// read, which documents the declarations of every platform when each branch
// holds whole declarations. What it knows are the symbols the unit sets
// itself (see symbols.h): a branch they rule out is blanked, and a group
// whose symbols choose a branch is read by that branch, so that a unit that
// reads an include file once for its declarations and once for its bodies
// ({$DEFINE read_interface} {$I x.inc} {$UNDEF read_interface}) documents
// the declarations only. Where the branches split one declaration instead (an
// ancestor list, a parameter list or a constant written once per branch, a
// class header written once per branch whose body follows the group), that
// reading garbles the declaration and whatever follows it. Such a group is
// read by one branch only: the others are blanked in the cleaned lines, at
// their own columns, so that the declaration reads as that branch writes it.
//
// A group of several branches splits a declaration when
//  - it opens inside parentheses or brackets, or right after "=", ":", ","
//    or another token that a value or a type follows (outside a uses
//    clause), or
//  - a branch leaves parentheses, brackets or a structured type's body
//    open or closes more than it opens, or
//  - where declarations follow one another, a branch that is not empty
//    ends on something other than ";", a section word or a visibility word
//    (inside a uses clause names and commas are read whatever the branches),
//  - inside a uses clause, a branch ends the clause with its own ";", or
//  - each branch is one section keyword (resourcestring or const).
// It is read by its first branch that is whole by these tests, or by its
// first branch when none is. A group of one branch is read, unless it stands
// where a declaration or a section begins, holds something that does not
// end as a declaration does and continues nothing (it ends a sentence, or a
// section or declaration follows): such groups hold messages or stray words
// that stop compilers that cannot build the unit.
// Groups are judged from the innermost out, each on the text its inner
// groups leave, and on the branches the symbols leave.
#pragma once

#include "pascal/source_unit.h"

namespace scrivane {

// Blanks the branches that the unit's own symbols rule out, and the later
// branches of every conditional group of the interface that splits a
// declaration; returns how many groups were so read. The
// cleaned lines of the interface are cached afterwards, and the unit's
// LaterBranches hold where the later branches of the groups read whole
// begin.
int ReadSplitConditionals(TSourceUnit& unit);

}  // namespace scrivane
