// The documentation model: TDocItem, the one record for every documented
// item (a unit item owns its whole tree through Children), the entries of
// the glossary and of the topics, and NewDocItem, which also registers the
// topic anchors of a description.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "markup/markup.h"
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

// One line of a record's member table: its code, the text after a "//" on
// the line, and the documentation comment on the lines after it.
struct TRecordRow {
  std::string Code;  // the cleaned line, trimmed; never empty
  int Line = 0;      // its line in the unit's text
  bool HasNote = false;
  std::string Note;
  bool HasComment = false;
  TTextList Comment;
  // Parsed when the library is frozen.
  Markup NoteDoc;
  Markup CommentDoc;
  // Beyond the classic rules: the fields declared on the line (each gets an
  // anchor) and, when no classic comment follows it, the description of its
  // first field.
  std::vector<std::string> Fields;
  std::unique_ptr<Markup> FieldDoc;
};

struct TDocItem {
  std::string Name;
  ItemKind Kind = ItemKind::kUnit;
  std::string DeclText;
  std::unique_ptr<TTextList> Description;  // the comment as written; may be absent
  // The description was parsed into Doc when it was read (a plain comment,
  // a description file); the classic markup of Description is parsed when
  // the library is frozen.
  bool DocParsed = false;
  std::vector<TRecordRow> Rows;  // records: the member table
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
  bool Bang = false;
  // The condition under which the declaration exists, from the conditional
  // groups around it ("WINDOWS is defined and CPU64 is not defined"); empty
  // when it always does.
  std::string Condition;
  std::vector<std::unique_ptr<TDocItem>> Children;
  TDocItem* Parent = nullptr;
  // Where the declaration stands: its file (the unit's, or the include file
  // it was read from; one path for the items of a file) and the 1-based line
  // of its name there. None and 0 when not known.
  std::shared_ptr<const std::string> File;
  int Line = 0;

  // Settled when the library is frozen: the page of a unit or class item
  // (its own name, or one of its own when another page has that name), the
  // documented class the ancestor name stands for, and the parsed texts: the
  // description, the tasks (none without), a class's declaration as its
  // main frame shows it, and for a member without a description of its own
  // the one taken from what it redeclares (none when nothing is).
  std::string PageFile;
  std::string Anchor;  // on its parent's page, when its name is not enough
  const TDocItem* AncestorItem = nullptr;
  Markup Doc;
  std::unique_ptr<Markup> TasksDoc;
  std::unique_ptr<Markup> DeclDoc;
  std::unique_ptr<Markup> InheritedDoc;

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

// An entry of the glossary: the name (a view of the Name of an item of the
// library, which outlives the glossary) with its unit and class.
struct TGlossaryEntry {
  std::string_view Name;
  const TDocItem* Unit = nullptr;
  const TDocItem* Class = nullptr;
};

// A topic anchor ("|<#name>title") of a description, with the item it
// stands in.
struct TTopicAnchor {
  std::string Name;
  std::string Title;
  const TDocItem* Unit = nullptr;
  const TDocItem* Class = nullptr;
  const TDocItem* Item = nullptr;
};

// The topic anchors of a library, or of one unit read apart from it.
using TTopicAnchors = std::vector<TTopicAnchor>;

// Creates the item, links it under the parent (when given), takes over the
// description and registers its topic-anchor lines in `anchors` (when
// given). With a parent, the parent owns the item and the returned pointer
// is the only thing the caller gets; without one (a unit item), the caller
// receives ownership through `owned`.
TDocItem* NewDocItem(TDocItem* parent, ItemKind kind, const std::string& name,
                     std::unique_ptr<TTextList> description, const std::string& decl_text,
                     std::unique_ptr<TDocItem>* owned, TTopicAnchors* anchors = nullptr);

}  // namespace scrivane
