// Freezing a library. The unit order chooses, again and again, the first
// unit (in file-list order) with the fewest used units not chosen yet; the
// class tree puts each class under the first documented class of its
// ancestor's name, pass after pass. Page names, sample-page names and the
// glossary are given out in the order the pages of the site are written,
// which is the order a run that wrote them one after the other has always
// given them.
#include "model/library.h"

#include <set>
#include <thread>
#include <unordered_map>
#include <utility>

#include "model/class_walk.h"
#include "model/lookup.h"
#include "model/page_names.h"
#include "model/sample_names.h"
#include "support/sort.h"
#include "support/task_group.h"
#include "support/text.h"

namespace scrivane {

namespace {

void OrderUnits(Library& library) {
  auto& units = library.Units;
  size_t n = units.size();
  // outstanding[i]: the names in unit i's Uses that name a unit not chosen
  // yet; users[j]: one entry per such name naming unit j. Choosing a unit
  // lowers the counts of its users, and the ordered set yields the first
  // unit with the smallest count, as a scan in file-list order would.
  std::vector<size_t> outstanding(n, 0);
  std::vector<std::vector<size_t>> users(n);
  std::unordered_map<const TDocItem*, size_t> position;
  for (size_t i = 0; i < n; ++i) {
    units[i]->Mark = false;
    units[i]->Prev = units[i]->Next = nullptr;
    position.emplace(units[i].get(), i);
  }
  for (size_t i = 0; i < n; ++i) {
    for (const std::string& name : units[i]->Uses.items) {
      const TDocItem* used = FindUnitItem(library, name);
      if (!used) continue;
      ++outstanding[i];
      users[position[used]].push_back(i);
    }
  }
  std::set<std::pair<size_t, size_t>> waiting;  // (outstanding count, index)
  for (size_t i = 0; i < n; ++i) waiting.emplace(outstanding[i], i);

  library.UnitsByDependency.clear();
  TDocItem* prev = nullptr;
  while (!waiting.empty()) {
    size_t best = waiting.begin()->second;
    waiting.erase(waiting.begin());
    TDocItem* chosen = units[best].get();
    chosen->Mark = true;
    if (prev) {
      prev->Next = chosen;
      chosen->Prev = prev;
    }
    prev = chosen;
    for (size_t user : users[best]) {
      if (units[user]->Mark) continue;
      waiting.erase({outstanding[user], user});
      waiting.emplace(--outstanding[user], user);
    }
    library.UnitsByDependency.push_back(chosen);
  }
}

// Places a class item under a tree node and appends it to the Prev/Next
// chain that ends at `prev`.
void PlaceClass(TDocItem* c, TNamedNode* parent, TDocItem*& prev) {
  TNamedNode* node = NewTreeNode(parent, c->Name);
  node->Data = c;
  c->Mark = true;
  c->TreeNode = node;
  if (prev) {
    prev->Next = c;
    c->Prev = prev;
  }
  prev = c;
}

// Classes on an ancestor cycle (and their descendants) cannot be placed;
// they stay out of the tree and the chain.
void BuildClassTree(Library& library) {
  library.ClassTree = NewRootNode("");
  TNamedNode* root = library.ClassTree.get();
  TDocItem* prev = nullptr;

  // Roots: classes without a documented ancestor.
  for (const auto& unit : library.Units) {
    for (const auto& child : unit->Children) {
      TDocItem* c = child.get();
      c->Mark = false;
      if (c->Kind != ItemKind::kClass) continue;
      c->TreeNode = nullptr;
      c->Prev = c->Next = nullptr;
      if (!c->AncestorItem) PlaceClass(c, root, prev);
    }
  }
  // Descendants, pass after pass, each under the first documented class of
  // its ancestor's name. A pass that places nothing ends the passes: the
  // classes still waiting then belong to an ancestor cycle.
  bool again = true;
  while (again) {
    again = false;
    bool placed = false;
    for (const auto& unit : library.Units) {
      for (const auto& child : unit->Children) {
        TDocItem* c = child.get();
        if (c->Kind != ItemKind::kClass || c->Mark || c->Ancestor.empty()) continue;
        const TDocItem* ancestor = c->AncestorItem;
        if (ancestor && ancestor->TreeNode) {
          PlaceClass(c, ancestor->TreeNode, prev);
          placed = true;
        } else {
          again = true;
        }
      }
    }
    if (!placed) break;
  }
}

// By name, byte by byte, with the program's one sort from file-list order.
void SortUnitsByName(Library& library) {
  auto& units = library.UnitsByName;
  units.clear();
  for (const auto& unit : library.Units) units.push_back(unit.get());
  SortByCallbacks(
      static_cast<int>(units.size()),
      [&units](int i, int j) {
        return CompareBytes(units[size_t(i)]->Name, units[size_t(j)]->Name);
      },
      [&units](int i, int j) { std::swap(units[size_t(i)], units[size_t(j)]); });
}

void NamePages(Library& library, PageNameRegistry& names) {
  for (const auto& unit : library.Units) {
    names.ClaimItem(unit.get(), false, "the page of unit " + unit->Name);
    NameAnchors(unit.get());
    for (const auto& child : unit->Children)
      if (child->Kind == ItemKind::kClass)
        names.ClaimItem(child.get(), true, "the class " + child->Name + " of unit " + unit->Name);
  }
  std::string warning = names.RenamingWarning();
  if (!warning.empty()) library.Warnings.push_back(warning);
}

Markup Parsed(const TTextList& lines, bool anchors) {
  return ParseMarkup(lines, MarkupOptions{0, anchors});
}

// The text a member without a description of its own shows: what the
// nearest member of that name in an ancestor says, or where it went.
void SetInheritedDoc(const TDocItem* cls, TDocItem* member) {
  const TDocItem* def = InheritedDefinition(cls, member);
  if (def == nullptr) return;
  TTextList lines;
  bool moved_public = def->IsProtected && !member->IsProtected;
  if (TextPos(LowerText(member->DeclText), " override;") != -1) {
    lines.Append("Overriden in " + cls->Name);
    if (moved_public) lines.Append(" and moved from 'protected' section to 'public' one");
    lines.Append(". ");
  } else if (moved_public) {
    lines.Append("Moved into 'public' section. ");
  } else if (def->DocParsed) {
    // A text read as plain text is copied as it was read.
    std::string parent = def->Parent != nullptr ? def->Parent->Name : std::string();
    Markup copy = CloneMarkup(def->Doc);
    Markup see;
    MarkupNode text;
    text.Kind = MarkupKind::kText;
    text.Text = "See also definition of inherited (" + parent + "." + def->Name + ").";
    see.push_back(std::move(text));
    copy.push_back(MarkupOf(MarkupKind::kParagraph, std::move(see)));
    member->InheritedDoc = std::make_unique<Markup>(std::move(copy));
    return;
  } else if (def->Description != nullptr && def->Description->Count() < 5) {
    for (const std::string& line : def->Description->items) lines.Append(line);
  }
  std::string parent = def->Parent != nullptr ? def->Parent->Name : std::string();
  lines.Append("See also definition of inherited (" + parent + "." + def->Name + ").");
  // The lines of the definition are a description of an item.
  member->InheritedDoc = std::make_unique<Markup>(Parsed(lines, true));
}

void ParseTexts(TDocItem* item) {
  if (item->Description && !item->DocParsed) item->Doc = Parsed(*item->Description, true);
  item->TasksDoc.reset();
  if (item->Tasks.Count() > 0)
    item->TasksDoc = std::make_unique<Markup>(Parsed(item->Tasks, false));
  if (item->Kind == ItemKind::kClass) {
    TTextList decl;
    decl.Append(item->DeclText);
    item->DeclDoc = std::make_unique<Markup>(Parsed(decl, false));
  }
  for (TRecordRow& row : item->Rows) {
    if (row.HasNote) {
      TTextList note;
      note.Append(row.Note);
      row.NoteDoc = Parsed(note, false);
    }
    if (row.HasComment) row.CommentDoc = Parsed(row.Comment, false);
  }
  for (const auto& child : item->Children) {
    child->InheritedDoc.reset();
    ParseTexts(child.get());
    if (item->Kind == ItemKind::kClass && !HasOwnDescription(child.get()))
      SetInheritedDoc(item, child.get());
  }
}

// `name` is the Name of an item of the library, which the entry views.
void AddGlossaryEntry(Library& library, const std::string& name, const TDocItem* unit,
                      const TDocItem* cls) {
  library.Glossary[LowerText(name)].Insert(TGlossaryEntry{name, unit, cls});
}

void BuildGlossary(Library& library, bool index_only) {
  library.Glossary.clear();
  for (const auto& unit : library.Units) {
    const TDocItem* u = unit.get();
    AddGlossaryEntry(library, u->Name, u, nullptr);
    // The unit page lists every declaration of the unit.
    if (!index_only)
      for (const auto& child : u->Children) AddGlossaryEntry(library, child->Name, u, nullptr);
    for (const auto& child : u->Children) {
      if (child->Kind != ItemKind::kClass) continue;
      AddGlossaryEntry(library, child->Name, u, child.get());
      for (const auto& member : child->Children)
        AddGlossaryEntry(library, member->Name, u, child.get());
    }
  }
}

}  // namespace

void FreezeLibrary(Library& library, const Settings& settings, int threads) {
  library.Warnings.clear();
  BuildNameIndexes(library);
  for (const auto& unit : library.Units)
    for (const auto& child : unit->Children)
      if (child->Kind == ItemKind::kClass)
        child->AncestorItem =
            child->Ancestor.empty() ? nullptr : FindAncestorItem(library, child->Ancestor);
  OrderUnits(library);
  BuildClassTree(library);
  SortUnitsByName(library);
  PageNameRegistry names;
  NamePages(library, names);
  // The glossary needs the names only: it is built while the texts are
  // parsed. Each unit's texts are its own; an inherited one only reads the
  // comment of the item it comes from.
  std::thread glossary;
  if (threads > 1)
    glossary = std::thread([&library, &settings] { BuildGlossary(library, settings.IndexOnly); });
  {
    TaskGroup parse(threads - 1, static_cast<int>(library.Units.size()),
                    [&library](int i) { ParseTexts(library.Units[static_cast<size_t>(i)].get()); });
    parse.Wait();
  }
  // Only pages name sample pages.
  if (!settings.IndexOnly) NameSamplePages(library, names, ListsOnNames(settings));
  if (glossary.joinable())
    glossary.join();
  else
    BuildGlossary(library, settings.IndexOnly);
}

}  // namespace scrivane
