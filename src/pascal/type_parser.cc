#include "pascal/type_parser.h"

#include <vector>

#include "pascal/skippers.h"
#include "pascal/tokenizer.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The visibility a word sets, or -1 when it is not a visibility word.
int VisibilityOf(std::string_view t) {
  if (IsOneOf(t, {"public", "published", "automated"})) return kPublic;
  if (SameTextAscii(t, "private")) return kPrivate;
  if (SameTextAscii(t, "protected")) return kProtected;
  return -1;
}

TMemberDecl& AddMember(TTypeReader& r, unsigned char kind) {
  std::unique_ptr<TMemberDecl> m = NewSimpleDecl(&r.decl, &r.unit);
  m->StartPos = r.unit.LastTokenPos;
  m->Kind = kind;
  m->Visibility = r.visibility;
  r.decl.Members.push_back(std::move(m));
  return *r.decl.Members.back();
}

void ReadMemberList(TTypeReader& r) {
  r.visibility = kPublic;
  while (HasText(r.unit, r.pos)) {
    std::string t = NextToken(r.unit, r.pos);
    if (t.empty() || SameTextAscii(t, "end")) break;
    int vis = VisibilityOf(t);
    if (vis >= 0) {
      r.visibility = static_cast<unsigned char>(vis);
      continue;
    }
    if (SameTextAscii(t, "class")) {
      t = NextToken(r.unit, r.pos);
      if (t.empty()) break;
    }
    if (IsOneOf(t, {"function", "procedure", "constructor", "destructor"})) {
      ParseMethod(r);
    } else if (SameTextAscii(t, "property")) {
      ParseProperty(r);
    } else {
      ParseFields(r, t);
    }
  }
  // Normally the ";" after "end"; hint directives may stand before it.
  SkipHints(r.unit, r.pos, NextToken(r.unit, r.pos));
}

}  // namespace

void ParseTypeDecl(TTypeDecl& decl) {
  if (!decl.Members.empty() || decl.Unit == nullptr) return;
  TTypeReader r{*decl.Unit, decl, decl.StartPos};
  if (NextToken(r.unit, r.pos).empty()) return;
  r.pos = r.unit.LastTokenPos;
  decl.StartPos = decl.HeaderEnd = decl.EndPos = r.pos;
  decl.Name = NextToken(r.unit, r.pos);
  if (decl.Name.empty()) return;
  if (NextToken(r.unit, r.pos) != "=") return;
  ParseTypeBody(r);
  decl.EndPos = r.pos;
}

void ParseTypeBody(TTypeReader& r) {
  TSourceUnit& unit = r.unit;
  TTypeDecl& decl = r.decl;
  std::string k = NextToken(unit, r.pos);
  if (SameTextAscii(k, "packed")) k = NextToken(unit, r.pos);
  if (SameTextAscii(k, "record")) {
    decl.Ancestor.clear();
    ReadMemberList(r);
    return;
  }
  if (!IsOneOf(k, {"class", "object", "interface", "dispinterface"})) return;
  const bool is_interface = IsOneOf(k, {"interface", "dispinterface"});
  std::string t = NextToken(unit, r.pos);
  if (t != "(") {
    decl.Ancestor = SameTextAscii(k, "object") ? "" : "TObject";
    if (t == ";") return;  // no body
    if (is_interface && t == "[") {
      if (!FindToken(unit, r.pos, "]", true, false)) return;
      t = NextToken(unit, r.pos);
      if (t == ";") return;
    }
  } else {
    decl.Ancestor = NextToken(unit, r.pos);
    t = NextToken(unit, r.pos);
    while (t == ",") {
      NextToken(unit, r.pos);  // an implemented interface
      t = NextToken(unit, r.pos);
    }
    if (t != ")") return;  // a malformed ancestor list: no members
    decl.HeaderEnd = r.pos;
    t = NextToken(unit, r.pos);
    if (is_interface && t == "[") {
      if (!FindToken(unit, r.pos, "]", true, false)) return;
      t = NextToken(unit, r.pos);
    }
    if (t == ";") return;  // for example a class that only renames its ancestor
  }
  if (t.empty()) return;
  r.pos = unit.LastTokenPos;
  ReadMemberList(r);
}

void ParseMethod(TTypeReader& r) {
  TMemberDecl& m = AddMember(r, kDeclRoutine);
  m.Name = NextToken(r.unit, r.pos);
  SkipRoutineHeader(r.unit, r.pos, HeaderPlace::kTypeBody);
  m.EndPos = r.pos;
}

void ParseProperty(TTypeReader& r) {
  TMemberDecl& m = AddMember(r, kDeclProperty);
  m.Name = NextToken(r.unit, r.pos);
  SkipPropertyAfterName(r.unit, r.pos);
  m.EndPos = r.pos;
}

void ParseFields(TTypeReader& r, const std::string& first) {
  std::vector<TMemberDecl*> group;
  TMemberDecl& m = AddMember(r, kDeclVariable);
  m.Name = first;
  group.push_back(&m);
  std::string t = NextToken(r.unit, r.pos);
  while (t == ",") {
    std::string name = NextToken(r.unit, r.pos);
    if (name.empty()) break;
    TMemberDecl& next = AddMember(r, kDeclVariable);
    next.Name = std::move(name);
    group.push_back(&next);
    t = NextToken(r.unit, r.pos);
  }
  StepBack(r.unit, r.pos, t);
  SkipDeclaration(r.unit, r.pos);
  for (TMemberDecl* field : group) field->EndPos = r.pos;
}

}  // namespace scrivane
