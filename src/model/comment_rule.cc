#include "model/comment_rule.h"

#include "pascal/tokenizer.h"
#include "support/text.h"

namespace scrivane {

namespace {

bool HoldsCode(TSourceUnit& unit, int line) {
  return !TrimText(CleanLine(unit, line)).empty();
}

// The code rule's scan: the first line from `start` on that begins a
// documentation comment or holds code; the line count when it runs out.
int ScanForComment(TSourceUnit& unit, int start, char special) {
  int line = start < 0 ? 0 : start;
  for (; line < unit.Lines.Count(); ++line) {
    if (BeginsDocComment(unit.Lines.ItemText(line), special)) break;
    if (HoldsCode(unit, line)) break;
  }
  return line;
}

// The routine variant: a documentation comment counts until the search
// passes a line that follows a line with a ")" in its code (the end of a
// parameter list).
bool RoutineCommentFollows(TSourceUnit& unit, int start, char special) {
  for (int line = start < 0 ? 0 : start; line < unit.Lines.Count(); ++line) {
    if (BeginsDocComment(unit.Lines.ItemText(line), special)) return true;
    if (line > 0 && CharPos(TrimText(CleanLine(unit, line - 1)), ')') != -1) return false;
  }
  return false;
}

// The comment that begins at lines[index] into `target`, with its "!"
// mark; an empty target and no mark when that line begins none.
bool CollectCommentAt(const TTextList& lines, int index, char special, TTextList& target) {
  target.RemoveAll();
  bool bang = false;
  std::string s = TrimText(lines.ItemText(index));
  if (s.size() < 2 || s[0] != '{' || s[1] != special) return false;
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

bool BeginsDocComment(const std::string& raw_line, char special) {
  std::string trimmed = TrimText(raw_line);
  return trimmed.size() >= 2 && trimmed[0] == '{' && trimmed[1] == special;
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
                 bool* bang) {
  int at = ScanForComment(unit, start, special);
  bool found = shape == DeclShape::kRoutine ? RoutineCommentFollows(unit, start, special)
                                            : BeginsDocComment(unit.Lines.ItemText(at), special);
  lines.RemoveAll();
  if (bang) *bang = false;
  if (!found) return false;
  // The lines are those at the code rule's stop, also for a routine: a
  // routine whose comment lies past a line of code has an empty one.
  bool mark = CollectCommentAt(unit.Lines, at, special, lines);
  if (bang) *bang = mark;
  return true;
}

bool DescribingComment(TSourceUnit& unit, TSourcePos end, DeclShape shape, char special,
                       TTextList& lines, bool* bang) {
  return CommentFrom(unit, LineAfterDeclaration(unit, end), shape, special, lines, bang);
}

bool CommentAtLine(const TTextList& lines, int index, char special, TTextList& target) {
  CollectCommentAt(lines, index, special, target);
  return BeginsDocComment(lines.ItemText(index), special);
}

}  // namespace scrivane
