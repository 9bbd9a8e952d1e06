// Compact text forms of what the reader produces, so that reader tests can
// compare one literal line per case: tokens with their positions, and the
// declarations of a parsed unit with their extents.
#pragma once

#include <string>
#include <string_view>

#include "pascal/source_unit.h"
#include "pascal/tokenizer.h"

namespace scrivane::test_support {

// "line.col" of a position.
inline std::string PosText(const TSourcePos& p) {
  return std::to_string(p.Line) + "." + std::to_string(p.Col);
}

// A unit whose lines are the snippet's.
inline void LoadSnippet(TSourceUnit& unit, std::string_view snippet) {
  unit.FileName = "snippet.pas";
  unit.Lines.AssignText(snippet, false);
}

// Every token of the text as "token@line.col", separated by blanks.
inline std::string DumpTokens(std::string_view snippet) {
  TSourceUnit unit;
  LoadSnippet(unit, snippet);
  TSourcePos pos;
  std::string out;
  for (std::string t = NextToken(unit, pos); !t.empty(); t = NextToken(unit, pos)) {
    if (!out.empty()) out += ' ';
    out += t + "@" + PosText(unit.LastTokenPos);
  }
  return out;
}

// Every cleaned line of the text, each followed by "|".
inline std::string DumpCleanLines(std::string_view snippet) {
  TSourceUnit unit;
  LoadSnippet(unit, snippet);
  std::string out;
  for (int i = 0; i < unit.Lines.Count(); ++i) out += CleanLine(unit, i) + "|";
  return out;
}

// The visibility of a member by its name.
inline std::string VisibilityName(MemberVisibility visibility) {
  switch (visibility) {
    case MemberVisibility::kPrivate:
      return "private";
    case MemberVisibility::kProtected:
      return "protected";
    case MemberVisibility::kPublic:
      return "public";
  }
  return "visibility" + std::to_string(static_cast<int>(visibility));
}

// The kind of a declaration by its name; a member of a type names its
// fields and methods so.
inline std::string KindName(const TMemberDecl& m) {
  switch (m.Kind) {
    case DeclKind::kVariable:
      return m.Owner ? "field" : "var";
    case DeclKind::kRoutine:
      return m.Owner ? "method" : "routine";
    case DeclKind::kProperty:
      return "property";
    case DeclKind::kType:
      return "type";
    case DeclKind::kConstant:
      return "const";
    case DeclKind::kThreadvar:
      return "threadvar";
  }
  return "kind" + std::to_string(static_cast<int>(m.Kind));
}

// One member or plain declaration: "visibility kind Name start-end".
inline std::string DumpMember(const TMemberDecl& m) {
  std::string keyword = m.Keyword.empty() ? "" : "(" + m.Keyword + ")";
  return VisibilityName(m.Visibility) + " " + KindName(m) + keyword + " " + m.Name + " " +
         PosText(m.StartPos) + "-" + PosText(m.EndPos);
}

// A structured type: "T Name(Ancestor) start-end h=headerEnd {members; ...}".
inline std::string DumpType(const TTypeDecl& t) {
  std::string out = "T " + t.Name + "(" + t.Ancestor + ") " + PosText(t.StartPos) + "-" +
                    PosText(t.EndPos) + " h=" + PosText(t.HeaderEnd) + " {";
  for (int i = 0; i < t.MemberCount(); ++i) {
    if (i > 0) out += "; ";
    out += DumpMember(*t.MemberAt(i));
  }
  return out + "}";
}

// The unit's declarations, one per line.
inline std::string DumpDeclarations(const TSourceUnit& unit) {
  std::string out;
  for (int i = 0; i < unit.DeclarationCount(); ++i) {
    const TDeclaration& d = *unit.DeclarationAt(i);
    out += d.IsSimple() ? DumpMember(*d.simple) : DumpType(*d.type);
    out += "\n";
  }
  return out;
}

}  // namespace scrivane::test_support
