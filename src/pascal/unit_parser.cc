#include "pascal/unit_parser.h"

#include "pascal/skippers.h"
#include "pascal/tokenizer.h"
#include "pascal/type_parser.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The keywords that end a type, constant or variable section.
bool IsSectionEnd(std::string_view t) {
  return IsOneOf(t, {"type", "const", "var", "threadvar", "implementation", "procedure", "function",
                     "resourcestring", "property", "uses"});
}

// The directives a variable may carry after its ";", each through its own
// ";": "cvar;", "external 'lib' name 'x';", "export;", "public name 'x';".
// A word followed by ":" or "," is the next variable.
void SkipVariableDirectives(TSourceUnit& unit, TSourcePos& pos) {
  for (;;) {
    TSourcePos peek = pos;
    std::string t = NextToken(unit, peek);
    if (!IsOneOf(t, {"cvar", "external", "export", "public"})) return;
    std::string next = NextToken(unit, peek);
    // Both words are read from the copy, so a variable that is itself named "public", as in
    // "public: Integer;", leaves pos in front of its name for the section loop.
    if (next == ":" || next == ",") return;
    do {
      t = NextToken(unit, pos);
    } while (!t.empty() && t != ";");
  }
}

void AddSimple(TSourceUnit& unit, std::unique_ptr<TMemberDecl> decl) {
  TDeclaration entry;
  entry.simple = std::move(decl);
  unit.Declarations.push_back(std::move(entry));
}

// Records a unit-level routine named `name` whose keyword was read from
// `keyword_pos`: it starts on the keyword's first character and ends after
// its header and directives.
void AddRoutine(TSourceUnit& unit, TSourcePos& pos, TSourcePos keyword_pos, std::string name) {
  pos = keyword_pos;
  NextToken(unit, pos);
  pos = unit.LastTokenPos;
  std::unique_ptr<TMemberDecl> decl = NewSimpleDecl(nullptr, &unit);
  decl->Name = DeclaredName(std::move(name));
  decl->Kind = DeclKind::kRoutine;
  decl->Visibility = MemberVisibility::kPublic;
  decl->StartPos = pos;
  SkipRoutineHeader(unit, pos);
  decl->EndPos = pos;
  AddSimple(unit, std::move(decl));
}

// A section ends at a section keyword, at a unit-level operator, and at a
// generic routine, attributes before them aside.
bool EndsSection(TSourceUnit& unit, const TSourcePos& pos) {
  // Since only the copy moves, attributes in front of a routine stay unread here, and ParseUnit
  // skips them on its next pass. At the end of the text the result is false; the callers' HasText
  // loops stop instead.
  TSourcePos peek = pos;
  std::string t = NextToken(unit, peek);
  while (t == "[") {
    SkipBrackets(unit, peek);
    t = NextToken(unit, peek);
  }
  if (IsSectionEnd(t) || SameTextAscii(t, "operator")) return true;
  return SameTextAscii(t, "generic") && IsOneOf(NextToken(unit, peek), {"function", "procedure"});
}

bool IsNameStart(const std::string& t) {
  unsigned char c = t.empty() ? 0 : static_cast<unsigned char>(t[0]);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0xA8;
}

// A token that may be the name of a declaration: a name, or an escaped one;
// not a word that ends the declarations of a unit.
bool IsDeclaredName(const std::string& t) {
  if (IsOneOf(t, {"end", "begin", "initialization", "finalization"})) return false;
  return IsNameStart(t) || DeclaredName(t) != t;
}

// A name followed by one of the marks: where a declaration of a section
// begins ("TFoo =", "TList<", "X:", "A,").
bool NameBefore(TSourceUnit& unit, const TSourcePos& pos,
                std::initializer_list<std::string_view> marks) {
  TSourcePos peek = pos;
  std::string t = NextToken(unit, peek);
  if (SameTextAscii(t, "generic")) return true;
  return IsDeclaredName(t) && IsOneOf(NextToken(unit, peek), marks);
}

bool BeginsTypeDeclaration(TSourceUnit& unit, const TSourcePos& pos) {
  return EndsSection(unit, pos) || NameBefore(unit, pos, {"=", "<"});
}

// The section the unit parser was reading where a conditional group began:
// one that began before the group and ended at or after its first token.
const TSectionSpan* SectionAt(const TSourceUnit& unit, const TSourcePos& group) {
  const TSectionSpan* found = nullptr;
  for (const TSectionSpan& s : unit.Sections) {
    if (ComparePos(s.Start, group) >= 0) break;
    if (s.End.Line == -1 || ComparePos(s.End, group) >= 0) found = &s;
  }
  return found;
}

// When the token at `pos` is the first of a later branch of a group read
// whole, the section its group began in (none outside sections).
const TSectionSpan* SectionOfBranchAt(TSourceUnit& unit, const TSourcePos& pos) {
  TSourcePos peek = pos;
  if (NextToken(unit, peek).empty()) return nullptr;
  const TSourcePos token = unit.LastTokenPos;
  for (const TLaterBranch& b : unit.LaterBranches) {
    if (ComparePos(b.Branch, token) > 0) break;
    TSourcePos first = b.Branch;
    NextToken(unit, first);
    if (ComparePos(unit.LastTokenPos, token) == 0) return SectionAt(unit, b.Group);
  }
  return nullptr;
}

// True when the token at `pos` begins a later branch of a group that began
// in another section than `keyword`'s: the section ends there.
bool BranchLeavesSection(TSourceUnit& unit, const TSourcePos& pos, std::string_view keyword) {
  if (unit.LaterBranches.empty()) return false;
  const TSectionSpan* section = SectionOfBranchAt(unit, pos);
  return section != nullptr && !SameTextAscii(section->Keyword, keyword);
}

}  // namespace

void SkipUnexpected(TSourceUnit& unit, TSourcePos& pos, const std::string& where,
                    bool (*begins)(TSourceUnit&, const TSourcePos&)) {
  std::string t = NextToken(unit, pos);
  if (t.empty()) return;
  const int line = unit.LastTokenPos.Line;
  while (HasText(unit, pos) && !begins(unit, pos)) {
    std::string skipped = NextToken(unit, pos);
    if (skipped.empty()) break;
    if (skipped == "[") SkipBrackets(unit, pos);  // at once, however long
  }
  TSourcePos next = pos;
  std::string at = NextToken(unit, next);
  AddReaderWarning(
      unit, line,
      "unexpected \"" + t + "\" " + where +
          (at.empty() ? "; nothing after it is read"
                      : "; the reader goes on at " + LinePlace(unit, unit.LastTokenPos.Line, line) +
                            " (\"" + at + "\")"));
}

std::string ReadUnitName(TSourceUnit& unit, TSourcePos& pos) {
  std::string name = NextToken(unit, pos);
  if (!IsNameStart(name)) return name;
  for (;;) {
    TSourcePos after = pos;
    if (NextToken(unit, after) != ".") break;
    std::string part = NextToken(unit, after);
    if (!IsNameStart(part)) break;
    name += "." + part;
    // The position moves only once both the dot and a name after it have been read, so a dot with
    // no name behind it is left for the caller. "A . B" gives "A.B", as blanks are not part of
    // tokens.
    pos = after;
  }
  return name;
}

bool ReadHeaderEnd(TSourceUnit& unit, TSourcePos& pos) {
  std::string t = NextToken(unit, pos);
  // Tokens after a hint directive, such as a message string, are passed over up to the ";".
  // Running out of text first gives false.
  if (IsHintDirective(t))
    while (!t.empty() && t != ";") t = NextToken(unit, pos);
  return t == ";";
}

void ParseUnit(TSourceUnit& unit) {
  if (unit.Lines.Count() == 0) return;
  TSourcePos pos{0, 0};
  if (!SameTextAscii(NextToken(unit, pos), "unit")) return;
  unit.Name = ReadUnitName(unit, pos);
  if (!ReadHeaderEnd(unit, pos)) return;
  if (!SameTextAscii(NextToken(unit, pos), "interface")) return;
  TSourcePos before = pos;
  if (SameTextAscii(NextToken(unit, pos), "uses"))
    ParseUses(unit, unit.Uses, pos);
  else
    pos = before;
  while (HasText(unit, pos)) {
    const TSourcePos keyword_pos = pos;
    std::string t = NextToken(unit, pos);
    if (IsOneOf(t, {"type", "const", "var", "threadvar", "resourcestring"}))
      ParseSection(unit, pos, t, unit.LastTokenPos);
    else if (IsOneOf(t, {"function", "procedure"}))
      ParseRoutine(unit, pos, keyword_pos);
    else if (SameTextAscii(t, "generic") &&
             IsOneOf(PeekToken(unit, pos), {"function", "procedure"}))
      ParseGenericRoutine(unit, pos, keyword_pos);
    else if (SameTextAscii(t, "operator"))
      ParseOperator(unit, pos, keyword_pos);
    else if (t == "[")
      SkipBrackets(unit, pos);  // an attribute of the next declaration
    else if (SameTextAscii(t, "property"))
      ParseUnitProperty(unit, pos);
    else if (SameTextAscii(t, "uses"))
      ParseMoreUses(unit, pos);  // a uses clause of one branch of a group
    else if (t.empty() || SameTextAscii(t, "implementation"))
      break;
    else
      ReadOnAfter(unit, pos, keyword_pos);
  }
  // Where the reading stopped at the bound of nesting, the interface ends.
  unit.ImplementationPos = unit.StopPos.Line != -1 ? unit.StopPos : pos;
}

void ParseUses(TSourceUnit& unit, TTextList& list, TSourcePos& pos) {
  // A filled list means the clause was read before: nothing is added and pos does not move.
  if (list.Count() != 0) return;
  TSourcePos p = pos;
  if (p.Line == -1) return;
  while (HasText(unit, p)) {
    std::string name = ReadUnitName(unit, p);
    if (name.empty()) break;
    list.Append(name);
    TSourcePos before = p;
    std::string t = NextToken(unit, p);
    if (SameTextAscii(t, "in")) {
      do {
        t = NextToken(unit, p);
      } while (!t.empty() && t != "," && t != ";");
    }
    if (t == ";") break;
    // With no comma between two names, the token just read is the next name, so step back and let
    // the loop read it.
    if (t != ",") p = before;
  }
  pos = p;
}

bool ParseTypeDeclaration(TSourceUnit& unit, TSourcePos& pos, std::vector<TDeclaration>& into,
                          HeaderPlace place) {
  TSourcePos start = pos;
  std::string name = NextToken(unit, pos);
  while (name == "[") {  // attributes, left out of the declaration
    SkipBrackets(unit, pos);
    start = pos;
    name = NextToken(unit, pos);
  }
  if (name.empty()) return false;
  const TSourcePos name_pos = unit.LastTokenPos;
  // An empty type section before "implementation": the interface ends there.
  if (SameTextAscii(name, "implementation")) {
    pos = start;
    return false;
  }
  if (SameTextAscii(name, "generic") && PeekToken(unit, pos) != "=") name = NextToken(unit, pos);
  // A mark that no name can be ("=", ";", the "<" of a merge marker) begins
  // no declaration; any other token names one as the classic reading has it.
  const bool no_name = IsOneOf(name, {"=", ";", ",", ":", "(", ")", "[", "]", "<", ">"});
  std::string t = no_name ? std::string() : NextToken(unit, pos);
  std::string type_params;
  if (t == "<" && IsDeclaredName(name)) {  // the type parameters of a generic type
    type_params = TypeParamsText(unit, pos);
    t = NextToken(unit, pos);
  }
  if (t != "=") {
    // No type declaration begins here: read past it to the next that does.
    pos = start;
    if (place == HeaderPlace::kUnitLevel)
      SkipUnexpected(unit, pos, "in a type section", BeginsTypeDeclaration);
    else
      SkipUnexpected(unit, pos, "in a type section of a body", BeginsNestedDeclaration);
    return true;
  }
  std::string k = NextToken(unit, pos);
  if (IsOneOf(k, {"packed", "bitpacked"})) k = NextToken(unit, pos);
  const bool helper =
      IsOneOf(k, {"record", "type"}) && SameTextAscii(PeekToken(unit, pos), "helper");
  const bool structured =
      helper || IsOneOf(k, {"class", "object", "interface", "dispinterface", "record", "objcclass",
                            "objcprotocol", "objccategory", "cppclass"});
  bool simple = !structured;
  if (structured) {
    std::string u = NextToken(unit, pos);
    if (u == ";") {
      // A forward declaration: nothing is recorded.
    } else if (IsOneOf(k, {"class", "object"}) && SameTextAscii(u, "of")) {
      simple = true;  // a metaclass type
    } else {
      // The body may hold type sections of its own, read by a call inside
      // this one.
      NestingLevel level(unit, name_pos);
      if (!level.Entered()) return false;
      TDeclaration entry;
      entry.type = NewTypeDecl(&unit, start);
      pos = entry.type->EndPos;
      into.push_back(std::move(entry));
    }
  }
  if (simple) {
    std::unique_ptr<TMemberDecl> decl = NewSimpleDecl(nullptr, &unit);
    decl->Name = DeclaredName(name);
    decl->TypeParams = std::move(type_params);
    decl->Kind = DeclKind::kType;
    decl->Visibility = MemberVisibility::kPublic;
    decl->StartPos = start;
    pos = start;
    SkipTypeDecl(unit, pos, place);
    decl->EndPos = pos;
    TDeclaration entry;
    entry.simple = std::move(decl);
    into.push_back(std::move(entry));
  }
  return true;
}

void MoveNestedTypes(std::vector<TDeclaration>& list, size_t index) {
  TTypeDecl& outer = *list[index].type;
  if (outer.Nested.empty()) return;
  std::vector<TDeclaration> nested = std::move(outer.Nested);
  // Leaves the list empty for certain after the move, so a second call for the same type returns
  // at once.
  outer.Nested.clear();
  auto declared_here = [&](const std::string& name) {
    for (const TDeclaration& d : nested)
      if ((d.IsSimple() ? d.simple->Name : d.type->Name) == name) return true;
    return false;
  };
  const std::string scope = outer.Name + ".";
  for (TDeclaration& d : nested) {
    if (d.IsSimple()) {
      d.simple->Name = scope + d.simple->Name;
    } else {
      // An ancestor declared beside the type is named as the type is.
      if (declared_here(d.type->Ancestor)) d.type->Ancestor = scope + d.type->Ancestor;
      d.type->Name = scope + d.type->Name;
    }
  }
  // Deeper types go in right behind their own parent. If the outer type is at 0 and holds A, which
  // holds X, and then B, A goes to 1 and the recursive call puts X at 2. The list grew by one, so
  // B goes to 3.
  size_t at = index + 1;
  for (TDeclaration& d : nested) {
    bool type = !d.IsSimple();
    list.insert(list.begin() + static_cast<long>(at), std::move(d));
    if (type) {
      size_t before = list.size();
      MoveNestedTypes(list, at);
      at += list.size() - before;
    }
    ++at;
  }
}

void ParseSection(TSourceUnit& unit, TSourcePos& pos, const std::string& keyword,
                  const TSourcePos& keyword_pos) {
  TSectionSpan span;
  span.Keyword = LowerText(keyword);
  span.Start = keyword_pos;
  unit.Sections.push_back(span);
  const size_t index = unit.Sections.size() - 1;
  if (span.Keyword == "type")
    ParseTypeSection(unit, pos);
  else
    ParseVarSection(unit, pos, keyword);
  TSourcePos next = pos;
  unit.Sections[index].End = NextToken(unit, next).empty() ? pos : unit.LastTokenPos;
}

void ReadOnAfter(TSourceUnit& unit, TSourcePos& pos, const TSourcePos& token_pos) {
  pos = token_pos;
  // A later branch of a group that continues the section its group began
  // in, after another branch left it ("{$ELSE} TC = set of TA;").
  if (const TSectionSpan* section = SectionOfBranchAt(unit, pos)) {
    std::string keyword = section->Keyword;
    PeekToken(unit, pos);
    ParseSection(unit, pos, keyword, unit.LastTokenPos);
    return;
  }
  SkipUnexpected(unit, pos, "at unit level", EndsSection);
}

void ParseTypeSection(TSourceUnit& unit, TSourcePos& pos) {
  while (HasText(unit, pos)) {
    size_t first_new = unit.Declarations.size();
    if (!ParseTypeDeclaration(unit, pos, unit.Declarations)) break;
    for (size_t i = first_new; i < unit.Declarations.size(); ++i)
      if (!unit.Declarations[i].IsSimple()) MoveNestedTypes(unit.Declarations, i);
    if (EndsSection(unit, pos) || BranchLeavesSection(unit, pos, "type")) break;
  }
}

void ParseVarSection(TSourceUnit& unit, TSourcePos& pos, const std::string& keyword) {
  DeclKind kind = DeclKind::kVariable;
  std::string shown_keyword;
  if (SameTextAscii(keyword, "const")) {
    kind = DeclKind::kConstant;
  } else if (SameTextAscii(keyword, "resourcestring")) {
    kind = DeclKind::kConstant;  // documented like constants, under their own keyword
    shown_keyword = keyword;
  } else if (SameTextAscii(keyword, "threadvar")) {
    kind = DeclKind::kThreadvar;
  }
  while (HasText(unit, pos)) {
    std::unique_ptr<TMemberDecl> decl = NewSimpleDecl(nullptr, &unit);
    decl->Name = DeclaredName(PeekToken(unit, pos));
    if (decl->Name.empty()) break;
    decl->Kind = kind;
    decl->Keyword = shown_keyword;
    decl->Visibility = MemberVisibility::kPublic;
    decl->StartPos = pos;
    SkipDeclaration(unit, pos);
    if (kind != DeclKind::kConstant) SkipVariableDirectives(unit, pos);
    decl->EndPos = pos;
    AddSimple(unit, std::move(decl));
    if (EndsSection(unit, pos) || BranchLeavesSection(unit, pos, keyword)) break;
    if (PeekToken(unit, pos) == "[") {  // an attribute of the next one
      NextToken(unit, pos);
      SkipBrackets(unit, pos);
    }
  }
}

void ParseUnitProperty(TSourceUnit& unit, TSourcePos& pos) {
  std::unique_ptr<TMemberDecl> decl = NewSimpleDecl(nullptr, &unit);
  decl->StartPos = unit.LastTokenPos;
  decl->Name = DeclaredName(NextToken(unit, pos));
  if (decl->Name.empty()) return;
  decl->Kind = DeclKind::kProperty;
  decl->Visibility = MemberVisibility::kPublic;
  SkipPropertyAfterName(unit, pos);
  decl->EndPos = pos;
  AddSimple(unit, std::move(decl));
}

void ParseMoreUses(TSourceUnit& unit, TSourcePos& pos) {
  // ParseUses ignores a list that has entries, so a later clause is read into a fresh one and then
  // appended.
  TTextList more;
  ParseUses(unit, more, pos);
  unit.Uses.AppendList(more);
}

void ParseGenericRoutine(TSourceUnit& unit, TSourcePos& pos, TSourcePos keyword_pos) {
  // keyword_pos lies before "generic", so the recorded routine starts at that word.
  NextToken(unit, pos);  // the routine keyword after "generic"
  ParseRoutine(unit, pos, keyword_pos);
}

void ParseOperator(TSourceUnit& unit, TSourcePos& pos, TSourcePos keyword_pos) {
  // Reading the name moves pos past the operator symbol, which does no harm because AddRoutine
  // sets pos again from keyword_pos.
  AddRoutine(unit, pos, keyword_pos, ReadOperatorName(unit, pos));
}

void ParseRoutine(TSourceUnit& unit, TSourcePos& pos, TSourcePos keyword_pos) {
  std::string name = NextToken(unit, pos);
  // When the text ends after the keyword, nothing is recorded.
  if (!name.empty()) AddRoutine(unit, pos, keyword_pos, std::move(name));
}

}  // namespace scrivane
