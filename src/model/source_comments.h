// The comments of a unit as the comment rules beyond the classic one see
// them: every brace, parenthesis and line comment with where it stands,
// what kind it is, and its text without its delimiters; and the filters
// that tell which comments are no descriptions (licence headers,
// commented-out code, class markers, boxes and decoration, directives).
#pragma once

#include <string>
#include <vector>

#include "pascal/source_unit.h"
#include "support/text_list.h"

namespace scrivane {

struct SourceComment {
  enum class Style : unsigned char { kBrace, kParen, kLine };
  Style style = Style::kBrace;
  TSourcePos start;        // its opener
  TSourcePos end;          // just after its closer (a line comment: its line's end)
  bool directive = false;  // {$...} or (*$...*)
  bool classic = false;    // "{" and the special character, not pasdoc's "{**"
  bool back = false;       // "{<", "(*<", "//<" or "///<": it describes what precedes it
  bool own_line = false;   // nothing but blanks before it on its first line
  TTextList text;          // its lines without the delimiters (a line comment: one)
};

// Every comment of the unit's lines, in order. Strings are passed over;
// comments do not nest.
std::vector<SourceComment> ScanComments(const TTextList& lines, char special);

// The text of the comments of a run, one after the other: consecutive line
// comments join into one text, other comments are paragraphs of their own;
// the lines of each comment lose the decoration that frames them (a leading
// "*" of every line, lines of only "*", "-", "=" and the like).
TTextList RunText(const std::vector<const SourceComment*>& run);

// A comment that can be a description: no directive, no licence header
// (two or more licence words), no commented-out code (half or more of its
// lines read as code), no box drawn with "|" lines, and (for a brace or
// parenthesis comment standing before the declaration named `marker_name`,
// when given) no class marker such as "{ TFoo }": two words or fewer, the
// first of them that name.
bool Usable(const SourceComment& comment, const std::string* marker_name);
bool IsLicenceText(const TTextList& text);

}  // namespace scrivane
