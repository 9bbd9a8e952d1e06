#include "model/members.h"

#include "model/comment_rule.h"
#include "model/decl_text.h"
#include "model/source_place.h"
#include "support/text.h"

namespace scrivane {

namespace {

// The four selection passes, in the order the children appear.
enum MemberPass { kEventPass, kFieldPass, kMethodPass, kPropertyPass };

bool BelongsToPass(const TMemberDecl& m, MemberPass pass) {
  switch (pass) {
    case kEventPass:
      return m.Kind == DeclKind::kProperty && BeginsWithOn(m.Name);
    case kFieldPass:
      return m.Kind == DeclKind::kVariable;
    case kMethodPass:
      return m.Kind == DeclKind::kRoutine;
    case kPropertyPass:
      return m.Kind == DeclKind::kProperty && !BeginsWithOn(m.Name);
  }
  return false;
}

ItemKind ItemKindOf(const TMemberDecl& m) {
  if (m.Kind == DeclKind::kVariable) return ItemKind::kVar;
  if (m.Kind == DeclKind::kRoutine) return ItemKind::kRoutine;
  return ItemKind::kProperty;
}

}  // namespace

PropertyText ShortenPropertyText(const std::string& decl_text) {
  PropertyText result;
  // The search ignores case but the cuts are made in decl_text, so both texts must have the same
  // positions.
  std::string lower = LowerText(decl_text);
  int r = TextPos(lower, " read ");
  int w = TextPos(lower, " write ");
  if (w != -1)
    result.access = 2;
  else
    result.access = CharPos(decl_text, ':') != -1 ? 1 : 0;
  // Without a read accessor the cut is made at the write. "property Count: Integer read FCount
  // write SetCount default 0;" becomes "property Count: Integer;" with access 2.
  if (r == -1) r = w;
  if (r == -1) {
    result.text = decl_text;
    return result;
  }
  // The tail begins with "read" or "write": drop that word and its accessor
  // and keep whatever follows from the next ";" on.
  std::string tail = TextFrom(decl_text, r + 1);
  tail = TextFrom(tail, CharPos(tail, ' ') + 1);
  int semicolon = CharPos(tail, ';');
  tail = semicolon != -1 ? TextFrom(tail, semicolon) : ";";
  std::string kept = decl_text.substr(0, static_cast<size_t>(r));
  // An index specifier between the type and the accessors goes as well.
  size_t colon = kept.rfind(':');
  // In a typed array property the last colon precedes the type, so a parameter called index inside
  // the brackets is kept.
  if (colon != std::string::npos) {
    std::string after = kept.substr(colon + 1);
    int index = TextPos(after, " index ");
    if (index != -1) kept = kept.substr(0, colon + 1) + after.substr(0, static_cast<size_t>(index));
  }
  result.text = TrimRightText(kept) + tail;
  return result;
}

void ExtractMembers(TDocItem* item, const TTypeDecl& decl, UnitDescriber& describer) {
  for (MemberPass pass : {kEventPass, kFieldPass, kMethodPass, kPropertyPass}) {
    for (const auto& member : decl.Members) {
      const TMemberDecl& m = *member;
      if (m.Visibility == MemberVisibility::kPrivate || !BelongsToPass(m, pass)) continue;
      DescribedAs as{item->Name,
                     m.Kind == DeclKind::kRoutine ? Subelements::kParameters : Subelements::kNone};
      Found found = Describe(describer, m.Name, m.StartPos, m.EndPos, DeclShape::kPlain, -1, as);
      if (found.from == Found::From::kNone && !describer.document_all) continue;
      PropertyText shown{2, DeclarationText(describer.unit, m)};
      ItemKind kind = ItemKindOf(m);
      if (kind == ItemKind::kProperty) shown = ShortenPropertyText(shown.text);
      TDocItem* child = AddDescribed(describer, item, kind, m.Name, std::move(found), shown.text);
      if (!child) continue;
      child->PropAccess = shown.access;
      child->IsProtected = m.Visibility == MemberVisibility::kProtected;
      PlaceDeclaration(child, describer.unit, describer.places, describer.conditions, m.StartPos,
                       m.EndPos);
    }
  }
}

}  // namespace scrivane
