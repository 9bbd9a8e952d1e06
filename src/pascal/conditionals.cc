#include "pascal/conditionals.h"

#include <algorithm>
#include <string>
#include <vector>

#include "pascal/directives.h"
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
};

using Group = std::vector<Branch>;

bool IsBranchEndWord(const std::string& t) {
  return IsOneOf(t, {"type", "const", "var", "threadvar", "resourcestring", "private", "protected",
                     "public", "published", "automated"});
}

// A structured type's keyword opens a body when it follows "=", "packed",
// "bitpacked" or ":" and the declaration is neither a forward one
// ("class;"), a metaclass ("class of"), nor one without body
// ("class(TBase);").
bool OpensBody(const std::vector<Token>& tokens, size_t i) {
  const std::string& t = tokens[i].text;
  if (!IsOneOf(t, {"class", "object", "record", "interface", "dispinterface"})) return false;
  if (i == 0 || !IsOneOf(tokens[i - 1].text, {"=", "packed", "bitpacked", ":"})) return false;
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
// before the groups around them.
std::vector<Group> ClosedGroups(const std::vector<TDirective>& directives) {
  struct Open {
    Group group;
    TSourcePos from;
  };
  std::vector<Open> open;
  std::vector<Group> closed;
  for (const TDirective& d : directives) {
    const std::string& n = d.Name;
    if (n == "IFDEF" || n == "IFNDEF" || n == "IF" || n == "IFOPT") {
      open.push_back({Group(), d.End});
    } else if ((n == "ELSE" || n == "ELSEIF") && !open.empty()) {
      open.back().group.push_back({open.back().from, d.Start});
      open.back().from = d.End;
    } else if ((n == "ENDIF" || n == "IFEND") && !open.empty()) {
      open.back().group.push_back({open.back().from, d.Start});
      if (open.back().group.size() > 1) closed.push_back(std::move(open.back().group));
      open.pop_back();
    }
  }
  return closed;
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

bool SplitsDeclaration(const std::vector<Token>& tokens, const Group& group,
                       const std::vector<Dropped>& dropped) {
  size_t first = FirstTokenAt(tokens, group.front().from);
  bool in_uses = first < tokens.size() && tokens[first].in_uses;
  int depth = first < tokens.size() ? tokens[first].depth : 0;
  for (const Dropped& d : dropped)
    if (d.before <= first) depth -= d.nesting;
  if (depth > 0 && !in_uses) return true;
  for (const Branch& b : group) {
    int nesting = 0;
    int body = 0;
    const Token* last = nullptr;
    for (size_t i = FirstTokenAt(tokens, b.from); i < tokens.size(); ++i) {
      if (ComparePos(tokens[i].pos, b.to) >= 0) break;
      if (tokens[i].dropped) continue;
      nesting += tokens[i].nesting;
      body += tokens[i].body;
      last = &tokens[i];
    }
    if (nesting != 0 || body != 0) return true;
    if (last && !in_uses && last->text != ";" && !IsBranchEndWord(LowerText(last->text)))
      return true;
  }
  return false;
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
  TSourcePos implementation;
  std::vector<TDirective> directives = DirectivesOfInterface(unit, implementation);
  std::vector<Group> groups = ClosedGroups(directives);
  if (groups.empty()) return 0;
  std::vector<Token> tokens = InterfaceTokens(unit, implementation);
  std::vector<Dropped> dropped;
  int split = 0;
  for (const Group& group : groups) {
    if (!SplitsDeclaration(tokens, group, dropped)) continue;
    ++split;
    for (size_t b = 1; b < group.size(); ++b) {
      size_t i = FirstTokenAt(tokens, group[b].from);
      int nesting = 0;
      for (; i < tokens.size() && ComparePos(tokens[i].pos, group[b].to) < 0; ++i) {
        if (tokens[i].dropped) continue;
        tokens[i].dropped = true;
        nesting += tokens[i].nesting;
      }
      dropped.push_back({i, nesting});
      Blank(unit, group[b]);
    }
  }
  return split;
}

}  // namespace scrivane
