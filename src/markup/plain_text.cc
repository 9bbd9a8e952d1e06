// Reading plain comments. Text with "@" tags is cut into paragraphs at blank
// lines and into code samples at runs of "!" lines; in a paragraph, a
// section tag (@param, @returns, @raises, @seealso, @abstract, @deprecated
// ...) takes its argument in parentheses, or without them the text up to
// the next section tag or the paragraph's end; inline tags (@code, @link,
// @bold, @italic, @br ...) take theirs in parentheses. XMLDoc text is read
// as XML: each top-level element goes to its section. Inline text collapses
// its blanks as HTML does.
#include "markup/plain_text.h"

#include <string_view>

#include "support/text.h"

namespace scrivane {

namespace {

// What the tags of one comment give, section by section.
struct Sections {
  // Filled by @abstract or the summary element, several of them adding up in the order met. With
  // neither it stays empty and the body leads.
  Markup first;  // the first paragraph
  Markup body;
  Markup params;    // kParam nodes
  Markup returns;   // blocks
  Markup raises;    // kParam nodes
  Markup see_also;  // kLink nodes
  bool deprecated = false;
  Markup deprecated_note;
};

// Moves the nodes out of the sections, so `s` is spent afterwards. The order of the statements is
// the order of the blocks in the help, and a section without nodes leaves no heading node behind.
Markup Assembled(Sections& s) {
  Markup out;
  for (MarkupNode& n : s.first) out.push_back(std::move(n));
  for (MarkupNode& n : s.body) out.push_back(std::move(n));
  if (!s.params.empty()) out.push_back(MarkupOf(MarkupKind::kParams, std::move(s.params)));
  if (!s.returns.empty()) out.push_back(MarkupOf(MarkupKind::kReturns, std::move(s.returns)));
  if (!s.raises.empty()) out.push_back(MarkupOf(MarkupKind::kRaises, std::move(s.raises)));
  if (!s.see_also.empty()) out.push_back(MarkupOf(MarkupKind::kSeeAlso, std::move(s.see_also)));
  // Decided by the flag and not by the note, so that a bare @deprecated still gives its mark, with
  // empty content.
  if (s.deprecated) out.push_back(MarkupOf(MarkupKind::kDeprecated, std::move(s.deprecated_note)));
  return out;
}

// ASCII only: a byte of a UTF-8 letter ends a tag name.
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Blanks (line ends too) collapsed into one space each.
std::string Collapsed(std::string_view text) {
  // A run of blanks at either end is kept as one space, since the text may stand next to an inline
  // element: the text before a bold word must not run into it. Paragraph trims the outer ends
  // later. Text of blanks alone gives " ".
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c) || c == '\n' || c == '\r') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    if (blank && out.empty() && !text.empty()) out += ' ';
    blank = false;
    out += c;
  }
  if (blank) out += ' ';
  return out;
}

// Joins neighbouring text so that a run of plain text is one node. Paragraph counts on this, as it
// trims only the first and the last node.
void AppendText(Markup& inline_nodes, const std::string& text) {
  if (text.empty()) return;
  if (!inline_nodes.empty() && inline_nodes.back().Kind == MarkupKind::kText) {
    inline_nodes.back().Text += text;
    return;
  }
  MarkupNode node;
  node.Kind = MarkupKind::kText;
  node.Text = text;
  inline_nodes.push_back(std::move(node));
}

// Any node other than text counts, even a line break; only blank text does not. Callers ask this
// before they make a paragraph, which keeps empty ones out of the tree.
bool HasText(const Markup& inline_nodes) {
  for (const MarkupNode& n : inline_nodes)
    if (n.Kind != MarkupKind::kText || !TrimText(n.Text).empty()) return true;
  return false;
}

// A paragraph of the inline nodes, its text trimmed at both ends.
MarkupNode Paragraph(Markup inline_nodes) {
  if (!inline_nodes.empty() && inline_nodes.front().Kind == MarkupKind::kText)
    inline_nodes.front().Text = TrimLeftText(inline_nodes.front().Text);
  if (!inline_nodes.empty() && inline_nodes.back().Kind == MarkupKind::kText)
    inline_nodes.back().Text = TrimRightText(inline_nodes.back().Text);
  // Trimming can leave an end node empty, as with the single space after a closing bold element;
  // such nodes are dropped here.
  Markup kept;
  for (MarkupNode& n : inline_nodes)
    if (n.Kind != MarkupKind::kText || !n.Text.empty()) kept.push_back(std::move(n));
  return MarkupOf(MarkupKind::kParagraph, std::move(kept));
}

// Appends inline nodes, text joining the text before it.
void AppendInline(Markup& to, Markup nodes) {
  // Takes the nodes one by one, since the first of them may be text that has to merge with the
  // last text of `to`.
  for (MarkupNode& n : nodes) {
    if (n.Kind == MarkupKind::kText)
      AppendText(to, n.Text);
    else
      to.push_back(std::move(n));
  }
}

// ---- "@" tags -------------------------------------------------------------

constexpr std::string_view kSectionTags[] = {
    "param",      "returns", "return",     "raises",   "throws",        "seealso",     "abstract",
    "deprecated", "exclude", "groupbegin", "groupend", "unorderedlist", "orderedlist", "longcode"};

// Compares without regard to ASCII case, so @groupBegin matches. A name added to the table needs a
// branch in TagReader::Section too: Paragraph cuts the tag and its argument out of the text, and
// without a branch they vanish.
bool IsSectionTag(std::string_view name) {
  for (std::string_view t : kSectionTags)
    if (SameTextAscii(t, name)) return true;
  return false;
}

// The tag name at text[at] == '@', or the empty text.
std::string TagNameAt(std::string_view text, size_t at) {
  // An "@" at the end of the text, or before a character that is no word character, gives the
  // empty name, which matches no tag.
  size_t i = at + 1;
  while (i < text.size() && IsWordChar(text[i])) ++i;
  return std::string(text.substr(at + 1, i - at - 1));
}

// The balanced parenthesised argument that starts at text[open] == '(':
// its text, with `end` set past its ")" (to the text's end when it is not
// closed). "@(" and "@)" do not count.
std::string ParenArgument(std::string_view text, size_t open, size_t& end) {
  // With "(a (b) c) d" and `open` at 0 the depth goes 1, 2, 1 and reaches 0 at index 8: the result
  // is "a (b) c" and `end` is 9.
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    // Steps over the pair without decoding it. The argument keeps its escapes, and Inline turns
    // them into plain parentheses when it reads the argument.
    if (c == '@' && i + 1 < text.size() && (text[i + 1] == '(' || text[i + 1] == ')')) {
      ++i;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) {
      end = i + 1;
      return std::string(text.substr(open + 1, i - open - 1));
    }
  }
  end = text.size();
  return std::string(text.substr(open + 1));
}

std::string FirstWord(const std::string& text, std::string& rest) {
  // A copy, taken before `rest` is written: the @seealso loop passes the same string as both
  // arguments. For "Index  the position" the word is "Index" and `rest` becomes "the position".
  std::string t = TrimText(text);
  size_t blank = 0;
  while (blank < t.size() && !IsBlank(t[blank]) && t[blank] != '\n') ++blank;
  rest = TrimText(t.substr(blank));
  return t.substr(0, blank);
}

// Reads one paragraph at a time: Paragraph finds the section tags, Section files each argument,
// and Inline reads the running text of both. The set is held by reference and must outlive the
// reader; ParseTagged binds it to its own result.
struct TagReader {
  std::set<std::string>& unknown;

  // Gathers raw characters in `plain` until an inline tag comes, then stores them as text before
  // the tag's node. Arguments of bold, italic and link are read by a nested call, so these tags
  // may stand inside one another. A section tag inside an argument has no meaning here and is
  // noted as unknown.
  Markup Inline(std::string_view text) {
    Markup nodes;
    std::string plain;
    // Collapses the whole run at once, so blanks on both sides of an escape or an unknown tag are
    // treated as one text. It must run before a node is pushed, or the text would land behind the
    // node.
    auto flush = [&] {
      AppendText(nodes, Collapsed(plain));
      plain.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c != '@' || i + 1 >= text.size()) {
        plain += c;
        continue;
      }
      char next = text[i + 1];
      if (next == '@' || next == '(' || next == ')') {
        plain += next;
        ++i;
        continue;
      }
      std::string name = TagNameAt(text, i);
      // A lone "@", as in "a @ b", is ordinary text.
      if (name.empty()) {
        plain += c;
        continue;
      }
      size_t after = i + 1 + name.size();
      bool has_arg = after < text.size() && text[after] == '(';
      std::string arg;
      size_t end = after;
      if (has_arg) arg = ParenArgument(text, after, end);
      std::string lower = LowerText(name);
      MarkupNode node;
      // Whether parentheses follow is part of the match: @code without them, or @br with them,
      // falls through to the unknown tags.
      if (lower == "code" && has_arg) {
        node.Kind = MarkupKind::kCodeSpan;
        // Not passed through Inline, so tags and escapes inside code appear as they were typed.
        node.Text = TrimText(arg);
      } else if ((lower == "bold" || lower == "italic") && has_arg) {
        node = MarkupOf(lower == "bold" ? MarkupKind::kBold : MarkupKind::kItalic, Inline(arg));
      } else if (lower == "link" && has_arg) {
        std::string rest;
        std::string target = FirstWord(arg, rest);
        // "@link(TList.Add the method)" gives the target "TList.Add" and the text "the method".
        // Without a text the link node has no content, only its target.
        node = MarkupOf(MarkupKind::kLink, rest.empty() ? Markup() : Inline(rest), target);
      } else if (lower == "br" && !has_arg) {
        node.Kind = MarkupKind::kLineBreak;
      } else if ((lower == "true" || lower == "false" || lower == "nil") && !has_arg) {
        node.Kind = MarkupKind::kCodeSpan;
        node.Text = lower == "nil" ? "nil" : (lower == "true" ? "True" : "False");
      } else {
        // Unknown here: the tag stays as it was written.
        unknown.insert("@" + name);
        // `end` lies past the argument if there is one, so "@foo(bar)" is kept whole and the tags
        // inside it are not read.
        plain += std::string(text.substr(i, end - i));
        // One less than the next character to read, because the loop adds one. For a tag without
        // an argument this is the last letter of its name.
        i = end - 1;
        continue;
      }
      flush();
      nodes.push_back(std::move(node));
      i = end - 1;
    }
    flush();
    return nodes;
  }

  // Only the arguments of @item make the list; text between the items is passed over. The list
  // comes back as markup of one node, so that the caller can append it like other blocks.
  Markup List(std::string_view text, bool numbered) {
    Markup items;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '@' || !SameTextAscii(TagNameAt(text, i), "item")) continue;
      // Past the "@" and the four letters of the name.
      size_t open = i + 5;
      if (open >= text.size() || text[open] != '(') continue;
      size_t end = open;
      std::string arg = ParenArgument(text, open, end);
      items.push_back(MarkupOf(MarkupKind::kListItem, Inline(arg)));
      // Continues behind the argument, so an @item nested in an item does not become an item of
      // the outer list.
      i = end - 1;
    }
    MarkupNode list = MarkupOf(MarkupKind::kList, std::move(items));
    // The same mark BlocksFromXml puts on numbered lists.
    if (numbered) list.MacroName = '1';
    Markup one;
    one.push_back(std::move(list));
    return one;
  }

  // One paragraph's text: its section tags to their sections, the text
  // between them to the body.
  void Paragraph(std::string_view text, Sections& s, PlainComment& info) {
    // Collects the text around the section tags. Text before and after a @param thus ends up in
    // one body paragraph, unless a list or code sample closes it in between.
    Markup body_inline;
    auto flush_body = [&] {
      // The qualified name is needed: inside the struct, Paragraph means the member function.
      if (HasText(body_inline)) s.body.push_back(scrivane::Paragraph(std::move(body_inline)));
      body_inline.clear();
    };
    size_t i = 0;
    size_t text_start = 0;
    while (i < text.size()) {
      // The look at the character before keeps "@@param" as text: the first "@" has an empty name,
      // and the second is refused because an "@" precedes it. Inline then writes the pair as one
      // "@".
      bool at_tag = text[i] == '@' && (i == 0 || text[i - 1] != '@') &&
                    IsSectionTag(TagNameAt(text, i)) &&
                    (i + 1 >= text.size() || text[i + 1] != '@');
      if (!at_tag) {
        ++i;
        continue;
      }
      AppendInline(body_inline, Inline(text.substr(text_start, i - text_start)));
      std::string name = LowerText(TagNameAt(text, i));
      size_t after = i + 1 + name.size();
      std::string arg;
      size_t end = after;
      if (after < text.size() && text[after] == '(') {
        arg = ParenArgument(text, after, end);
      } else {
        // Without parentheses: up to the next section tag.
        size_t j = after;
        // Inline tags do not stop the scan, so they stay in the argument. In "@param Index the
        // place @returns the item" the first argument is " Index the place ", and @returns is met
        // by the outer loop next. The scan cannot leave the paragraph, since `text` holds no more
        // than that.
        while (j < text.size()) {
          if (text[j] == '@' && IsSectionTag(TagNameAt(text, j))) break;
          ++j;
        }
        arg = std::string(text.substr(after, j - after));
        end = j;
      }
      Section(name, arg, s, info, body_inline, flush_body);
      i = end;
      // The next stretch of body text begins behind the argument; without this the tag would be
      // read again as body text.
      text_start = end;
    }
    AppendInline(body_inline, Inline(text.substr(text_start)));
    flush_body();
  }

  // Expects `name` in lower case. `flush_body` is a lambda of Paragraph, whose type cannot be
  // named, hence the template; branches that add a block to the body call it first.
  template <class Flush>
  void Section(const std::string& name, const std::string& arg, Sections& s, PlainComment& info,
               Markup& body_inline, Flush& flush_body) {
    if (name == "param") {
      std::string rest;
      std::string param = FirstWord(arg, rest);
      Markup desc;
      Markup text = Inline(rest);
      // A parameter without a description still gets its node, with the name and empty content.
      if (HasText(text)) desc.push_back(scrivane::Paragraph(std::move(text)));
      s.params.push_back(MarkupOf(MarkupKind::kParam, std::move(desc), param));
    } else if (name == "raises" || name == "throws") {
      std::string rest;
      std::string exception = FirstWord(arg, rest);
      Markup desc;
      Markup text = Inline(rest);
      if (HasText(text)) desc.push_back(scrivane::Paragraph(std::move(text)));
      s.raises.push_back(MarkupOf(MarkupKind::kParam, std::move(desc), exception));
    } else if (name == "returns" || name == "return") {
      Markup text = Inline(arg);
      // Blank text adds nothing, so an empty @returns makes no result section.
      if (HasText(text)) s.returns.push_back(scrivane::Paragraph(std::move(text)));
    } else if (name == "seealso") {
      std::string names = arg;
      for (char& c : names)
        if (c == ',' || c == ';' || c == '\n') c = ' ';
      // The separators are blanks by now, so "TFoo, TBar;TBaz" gives three links. Each round takes
      // the first word off `rest`, and an empty word ends the loop.
      std::string rest = names;
      for (std::string word = FirstWord(rest, rest); !word.empty(); word = FirstWord(rest, rest))
        s.see_also.push_back(MarkupOf(MarkupKind::kLink, {}, word));
    } else if (name == "abstract") {
      Markup text = Inline(arg);
      if (HasText(text)) s.first.push_back(scrivane::Paragraph(std::move(text)));
    } else if (name == "deprecated") {
      s.deprecated = true;
      Markup text = Inline(arg);
      if (HasText(text)) s.deprecated_note.push_back(scrivane::Paragraph(std::move(text)));
    } else if (name == "exclude") {
      info.Exclude = true;
    } else if (name == "groupbegin") {
      info.GroupBegin = true;
    } else if (name == "groupend") {
      info.GroupEnd = true;
    } else if (name == "unorderedlist" || name == "orderedlist") {
      // Closes the paragraph gathered so far, so that the list follows the text written before it.
      // Text after the list starts a new paragraph.
      flush_body();
      for (MarkupNode& n : List(arg, name == "orderedlist")) s.body.push_back(std::move(n));
    } else if (name == "longcode") {
      flush_body();
      // The first character is the delimiter; the code runs to its next
      // occurrence.
      std::string code = arg;
      // For "#begin end#" the delimiter is "#" and the next one is at index 10, so nine characters
      // from index 1 are kept: "begin end". Without a second delimiter the code runs to the end of
      // the argument.
      if (!code.empty()) {
        char delimiter = code[0];
        size_t close = code.find(delimiter, 1);
        code = code.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      }
      TTextList lines;
      lines.AssignText(code, false);
      while (lines.Count() > 0 && TrimText(lines.ItemText(0)).empty()) lines.DeleteAt(0);
      s.body.push_back(PlainCodeSample(lines));
    }
    (void)body_inline;
  }
};

// Runs through the lines once. A blank line or a "!" line ends the paragraph being gathered, which
// then goes to the reader. All paragraphs share one Sections, so tags may stand in any order and
// in any paragraph.
PlainComment ParseTagged(const TTextList& lines) {
  PlainComment result;
  TagReader reader{result.UnknownTags};
  Sections s;
  std::string paragraph;
  auto flush = [&] {
    if (!TrimText(paragraph).empty()) reader.Paragraph(paragraph, s, result);
    paragraph.clear();
  };
  int i = 0;
  while (i < lines.Count()) {
    const std::string& line = lines.ItemText(i);
    size_t start = FirstNonBlank(line);
    if (start == line.size()) {
      flush();
      ++i;
      continue;
    }
    if (line[start] == '!') {
      flush();
      TTextList code;
      // Advances the outer index itself and stops at the first line that is no code line, which
      // the outer loop must still see; therefore no step follows before the `continue`. The first
      // line is known to have its "!", so at least one line is consumed.
      for (; i < lines.Count(); ++i) {
        const std::string& l = lines.ItemText(i);
        size_t bang = FirstNonBlank(l);
        if (bang == l.size() || l[bang] != '!') break;
        // Drops what stands up to and including the "!", and keeps the indentation behind it.
        code.Append(l.substr(bang + 1));
      }
      s.body.push_back(PlainCodeSample(code));
      continue;
    }
    // The line end separates words across lines: FirstWord stops at it, and Collapsed later makes
    // it a space.
    if (!paragraph.empty()) paragraph += '\n';
    paragraph += line;
    ++i;
  }
  // The last paragraph often has no blank line after it.
  flush();
  // Without @abstract, the first paragraph of the text leads.
  result.Doc = Assembled(s);
  return result;
}

// ---- XML ------------------------------------------------------------------

bool IsInlineElement(const std::string& name) {
  // Has to agree with the branches of InlineInto: a name listed here without a branch there is
  // reported as unknown. "code" is left out on purpose of the block reading, where it is a sample;
  // within inline text InlineInto makes it a code span.
  for (std::string_view t :
       {"b", "strong", "i", "em", "u", "var", "c", "tt", "file", "link", "see", "seealso", "url",
        "a", "paramref", "typeparamref", "br", "printshort", "span"})
    if (SameTextAscii(t, name)) return true;
  return false;
}

// The elements that stand for blocks: paragraphs and what reads as them,
// code, lists and tables.
bool IsBlockElement(const std::string& name) {
  // Compares exactly, so the name must come in lower case. Items, rows and cells are listed too,
  // so that one outside its list or table reads as its content and is not reported as unknown.
  for (std::string_view t :
       {"p",      "para", "remark", "description", "value", "remarks", "summary", "descr", "short",
        "errors", "code", "pre",    "example",     "ul",    "ol",      "list",    "dl",    "table",
        "tr",     "td",   "th",     "caption",     "li",    "item",    "div"})
    if (t == name) return true;
  return false;
}

MarkupNode CodeFromText(const std::string& text) {
  TTextList lines;
  // Blank lines at both ends go, since the text of a code element usually starts and ends with the
  // line breaks next to its tags. Blank lines inside the sample stay.
  lines.AssignText(text, false);
  while (lines.Count() > 0 && TrimText(lines.ItemText(0)).empty()) lines.DeleteAt(0);
  while (lines.Count() > 0 && TrimText(lines.ItemText(lines.Count() - 1)).empty())
    lines.DeleteAt(lines.Count() - 1);
  return PlainCodeSample(lines);
}

// Works in turn with InlineFromXml, which reads the children. Branches that make one node leave it
// in `made` for the push at the end; those that add text or several nodes write to `out`
// themselves and return.
void InlineInto(const XmlNode& node, Markup& out, std::set<std::string>& unknown) {
  if (node.IsText()) {
    AppendText(out, Collapsed(node.Text));
    return;
  }
  std::string name = LowerText(node.Name);
  MarkupNode made;
  if (name == "b" || name == "strong") {
    made = MarkupOf(MarkupKind::kBold, InlineFromXml(node.Children, unknown));
  } else if (name == "i" || name == "em" || name == "u") {
    made = MarkupOf(MarkupKind::kItalic, InlineFromXml(node.Children, unknown));
  } else if (name == "var" || name == "c" || name == "tt" || name == "file" || name == "code") {
    made.Kind = MarkupKind::kCodeSpan;
    // Takes the bare text of the element, so markup nested in a code span is lost.
    made.Text = TrimText(Collapsed(node.InnerText()));
  } else if (name == "paramref" || name == "typeparamref") {
    made.Kind = MarkupKind::kCodeSpan;
    made.Text = node.Attribute("name");
  } else if (name == "br") {
    made.Kind = MarkupKind::kLineBreak;
  } else if (name == "link" || name == "see" || name == "seealso" || name == "printshort") {
    std::string target = node.Attribute("id");
    if (target.empty()) target = node.Attribute("cref");
    // An fpdoc link may name its package ("#lcl.Controls.TControl"): the
    // help knows the units, so the package goes.
    if (!target.empty() && target[0] == '#') {
      // "#lcl.Controls.TControl" has its first dot at 4 and becomes "Controls.TControl";
      // "#TControl" has none and loses only the "#".
      size_t dot = target.find('.');
      target = dot == std::string::npos ? target.substr(1) : target.substr(dot + 1);
    }
    made = MarkupOf(MarkupKind::kLink, InlineFromXml(node.Children, unknown), target);
  } else if (name == "url" || name == "a") {
    // A web address is text: the help links to its own items only.
    AppendInline(out, InlineFromXml(node.Children, unknown));
    // An element without content would show nothing, so its address stands in.
    if (node.Children.empty()) AppendText(out, node.Attribute("href"));
    return;
  } else if (name == "span") {
    AppendInline(out, InlineFromXml(node.Children, unknown));
    return;
  } else {
    unknown.insert("<" + node.Name + ">");
    AppendText(out, Collapsed(node.InnerText()));
    return;
  }
  out.push_back(std::move(made));
}

}  // namespace

Markup InlineFromXml(const std::vector<XmlNode>& nodes, std::set<std::string>& unknown) {
  Markup out;
  for (const XmlNode& node : nodes) InlineInto(node, out, unknown);
  return out;
}

// Inline nodes gather in `pending` until a block element, a blank line or the end of the nodes
// closes the paragraph. Each block is appended after that, which keeps the order of the source.
Markup BlocksFromXml(const std::vector<XmlNode>& nodes, std::set<std::string>& unknown) {
  Markup out;
  Markup pending;  // inline nodes of the paragraph being gathered
  auto flush = [&] {
    if (HasText(pending)) out.push_back(Paragraph(std::move(pending)));
    pending.clear();
  };
  for (const XmlNode& node : nodes) {
    if (node.IsText()) {
      // A blank line in the text ends a paragraph.
      std::string_view text = node.Text;
      size_t from = 0;
      for (;;) {
        // For "one\n\ntwo" the gap is at 3: "one" is closed as a paragraph and reading goes on at
        // 5. The last part stays pending, so that an inline element after this text joins the same
        // paragraph.
        size_t gap = text.find("\n\n", from);
        std::string_view part = text.substr(from, gap == std::string_view::npos ? gap : gap - from);
        AppendText(pending, Collapsed(part));
        if (gap == std::string_view::npos) break;
        flush();
        from = gap + 2;
      }
      continue;
    }
    std::string name = LowerText(node.Name);
    if (IsInlineElement(name)) {
      InlineInto(node, pending, unknown);
      continue;
    }
    if (!IsBlockElement(name)) {
      // Unknown here: its text stays where it stands, in the paragraph.
      unknown.insert("<" + node.Name + ">");
      AppendText(pending, Collapsed(node.InnerText()));
      continue;
    }
    // Must come before any block is appended, or the text in front of the element would end up
    // behind it.
    flush();
    if (name == "p" || name == "para" || name == "remark" || name == "description" ||
        name == "value" || name == "remarks" || name == "summary" || name == "descr" ||
        name == "short" || name == "errors") {
      // The blocks of the children are added to this level without a wrapper, so paragraphs inside
      // a remarks element become its neighbours' equals.
      for (MarkupNode& n : BlocksFromXml(node.Children, unknown)) out.push_back(std::move(n));
    } else if (name == "code" || name == "pre" || name == "example") {
      out.push_back(CodeFromText(node.InnerText()));
    } else if (name == "ul" || name == "ol" || name == "list") {
      Markup items;
      for (const XmlNode& item : node.Children) {
        // Text between the items, mostly line breaks, is skipped. Every other child except a list
        // header becomes an item, whatever its name.
        if (item.IsText()) continue;
        std::string item_name = LowerText(item.Name);
        if (item_name == "listheader") continue;
        Markup content = BlocksFromXml(item.Children, unknown);
        // A list item of one paragraph holds that paragraph's text.
        if (content.size() == 1 && content[0].Kind == MarkupKind::kParagraph)
          content = std::move(content[0].Block->Content);
        items.push_back(MarkupOf(MarkupKind::kListItem, std::move(content)));
      }
      MarkupNode list = MarkupOf(MarkupKind::kList, std::move(items));
      std::string type = LowerText(node.Attribute("type"));
      if (name == "ol" || type == "number") list.MacroName = '1';
      out.push_back(std::move(list));
    } else if (name == "dl") {
      // Terms and their descriptions: an item per term.
      Markup items;
      for (const XmlNode& item : node.Children) {
        if (item.IsText()) continue;
        std::string item_name = LowerText(item.Name);
        if (item_name == "dt") {
          Markup term;
          term.push_back(MarkupOf(MarkupKind::kBold, InlineFromXml(item.Children, unknown)));
          items.push_back(MarkupOf(MarkupKind::kListItem, std::move(term)));
        } else if (item_name == "dd" && !items.empty()) {
          Markup& content = items.back().Block->Content;
          // Puts a space between the term and its description: the term "Count" with "how many"
          // reads as bold "Count" followed by " how many". A description before the first term has
          // no item to join and is passed over.
          AppendText(content, " ");
          AppendInline(content, InlineFromXml(item.Children, unknown));
        }
      }
      out.push_back(MarkupOf(MarkupKind::kList, std::move(items)));
    } else {
      // The rows of a table read as paragraphs of their cells.
      for (MarkupNode& n : BlocksFromXml(node.Children, unknown)) out.push_back(std::move(n));
    }
  }
  flush();
  return out;
}

MarkupNode PlainCodeSample(const TTextList& lines) {
  MarkupNode node;
  node.Kind = MarkupKind::kCode;
  // Made even for no lines, so a code node has its block in every case.
  node.Block = std::make_unique<MarkupBlock>();
  for (const std::string& line : lines.items) {
    CodeLine code;
    code.Text = line;
    node.Block->Code.push_back(std::move(code));
  }
  return node;
}

// One match anywhere makes the whole comment XMLDoc. Patterns that end in a blank want something
// after the name: a param element without attributes does not decide it alone.
bool LooksLikeXmlDoc(const std::string& text) {
  std::string lower = LowerText(text);
  for (std::string_view tag : {"<summary", "<param ", "<returns", "<remarks", "<exception ",
                               "<typeparam ", "<value>", "<seealso ", "<example>", "<para>"})
    if (lower.find(tag) != std::string::npos) return true;
  return false;
}

namespace {

PlainComment ParseXmlDoc(const TTextList& lines) {
  PlainComment result;
  std::string text;
  // An empty line of the comment becomes two line ends in a row, the mark at which BlocksFromXml
  // starts a new paragraph.
  for (const std::string& line : lines.items) text += line + "\n";
  Sections s;
  Markup stray;  // text and elements outside the known sections
  // Neighbouring nodes that belong to no section wait here and are converted together, so that
  // text and the inline elements within it form one paragraph rather than one each.
  std::vector<XmlNode> rest;
  auto flush_rest = [&] {
    for (MarkupNode& n : BlocksFromXml(rest, result.UnknownTags)) s.body.push_back(std::move(n));
    rest.clear();
  };
  for (XmlNode& node : ParseXml(text)) {
    // Text nodes get an empty name, which matches no section and sends them to `rest`.
    std::string name = node.IsText() ? std::string() : LowerText(node.Name);
    auto blocks = [&] { return BlocksFromXml(node.Children, result.UnknownTags); };
    if (name == "summary") {
      flush_rest();
      for (MarkupNode& n : blocks()) s.first.push_back(std::move(n));
    } else if (name == "remarks" || name == "value") {
      // Converts the waiting nodes first, so that they precede the remarks in the body as they do
      // in the source. Parameters, results and exceptions go to other sections and need no such
      // step.
      flush_rest();
      for (MarkupNode& n : blocks()) s.body.push_back(std::move(n));
    } else if (name == "param" || name == "typeparam") {
      s.params.push_back(MarkupOf(MarkupKind::kParam, blocks(), node.Attribute("name")));
    } else if (name == "returns") {
      for (MarkupNode& n : blocks()) s.returns.push_back(std::move(n));
    } else if (name == "exception") {
      std::string cref = node.Attribute("cref");
      s.raises.push_back(MarkupOf(MarkupKind::kParam, blocks(), cref));
    } else if (name == "seealso") {
      s.see_also.push_back(MarkupOf(MarkupKind::kLink,
                                    InlineFromXml(node.Children, result.UnknownTags),
                                    node.Attribute("cref")));
    } else {
      rest.push_back(std::move(node));
    }
  }
  // Nodes after the last summary or remarks element are still waiting.
  flush_rest();
  result.Doc = Assembled(s);
  return result;
}

}  // namespace

// The joined text serves only to choose the reader; both work from the lines. The choice holds for
// the whole comment, so "@" tags within XMLDoc remain plain text.
PlainComment ParsePlainComment(const TTextList& lines) {
  std::string joined;
  for (const std::string& line : lines.items) joined += line + "\n";
  if (LooksLikeXmlDoc(joined)) return ParseXmlDoc(lines);
  return ParseTagged(lines);
}

// Takes the document by value so that it can move the nodes out. An empty document, several
// blocks, or a single block of another kind come back unchanged.
Markup RowContent(Markup doc) {
  if (doc.size() == 1 && doc[0].Kind == MarkupKind::kParagraph)
    return std::move(doc[0].Block->Content);
  return doc;
}

}  // namespace scrivane
