// The token reader: cleans source lines of comments and strings (cached in
// the unit, strictly in line order) and reads tokens from a position the
// caller owns.
#pragma once

#include <string>

#include "pascal/source_unit.h"

namespace scrivane {

// The cleaned text of a line; the empty text beyond the last line.
const std::string& CleanLine(TSourceUnit& unit, int line);

// Reads the next token at or after pos, moves pos past it, sets the unit's
// LastTokenPos to its start; the empty text when no token remains. A quoted
// string is always a token of its own, as written in the raw line, even
// right beside character codes such as #13. A name escaped with "&" (a word
// of the language used as a name, "&String"; "&&op_Equality", a name that
// begins with "&" itself) is one token.
std::string NextToken(TSourceUnit& unit, TSourcePos& pos);

// The next token at or after pos, pos left where it is (LastTokenPos moves
// to the token as NextToken moves it).
std::string PeekToken(TSourceUnit& unit, const TSourcePos& pos);

// The name a token declares: an escaped name without its "&"s ("&Type"
// declares Type, "&&op_Equality" op_Equality), any other token as it is.
// Declarations show the name as written; pages, anchors and links use this.
std::string DeclaredName(std::string token);

// Masks the quoted string whose opening quote is at 1-based position q.
void MaskString(std::string& text, int q);

}  // namespace scrivane
