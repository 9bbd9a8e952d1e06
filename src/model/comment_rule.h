// Which comment describes a declaration: the one place that decides it.
// Today's rule is the documentation comment that follows the declaration: a
// brace comment whose opener ("{" and the special character of the
// settings) starts a trimmed source line, found by scanning the lines after
// the declaration's last code up to the first line that holds code.
#pragma once

#include "pascal/source_unit.h"
#include "support/text_list.h"

namespace scrivane {

// How a declaration's comment is searched for: a routine's search also ends
// past a line after a ")" (the end of a parameter list).
enum class DeclShape : unsigned char { kPlain, kRoutine };

// "{" followed by the special character starts the trimmed line.
bool BeginsDocComment(const std::string& raw_line, char special);

// The line after the declaration's last code: the last token before `end`
// (which lies past the declaration) stands on the line before it. A last
// field without ";" ends where its type ends, not at the "end" of its type.
int LineAfterDeclaration(TSourceUnit& unit, TSourcePos end);

// The description of a declaration whose text ends before `end`: fills
// `lines` with the lines of the comment (the first one trimmed, "!" taken
// off into `bang`) and gives true, or false when none follows.
bool DescribingComment(TSourceUnit& unit, TSourcePos end, DeclShape shape, char special,
                       TTextList& lines, bool* bang = nullptr);
// The same for a declaration whose last line is known: the search starts
// at `start`.
bool CommentFrom(TSourceUnit& unit, int start, DeclShape shape, char special, TTextList& lines,
                 bool* bang = nullptr);

// The comment that begins at lines[index] (a line of a record's member
// table); false when that line begins none.
bool CommentAtLine(const TTextList& lines, int index, char special, TTextList& out);

}  // namespace scrivane
