#include "model/doc_comment.h"

#include "pascal/tokenizer.h"
#include "support/program_state.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The code rule's scan: the first line from `start` on that begins a
// documentation comment or holds code; the line count when it runs out.
int ScanForComment(TSourceUnit& unit, int start) {
  int line = start < 0 ? 0 : start;
  for (; line < unit.Lines.Count(); ++line) {
    if (BeginsDocComment(unit.Lines.ItemText(line))) break;
    if (HoldsCode(unit, line)) break;
  }
  return line;
}

}  // namespace

std::string DocCommentOpener() {
  return std::string{'{', Program().settings.SpecialChar};
}

bool BeginsDocComment(const std::string& raw_line) {
  return TrimText(raw_line).compare(0, 2, DocCommentOpener()) == 0;
}

bool HoldsCode(TSourceUnit& unit, int line) {
  return !TrimText(CleanLine(unit, line)).empty();
}

bool FindDocComment(TSourceUnit& unit, int start) {
  return BeginsDocComment(unit.Lines.ItemText(ScanForComment(unit, start)));
}

bool CollectComment(TTextList& target, TSourceUnit& unit, int start) {
  // The scan stops on a comment's first line, on a code line (which cannot
  // begin with the opener) or past the end (the empty text), so collecting
  // at that line does the rest.
  return CollectCommentAt(target, unit.Lines, ScanForComment(unit, start));
}

bool CollectCommentAt(TTextList& target, const TTextList& lines, int index) {
  target.RemoveAll();
  bool bang = false;
  std::string s = TrimText(lines.ItemText(index));
  if (s.compare(0, 2, DocCommentOpener()) != 0) return false;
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

}  // namespace scrivane
