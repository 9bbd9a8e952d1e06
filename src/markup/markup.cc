// Parsing follows the formatter's dispatch, line by line: the first
// non-blank character of a line decides what it is. "!" runs are code
// samples, "|*" opens a sample page that runs to the next "|*" line, "|&"
// defines a macro, "|#" writes a topic table and ends the description, any
// other "|" line is raw, and the rest is prose; blank lines give nothing.
#include "markup/markup.h"

#include "support/text.h"

namespace scrivane {

namespace {

// The lines from index `first` on whose first non-blank character is "!",
// each without that "!"; returns the index of the first line that is not
// one of them (or the count).
int TakeBangRun(const TTextList& lines, int first, TTextList& run) {
  int i = first;
  for (; i < lines.Count(); ++i) {
    const std::string& line = lines.ItemText(i);
    size_t bang = FirstNonBlank(line);
    // A blank line ends the run too. The size test comes first because FirstNonBlank gives the
    // length there, which is no character to compare.
    if (bang == line.size() || line[bang] != '!') break;
    // One "!" goes, with the blanks before it; "  !!x" is kept as "!x", so the second mark still
    // counts when ParseCode reads the run.
    run.Append(line.substr(bang + 1));
  }
  return i;
}

bool OpensOrClosesSample(const std::string& line) {
  // On a blank line the comparison starts at the very end of the string, which std::string allows;
  // it compares an empty piece and finds no match.
  return line.compare(FirstNonBlank(line), 2, "|*") == 0;
}

}  // namespace

// ParseMarkup and ParseCode call each other: the lines here have lost one "!", so one that still
// starts with "!" was written with two and belongs to an embedded description. The depth is handed
// on unchanged, as ParseMarkup has already counted this sample.
std::vector<CodeLine> ParseCode(const TTextList& lines, int depth) {
  std::vector<CodeLine> code;
  int i = 0;
  while (i < lines.Count()) {
    const std::string& line = lines.ItemText(i);
    size_t start = FirstNonBlank(line);
    // A blank line gets '\0' and so falls to the last branch: unlike in prose, it stays in the
    // sample as a code line.
    char first = start < line.size() ? line[start] : '\0';
    CodeLine item;
    if (first == '|') {
      item.Kind = CodeLine::Kind::kRaw;
      item.Text = line.substr(start + 1);
      ++i;
    } else if (first == '!') {
      TTextList description;
      // The current line starts with "!", so the run takes at least one line and the loop moves
      // on.
      i = TakeBangRun(lines, i, description);
      item.Kind = CodeLine::Kind::kDescription;
      // Anchors are off here, so a "|<#name>" line in an embedded description comes out as a plain
      // raw line.
      item.Description = ParseMarkup(description, MarkupOptions{depth, false});
      code.push_back(std::move(item));
      // The line that ended the run is code, whatever it begins with.
      if (i >= lines.Count()) continue;
      // The item was just moved from and still has the description's kind, so a fresh one is
      // needed. A "|" line at this place keeps its bar and is code, not raw.
      item = CodeLine();
      item.Text = lines.ItemText(i++);
    } else {
      item.Text = line;
      ++i;
    }
    code.push_back(std::move(item));
  }
  return code;
}

bool TopicAnchorLine(const std::string& line, std::string& name, std::string& title) {
  std::string trimmed = TrimText(line);
  if (trimmed.compare(0, 3, "|<#") != 0) return false;
  // Positions count from 1 here: in "|<#Setup>First steps" the text left is "Setup>First steps",
  // the ">" is at 6, the name is its first 5 characters and the title starts at 7.
  std::string t = TextFrom(trimmed, 4);  // not trimmed again: blanks after "|<#" stay in the name
  int p = CharPos(t, '>');
  if (p == -1) return false;
  name = t.substr(0, static_cast<size_t>(p) - 1);
  title = TextFrom(t, p + 1);
  return true;
}

Markup ParseMarkup(const TTextList& source, const MarkupOptions& options) {
  // A topic-anchor line reads as the raw line of its anchor: that is where
  // the anchor stands, and how the lines of a sample page that holds one
  // have always been told apart.
  const TTextList* lines = &source;
  // Declared outside the block below because `lines` may point to it for the whole parse. Lines
  // are replaced in place, never added or removed, so one index fits the source, this copy,
  // is_anchor and anchor_names.
  TTextList with_anchors;
  std::vector<bool> is_anchor(static_cast<size_t>(source.Count()), false);
  std::vector<std::string> anchor_names(is_anchor.size());
  if (options.Anchors) {
    with_anchors = source;
    for (int i = 0; i < source.Count(); ++i) {
      std::string name, title;
      if (!TopicAnchorLine(source.ItemText(i), name, title)) continue;
      with_anchors.ReplaceAt(i, "| <a name=\"" + name + "\">");
      is_anchor[static_cast<size_t>(i)] = true;
      anchor_names[static_cast<size_t>(i)] = name;
    }
    lines = &with_anchors;
  }

  Markup out;
  int i = 0;
  while (i < lines->Count()) {
    const std::string& line = lines->ItemText(i);
    size_t start = FirstNonBlank(line);
    if (start == line.size()) {
      ++i;
      continue;
    }
    char first = line[start];
    char second = start + 1 < line.size() ? line[start + 1] : '\0';
    MarkupNode node;
    // Tested before the first characters are looked at: the rewritten anchor line starts with "|"
    // and would otherwise end up as a raw line.
    if (is_anchor[static_cast<size_t>(i)]) {
      node.Kind = MarkupKind::kTopicAnchor;
      node.Text = anchor_names[static_cast<size_t>(i)];
      // At the nesting limit a "!" line drops to the last branch and becomes prose with its "!"
      // kept.
      ++i;
    } else if (first == '!' && options.Depth < kMaxCodeNesting) {
      TTextList code;
      i = TakeBangRun(*lines, i, code);
      node.Kind = MarkupKind::kCode;
      node.Block = std::make_unique<MarkupBlock>();
      // With Depth 0, "!!!x" reaches ParseCode as "!!x" at depth 1; its embedded description is
      // "!x", parsed at Depth 1, which gives a code sample again, now at depth 2, holding "x".
      node.Block->Code = ParseCode(code, options.Depth + 1);
    } else if (first == '|' && second == '*') {
      node.Kind = MarkupKind::kSample;
      node.Text = line.substr(start + 2);
      node.Block = std::make_unique<MarkupBlock>();
      TTextList content;
      // Steps past the opening line first, or that line would close the sample at once. Samples do
      // not nest, since the next "|*" line closes this one; without one the sample runs to the
      // last line.
      for (++i; i < lines->Count(); ++i) {
        if (OpensOrClosesSample(lines->ItemText(i))) {
          ++i;  // the closing line gives nothing
          break;
        }
        node.Block->SampleLines.Append(lines->ItemText(i));
        // The content takes the source line, not the rewritten one, so that the nested parse
        // recognizes the anchor by itself; SampleLines keeps the rewritten form.
        content.Append(source.ItemText(i));
      }
      node.Block->Content = ParseMarkup(content, MarkupOptions{options.Depth, options.Anchors});
    } else {
      std::string text = line.substr(start);
      ++i;
      if (first == '|' && second == '&') {
        // The length test guards the two characters read after it. "|&A=" is a macro with an empty
        // body, while "|&a=x" has no valid name and is kept as a bad macro with the text "&a=x".
        if (text.size() >= 4 && IsMacroName(text[2]) && text[3] == '=') {
          node.Kind = MarkupKind::kMacro;
          node.MacroName = text[2];
          node.Text = text.substr(4);
        } else {
          node.Kind = MarkupKind::kBadMacro;
          node.Text = text.substr(1);
        }
      } else if (first == '|' && second == '#') {
        node.Kind = MarkupKind::kTopicTable;
        node.Text = TrimText(std::string_view(text).substr(2));
        // Pushed here because the break skips the push at the end of the loop. Inside a sample
        // page only the nested parse ends; the description around it goes on after the closing
        // line.
        out.push_back(std::move(node));
        break;
      } else if (first == '|') {
        node.Kind = MarkupKind::kRaw;
        node.Text = text.substr(1);
      } else {
        // The kind stays kProse, the default of a new node. Trailing blanks are kept.
        node.Text = std::move(text);
      }
    }
    out.push_back(std::move(node));
  }
  return out;
}

bool IsMacroName(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// An empty or all-blank line gives its length, so a caller must compare with the size before it
// reads a character there.
size_t FirstNonBlank(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  return i;
}

// A node owns its block through a unique_ptr and cannot simply be copied, so this goes field by
// field and calls itself for nested trees. A field added to MarkupNode, MarkupBlock or CodeLine
// must be added here as well, or copies lose it.
Markup CloneMarkup(const Markup& markup) {
  Markup out;
  out.reserve(markup.size());
  for (const MarkupNode& node : markup) {
    MarkupNode copy;
    copy.Kind = node.Kind;
    copy.MacroName = node.MacroName;
    copy.Text = node.Text;
    if (node.Block) {
      copy.Block = std::make_unique<MarkupBlock>();
      copy.Block->Content = CloneMarkup(node.Block->Content);
      copy.Block->SampleLines = node.Block->SampleLines;
      copy.Block->PageName = node.Block->PageName;
      for (const CodeLine& line : node.Block->Code) {
        CodeLine c;
        c.Kind = line.Kind;
        c.Text = line.Text;
        c.Description = CloneMarkup(line.Description);
        copy.Block->Code.push_back(std::move(c));
      }
    }
    out.push_back(std::move(copy));
  }
  return out;
}

// The block is made even for empty content. MacroName stays 0, so a list is unnumbered and a table
// holds parameters until the caller sets the mark.
MarkupNode MarkupOf(MarkupKind kind, Markup content, std::string text) {
  MarkupNode node;
  node.Kind = kind;
  node.Text = std::move(text);
  node.Block = std::make_unique<MarkupBlock>();
  node.Block->Content = std::move(content);
  return node;
}

namespace {

// The name for kinds written as name[...]; nullptr sends DumpMarkup on to its own switch.
// MacroName picks between the two forms of a list and of a table.
const char* PlainName(const MarkupNode& node) {
  switch (node.Kind) {
    case MarkupKind::kParagraph:
      return "para";
    case MarkupKind::kList:
      return node.MacroName == '1' ? "ol" : "list";
    case MarkupKind::kListItem:
      return "li";
    case MarkupKind::kParams:
      return node.MacroName == 'v' ? "values" : "params";
    case MarkupKind::kParam:
      return "param";
    case MarkupKind::kReturns:
      return "returns";
    case MarkupKind::kRaises:
      return "raises";
    case MarkupKind::kSeeAlso:
      return "seealso";
    case MarkupKind::kDeprecated:
      return "deprecated";
    case MarkupKind::kBold:
      return "b";
    case MarkupKind::kItalic:
      return "i";
    case MarkupKind::kLink:
      return "link";
    default:
      return nullptr;
  }
}

}  // namespace

// Works depth first, with one space between neighbours: a paragraph holding bold "x" gives
// para[b[text{x}]]. Texts are written unescaped, so braces in them look like those of the form.
std::string DumpMarkup(const Markup& markup) {
  std::string out;
  for (const MarkupNode& node : markup) {
    if (!out.empty()) out += ' ';
    if (const char* name = PlainName(node)) {
      out += name;
      if (node.Kind == MarkupKind::kParam || node.Kind == MarkupKind::kLink)
        out += "{" + node.Text + "}";
      // A node without a block is written with empty brackets.
      out += "[" + (node.Block ? DumpMarkup(node.Block->Content) : std::string()) + "]";
      continue;
    }
    switch (node.Kind) {
      case MarkupKind::kText:
        out += "text{" + node.Text + "}";
        break;
      case MarkupKind::kCodeSpan:
        out += "tt{" + node.Text + "}";
        break;
      case MarkupKind::kLineBreak:
        out += "br";
        break;
      case MarkupKind::kProse:
        out += "prose{" + node.Text + "}";
        break;
      case MarkupKind::kRaw:
        out += "raw{" + node.Text + "}";
        break;
      case MarkupKind::kMacro:
        out += std::string("macro{") + node.MacroName + "=" + node.Text + "}";
        break;
      case MarkupKind::kBadMacro:
        out += "badmacro{" + node.Text + "}";
        break;
      case MarkupKind::kTopicAnchor:
        out += "anchor{" + node.Text + "}";
        break;
      case MarkupKind::kTopicTable:
        out += "topics{" + node.Text + "}";
        break;
      case MarkupKind::kSample:
        // Samples and code samples need their block here, and ParseMarkup makes one for both.
        // Until the page is named, "|*Demo" gives "sample{Demo|}" before its content.
        out += "sample{" + node.Text + "|" + node.Block->PageName + "}[" +
               DumpMarkup(node.Block->Content) + "]";
        break;
      case MarkupKind::kCode: {
        out += "code{";
        // A flag is needed because `out` already holds "code{" here. The lines "!x", "!|y" and
        // "!!z" give code{c:x r:y d:[prose{z}]}.
        bool first = true;
        for (const CodeLine& line : node.Block->Code) {
          if (!first) out += ' ';
          first = false;
          if (line.Kind == CodeLine::Kind::kCode) out += "c:" + line.Text;
          if (line.Kind == CodeLine::Kind::kRaw) out += "r:" + line.Text;
          if (line.Kind == CodeLine::Kind::kDescription)
            out += "d:[" + DumpMarkup(line.Description) + "]";
        }
        out += "}";
        break;
      }
      default:
        break;
    }
  }
  return out;
}

}  // namespace scrivane
