// Which comment describes a declaration: the one place that decides it.
// The classic rule is the documentation comment that follows the
// declaration: a brace comment whose opener ("{" and the special character
// of the settings) starts a trimmed source line, found by scanning the lines
// after the declaration's last code up to the first line that holds code.
// With ReadComments the comments a library already has describe it too, by
// these rules in this order, the first that gives a text winning: (1) the
// classic comment after the declaration (pasdoc's "{**" is no classic
// comment then); (2) an element of a description file, which the caller
// looks up; (3) a back-comment ("{<", "(*<", "//<", "///<") after the
// declaration on its last line, or on the next line; (4) the run of
// comments that ends on the line directly above the declaration, with no
// blank line between (directives are passed, code and keywords end it), or
// that stands on its first line before it; (5) a plain comment after the
// declaration on its last line. Comments that are no descriptions
// (source_comments.h) are passed over.
#pragma once

#include <vector>

#include "model/source_comments.h"
#include "pascal/source_unit.h"
#include "support/text_list.h"

namespace scrivane {

// How a declaration's comment is searched for: a routine's search also ends
// past a line after a ")" (the end of a parameter list).
enum class DeclShape : unsigned char { kPlain, kRoutine };

// "{" followed by the special character starts the trimmed line; with
// `pasdoc_aware`, "{**" does not (it stands before what it describes).
bool BeginsDocComment(const std::string& raw_line, char special, bool pasdoc_aware = false);

// The line after the declaration's last code: the last token before `end`
// (which lies past the declaration) stands on the line before it. A last
// field without ";" ends where its type ends, not at the "end" of its type.
int LineAfterDeclaration(TSourceUnit& unit, TSourcePos end);

// The description of a declaration whose text ends before `end`: fills
// `lines` with the lines of the comment (the first one trimmed, "!" taken
// off into `bang`) and gives true, or false when none follows.
bool DescribingComment(TSourceUnit& unit, TSourcePos end, DeclShape shape, char special,
                       TTextList& lines, bool* bang = nullptr, bool pasdoc_aware = false);
// The same for a declaration whose last line is known: the search starts
// at `start`.
bool CommentFrom(TSourceUnit& unit, int start, DeclShape shape, char special, TTextList& lines,
                 bool* bang = nullptr, bool pasdoc_aware = false);

// The comment that begins at lines[index] (a line of a record's member
// table); false when that line begins none.
bool CommentAtLine(const TTextList& lines, int index, char special, TTextList& out,
                   bool pasdoc_aware = false);

// Just after the last character of code before `end`: where a declaration
// that ends before `end` really ends.
TSourcePos CodeEndBefore(TSourceUnit& unit, TSourcePos end);

// The comments of a unit and where its declarations begin, for rules 3 to
// 5. `starts` holds the first token of every declaration the help may
// show, members included.
struct UnitComments {
  std::vector<SourceComment> comments;
  std::vector<TSourcePos> starts;  // sorted
  std::vector<bool> has_comment;   // by line: a comment touches it
};
UnitComments IndexComments(TSourceUnit& unit, std::vector<TSourcePos> starts, char special);

// A declaration as rules 3 to 5 see it: its first token and the end of its
// code.
struct DeclPlace {
  TSourcePos first;
  TSourcePos end;
};
// The first token at or after `pos` (comments passed over).
TSourcePos FirstTokenAt(TSourceUnit& unit, TSourcePos pos);

// The text rules 3, 4 and 5 give the declaration, in that order (the lines
// of the comments, their delimiters taken off); empty when none does.
// `name`: the declaration's, which a class marker repeats.
TTextList OtherComment(TSourceUnit& unit, const UnitComments& index, const DeclPlace& place,
                       const std::string& name);
// Rule 4 alone: the run of comments directly before `first`.
TTextList CommentsBefore(TSourceUnit& unit, const UnitComments& index, TSourcePos first,
                         const std::string& name);
// A unit's description beyond the classic rule: the first comment between
// the header's end and `interface` that is a description.
TTextList CommentsBetween(const UnitComments& index, TSourcePos from, TSourcePos to);

}  // namespace scrivane
