#include "model/decl_text.h"

#include <vector>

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

// Where type arguments may follow a name: in the header (the keyword and the
// declared name, before the first mark: "TList<T> =", "function Map<R>(")
// and in a type: after ":", "of" and "specialize", after the "=" of a type
// declaration, and in the parentheses of an ancestor list. Anywhere else (a
// constant's value, a default value, an array's bounds) "<" and ">" compare,
// and keep the classic spacing.
struct TypeContext {
  DeclText kind = DeclText::kOther;
  bool header = true;
  bool in_type = false;
  std::vector<bool> saved;  // in_type outside each group open
  std::string previous;     // the token passed last

  bool ArgumentsMayFollow(const std::string& text) const {
    return !text.empty() && IsWordChar(text.back()) && IsWord(previous) && (header || in_type);
  }
  void Pass(const std::string& token) {
    if (token == "(" || token == "[") {
      saved.push_back(in_type);
      in_type =
          token == "(" && IsOneOf(previous, {"class", "object", "interface", "dispinterface",
                                             "objcclass", "objcprotocol", "cppclass", "helper"});
    } else if ((token == ")" || token == "]") && !saved.empty()) {
      in_type = saved.back();
      saved.pop_back();
    } else if (token == ":" || IsOneOf(token, {"of", "specialize"})) {
      in_type = true;
    } else if (token == "=") {
      in_type = saved.empty() && kind == DeclText::kType;
    } else if (token == ";") {
      in_type = false;
    }
    if (!IsWord(token)) header = false;
    previous = token;
  }
};

// The tokens up to and including the closing character, nested groups
// included. It stops at the limit only between tokens and never at the
// section words; the end of the text ends it too. Nested groups are kept on
// an explicit stack so that deep nesting cannot exhaust the call stack.
void AppendGroup(std::string& text, TSourceUnit& unit, TSourcePos& pos, const TSourcePos& to,
                 char closing, TypeContext& context) {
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
    } else if (token == "<" && context.ArgumentsMayFollow(text) &&
               AppendTypeArguments(text, unit, pos, to)) {
      context.previous = ">";
      continue;
    } else {
      AppendToken(text, token, "(*,:;[^");
      closed = token.size() == 1 && token[0] == closings.back();
    }
    context.Pass(token);
  }
}

}  // namespace

std::string DeclarationText(TSourceUnit& unit, const TMemberDecl& decl) {
  std::string text =
      DeclarationText(unit, decl.StartPos, decl.EndPos,
                      decl.Kind == DeclKind::kType ? DeclText::kType : DeclText::kOther);
  if (decl.Kind != DeclKind::kRoutine || decl.Name.compare(0, 9, "operator ") != 0) return text;
  size_t open = text.find('(');
  if (open == std::string::npos) return text;
  return decl.Name + text.substr(open);
}

std::string DeclarationText(TSourceUnit& unit, TSourcePos from, TSourcePos to, DeclText kind) {
  std::string text;
  TSourcePos pos = from;
  TypeContext context;
  context.kind = kind;
  int anonymous_records = 0;  // open in a type: after "of", and records inside them
  std::string before_record;  // the token before, "packed" and "bitpacked" aside
  while (ComparePos(pos, to) < 0) {
    std::string token = NextToken(unit, pos);
    // The empty token means the text ran out (LastTokenPos is then stale).
    if (token.empty() || ComparePos(unit.LastTokenPos, to) >= 0) break;
    if (token == "(" || token == "[") {
      text += token;
      context.Pass(token);
      AppendGroup(text, unit, pos, to, token == "(" ? ')' : ']', context);
      continue;
    }
    if (kind == DeclText::kType && SameTextAscii(token, "record") &&
        (anonymous_records > 0 || SameTextAscii(before_record, "of")))
      ++anonymous_records;
    if (SameTextAscii(token, "end") && anonymous_records > 0) {
      --anonymous_records;
    } else if (IsOneOf(token, {"private", "protected", "public", "end"})) {
      break;
    }
    if (!IsOneOf(token, {"packed", "bitpacked"})) before_record = token;
    if (token == "<" && context.ArgumentsMayFollow(text) &&
        AppendTypeArguments(text, unit, pos, to)) {
      context.previous = ">";
      continue;
    }
    AppendToken(text, token, "(*,:;[");
    context.Pass(token);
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
