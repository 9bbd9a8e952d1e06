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

namespace {

bool OpensGroup(const std::string& name) {
  return name == "IFDEF" || name == "IFNDEF" || name == "IF" || name == "IFOPT";
}

bool OpensLaterBranch(const std::string& name) {
  return name == "ELSE" || name == "ELSEIF";
}

bool ClosesGroup(const std::string& name) {
  return name == "ENDIF" || name == "IFEND";
}

// The directives of the comments found so far, read in text order as the
// scan of the tokens passes them, with the groups open at each point: for
// each, the directive that opened its current branch.
struct DirectiveScan {
  const TSourceUnit& unit;
  const std::vector<TSourcePos>& starts;
  size_t read = 0;  // comment starts looked at
  std::vector<TDirective> directives;
  std::vector<size_t> open;  // index of each open group's current branch directive
  // Reads the directives that begin before `pos`; calls `seen` with each.
  template <class F>
  void ReadTo(const TSourcePos& pos, F seen) {
    TDirective d;
    for (; read < starts.size() && ComparePos(starts[read], pos) < 0; ++read) {
      if (!ReadDirective(unit, starts[read], d)) continue;
      directives.push_back(d);
      const std::string& n = d.Name;
      if (OpensGroup(n)) {
        open.push_back(directives.size() - 1);
      } else if (OpensLaterBranch(n) && !open.empty()) {
        seen(d, open.size());
        open.back() = directives.size() - 1;
      } else if (ClosesGroup(n) && !open.empty()) {
        seen(d, open.size());
        open.pop_back();
      }
    }
  }
};

}  // namespace

std::vector<TDirective> DirectivesOfInterface(TSourceUnit& unit, TSourcePos& implementation,
                                              std::vector<TStubBranch>* stubs) {
  std::vector<TSourcePos> starts;
  std::vector<TSourcePos>* saved = unit.CommentStarts;
  // Lines cleaned before now are not seen again: start with an empty cache.
  unit.CleanLines.RemoveAll();
  unit.CommentStarts = &starts;
  implementation = {0, -1};
  DirectiveScan scan{unit, starts, 0, {}, {}};
  // A keyword that may stand in a stub branch, until the scan meets a later
  // branch of its group (a stub: the scan goes on) or the group's end (no
  // stub: the keyword ends the interface).
  TSourcePos candidate{0, -1};
  size_t candidate_depth = 0;
  TSourcePos candidate_branch;
  bool decided = false;
  auto seen = [&](const TDirective& d, size_t depth) {
    if (candidate.Line == -1 || decided || depth != candidate_depth) return;
    if (OpensLaterBranch(d.Name)) {
      if (stubs) stubs->push_back({candidate_branch, d.Start});
      candidate.Line = -1;
    } else {
      implementation = candidate;
      decided = true;
    }
  };
  TSourcePos pos;
  TSourcePos previous{0, -1};  // the token before the one read
  for (std::string t = NextToken(unit, pos); !t.empty(); t = NextToken(unit, pos)) {
    const TSourcePos at = unit.LastTokenPos;
    scan.ReadTo(at, seen);
    if (decided) break;
    if (candidate.Line == -1 && SameTextAscii(t, "implementation")) {
      const TDirective* opener = scan.open.empty() ? nullptr : &scan.directives[scan.open.back()];
      bool first_of_branch = opener != nullptr && ComparePos(opener->End, at) <= 0 &&
                             (previous.Line == -1 || ComparePos(previous, opener->Start) < 0);
      if (!first_of_branch) {
        implementation = at;
        break;
      }
      candidate = at;
      candidate_depth = scan.open.size();
      candidate_branch = opener->End;
    }
    previous = at;
  }
  if (!decided && implementation.Line == -1 && candidate.Line != -1) implementation = candidate;
  scan.ReadTo({0, unit.Lines.Count() + 1}, [](const TDirective&, size_t) {});
  unit.CommentStarts = saved;
  return std::move(scan.directives);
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
  // The size test keeps a lone quote from counting as a pair; spaces inside the quotes are trimmed
  // afterwards.
  if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
    name = name.substr(1, name.size() - 2);
  return TrimText(name);
}

}  // namespace scrivane
