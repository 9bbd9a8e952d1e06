#include "model/comment_rule.h"

#include <algorithm>

#include "pascal/tokenizer.h"
#include "support/text.h"

namespace scrivane {

namespace {

bool HoldsCode(TSourceUnit& unit, int line) {
  return !TrimText(CleanLine(unit, line)).empty();
}

// The code rule's scan: the first line from `start` on that begins a
// documentation comment or holds code; the line count when it runs out.
int ScanForComment(TSourceUnit& unit, int start, char special, bool pasdoc_aware) {
  int line = start < 0 ? 0 : start;
  for (; line < unit.Lines.Count(); ++line) {
    if (BeginsDocComment(unit.Lines.ItemText(line), special, pasdoc_aware)) break;
    if (HoldsCode(unit, line)) break;
  }
  return line;
}

// The routine variant: a documentation comment counts until the search
// passes a line that follows a line with a ")" in its code (the end of a
// parameter list).
bool RoutineCommentFollows(TSourceUnit& unit, int start, char special, bool pasdoc_aware) {
  for (int line = start < 0 ? 0 : start; line < unit.Lines.Count(); ++line) {
    if (BeginsDocComment(unit.Lines.ItemText(line), special, pasdoc_aware)) return true;
    if (line > 0 && CharPos(TrimText(CleanLine(unit, line - 1)), ')') != -1) return false;
  }
  return false;
}

// The comment that begins at lines[index] into `target`, with its "!"
// mark; an empty target and no mark when that line begins none.
bool CollectCommentAt(const TTextList& lines, int index, char special, bool pasdoc_aware,
                      TTextList& target) {
  target.RemoveAll();
  bool bang = false;
  if (!BeginsDocComment(lines.ItemText(index), special, pasdoc_aware)) return false;
  std::string s = TrimText(lines.ItemText(index));
  s = TrimText(TextFrom(s, 3));
  if (!s.empty() && s[0] == '!') {
    bang = true;
    s.erase(0, 1);
  }
  // The first line is trimmed; the following ones keep their leading blanks
  // for indented text, up to the line with the closing brace.
  for (int line = index; line >= 0 && line < lines.Count();) {
    int close = CharPos(s, '}');
    if (close != -1) s = TrimText(s.substr(0, static_cast<size_t>(close) - 1));
    target.Append(s);
    if (close != -1) break;
    ++line;
    s = lines.ItemText(line);
  }
  return bang;
}

}  // namespace

bool BeginsDocComment(const std::string& raw_line, char special, bool pasdoc_aware) {
  std::string trimmed = TrimText(raw_line);
  if (trimmed.size() < 2 || trimmed[0] != '{' || trimmed[1] != special) return false;
  return !(pasdoc_aware && special == '*' && trimmed.size() > 2 && trimmed[2] == '*');
}

int LineAfterDeclaration(TSourceUnit& unit, TSourcePos end) {
  int line = end.Line;
  if (line < 0) return 0;
  // Back from `end` to the last character of code before it.
  int col = end.Col;
  while (line >= 0) {
    const std::string& clean = CleanLine(unit, line);
    int last = std::min(col, static_cast<int>(clean.size())) - 1;
    while (last >= 0 && IsBlank(clean[static_cast<size_t>(last)])) --last;
    if (last >= 0) return line + 1;
    if (line == 0) break;
    --line;
    col = static_cast<int>(CleanLine(unit, line).size());
  }
  return end.Line + 1;
}

bool CommentFrom(TSourceUnit& unit, int start, DeclShape shape, char special, TTextList& lines,
                 bool* bang, bool pasdoc_aware) {
  int at = ScanForComment(unit, start, special, pasdoc_aware);
  bool found = shape == DeclShape::kRoutine
                   ? RoutineCommentFollows(unit, start, special, pasdoc_aware)
                   : BeginsDocComment(unit.Lines.ItemText(at), special, pasdoc_aware);
  lines.RemoveAll();
  if (bang) *bang = false;
  if (!found) return false;
  // The lines are those at the code rule's stop, also for a routine: a
  // routine whose comment lies past a line of code has an empty one.
  bool mark = CollectCommentAt(unit.Lines, at, special, pasdoc_aware, lines);
  if (bang) *bang = mark;
  return true;
}

bool DescribingComment(TSourceUnit& unit, TSourcePos end, DeclShape shape, char special,
                       TTextList& lines, bool* bang, bool pasdoc_aware) {
  return CommentFrom(unit, LineAfterDeclaration(unit, end), shape, special, lines, bang,
                     pasdoc_aware);
}

bool CommentAtLine(const TTextList& lines, int index, char special, TTextList& target,
                   bool pasdoc_aware) {
  CollectCommentAt(lines, index, special, pasdoc_aware, target);
  return BeginsDocComment(lines.ItemText(index), special, pasdoc_aware);
}

TSourcePos CodeEndBefore(TSourceUnit& unit, TSourcePos end) {
  if (unit.Lines.Count() == 0) return end;
  int line = end.Line < unit.Lines.Count() ? end.Line : unit.Lines.Count() - 1;
  int col = line == end.Line ? end.Col : static_cast<int>(CleanLine(unit, line).size());
  for (; line >= 0; --line) {
    const std::string& clean = CleanLine(unit, line);
    int last = std::min(col, static_cast<int>(clean.size())) - 1;
    while (last >= 0 && IsBlank(clean[static_cast<size_t>(last)])) --last;
    if (last >= 0) return TSourcePos{last + 1, line};
    if (line > 0) col = static_cast<int>(CleanLine(unit, line - 1).size());
  }
  return end;
}

TSourcePos FirstTokenAt(TSourceUnit& unit, TSourcePos pos) {
  TSourcePos p = pos;
  if (NextToken(unit, p).empty()) return pos;
  return unit.LastTokenPos;
}

UnitComments IndexComments(TSourceUnit& unit, std::vector<TSourcePos> starts, char special) {
  UnitComments index;
  index.comments = ScanComments(unit.Lines, special);
  std::sort(starts.begin(), starts.end(),
            [](const TSourcePos& a, const TSourcePos& b) { return ComparePos(a, b) < 0; });
  index.starts = std::move(starts);
  index.has_comment.assign(static_cast<size_t>(unit.Lines.Count()) + 1, false);
  for (const SourceComment& c : index.comments)
    for (int l = c.start.Line; l <= c.end.Line && l < unit.Lines.Count(); ++l)
      index.has_comment[static_cast<size_t>(l)] = true;
  return index;
}

namespace {

bool Before(const TSourcePos& a, const TSourcePos& b) {
  return ComparePos(a, b) < 0;
}

// Some declaration begins after `from` and before `to`.
bool StartBetween(const UnitComments& index, TSourcePos from, TSourcePos to) {
  auto it = std::upper_bound(index.starts.begin(), index.starts.end(), from, Before);
  return it != index.starts.end() && Before(*it, to);
}

// Rules 3 and 5: the first comment of the kind after the declaration's end
// on its last line, with no declaration beginning between them; for a
// back-comment also one that stands alone on the next line when the
// declaration is the last one of its line.
const SourceComment* After(const UnitComments& index, const DeclPlace& place, bool back) {
  auto first =
      std::lower_bound(index.comments.begin(), index.comments.end(), place.end.Line,
                       [](const SourceComment& c, int line) { return c.start.Line < line; });
  for (auto it = first; it != index.comments.end(); ++it) {
    const SourceComment& c = *it;
    if (c.start.Line > place.end.Line + 1) break;
    if (c.start.Line == place.end.Line && c.start.Col < place.end.Col) continue;
    if (c.back != back || c.classic || c.directive) continue;
    if (c.start.Line == place.end.Line) {
      if (StartBetween(index, place.end, c.start)) return nullptr;
      if (!back && !Usable(c, nullptr)) return nullptr;
      return &c;
    }
    // The next line: a back-comment alone on it.
    if (!back || !c.own_line) return nullptr;
    if (StartBetween(index, place.end, c.start)) return nullptr;
    return &c;
  }
  return nullptr;
}

// The line comments that follow `c` on the lines after it, of its kind.
std::vector<const SourceComment*> LineRun(const UnitComments& index, const SourceComment* c,
                                          TSourcePos limit) {
  std::vector<const SourceComment*> run{c};
  if (c->style != SourceComment::Style::kLine) return run;
  const SourceComment* end = index.comments.data() + index.comments.size();
  for (const SourceComment* next = c + 1; next < end; ++next) {
    if (next->style != SourceComment::Style::kLine || !next->own_line || next->back != c->back ||
        next->start.Line != run.back()->start.Line + 1 || !Before(next->start, limit))
      break;
    run.push_back(next);
  }
  return run;
}

}  // namespace

TTextList CommentsBefore(TSourceUnit& unit, const UnitComments& index, TSourcePos first,
                         const std::string& name) {
  // The lines above that hold comments (or directives) and no code.
  int top = first.Line;
  for (int l = first.Line - 1; l >= 0; --l) {
    if (!index.has_comment[static_cast<size_t>(l)]) break;
    if (!TrimText(CleanLine(unit, l)).empty()) break;
    top = l;
  }
  std::vector<const SourceComment*> run;
  auto from =
      std::lower_bound(index.comments.begin(), index.comments.end(), top,
                       [](const SourceComment& c, int line) { return c.start.Line < line; });
  for (auto it = from; it != index.comments.end(); ++it) {
    const SourceComment& c = *it;
    if (!Before(c.start, first)) break;
    // A comment on the declaration's own line counts when it opens the line.
    if (c.start.Line == first.Line && !c.own_line) continue;
    if (c.classic || c.back || !Usable(c, &name)) continue;
    run.push_back(&c);
  }
  return RunText(run);
}

TTextList CommentsBetween(const UnitComments& index, TSourcePos from, TSourcePos to) {
  for (const SourceComment& c : index.comments) {
    if (Before(c.start, from)) continue;
    if (!Before(c.start, to)) break;
    if (c.classic || c.back || !Usable(c, nullptr)) continue;
    return RunText(LineRun(index, &c, to));
  }
  return TTextList();
}

TTextList OtherComment(TSourceUnit& unit, const UnitComments& index, const DeclPlace& place,
                       const std::string& name) {
  if (const SourceComment* back = After(index, place, true)) {
    TTextList text = RunText(LineRun(index, back, TSourcePos{0, back->start.Line + 1000000}));
    if (text.Count() > 0) return text;
  }
  TTextList before = CommentsBefore(unit, index, place.first, name);
  if (before.Count() > 0) return before;
  if (const SourceComment* trailing = After(index, place, false)) return RunText({trailing});
  return TTextList();
}

}  // namespace scrivane
