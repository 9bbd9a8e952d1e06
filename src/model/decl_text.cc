#include "model/decl_text.h"

#include "pascal/tokenizer.h"
#include "support/text.h"

namespace scrivane {

namespace {

// Appends a token: single punctuation characters of `direct` follow the text
// directly, everything else comes after one space.
void AppendToken(std::string& text, const std::string& token, std::string_view direct) {
  if (token.size() != 1 || direct.find(token[0]) == std::string_view::npos) text += ' ';
  text += token;
}

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsWord(const std::string& t) {
  return !t.empty() && IsWordChar(t[0]) && !(t[0] >= '0' && t[0] <= '9');
}

// Type arguments or parameters right after a name, "<" already read from
// `pos`: when only names, ",", ".", ":", ";" and nested angle brackets
// follow up to the matching ">" before the limit, their text is appended
// as generics are written ("TList<Integer>", "TPair<TKey, TValue>") and
// the position moves past them; otherwise nothing happens and the "<" is
// an ordinary token.
bool AppendTypeArguments(std::string& text, TSourceUnit& unit, TSourcePos& pos,
                         const TSourcePos& to) {
  TSourcePos p = pos;
  std::string args = "<";
  std::string previous = "<";
  int depth = 1;
  while (depth > 0) {
    if (ComparePos(p, to) >= 0) return false;
    std::string t = NextToken(unit, p);
    if (t.empty() || ComparePos(unit.LastTokenPos, to) >= 0) return false;
    if (t == "<") {
      ++depth;
    } else if (t == ">") {
      --depth;
    } else if (!IsWord(t) && t != "," && t != "." && t != ":" && t != ";") {
      return false;
    }
    if (previous == "," || previous == ":" || previous == ";" || (IsWord(previous) && IsWord(t)))
      args += ' ';
    args += t;
    previous = t;
  }
  text += args;
  pos = p;
  return true;
}

// The tokens up to and including the closing character, nested groups
// included. It stops at the limit only between tokens and never at the
// section words; the end of the text ends it too. Nested groups are kept on
// an explicit stack so that deep nesting cannot exhaust the call stack.
void AppendGroup(std::string& text, TSourceUnit& unit, TSourcePos& pos, const TSourcePos& to,
                 char closing) {
  std::string closings(1, closing);
  bool closed = false;  // the last token of the innermost group was its closing
  while (!closings.empty()) {
    if (closed) {
      closings.pop_back();
      closed = false;
      continue;
    }
    if (ComparePos(pos, to) >= 0) return;
    std::string token = NextToken(unit, pos);
    if (token.empty()) return;
    if (token == "(" || token == "[") {
      text += token;
      closings += token == "(" ? ')' : ']';
    } else if (token == "<" && !text.empty() && IsWordChar(text.back()) &&
               AppendTypeArguments(text, unit, pos, to)) {
      continue;
    } else {
      AppendToken(text, token, "(*,:;[^");
      closed = token.size() == 1 && token[0] == closings.back();
    }
  }
}

}  // namespace

std::string DeclarationText(TSourceUnit& unit, const TMemberDecl& decl) {
  std::string text = DeclarationText(unit, decl.StartPos, decl.EndPos);
  if (decl.Kind != DeclKind::kRoutine || decl.Name.compare(0, 9, "operator ") != 0) return text;
  size_t open = text.find('(');
  if (open == std::string::npos) return text;
  return decl.Name + text.substr(open);
}

std::string DeclarationText(TSourceUnit& unit, TSourcePos from, TSourcePos to) {
  std::string text;
  TSourcePos pos = from;
  while (ComparePos(pos, to) < 0) {
    std::string token = NextToken(unit, pos);
    // The empty token means the text ran out (LastTokenPos is then stale).
    if (token.empty() || ComparePos(unit.LastTokenPos, to) >= 0) break;
    if (token == "(" || token == "[") {
      text += token;
      AppendGroup(text, unit, pos, to, token == "(" ? ')' : ']');
      continue;
    }
    if (IsOneOf(token, {"private", "protected", "public", "end"})) break;
    if (token == "<" && !text.empty() && IsWordChar(text.back()) &&
        AppendTypeArguments(text, unit, pos, to))
      continue;
    AppendToken(text, token, "(*,:;[");
  }
  return TrimText(text);
}

int NameLine(TSourceUnit& unit, TSourcePos from, TSourcePos to, const std::string& name) {
  std::string last = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
  last = last.substr(0, last.find(' '));
  TSourcePos pos = from;
  for (;;) {
    std::string token = NextToken(unit, pos);
    if (token.empty() || ComparePos(unit.LastTokenPos, to) > 0) return from.Line;
    if (SameTextAscii(token, last)) return unit.LastTokenPos.Line;
  }
}

}  // namespace scrivane
