// Pascal syntax highlighting: code samples as coloured preformatted blocks,
// declarations as one Courier line with bold keywords and linked names. The
// cutting of code and declarations into pieces (keywords, strings,
// comments, the declared name, links) is shared by every page theme; each
// writes the pieces in its own markup.
#pragma once

#include <string>

#include "markup/markup.h"
#include "model/doc_item.h"
#include "output/classic/context.h"
#include "support/text_list.h"

namespace scrivane {

// A piece of highlighted code: its text, and for a link the address the
// link resolvers give (links.h), which may carry a frame target.
struct CodePiece {
  enum class Kind : unsigned char {
    kText,     // plain text; `bold` for the class a unit page is writing
    kKeyword,  // a reserved word of code, or a declaration keyword
    kString,   // a string literal with its quotes (code only)
    kComment,  // a "//" comment to the line's end (code only)
    kOwnName,  // the name of the item being declared
    kLink,     // a name that links to `target`; `bold` as for text
  };
  Kind kind = Kind::kText;
  std::string text;
  std::string target;
  bool bold = false;
};

// The pieces of one line of a code sample; their texts are as written.
std::vector<CodePiece> CodeLinePieces(const RenderContext& ctx, const std::string& line);
// The pieces of a declaration; their texts are escaped HTML. `item` (the
// item declared) may be null.
std::vector<CodePiece> DeclarationPieces(const RenderContext& ctx, const std::string& decl_text,
                                         const TDocItem* item);

void WriteCodeBlock(RenderContext& ctx, TTextList& out, const std::vector<CodeLine>& code);
// item may be null; an empty colour means the Name colour.
void WriteDeclaration(const RenderContext& ctx, TTextList& out, const std::string& decl_text,
                      const TDocItem* item, const std::string& colour);
bool IsDeclarationKeyword(const std::string& word);

}  // namespace scrivane
