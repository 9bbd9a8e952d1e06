// Pascal syntax highlighting. WriteCodeBlock cuts each code line at the code
// delimiters and colours reserved words, string literals and line comments,
// linking names it can resolve; WriteDeclaration cuts a declaration at the
// declaration delimiters, bolds the declaration keywords, highlights the
// declared name and links the others, unit-qualified names included.
#include "output/classic/highlight.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "model/lookup.h"
#include "output/classic/context.h"
#include "output/classic/description.h"
#include "output/classic/links.h"
#include "support/text.h"

namespace scrivane {

namespace {

// A word of code ends before any of these, and each one starts a token of its own in
// CodeLinePieces.
constexpr std::string_view kCodeDelimiters = " ,.;:()[]{/*$#<>=-+'";
// These cut text that is already escaped, so angle brackets no longer occur in it and the
// semicolon also ends each entity: "TList<T>" falls into "TList&lt", ";", "T&gt" and ";".
constexpr std::string_view kDeclarationDelimiters = " .,;()[]+-:";
// The declaration delimiters without the dot, plus, minus and colon. A name followed by one of
// those four is not taken as the second half of a qualified name.
constexpr std::string_view kQualifiedNameEnds = " (),;[]";

// The size must follow the number of words. Too small does not compile; too large fills the end
// with empty entries, and an empty entry would match an empty word.
constexpr std::array<std::string_view, 52> kCodeReservedWords = {
    "asm",     "assembler", "as",       "and",     "begin",     "break",  "boolean",  "continue",
    "case",    "const",     "class",    "do",      "downto",    "div",    "end",      "else",
    "for",     "forward",   "function", "goto",    "if",        "in",     "is",       "inherited",
    "integer", "library",   "mod",      "of",      "or",        "object", "override", "procedure",
    "program", "interface", "property", "private", "protected", "repeat", "shl",      "shr",
    "string",  "to",        "type",     "then",    "threadvar", "unit",   "until",    "var",
    "virtual", "while",     "with",     "xor"};

// "case" stands in the list twice.
constexpr std::array<std::string_view, 61> kDeclarationKeywords = {"procedure",
                                                                   "function",
                                                                   "constructor",
                                                                   "destructor",
                                                                   "var",
                                                                   "const",
                                                                   "array",
                                                                   "record",
                                                                   "object",
                                                                   "of",
                                                                   "override",
                                                                   "virtual",
                                                                   "dynamic",
                                                                   "reintroduce",
                                                                   "overload",
                                                                   "assembler",
                                                                   "asm",
                                                                   "begin",
                                                                   "end",
                                                                   "class",
                                                                   "property",
                                                                   "read",
                                                                   "write",
                                                                   "set",
                                                                   "integer",
                                                                   "string",
                                                                   "boolean",
                                                                   "double",
                                                                   "float",
                                                                   "dword",
                                                                   "word",
                                                                   "byte",
                                                                   "char",
                                                                   "pointer",
                                                                   "pchar",
                                                                   "tobject",
                                                                   "case",
                                                                   "abstract",
                                                                   "packed",
                                                                   "type",
                                                                   "case",
                                                                   "is",
                                                                   "as",
                                                                   "in",
                                                                   "if",
                                                                   "interface",
                                                                   "then",
                                                                   "else",
                                                                   "try",
                                                                   "finally",
                                                                   "on",
                                                                   "except",
                                                                   "initialization",
                                                                   "finalization",
                                                                   "label",
                                                                   "out",
                                                                   "default",
                                                                   "nodefault",
                                                                   "stored",
                                                                   "implements",
                                                                   "resourcestring"};

// The size is a template parameter so that both lists, which differ in length, share one search.
// The search is linear and needs no sorted list.
template <size_t N>
bool InWordList(const std::array<std::string_view, N>& list, std::string_view word) {
  for (std::string_view entry : list)
    if (SameTextAscii(word, entry)) return true;
  return false;
}

// Whoever writes this opening must close the same four elements in reverse order, as
// WriteCodeBlock does at its end and before each description line.
std::string CodeBlockOpening(const TPageColors& colors) {
  return "<p align=left><font face=\"Courier\" color=\"" + colors.Other + "\"><b><pre>";
}

// The closing quote of a string literal whose opening quote was at `open`:
// the first quote not directly followed by another one (a doubled quote
// belongs to the literal).
size_t ClosingQuote(const std::string& text, size_t open) {
  size_t i = open + 1;
  while (i < text.size()) {
    if (text[i] == '\'') {
      // In 'it''s' the quotes at 3 and 4 are a pair, so the search goes on at 5 and returns 6.
      // Without the step of two, the second quote of the pair would pass for the end. The result
      // is npos when the line ends inside the literal.
      if (i + 1 < text.size() && text[i + 1] == '\'') {
        i += 2;
        continue;
      }
      return i;
    }
    ++i;
  }
  return std::string::npos;
}

// The pieces being gathered: neighbouring plain texts that are not bold
// join into one piece.
struct Pieces {
  std::vector<CodePiece> list;
  void Add(CodePiece::Kind kind, std::string text, std::string target = std::string(),
           bool bold = false) {
    // Bold text stays apart because the flag holds for a whole piece. On joining, the target is
    // dropped, which loses nothing as plain text is added without one.
    if (kind == CodePiece::Kind::kText && !bold && !list.empty() &&
        list.back().kind == CodePiece::Kind::kText && !list.back().bold) {
      list.back().text += text;
      return;
    }
    list.push_back({kind, std::move(text), std::move(target), bold});
  }
  void Text(std::string text) { Add(CodePiece::Kind::kText, std::move(text)); }
};

// A dotted unit name in a declaration, `length` characters at `pos`:
// "U.W" links to W on U's page when U declares W (and is written plain
// otherwise), as a qualified name does; U alone links to U's page. Returns
// the position after what was written.
size_t DottedUnitNamePieces(const RenderContext& ctx, Pieces& out, const std::string& text,
                            size_t pos, size_t length) {
  std::string unit = text.substr(pos, length);
  std::string page = UnitLink(ctx, unit);
  size_t end = pos + length;
  if (end + 1 < text.size() && text[end] == '.') {
    size_t q = text.find_first_of(kDeclarationDelimiters, end + 1);
    if (q == std::string::npos) q = text.size();
    std::string name = text.substr(end + 1, q - end - 1);
    // The name after the dot counts only when it runs to the end of the text or to a
    // qualified-name end. With the unit System.Classes, "System.Classes.TList;" has length 14, the
    // name spans 15 to 19, and 20 is returned, the place of the semicolon.
    if (!name.empty() &&
        (q == text.size() || kQualifiedNameEnds.find(text[q]) != std::string_view::npos)) {
      if (!page.empty() && !DeclarationLink(ctx, &unit, name).empty()) {
        out.Text(" ");
        out.Add(CodePiece::Kind::kLink, unit + "." + name, page + "#" + LinkName(name));
      } else {
        out.Text(unit + "." + name);
      }
      return q;
    }
  }
  // Reached when no usable name follows. The position returned may then be that of a dot, which
  // the caller writes as a delimiter before it looks at the next word on its own.
  if (page.empty())
    out.Text(unit);
  else
    out.Add(CodePiece::Kind::kLink, unit, page);
  return end;
}

}  // namespace

// Cuts one line from left to right, each turn taking at least one character. The texts of the
// pieces put together give the line back unchanged: nothing is escaped, trimmed or added here.
std::vector<CodePiece> CodeLinePieces(const RenderContext& ctx, const std::string& line) {
  Pieces out;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t p = line.find_first_of(kCodeDelimiters, pos);
    // Looked for before the token is cut, because the dot is a delimiter and would split
    // System.SysUtils after its first six letters. The lookup is skipped when a delimiter stands
    // at the cursor. Only the unit name is taken; a dot and a name after it are left to the next
    // turns.
    if (size_t length = p == pos ? 0 : DottedUnitNameAt(*ctx.library, line, pos); length > 0) {
      std::string unit = line.substr(pos, length);
      std::string page = UnitLink(ctx, unit);
      if (page.empty())
        out.Text(unit);
      else
        out.Add(CodePiece::Kind::kLink, unit, page);
      pos += length;
      continue;
    }
    // A token is one delimiter, or the word up to the next delimiter or the end of the line. It is
    // never empty, so reading its first character below is valid.
    size_t end = p == std::string::npos ? line.size() : (p == pos ? pos + 1 : p);
    std::string token = line.substr(pos, end - pos);
    pos = end;
    switch (token[0]) {
      case ' ':
      case '#':
      case '$':
      case '(':
      case ')':
      case '*':
      case '+':
      case ',':
      case '-':
      case '.':
      case ';':
      case '=':
      case '[':
      case ']':
        out.Text(token);
        break;
      case ':':
      case '<':
      case '>':
        // Keeps ":=", "<=" and ">=" in one token by taking the equals sign along.
        if (pos < line.size() && line[pos] == '=') {
          token += '=';
          ++pos;
        }
        out.Text(token);
        break;
      case '\'': {
        // The cursor already stands after the opening quote, so the quote itself is at pos - 1. A
        // quote that is not closed on this line becomes plain text and the words after it are
        // coloured as code.
        size_t close = ClosingQuote(line, pos - 1);
        if (close == std::string::npos) {
          out.Text(token);
          break;
        }
        // The length counts both quotes. In "s:='a''b'" the literal opens at 3, pos is 4 and close
        // is 8, which gives 8 - 4 + 2 = 6 characters.
        out.Add(CodePiece::Kind::kString, line.substr(pos - 1, close - pos + 2));
        pos = close + 1;
        break;
      }
      case '/':
        if (pos < line.size() && line[pos] == '/') {
          // The first slash was taken as the token, so it is put back in front. The comment takes
          // the whole rest of the line, and no word in it is looked up or coloured.
          out.Add(CodePiece::Kind::kComment, "/" + line.substr(pos));
          return std::move(out.list);
        }
        out.Text(token);
        break;
      default:
        // Reserved words are tested before names, so a documented item that shares its name with
        // one is not linked in code.
        if (InWordList(kCodeReservedWords, token)) {
          out.Add(CodePiece::Kind::kKeyword, token);
        } else if (std::string target = ResolveName(ctx, token); !target.empty()) {
          out.Add(CodePiece::Kind::kLink, token, target);
        } else {
          out.Text(token);
        }
    }
  }
  // The list is a member of a local object, which a plain return would copy; the move avoids that.
  return std::move(out.list);
}

namespace {

// The type parameters that a declaration's names may stand for: those of the
// declared item, of the class it is a member of, and those its text gives
// right after its name (a generic method's, "Map<R>").
std::vector<std::string> TypeParamsOf(const std::string& decl_text, const TDocItem* item) {
  std::vector<std::string> names;
  if (item == nullptr) return names;
  auto add = [&names](const std::string& params) {
    for (std::string& name : TypeParamNames(params)) names.push_back(std::move(name));
  };
  // A member may use the parameters of its class as well as its own, so both sets are gathered.
  // Duplicates do no harm, since the list is only searched.
  add(item->TypeParams);
  if (item->Parent != nullptr && item->Parent->Kind == ItemKind::kClass)
    add(item->Parent->TypeParams);
  // Searches the declaration before escaping, where the bracket is still a single character. In
  // "function Map<R>(x: R)" the name is found at 9, the bracket opens at 12 and closes at 14, and
  // "<R>" is added.
  size_t at = decl_text.find(item->Name + "<");
  if (at != std::string::npos) {
    size_t open = at + item->Name.size();
    // The depth finds the bracket that closes the first one, so a constraint with type arguments
    // of its own, as in "<T: IList<T>>", does not end the list early. If the brackets never
    // balance, nothing is added.
    int depth = 0;
    for (size_t end = open; end < decl_text.size(); ++end) {
      if (decl_text[end] == '<') ++depth;
      if (decl_text[end] == '>' && --depth == 0) {
        add(decl_text.substr(open, end - open + 1));
        break;
      }
    }
  }
  return names;
}

}  // namespace

// Each turn tries, in this order, a last word, a delimiter, a dotted unit name, a keyword, a
// qualified name and a single name. The order matters, as the earlier forms would otherwise be
// split or linked by the later ones. The texts of the pieces are already escaped.
std::vector<CodePiece> DeclarationPieces(const RenderContext& ctx, const std::string& decl_text,
                                         const TDocItem* item) {
  // A type parameter stands for a type here only: it links to no declaration
  // of its name elsewhere.
  const std::vector<std::string> type_params = TypeParamsOf(decl_text, item);
  // Escaping comes first so that the pieces can go into HTML as they are. From here on, positions
  // refer to the escaped text and not to decl_text.
  std::string text = EscapeHtml(decl_text);
  Pieces out;
  size_t pos = 0;
  // A word escaped with "&" ("&amp;Type") is a name, never a keyword; inside
  // a quoted string ('Save &As') the "&" escapes nothing.
  auto escaped = [&text, &pos] {
    // Reads the cursor as it is now, so it must be called before pos moves on. In "&amp;Type:
    // Integer" the word starts at 5, right after the five characters of the entity. An odd number
    // of quotes before the cursor means it is inside a string; a doubled quote adds two and leaves
    // the parity alone.
    return pos >= 5 && text.compare(pos - 5, 5, "&amp;") == 0 &&
           std::count(text.begin(), text.begin() + static_cast<long>(pos), '\'') % 2 == 0;
  };
  while (pos < text.size()) {
    size_t p = text.find_first_of(kDeclarationDelimiters, pos);
    if (p == std::string::npos) {
      // No delimiter is left, so this is the last word. It becomes a keyword or plain text and is
      // not looked up as a name.
      std::string token = text.substr(pos);
      out.Add(IsDeclarationKeyword(token) && !escaped() ? CodePiece::Kind::kKeyword
                                                        : CodePiece::Kind::kText,
              token);
      break;
    }
    if (p == pos) {
      out.Text(std::string(1, text[p]));
      ++pos;
      continue;
    }
    // Must come before the word is cut at p, since the first dot of a dotted unit name is itself a
    // delimiter. The helper returns a position past what it wrote, so the loop moves on.
    if (size_t length = DottedUnitNameAt(*ctx.library, text, pos); length > 0) {
      pos = DottedUnitNamePieces(ctx, out, text, pos, length);
      continue;
    }
    std::string word = text.substr(pos, p - pos);
    char delimiter = text[p];
    // A keyword counts only before a space, an opening parenthesis or a semicolon. The delimiter
    // stays at the cursor and is written in the next turn.
    if ((delimiter == ' ' || delimiter == '(' || delimiter == ';') && IsDeclarationKeyword(word) &&
        !escaped()) {
      out.Add(CodePiece::Kind::kKeyword, word);
      pos = p;
      continue;
    }
    if (delimiter == '.' && p + 1 < text.size() && !IsBlank(text[p + 1])) {
      // A qualified name Q.W: linked to W's anchor on Q's page when Q is a
      // unit that declares W, or a documented declaration named Q.
      const std::string& qualifier = word;
      size_t w_start = p + 1;
      size_t q = text.find_first_of(kDeclarationDelimiters, w_start);
      if (q == std::string::npos) {
        out.Text(qualifier + "." + text.substr(w_start));
        break;
      }
      // Gives up only the first part and starts again at the second. In "A.B.C;" this writes "A."
      // and the next turn takes "B.C" as the pair; in "0..9" it writes "0." and goes on at the
      // second dot.
      if (kQualifiedNameEnds.find(text[q]) == std::string_view::npos) {
        out.Text(qualifier + ".");
        pos = w_start;
        continue;
      }
      std::string name = text.substr(w_start, q - w_start);
      pos = q;
      // A type declared inside another (TOuter.TInner): its own item, or the
      // declaration being written.
      if (const TDocItem* nested = FindAnyUnitChild(*ctx.library, qualifier + "." + name)) {
        std::string shown = qualifier + "." + name;
        if (nested == item || nested == ctx.CurrentDecl)
          out.Add(CodePiece::Kind::kOwnName, shown);
        else
          out.Add(CodePiece::Kind::kLink, shown, PageName(nested));
        continue;
      }
      std::string page = UnitLink(ctx, qualifier);
      // A qualifier that names a unit is not tried as a declaration as well: when the unit does
      // not declare the name, the pair stays plain.
      if (!page.empty()) {
        if (DeclarationLink(ctx, &qualifier, name).empty()) page.clear();
      } else {
        page = DeclarationLink(ctx, nullptr, qualifier);
      }
      if (page.empty()) {
        out.Text(qualifier + "." + name);
      } else {
        out.Text(" ");
        out.Add(CodePiece::Kind::kLink, qualifier + "." + name, page + "#" + LinkName(name));
      }
      continue;
    }
    pos = p;
    // A generic's name touches its type arguments ("TList&lt;T&gt;"): the
    // name is looked up without the bracket that follows it.
    std::string bracket;
    // For "TList&lt" the last three characters go into bracket and TList is left to look up. The
    // entity's semicolon is the delimiter at p and follows in the next turn, so bracket must be
    // written directly after the name on each path below.
    for (const char* escaped : {"&lt", "&gt"}) {
      if (word.size() > 3 && word.compare(word.size() - 3, 3, escaped) == 0) {
        bracket = escaped;
        word.resize(word.size() - 3);
      }
    }
    // Tested before any lookup, so the declared name is highlighted and not linked, even where it
    // stands for a type parameter too.
    if (ctx.CurrentDecl != nullptr && word == ctx.CurrentDecl->Name) {
      out.Add(CodePiece::Kind::kOwnName, word);
      out.Text(bracket);
      continue;
    }
    std::string target;
    if (std::find(type_params.begin(), type_params.end(), word) == type_params.end())
      target = ResolveName(ctx, word);
    if (target.empty()) {
      out.Text(word + bracket);
      continue;
    }
    // On a unit page, the name of the class being written stands out in bold wherever it occurs in
    // the declaration.
    bool bold =
        ctx.WritingUnitPage && ctx.CurrentClass != nullptr && word == ctx.CurrentClass->Name;
    // No link from a declaration to its own anchor.
    std::string own_anchor(1, '#');
    if (item != nullptr) own_anchor += LinkName(item->Name);
    // Compares the end of the target with the item's anchor: for an item Draw and an anchor
    // "#Draw", a target ending in "#Draw" counts as its own, whatever page comes before it.
    // Without an item nothing is its own.
    bool own =
        item != nullptr && target.size() >= own_anchor.size() &&
        target.compare(target.size() - own_anchor.size(), own_anchor.size(), own_anchor) == 0;
    if (own)
      out.Add(CodePiece::Kind::kText, word, std::string(), bold);
    else
      out.Add(CodePiece::Kind::kLink, word, target, bold);
    out.Text(bracket);
  }
  return std::move(out.list);
}

namespace {

std::string HighlightedCodeLine(const RenderContext& ctx, const std::string& line) {
  const TPageColors& colors = ctx.settings->Colors;
  std::string out;
  for (const CodePiece& piece : CodeLinePieces(ctx, line)) {
    switch (piece.kind) {
      case CodePiece::Kind::kText:
      // CodeLinePieces yields no own-name pieces; the case is here so that the switch covers every
      // kind.
      case CodePiece::Kind::kOwnName:
        out += piece.text;
        break;
      case CodePiece::Kind::kKeyword:
        out += "<font color=\"" + colors.ReservedWord + "\"><b>" + piece.text + "</b></font>";
        break;
      case CodePiece::Kind::kString:
        out += "<font color=\"" + colors.String + "\">" + piece.text + "</font>";
        break;
      case CodePiece::Kind::kComment:
        // The block around the line is bold, so a comment ends the bold before its text and starts
        // it again afterwards. Both halves are needed to keep the lines that follow bold.
        out += "</b><font color=\"" + colors.Comment + "\"><em>" + piece.text + "</em></font><b>";
        break;
      case CodePiece::Kind::kLink:
        out += "<a href=" + piece.target + "><font color=\"" + colors.Other + "\">" + piece.text +
               "</font></a>";
        break;
    }
  }
  return out;
}

}  // namespace

bool IsDeclarationKeyword(const std::string& word) {
  return InWordList(kDeclarationKeywords, word);
}

void WriteCodeBlock(RenderContext& ctx, TTextList& out, const std::vector<CodeLine>& code) {
  const TPageColors& colors = ctx.settings->Colors;
  ctx.WritingCode = true;
  out.Append(CodeBlockOpening(colors));
  for (const CodeLine& line : code) {
    switch (line.Kind) {
      case CodeLine::Kind::kRaw:
        // A raw line goes out as it stands, neither cut into pieces nor escaped, in the text font
        // and colour.
        out.Append("<font face=\"Arial\" color=\"" + colors.TxColor + "\">" + line.Text +
                   "</font>");
        break;
      case CodeLine::Kind::kDescription:
        // Prose cannot stand in preformatted text, so the block is closed for the description and
        // a new one opened after it. A block is thus open again after each kind of line, as the
        // closing line at the end expects.
        out.Append("</pre></b></font></p><p><font face=\"Arial\" color=\"" + colors.TxColor +
                   "\">");
        WriteMarkup(ctx, out, line.Description);
        out.Append("</font></p>" + CodeBlockOpening(colors));
        break;
      case CodeLine::Kind::kCode:
        out.Append(HighlightedCodeLine(ctx, line.Text));
        break;
    }
  }
  out.Append("</pre></b></font></p>");
  ctx.WritingCode = false;
}

// An empty colour selects the name colour of the settings. Colours are given without the leading
// hash, which is added here.
void WriteDeclaration(const RenderContext& ctx, TTextList& out, const std::string& decl_text,
                      const TDocItem* item, const std::string& colour) {
  const TPageColors& colors = ctx.settings->Colors;
  std::string line;
  for (const CodePiece& piece : DeclarationPieces(ctx, decl_text, item)) {
    std::string shown = piece.bold ? "<b>" + piece.text + "</b>" : piece.text;
    switch (piece.kind) {
      case CodePiece::Kind::kText:
      // DeclarationPieces yields no string or comment pieces; if it did, they would be written as
      // plain text.
      case CodePiece::Kind::kString:
      case CodePiece::Kind::kComment:
        line += shown;
        break;
      case CodePiece::Kind::kKeyword:
        line += "<b>" + piece.text + "</b>";
        break;
      case CodePiece::Kind::kOwnName:
        line += "<font color=\"#" + colors.Class + "\"><b>" + piece.text + "</b></font>";
        break;
      case CodePiece::Kind::kLink:
        line += "<a href=" + piece.target + ">" + shown + "</a>";
        break;
    }
  }
  // The trim takes off the space that stands before a linked qualified name when the declaration
  // begins with one.
  out.Append("<font face=\"Courier\" color=\"#" + (colour.empty() ? colors.Name : colour) + "\">" +
             TrimText(line) + "</font>");
}

}  // namespace scrivane
