// The library: everything the pages of a help are written from. The unit
// items (owning their trees) in file-list order, the topic anchors, the
// units in dependency order and by name, the class tree, the glossary, the
// introduction of the index page, the description files and the name
// indexes. It is assembled while the sources are read and frozen by
// FreezeLibrary before the first page is written; page writers see it only
// as const, so several can read it at once.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/description_files.h"
#include "model/doc_item.h"
#include "model/glossary_group.h"
#include "support/named_node.h"
#include "support/settings.h"
#include "support/text_list.h"

namespace scrivane {

// Name indexes over the unit items and their children. Every index keeps the
// first item of a name in scan order (units in file-list order, the children
// of each in order), which is what a linear scan would answer. The keys view
// the items' own names.
struct TNameIndexes {
  using NameIndex = std::unordered_map<std::string_view, const TDocItem*>;
  NameIndex units;
  NameIndex classes;
  NameIndex any_child;
  std::unordered_set<std::string> unit_prefixes;            // leading parts of dotted unit names
  std::unordered_map<const TDocItem*, NameIndex> children;  // of each unit
};

struct Library {
  std::vector<std::unique_ptr<TDocItem>> Units;  // in file-list order
  TTopicAnchors TopicAnchors;
  // The lines of Intro.bdy in the source folder, when there is one.
  std::optional<TTextList> Intro;
  // The description files of the run, read before the units; only looked up
  // while the units are read.
  DescriptionFiles Descriptions;

  // Settled by FreezeLibrary.
  std::vector<const TDocItem*> UnitsByDependency;
  std::vector<const TDocItem*> UnitsByName;
  std::unique_ptr<TNamedNode> ClassTree;
  // Glossary entries grouped by lower-case name; the map orders the groups
  // byte by byte, each group keeps the order its insertions gave.
  std::map<std::string, TGlossaryGroup> Glossary;
  TNameIndexes Indexes;
  // What freezing has to tell (page names given out in place of others).
  std::vector<std::string> Warnings;
};

// Settles the rest of the library from its units, in this order: the name
// indexes, the documented ancestor of each class, the unit order (Prev and
// Next of the units), the class tree (Prev and Next of the classes), the page
// names, the parsed texts of every item, the names of the sample pages (in
// the order the pages name them) and the glossary (in the order the pages of
// `settings` add to it: without unit pages when only the index is written).
// On `threads` threads the texts of the units are parsed side by side and
// the glossary is built beside them; the library is the same.
void FreezeLibrary(Library& library, const Settings& settings, int threads = 1);

}  // namespace scrivane
