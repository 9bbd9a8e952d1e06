// The documentation model: TDocItem, the one record for every documented
// item (a unit item owns its whole tree through Children), TGlossaryEntry,
// and NewDocItem, which also registers the topic anchors of a description.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/text_list.h"

namespace scrivane {

struct TNamedNode;

// Kinds of items. The values are those the dumps of the tests show.
enum class ItemKind : unsigned char {
  kUnit = 0,
  kClass = 1,  // class, object or interface
  kRecord = 2,
  kType = 3,
  kConst = 4,
  kRoutine = 5,   // unit-level routine or method
  kVar = 6,       // unit-level variable or field
  kProperty = 7,  // property or event
  kThreadvar = 8,
  kNone = 255,  // no item: a declaration that is not documented as one
};

struct TDocItem {
  std::string Name;
  ItemKind Kind = ItemKind::kUnit;
  std::string DeclText;
  std::unique_ptr<TTextList> Description;  // may be absent
  TTextList MemberLines;                   // records: raw lines of the members
  TTextList MemberCode;                    // records: the same lines cleaned
  bool IsProtected = false;
  unsigned char PropAccess = 0;  // 2 writable or not a property, 1 read-only, 0 no type
  TTextList Uses;                // units: the interface uses list
  std::string FileExt = ".pas";  // units: ".pas" or ".pp", as the pages show the file
  std::string Keyword;           // resourcestring constants: the section keyword as written
  std::string TypeParams;        // generic types and records: the type parameters as written, "<T>"
  bool Mark = false;
  TNamedNode* TreeNode = nullptr;  // classes: node of the class tree
  std::string Ancestor;            // classes: ancestor name of the declaration
  TTextList Tasks;                 // classes and records: comment after the declaration's end
  TDocItem* Prev = nullptr;
  TDocItem* Next = nullptr;
  TTextList Macros;  // units: macro definitions met while writing
  bool Bang = false;
  std::vector<std::unique_ptr<TDocItem>> Children;
  TDocItem* Parent = nullptr;

  int ChildCount() const { return static_cast<int>(Children.size()); }
  TDocItem* ChildAt(int i) const { return Children[static_cast<size_t>(i)].get(); }
};

// The unit's file name as the pages show it: its name and its extension.
inline std::string UnitFileName(const TDocItem* unit) {
  return unit->Name + unit->FileExt;
}

// A property item whose name begins with "On" (exactly) is an event.
inline bool BeginsWithOn(const std::string& name) {
  return name.size() >= 2 && name[0] == 'O' && name[1] == 'n';
}

struct TGlossaryEntry {
  std::string Name;
  std::string Title;  // topic anchors only
  TDocItem* Unit = nullptr;
  TDocItem* Class = nullptr;
  TDocItem* Item = nullptr;  // topic anchors only
};

// The topic anchors of the run, or of one unit read apart from it.
using TTopicAnchors = std::vector<std::unique_ptr<TGlossaryEntry>>;

// Creates the item, links it under the parent (when given), takes over the
// description and registers its topic-anchor lines in `anchors` (none: the
// run's TopicAnchors). With a parent, the parent owns the item and the returned
// pointer is the only thing the caller gets; without one (a unit item), the
// caller receives ownership through `owned` (with no `owned` either, the
// item is appended to Run().UnitItems).
TDocItem* NewDocItem(TDocItem* parent, ItemKind kind, const std::string& name,
                     std::unique_ptr<TTextList> description, const std::string& decl_text,
                     std::unique_ptr<TDocItem>* owned = nullptr, TTopicAnchors* anchors = nullptr);

}  // namespace scrivane
