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
    } else {
      AppendToken(text, token, "(*,:;[^");
      closed = token.size() == 1 && token[0] == closings.back();
    }
  }
}

}  // namespace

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
    AppendToken(text, token, "(*,:;[");
  }
  return TrimText(text);
}

}  // namespace scrivane
