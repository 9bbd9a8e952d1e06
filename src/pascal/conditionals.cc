#include "pascal/conditionals.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pascal/directives.h"
#include "pascal/skippers.h"
#include "pascal/symbols.h"
#include "pascal/tokenizer.h"
#include "support/text.h"

namespace scrivane {

namespace {

struct Token {
  TSourcePos pos;
  std::string text;
  int depth = 0;            // parentheses and brackets open before the token
  bool in_uses = false;     // the token stands in a uses clause
  signed char nesting = 0;  // +1 "(" or "[", -1 ")" or "]"
  signed char body = 0;     // +1 opens a structured type's body, -1 its "end"
  bool dropped = false;
};

struct Branch {
  TSourcePos from;  // just after the directive that opens it
  TSourcePos to;    // where the next directive of its group begins
  // Whether the compiler reads it when it reads the group, as far as the
  // unit's own symbols tell.
  Reach reach = Reach::kMaybe;
};

using Group = std::vector<Branch>;

bool IsBranchEndWord(const std::string& t) {
  return IsOneOf(t, {"interface", "type", "const", "var", "threadvar", "resourcestring", "private",
                     "protected", "public", "published", "automated"});
}

// A word that begins a section or a unit-level declaration.
bool IsSectionStart(const std::string& t) {
  return IsBranchEndWord(t) || IsOneOf(t, {"uses", "implementation", "procedure", "function",
                                           "operator", "property", "end"});
}

// A structured type's keyword opens a body when it follows "=", "packed",
// "bitpacked" or ":" (a record also "of": the element type of an array) and
// the declaration is neither a forward one ("class;"), a metaclass ("class
// of"), nor one without body ("class(TBase);").
bool OpensBody(const std::vector<Token>& tokens, size_t i) {
  const std::string& t = tokens[i].text;
  if (!IsOneOf(t, {"class", "object", "record", "interface", "dispinterface"})) return false;
  if (i == 0) return false;
  const std::string& before = tokens[i - 1].text;
  if (!IsOneOf(before, {"=", "packed", "bitpacked", ":"}) &&
      !(SameTextAscii(before, "of") && SameTextAscii(t, "record")))
    return false;
  size_t j = i + 1;
  if (j < tokens.size() && tokens[j].text == "(") {
    int depth = 0;
    for (; j < tokens.size(); ++j) {
      if (tokens[j].text == "(") ++depth;
      if (tokens[j].text == ")" && --depth == 0) break;
    }
    ++j;
  } else if (j < tokens.size() && SameTextAscii(tokens[j].text, "of")) {
    return false;
  }
  return j >= tokens.size() || tokens[j].text != ";";
}

std::vector<Token> InterfaceTokens(TSourceUnit& unit, const TSourcePos& implementation) {
  std::vector<Token> tokens;
  TSourcePos pos;
  for (std::string t = NextToken(unit, pos); !t.empty(); t = NextToken(unit, pos)) {
    if (implementation.Line != -1 && ComparePos(unit.LastTokenPos, implementation) >= 0) break;
    Token token;
    token.pos = unit.LastTokenPos;
    token.text = std::move(t);
    tokens.push_back(std::move(token));
  }
  int depth = 0;
  bool in_uses = false;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    token.depth = depth;
    token.in_uses = in_uses;
    const std::string& t = token.text;
    if (t == "(" || t == "[") token.nesting = 1;
    if (t == ")" || t == "]") token.nesting = -1;
    depth += token.nesting;
    if (SameTextAscii(t, "uses")) in_uses = true;
    if (t == ";" && depth <= 0) in_uses = false;
    if (OpensBody(tokens, i)) token.body = 1;
    if (SameTextAscii(t, "end")) token.body = -1;
  }
  return tokens;
}

// The groups of the directives, each once it is closed: inner groups come
// before the groups around them. The unit's own symbols (`symbols`, as they
// stand before the first directive) are followed through the directives, so
// that each branch knows whether the compiler reads it.
std::vector<Group> ClosedGroups(const std::vector<TDirective>& directives, TSymbols symbols) {
  struct Open {
    Group group;
    TSourcePos from;
  };
  std::vector<Open> open;
  std::vector<Group> closed;
  TDirectiveWalk walk{std::move(symbols), {}};
  for (const TDirective& d : directives) {
    const std::string& n = d.Name;
    const bool opens = n == "IFDEF" || n == "IFNDEF" || n == "IF" || n == "IFOPT";
    Reach reach;
    if (!walk.Take(d, reach)) {
      if (opens) open.push_back({Group(), d.End});
      continue;
    }
    Open& o = open.back();
    o.group.push_back({o.from, d.Start, reach});
    o.from = d.End;
    if (n == "ENDIF" || n == "IFEND") {
      closed.push_back(std::move(o.group));
      open.pop_back();
    }
  }
  return closed;
}

// Whether the raw line holds "$define" or "$undef" in any letter case: a
// line that may set a symbol.
bool MaySetSymbol(const std::string& line) {
  for (size_t i = line.find('$'); i != std::string::npos; i = line.find('$', i + 1)) {
    std::string word = LowerText(std::string_view(line).substr(i + 1, 6));
    if (word == "define" || word.compare(0, 5, "undef") == 0) return true;
  }
  return false;
}

// The symbols the unit sets, in its interface (with its include files) and
// in the rest of its text, each undefined before the first setting.
TSymbols UnitSymbols(TSourceUnit& unit, const std::vector<TDirective>& interface_directives,
                     const TSourcePos& implementation) {
  if (implementation.Line == -1) return OwnSymbols(interface_directives);
  // The rest is cleaned only when one of its lines may set a symbol.
  bool may_set = false;
  for (int line = implementation.Line + 1; line < unit.Lines.Count() && !may_set; ++line)
    may_set = MaySetSymbol(unit.Lines.ItemText(line));
  if (!may_set) return OwnSymbols(interface_directives);
  std::vector<TDirective> all = interface_directives;
  for (TDirective& d : DirectivesOfRest(unit)) all.push_back(std::move(d));
  return OwnSymbols(all);
}

size_t FirstTokenAt(const std::vector<Token>& tokens, const TSourcePos& pos) {
  return static_cast<size_t>(std::lower_bound(tokens.begin(), tokens.end(), pos,
                                              [](const Token& t, const TSourcePos& p) {
                                                return ComparePos(t.pos, p) < 0;
                                              }) -
                             tokens.begin());
}

struct Dropped {
  size_t before;  // the first token after the blanked range
  int nesting;    // the parentheses and brackets the range held open
};

// What a branch holds, counted over the tokens its inner groups leave.
struct BranchShape {
  int nesting = 0;  // parentheses and brackets opened minus closed
  int body = 0;     // structured type bodies opened minus closed
  const Token* first = nullptr;
  const Token* last = nullptr;
};

BranchShape ShapeOf(const std::vector<Token>& tokens, const Branch& b) {
  BranchShape shape;
  for (size_t i = FirstTokenAt(tokens, b.from); i < tokens.size(); ++i) {
    if (ComparePos(tokens[i].pos, b.to) >= 0) break;
    if (tokens[i].dropped) continue;
    shape.nesting += tokens[i].nesting;
    shape.body += tokens[i].body;
    if (!shape.first) shape.first = &tokens[i];
    shape.last = &tokens[i];
  }
  return shape;
}

// The branch of a group that is read, or -1 when every branch is read.
//
// A group of several branches that splits a declaration is read by its
// first whole branch: one that closes what it opens and, where declarations
// follow one another, is empty or ends on ";", a section word or a
// visibility word. When no branch is whole, the first is read.
//
// A group of one branch is read, unless it stands where a declaration or a
// section begins (after a ";", a section word or a visibility word), holds
// something that does not end as a declaration does, begins with no
// directive and continues nothing: it ends a sentence, or a section or a
// declaration begins after it. Such groups hold a message or a stray word
// that stops compilers that cannot build the unit.
int BranchToRead(const std::vector<Token>& tokens, const Group& group,
                 const std::vector<Dropped>& dropped) {
  size_t first = FirstTokenAt(tokens, group.front().from);
  bool in_uses = first < tokens.size() && tokens[first].in_uses;
  int depth = first < tokens.size() ? tokens[first].depth : 0;
  for (const Dropped& d : dropped)
    if (d.before <= first) depth -= d.nesting;
  const bool between_declarations = depth <= 0 && !in_uses;
  std::vector<BranchShape> shapes;
  for (const Branch& b : group) shapes.push_back(ShapeOf(tokens, b));
  auto ends_well = [&](const BranchShape& s) {
    return !s.last || !between_declarations || s.last->text == ";" ||
           IsBranchEndWord(LowerText(s.last->text));
  };
  const Token* before = nullptr;
  for (size_t i = first; i > 0 && !before;)
    if (!tokens[--i].dropped) before = &tokens[i];
  if (group.size() == 1) {
    const BranchShape& s = shapes.front();
    bool at_start = !before || before->text == ";" || IsBranchEndWord(LowerText(before->text)) ||
                    SameTextAscii(before->text, "interface");
    const Token* after = nullptr;
    for (size_t i = FirstTokenAt(tokens, group.back().to); i < tokens.size() && !after; ++i)
      if (!tokens[i].dropped) after = &tokens[i];
    // What follows shows that the branch continues no declaration: it ends
    // a sentence, or a section or a declaration begins after it.
    bool continues_nothing =
        s.last && (s.last->text == "." || !after || IsSectionStart(LowerText(after->text)));
    bool stray = between_declarations && at_start && s.first && !ends_well(s) &&
                 continues_nothing && !IsRoutineDirective(s.first->text) &&
                 !IsNewerRoutineDirective(s.first->text);
    return stray ? static_cast<int>(group.size()) : -1;
  }
  // Opened in the middle of a declaration: a value or a type follows.
  bool mid_declaration =
      before && IsOneOf(before->text, {"=", ":", ",", "+", "-", "*", "/", "of", "to", "."});
  bool splits = (depth > 0 || mid_declaration) && !in_uses;
  // Branches that each open a section ("{$IFDEF X}resourcestring{$ELSE}const")
  // give one section its keyword.
  bool section_words = true;
  for (const BranchShape& s : shapes)
    section_words = section_words && s.first && s.first == s.last &&
                    IsOneOf(s.first->text, {"type", "const", "var", "threadvar", "resourcestring"});
  if (section_words) splits = true;
  for (const BranchShape& s : shapes) {
    if (s.nesting != 0 || s.body != 0 || !ends_well(s)) splits = true;
    // Each branch ends the uses clause on its own.
    if (in_uses && s.last && s.last->text == ";") splits = true;
  }
  if (!splits) return -1;
  for (size_t b = 0; b < shapes.size(); ++b)
    if (shapes[b].nesting == 0 && shapes[b].body == 0 && ends_well(shapes[b]))
      return static_cast<int>(b);
  return 0;
}

void Blank(TSourceUnit& unit, const Branch& b) {
  for (int line = b.from.Line; line <= b.to.Line && line < unit.CleanLines.Count(); ++line) {
    std::string& text = unit.CleanLines.items[static_cast<size_t>(line)];
    size_t from = line == b.from.Line ? static_cast<size_t>(b.from.Col) : 0;
    size_t to = line == b.to.Line ? static_cast<size_t>(b.to.Col) : text.size();
    for (size_t k = from; k < to && k < text.size(); ++k) text[k] = ' ';
    size_t n = text.size();
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= 32) --n;
    text.resize(n);
  }
}

}  // namespace

int ReadSplitConditionals(TSourceUnit& unit) {
  unit.LaterBranches.clear();
  TSourcePos implementation;
  std::vector<TStubBranch> stubs;
  std::vector<TDirective> directives = DirectivesOfInterface(unit, implementation, &stubs);
  // A branch that holds only the "implementation" keyword before the branch
  // that holds the interface is left out.
  for (const TStubBranch& stub : stubs) Blank(unit, {stub.From, stub.To});
  std::vector<Group> groups =
      ClosedGroups(directives, UnitSymbols(unit, directives, implementation));
  if (groups.empty()) return static_cast<int>(stubs.size());
  std::vector<Token> tokens = InterfaceTokens(unit, implementation);
  std::vector<Dropped> dropped;
  int split = static_cast<int>(stubs.size());
  auto drop = [&](const Branch& b) {
    size_t i = FirstTokenAt(tokens, b.from);
    int nesting = 0;
    for (; i < tokens.size() && ComparePos(tokens[i].pos, b.to) < 0; ++i) {
      if (tokens[i].dropped) continue;
      tokens[i].dropped = true;
      nesting += tokens[i].nesting;
    }
    dropped.push_back({i, nesting});
    Blank(unit, b);
  };
  // Reads the group by the branch BranchToRead chooses; true when it chose.
  auto settle = [&](const Group& group) {
    int kept = BranchToRead(tokens, group, dropped);
    if (kept < 0) return false;
    ++split;
    for (size_t b = 0; b < group.size(); ++b)
      if (static_cast<int>(b) != kept) drop(group[b]);
    return true;
  };
  // The branches that the unit's own symbols rule out go first; a group
  // whose symbols leave one branch is read by that one. The other groups
  // keep the branches left to them.
  struct Left {
    Group branches;
    TSourcePos opens;  // where the group's first branch begins
    bool whole;        // every branch of the group is left
  };
  std::vector<Left> left;
  left.reserve(groups.size());
  for (const Group& group : groups) {
    Left l{{}, group.front().from, true};
    for (const Branch& b : group) {
      if (b.reach == Reach::kNo)
        drop(b);
      else
        l.branches.push_back(b);
    }
    l.whole = l.branches.size() == group.size();
    if (!l.whole) ++split;
    // A branch the symbols leave alone, or that they show to be read, is read.
    if (l.branches.empty() || (l.branches.size() == 1 && !l.whole)) continue;
    if (l.branches.front().reach == Reach::kYes) continue;
    left.push_back(std::move(l));
  }
  // Groups of several branches first, inner ones before the groups around
  // them. A group of one branch is judged by the tokens around it, which
  // other such groups may still drop: they are judged again, round after
  // round, until a round drops nothing (a few rounds in real code).
  std::vector<const Left*> single;
  std::vector<const Left*> whole;  // groups of several branches, every one left read
  for (const Left& l : left) {
    if (l.whole && l.branches.size() == 1)
      single.push_back(&l);
    else if (!settle(l.branches))
      whole.push_back(&l);
  }
  constexpr int kMaxRounds = 16;
  for (int round = 0; round < kMaxRounds && !single.empty(); ++round) {
    size_t before = single.size();
    single.erase(std::remove_if(single.begin(), single.end(),
                                [&](const Left* l) { return settle(l->branches); }),
                 single.end());
    if (single.size() == before) break;
  }
  // Where a later branch of a group read whole begins, for the unit parser:
  // such a branch may go on with the section its group began in after an
  // earlier branch left it. A branch that another group's reading dropped
  // begins nothing.
  for (const Left* l : whole) {
    for (size_t b = 1; b < l->branches.size(); ++b) {
      size_t i = FirstTokenAt(tokens, l->branches[b].from);
      if (i < tokens.size() && tokens[i].dropped) continue;
      unit.LaterBranches.push_back({l->opens, l->branches[b].from});
    }
  }
  std::sort(unit.LaterBranches.begin(), unit.LaterBranches.end(),
            [](const TLaterBranch& a, const TLaterBranch& b) {
              return ComparePos(a.Branch, b.Branch) < 0;
            });
  return split;
}

}  // namespace scrivane
