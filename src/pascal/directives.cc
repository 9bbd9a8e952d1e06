#include "pascal/directives.h"

#include <algorithm>

#include "pascal/tokenizer.h"
#include "support/text.h"

namespace scrivane {

namespace {

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The directive whose comment opens at `start`, when it is one.
bool ReadDirective(const TSourceUnit& unit, const TSourcePos& start, TDirective& d) {
  const std::string& raw = unit.Lines.ItemText(start.Line);
  size_t open = static_cast<size_t>(start.Col);
  bool brace = raw[open] == '{';
  size_t body = open + (brace ? 1 : 2);
  if (body >= raw.size() || raw[body] != '$') return false;
  size_t close = brace ? raw.find('}', body) : raw.find("*)", body);
  size_t text_end = close == std::string::npos ? raw.size() : close;
  size_t word_end = body + 1;
  while (word_end < text_end && IsWordChar(raw[word_end])) ++word_end;
  d.Start = start;
  d.End = {static_cast<int>(close == std::string::npos ? raw.size() : close + (brace ? 1 : 2)),
           start.Line};
  d.Name.clear();
  for (size_t i = body + 1; i < word_end; ++i) d.Name += UpperChar(raw[i]);
  d.Argument = TrimText(raw.substr(word_end, text_end - word_end));
  return !d.Name.empty();
}

}  // namespace

std::vector<TDirective> DirectivesOfInterface(TSourceUnit& unit, TSourcePos& implementation) {
  std::vector<TSourcePos> starts;
  std::vector<TSourcePos>* saved = unit.CommentStarts;
  // Lines cleaned before now are not seen again: start with an empty cache.
  unit.CleanLines.RemoveAll();
  unit.CommentStarts = &starts;
  implementation = {0, -1};
  TSourcePos pos;
  for (std::string t = NextToken(unit, pos); !t.empty(); t = NextToken(unit, pos)) {
    if (SameTextAscii(t, "implementation")) {
      implementation = unit.LastTokenPos;
      break;
    }
  }
  unit.CommentStarts = saved;
  std::vector<TDirective> directives;
  TDirective d;
  for (const TSourcePos& start : starts)
    if (ReadDirective(unit, start, d)) directives.push_back(d);
  return directives;
}

std::vector<TDirective> DirectivesOfRest(TSourceUnit& unit) {
  std::vector<TSourcePos> starts;
  std::vector<TSourcePos>* saved = unit.CommentStarts;
  unit.CommentStarts = &starts;
  CleanLine(unit, unit.Lines.Count() - 1);
  unit.CommentStarts = saved;
  std::vector<TDirective> directives;
  TDirective d;
  for (const TSourcePos& start : starts)
    if (ReadDirective(unit, start, d)) directives.push_back(d);
  return directives;
}

bool IsIncludeDirective(const TDirective& d) {
  if (d.Name != "I" && d.Name != "INCLUDE") return false;
  if (d.Argument.empty()) return false;
  char first = d.Argument[0];
  return first != '+' && first != '-' && first != '%';
}

std::string IncludeFileName(const TDirective& d) {
  std::string name = d.Argument;
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
    name = name.substr(1, name.size() - 2);
  return TrimText(name);
}

}  // namespace scrivane
