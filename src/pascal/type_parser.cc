#include "pascal/type_parser.h"

#include <optional>
#include <vector>

#include "pascal/skippers.h"
#include "pascal/tokenizer.h"
#include "pascal/unit_parser.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The visibility a word sets, or none when it is not a visibility word.
std::optional<MemberVisibility> VisibilityOf(std::string_view t) {
  if (IsOneOf(t, {"public", "published", "automated"})) return MemberVisibility::kPublic;
  if (SameTextAscii(t, "private")) return MemberVisibility::kPrivate;
  if (SameTextAscii(t, "protected")) return MemberVisibility::kProtected;
  return std::nullopt;
}

// After "strict": the visibility of the "private" or "protected" that
// follows (read), or none (nothing read).
std::optional<MemberVisibility> StrictVisibility(TSourceUnit& unit, TSourcePos& pos) {
  TSourcePos after = pos;
  std::optional<MemberVisibility> vis = VisibilityOf(NextToken(unit, after));
  if (vis == MemberVisibility::kPrivate || vis == MemberVisibility::kProtected) {
    pos = after;
    return vis;
  }
  return std::nullopt;
}

bool IsMethodWord(std::string_view t) {
  return IsOneOf(t, {"function", "procedure", "constructor", "destructor", "operator"});
}

// A word that begins a member or a section of a body, or ends the body:
// it ends a nested type section.
bool EndsNestedTypes(TSourceUnit& unit, const TSourcePos& pos) {
  TSourcePos peek = pos;
  std::string t = NextToken(unit, peek);
  if (t.empty() || VisibilityOf(t) || IsMethodWord(t)) return true;
  if (IsOneOf(t,
              {"strict", "var", "const", "threadvar", "class", "property", "type", "end", "case"}))
    return true;
  return SameTextAscii(t, "generic") && IsMethodWord(NextToken(unit, peek));
}

bool IsWordToken(const std::string& t) {
  unsigned char c = t.empty() ? 0 : static_cast<unsigned char>(t[0]);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0xA8;
}

// Where a member or a section of a body begins, or the body ends: the words
// that end a nested type section, an attribute, and a field ("X:", "A,").
bool BeginsMember(TSourceUnit& unit, const TSourcePos& pos) {
  if (EndsNestedTypes(unit, pos)) return true;
  TSourcePos peek = pos;
  std::string t = NextToken(unit, peek);
  if (t == "[") return true;
  return (IsWordToken(t) || DeclaredName(t) != t) && IsOneOf(NextToken(unit, peek), {":", ","});
}

// A token that no member begins with, where a member would: a mark (";",
// ")", "=", ...), or a word followed by ";" (a directive left over,
// "cdecl;"). A member's name is a word; in the variant part of a record a
// label may also be a number, a character code or a string.
bool UnexpectedMember(TSourceUnit& unit, const TSourcePos& pos, const std::string& t) {
  if (t.empty()) return false;
  if (IsWordToken(t) || DeclaredName(t) != t) {
    const TSourcePos last = unit.LastTokenPos;
    bool directive_left = PeekToken(unit, pos) == ";";
    unit.LastTokenPos = last;  // the member's start, should it be one
    return directive_left;
  }
  return std::string_view("0123456789#$+-'").find(t[0]) == std::string_view::npos;
}

TMemberDecl& AddMember(TTypeReader& r, DeclKind kind, const TSourcePos& start) {
  std::unique_ptr<TMemberDecl> m = NewSimpleDecl(&r.decl, &r.unit);
  m->StartPos = start;
  m->Kind = kind;
  m->Visibility = r.visibility;
  r.decl.Members.push_back(std::move(m));
  return *r.decl.Members.back();
}

TMemberDecl& AddMember(TTypeReader& r, DeclKind kind) {
  return AddMember(r, kind, r.unit.LastTokenPos);
}

// The types of a type section inside a body, up to the next member or
// section; "type" has just been read.
void ParseNestedTypes(TTypeReader& r) {
  while (HasText(r.unit, r.pos)) {
    if (PeekToken(r.unit, r.pos) == "[") {  // an attribute of the next type
      NextToken(r.unit, r.pos);
      SkipBrackets(r.unit, r.pos);
      continue;
    }
    if (EndsNestedTypes(r.unit, r.pos)) return;
    TSourcePos before = r.pos;
    ParseTypeDeclaration(r.unit, r.pos, r.decl.Nested, HeaderPlace::kTypeBody);
    if (ComparePos(r.pos, before) <= 0) return;
  }
}

void ParseVariantPart(TTypeReader& r);

// The fields of one variant, its "(" already read, through its ")": each a
// field of the record (a nested variant part too).
void ParseVariantFields(TTypeReader& r) {
  while (HasText(r.unit, r.pos)) {
    std::string t = NextToken(r.unit, r.pos);
    if (t.empty() || t == ")") return;
    if (t == ";") continue;
    if (SameTextAscii(t, "case")) {
      ParseVariantPart(r);
      continue;
    }
    std::vector<TMemberDecl*> group{&AddMember(r, DeclKind::kVariable)};
    group.back()->Name = DeclaredName(t);
    t = NextToken(r.unit, r.pos);
    while (t == ",") {
      std::string name = NextToken(r.unit, r.pos);
      if (name.empty()) return;
      group.push_back(&AddMember(r, DeclKind::kVariable));
      group.back()->Name = DeclaredName(name);
      t = NextToken(r.unit, r.pos);
    }
    // The type, up to the ";" or the ")" that closes the variant.
    int depth = 0;
    bool closed = false;
    while (HasText(r.unit, r.pos) && t != ";") {
      t = NextToken(r.unit, r.pos);
      if (t.empty()) break;
      if (t == "(") ++depth;
      if (t == ")" && depth-- == 0) {
        closed = true;
        for (TMemberDecl* field : group) field->EndPos = r.unit.LastTokenPos;
        break;
      }
      if (SameTextAscii(t, "record")) SkipToEnd(r.unit, r.pos);
      if (t == ";" && depth > 0) t.clear();
    }
    if (closed) return;
    for (TMemberDecl* field : group) field->EndPos = r.pos;
  }
}

// The variant part of a record that reads like a class, "case" already
// read: the tag field when it is named, then each variant's fields, up to
// the record's "end" or the ")" of an enclosing variant.
void ParseVariantPart(TTypeReader& r) {
  // Variant parts nest inside the variants of others, each read by a call
  // inside the one before.
  NestingLevel level(r.unit, r.unit.LastTokenPos);
  if (!level.Entered()) return;
  TSourcePos peek = r.pos;
  std::string tag = NextToken(r.unit, peek);
  if (NextToken(r.unit, peek) == ":") {
    NextToken(r.unit, r.pos);
    TMemberDecl& field = AddMember(r, DeclKind::kVariable);
    field.Name = DeclaredName(tag);
    FindToken(r.unit, r.pos, "of", false, false);
    field.EndPos = r.unit.LastTokenPos;
  } else {
    FindToken(r.unit, r.pos, "of", false, false);
  }
  while (HasText(r.unit, r.pos)) {
    std::string t = PeekToken(r.unit, r.pos);
    if (t.empty() || t == ")" || SameTextAscii(t, "end")) return;
    // The labels up to the ":", then the variant's fields in parentheses.
    do {
      t = NextToken(r.unit, r.pos);
    } while (!t.empty() && t != ":" && t != ")" && !SameTextAscii(t, "end"));
    if (t != ":") return;
    if (NextToken(r.unit, r.pos) != "(") return;
    ParseVariantFields(r);
    if (PeekToken(r.unit, r.pos) == ";") NextToken(r.unit, r.pos);
  }
}

// Records where the first newer word of the body stands (see NewerBodyPos).
void NoteNewerWord(TTypeReader& r) {
  if (r.decl.NewerBodyPos.Line == -1) r.decl.NewerBodyPos = r.unit.LastTokenPos;
}

void ReadMemberList(TTypeReader& r) {
  r.visibility = MemberVisibility::kPublic;
  while (HasText(r.unit, r.pos)) {
    std::string t = NextToken(r.unit, r.pos);
    if (t.empty() || SameTextAscii(t, "end")) break;
    if (t == "[" || IsOneOf(t, {"strict", "type", "var", "const", "threadvar"})) NoteNewerWord(r);
    if (SameTextAscii(t, "class") && IsOneOf(PeekToken(r.unit, r.pos), {"var", "threadvar"}))
      NoteNewerWord(r);
    if (t == "[") {  // an attribute of the next member
      SkipBrackets(r.unit, r.pos);
      continue;
    }
    std::optional<MemberVisibility> vis =
        SameTextAscii(t, "strict") ? StrictVisibility(r.unit, r.pos) : VisibilityOf(t);
    if (vis) {
      r.visibility = *vis;
      r.decl.HasClassFeatures = true;
      continue;
    }
    if (SameTextAscii(t, "type")) {
      r.decl.HasClassFeatures = true;
      ParseNestedTypes(r);
      continue;
    }
    // "generic class function F<T>": a generic class method.
    if (SameTextAscii(t, "generic") && SameTextAscii(PeekToken(r.unit, r.pos), "class"))
      t = NextToken(r.unit, r.pos);
    if (SameTextAscii(t, "class")) {
      t = NextToken(r.unit, r.pos);
      if (t.empty()) break;
    }
    // The names of a var, const or threadvar section (also "class var")
    // are fields of the type.
    if (IsOneOf(t, {"var", "const", "threadvar"})) {
      r.decl.HasClassFeatures = true;
      continue;
    }
    if (SameTextAscii(t, "generic") && IsMethodWord(PeekToken(r.unit, r.pos)))
      t = NextToken(r.unit, r.pos);
    if (SameTextAscii(t, "case") && r.decl.IsRecord && r.decl.HasClassFeatures) {
      ParseVariantPart(r);  // a plain record keeps the classic reading
    } else if (IsMethodWord(t)) {
      r.decl.HasClassFeatures = true;
      ParseMethod(r, t);
    } else if (SameTextAscii(t, "property")) {
      r.decl.HasClassFeatures = true;
      ParseProperty(r);
    } else if (UnexpectedMember(r.unit, r.pos, t)) {
      // Read past up to the next member, so that one odd line costs none.
      r.pos = r.unit.LastTokenPos;
      SkipUnexpected(r.unit, r.pos, "in the body of " + r.decl.Name, BeginsMember);
    } else {
      ParseFields(r, t);
    }
  }
  // Normally the ";" after "end"; hint directives may stand before it.
  if (HasText(r.unit, r.pos)) SkipHints(r.unit, r.pos, NextToken(r.unit, r.pos));
}

// A type name in an ancestor, interface or helper list: "specialize" is
// passed over, a unit- or type-qualified name is read whole, and the type
// arguments of a specialisation are skipped. The name without them.
std::string ReadTypeName(TSourceUnit& unit, TSourcePos& pos) {
  std::string name = NextToken(unit, pos);
  if (SameTextAscii(name, "specialize")) name = NextToken(unit, pos);
  name = DeclaredName(std::move(name));
  while (PeekToken(unit, pos) == ".") {
    TSourcePos after = pos;
    NextToken(unit, after);
    std::string part = NextToken(unit, after);
    if (part.empty()) break;
    name += "." + DeclaredName(std::move(part));
    pos = after;
  }
  if (PeekToken(unit, pos) == "<") {
    NextToken(unit, pos);
    SkipTypeParams(unit, pos);
  }
  return name;
}

// A helper's header after "helper": an optional ancestor helper in
// parentheses, "for" and the helped type; then its members.
void ParseHelper(TTypeReader& r) {
  TSourceUnit& unit = r.unit;
  TTypeDecl& decl = r.decl;
  decl.IsHelper = true;
  decl.Ancestor.clear();
  std::string t = NextToken(unit, r.pos);
  if (t == "(") {
    decl.Ancestor = ReadTypeName(unit, r.pos);
    t = NextToken(unit, r.pos);
    if (t == ")") t = NextToken(unit, r.pos);
  }
  if (SameTextAscii(t, "for")) ReadTypeName(unit, r.pos);
  decl.HeaderEnd = r.pos;
  t = NextToken(unit, r.pos);
  if (t.empty() || t == ";") return;
  r.pos = unit.LastTokenPos;
  ReadMemberList(r);
}

}  // namespace

std::string TypeParamsText(TSourceUnit& unit, TSourcePos& pos) {
  std::string text = "<";
  std::string previous = "<";
  int depth = 1;
  while (depth > 0 && HasText(unit, pos)) {
    std::string t = NextToken(unit, pos);
    if (t.empty()) break;
    if (t == "<") ++depth;
    if (t == ">") --depth;
    if (previous == "," || previous == ":" || previous == ";" ||
        (IsWordToken(previous) && IsWordToken(t)))
      text += ' ';
    text += t;
    previous = t;
  }
  return text;
}

bool BeginsNestedDeclaration(TSourceUnit& unit, const TSourcePos& pos) {
  if (BeginsMember(unit, pos)) return true;
  TSourcePos peek = pos;
  std::string t = NextToken(unit, peek);
  return (IsWordToken(t) || DeclaredName(t) != t) && IsOneOf(NextToken(unit, peek), {"=", "<"});
}

void ParseTypeDecl(TTypeDecl& decl) {
  if (!decl.Members.empty() || decl.Unit == nullptr) return;
  TTypeReader r{*decl.Unit, decl, decl.StartPos};
  if (NextToken(r.unit, r.pos).empty()) return;
  r.pos = r.unit.LastTokenPos;
  decl.StartPos = decl.HeaderEnd = decl.EndPos = r.pos;
  decl.Name = NextToken(r.unit, r.pos);
  if (decl.Name.empty()) return;
  // "generic TList<T> = ...": the word before the name of a generic type.
  if (SameTextAscii(decl.Name, "generic") && PeekToken(r.unit, r.pos) != "=")
    decl.Name = NextToken(r.unit, r.pos);
  std::string t = NextToken(r.unit, r.pos);
  if (t == "<") {
    decl.TypeParams = TypeParamsText(r.unit, r.pos);
    t = NextToken(r.unit, r.pos);
  }
  if (t != "=") return;
  decl.Name = DeclaredName(std::move(decl.Name));
  ParseTypeBody(r);
  decl.EndPos = r.pos;
}

void ParseTypeBody(TTypeReader& r) {
  TSourceUnit& unit = r.unit;
  TTypeDecl& decl = r.decl;
  std::string k = NextToken(unit, r.pos);
  if (IsOneOf(k, {"packed", "bitpacked"})) k = NextToken(unit, r.pos);
  if (IsOneOf(k, {"record", "type"}) && SameTextAscii(PeekToken(unit, r.pos), "helper")) {
    NextToken(unit, r.pos);
    ParseHelper(r);
    return;
  }
  if (SameTextAscii(k, "record")) {
    decl.Ancestor.clear();
    decl.IsRecord = true;
    ReadMemberList(r);
    return;
  }
  if (!IsOneOf(k, {"class", "object", "interface", "dispinterface", "objcclass", "objcprotocol",
                   "objccategory", "cppclass"}))
    return;
  const bool is_interface = IsOneOf(k, {"interface", "dispinterface", "objcprotocol"});
  std::string t = NextToken(unit, r.pos);
  if (SameTextAscii(k, "class") && IsOneOf(t, {"sealed", "abstract"})) t = NextToken(unit, r.pos);
  if (SameTextAscii(k, "class") && SameTextAscii(t, "helper")) {
    ParseHelper(r);
    return;
  }
  // An Objective-C, C++ or Java class of a library, maybe under a name of
  // its own ("class external 'java.lang' name 'Object'"); in a class or an
  // object "external:" is a field.
  if (SameTextAscii(t, "external")) {
    const TSourcePos external_pos = unit.LastTokenPos;
    bool field = IsOneOf(k, {"class", "object"}) && IsOneOf(PeekToken(unit, r.pos), {":", ","});
    unit.LastTokenPos = external_pos;  // where the members begin, should it be a field
    if (!field) {
      t = NextToken(unit, r.pos);
      if (t.size() > 1 && t[0] == '\'') t = NextToken(unit, r.pos);  // the package
      if (SameTextAscii(t, "name")) {
        NextToken(unit, r.pos);
        t = NextToken(unit, r.pos);
      }
    }
  }
  if (t != "(") {
    decl.Ancestor = SameTextAscii(k, "object") ? "" : "TObject";
    if (t == ";") return;  // no body
    if (is_interface && t == "[") {
      if (!FindToken(unit, r.pos, "]", true, false)) return;
      t = NextToken(unit, r.pos);
      if (t == ";") return;
    }
  } else {
    decl.Ancestor = ReadTypeName(unit, r.pos);
    t = NextToken(unit, r.pos);
    while (t == ",") {
      ReadTypeName(unit, r.pos);  // an implemented interface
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

std::string ReadOperatorName(TSourceUnit& unit, TSourcePos& pos) {
  std::string first = NextToken(unit, pos);
  std::string symbol = first;
  // A symbol of several characters comes as single characters: ":=",
  // "<=", "<>", "**", "><".
  if (first.size() == 1 &&
      std::string_view("+-*/=<>:^@").find(first[0]) != std::string_view::npos) {
    for (;;) {
      TSourcePos after = pos;
      std::string t = NextToken(unit, after);
      if (t.size() != 1 || std::string_view("=<>*").find(t[0]) == std::string_view::npos) break;
      symbol += t;
      pos = after;
    }
  }
  return "operator " + symbol;
}

void ParseMethod(TTypeReader& r, const std::string& keyword) {
  const TSourcePos start = r.unit.LastTokenPos;
  if (SameTextAscii(keyword, "operator")) {
    TMemberDecl& m = AddMember(r, DeclKind::kRoutine, start);
    m.Name = ReadOperatorName(r.unit, r.pos);
    SkipRoutineHeader(r.unit, r.pos, HeaderPlace::kTypeBody);
    m.EndPos = r.pos;
    return;
  }
  // "procedure IFoo.Bar = Baz;" maps an interface's method to one of the
  // class; it declares no member.
  TSourcePos peek = r.pos;
  std::string name = NextToken(r.unit, peek);
  if (NextToken(r.unit, peek) == "." && !NextToken(r.unit, peek).empty() &&
      NextToken(r.unit, peek) == "=") {
    FindToken(r.unit, r.pos, ";", false, false);
    return;
  }
  TMemberDecl& m = AddMember(r, DeclKind::kRoutine, start);
  m.Name = DeclaredName(NextToken(r.unit, r.pos));
  // A generic method's type parameters, whose groups ";" may part
  // ("Make<TService; TImpl: TService>").
  if (PeekToken(r.unit, r.pos) == "<") {
    NextToken(r.unit, r.pos);
    SkipTypeParams(r.unit, r.pos);
  }
  SkipRoutineHeader(r.unit, r.pos, HeaderPlace::kTypeBody);
  m.EndPos = r.pos;
}

void ParseProperty(TTypeReader& r) {
  TMemberDecl& m = AddMember(r, DeclKind::kProperty);
  m.Name = DeclaredName(NextToken(r.unit, r.pos));
  SkipPropertyAfterName(r.unit, r.pos);
  m.EndPos = r.pos;
}

void ParseFields(TTypeReader& r, const std::string& first) {
  std::vector<TMemberDecl*> group;
  TMemberDecl& m = AddMember(r, DeclKind::kVariable);
  m.Name = DeclaredName(first);
  group.push_back(&m);
  std::string t = NextToken(r.unit, r.pos);
  while (t == ",") {
    std::string name = NextToken(r.unit, r.pos);
    if (name.empty()) break;
    TMemberDecl& next = AddMember(r, DeclKind::kVariable);
    next.Name = DeclaredName(std::move(name));
    group.push_back(&next);
    t = NextToken(r.unit, r.pos);
  }
  StepBack(r.unit, r.pos, t);
  SkipDeclaration(r.unit, r.pos);
  for (TMemberDecl* field : group) field->EndPos = r.pos;
}

}  // namespace scrivane
