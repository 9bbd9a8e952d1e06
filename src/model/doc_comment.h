// Finding and collecting documentation comments: a brace comment whose
// opener ("{" and the special character) starts a trimmed source line.
#pragma once

#include "pascal/source_unit.h"
#include "support/text_list.h"

namespace scrivane {

// "{" followed by the configured special character.
std::string DocCommentOpener();
bool BeginsDocComment(const std::string& raw_line);
// The cleaned text of the line, trimmed, is not empty.
bool HoldsCode(TSourceUnit& unit, int line);

// The code rule: scans from line start; true at a line that begins a
// documentation comment, false at a line that holds code or past the end.
bool FindDocComment(TSourceUnit& unit, int start);
// Same scan, then fills the list with the comment's lines; returns the Bang
// mark.
bool CollectComment(TTextList& target, TSourceUnit& unit, int start);
bool CollectCommentAt(TTextList& target, const TTextList& lines, int index);

}  // namespace scrivane
