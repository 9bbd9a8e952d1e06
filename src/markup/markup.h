// The description tree: the lines of a documentation comment parsed once
// into blocks. The classic markup gives prose lines, code samples with
// their raw lines and embedded descriptions, raw HTML lines, macro
// definitions, sample pages, topic anchors and topic tables; the comments
// of other conventions and description files (markup/plain_text.h) give
// paragraphs of plain text with inline code, emphasis and links, lists,
// parameter tables, the result, the exceptions raised, see-also links and
// a deprecation mark. The tree holds the author's text only; each page
// theme renders it (macros are expanded and names linked while a page is
// written, since both depend on where the text stands). DumpMarkup writes a
// compact form for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/text_list.h"

namespace scrivane {

enum class MarkupKind : unsigned char {
  kProse,        // Text: a line of prose from its first non-blank character
  kCode,         // Block->Code: a code sample
  kRaw,          // Text: a raw HTML line (after its "|")
  kMacro,        // MacroName, Text: a macro definition "|&X=body"
  kBadMacro,     // Text: a "|&" line that defines nothing (after its "|")
  kSample,       // Text: the title; Block: the sample page
  kTopicAnchor,  // Text: the topic's name ("|<#name>title")
  kTopicTable,   // Text: the topic ("|#topic"); the description ends here

  // Blocks of plain text.
  kParagraph,   // Block->Content: inline nodes
  kList,        // Block->Content: kListItem nodes; MacroName '1' when numbered
  kListItem,    // Block->Content: inline nodes or blocks
  kParams,      // Block->Content: kParam nodes (a parameters table); MacroName 'v' when the
                // rows are the values of an enumerated type
  kParam,       // Text: the name; Block->Content: its description
  kReturns,     // Block->Content: what the routine gives back
  kRaises,      // Block->Content: kParam nodes (the exception and when)
  kSeeAlso,     // Block->Content: kLink nodes
  kDeprecated,  // Block->Content: the note, often empty

  // Inline nodes of a paragraph.
  kText,       // Text: plain text; names of documented items become links
  kCodeSpan,   // Text: inline code
  kBold,       // Block->Content: inline nodes
  kItalic,     // Block->Content: inline nodes
  kLineBreak,  // a line break
  kLink,       // Text: the name linked to; Block->Content: the link's text (none: the name)
};

struct MarkupNode;
struct MarkupBlock;
using Markup = std::vector<MarkupNode>;

// One line of a code sample: code, a raw line ("|"), or a description
// embedded by a run of "!" lines.
struct CodeLine {
  enum class Kind : unsigned char { kCode, kRaw, kDescription };
  Kind Kind = Kind::kCode;
  std::string Text;  // code; raw: the text after "|"
  std::vector<MarkupNode> Description;
};

// Most nodes are a line of text; what a code sample or a sample page holds
// besides lives in a block of its own, so that the tree of a long comment
// stays small.
struct MarkupNode {
  MarkupKind Kind = MarkupKind::kProse;
  char MacroName = 0;
  std::string Text;
  std::unique_ptr<MarkupBlock> Block;  // code samples and sample pages
};

struct MarkupBlock {
  std::vector<CodeLine> Code;  // a code sample's lines
  // A sample page, or the children of the blocks and inline nodes of plain
  // text: what its page says, the lines that identify it (with
  // each topic-anchor line in the form every page writer has always given
  // it), and the file name it is written to once the library has named it.
  Markup Content;
  TTextList SampleLines;
  std::string PageName;
};

struct MarkupOptions {
  // How many code samples enclose the description: a code sample may embed
  // a description, which may hold a code sample again, one "!" per level;
  // from kMaxCodeNesting on, a "!" line is prose, so that a line of many
  // "!" cannot exhaust the stack.
  int Depth = 0;
  // Topic-anchor lines ("|<#name>title") are anchors: in the descriptions of
  // items, which register their topics, not in the other comments.
  bool Anchors = false;
};

inline constexpr int kMaxCodeNesting = 16;

Markup ParseMarkup(const TTextList& lines, const MarkupOptions& options = {});
// The lines of a code sample (each without the "!" that made it code), the
// descriptions they embed at that depth.
std::vector<CodeLine> ParseCode(const TTextList& lines, int depth = 1);

// The topic of an anchor line: true, with its name and the rest of the line
// after the ">" (the title, untrimmed), when the trimmed line begins with
// "|<#" and holds a ">".
bool TopicAnchorLine(const std::string& line, std::string& name, std::string& title);

// A macro name: a digit or an upper-case letter A to Z.
bool IsMacroName(char c);
// The 0-based index of the first non-blank character of a comment line (the
// character that decides how the line is written), or its length.
size_t FirstNonBlank(const std::string& line);

// The tree in a compact form: prose{...} raw{...} macro{X=...} badmacro{...}
// code{c:... r:... d:[...]} sample{title|name}[...] anchor{...} topics{...},
// and for plain text para[...] list[...] (ol[...] when numbered) li[...]
// params[...] (values[...] for the values of an enumerated type) param{name}[...] returns[...]
// raises[...] seealso[...] deprecated[...] text{...} tt{...} b[...] i[...] br link{name}[...].
std::string DumpMarkup(const Markup& markup);

// A node of plain text with the given children (a Block made for them).
MarkupNode MarkupOf(MarkupKind kind, Markup content = {}, std::string text = std::string());

// A copy of the tree, every block and code line its own: one text may serve
// several items (the description an element of a description file gives
// every overload, or the text a "link=" copies).
Markup CloneMarkup(const Markup& markup);

}  // namespace scrivane
