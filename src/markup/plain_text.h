// The comments that are not the classic markup: plain text with the tags of
// the two conventions libraries use, pasdoc's "@" tags and XMLDoc's
// elements, and the markup of description files (XML), read into the same
// tree the classic markup gives (markup.h). Text is plain: it is escaped
// when written and names of documented items become links; "!" lines are
// code samples as in the classic markup; "|" lines and macros have no
// meaning. What the tags say about the item itself (leave it out, a group
// of declarations) and the tags nobody knows come back beside the tree.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "markup/markup.h"
#include "support/text_list.h"
#include "support/xml.h"

namespace scrivane {

struct PlainComment {
  Markup Doc;
  bool Exclude = false;     // @exclude: the item is left out of the help
  bool GroupBegin = false;  // @groupBegin: the text serves the declarations up to @groupEnd
  bool GroupEnd = false;
  // Tags read as text because they mean nothing here ("@foo", "<foo>").
  std::set<std::string> UnknownTags;
};

// The lines of a comment (its delimiters already taken off). Text that
// holds XMLDoc elements (<summary>, <param>, <returns> ...) is read as
// XMLDoc, any other as text with "@" tags. The blocks come in this order:
// the first paragraph (@abstract, <summary>), the rest of the text, the
// parameters, the result, the exceptions, the see-also links, the
// deprecation mark.
PlainComment ParsePlainComment(const TTextList& lines);

// The blocks that XML nodes of the description markup stand for (p, para,
// b, i, u, var, c, tt, code, pre, br, ul, ol, li, item, list, dl, dt, dd,
// link id=, see cref=, url href=, remark, table...): paragraphs and other
// blocks, text outside an element becoming paragraphs of its own. Elements
// that mean nothing are read as their text, in the paragraph where they
// stand, and named in `unknown`.
Markup BlocksFromXml(const std::vector<XmlNode>& nodes, std::set<std::string>& unknown);
// The same, as the inline content of one paragraph.
Markup InlineFromXml(const std::vector<XmlNode>& nodes, std::set<std::string>& unknown);

// A code sample of plain code lines.
MarkupNode PlainCodeSample(const TTextList& lines);

// The content of a table row (a parameter, a value) made of a description:
// a description of one paragraph is that paragraph's inline nodes.
Markup RowContent(Markup doc);

// True when the text holds an XMLDoc element.
bool LooksLikeXmlDoc(const std::string& text);

}  // namespace scrivane
