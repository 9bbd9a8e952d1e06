// Describing the declarations of one unit while it is read: the comment
// rule (comment_rule.h) applied with the settings in force, and the items
// made of what it finds. With the classic settings a declaration is
// documented when a classic comment follows it; with ReadComments the
// element of a description file that names it describes it next, then the
// other comments (read as plain text, markup/plain_text.h); with
// DocumentAll every declaration gets an item, described or not.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/comment_rule.h"
#include "model/conditions.h"
#include "model/description_files.h"
#include "model/doc_item.h"
#include "model/source_place.h"
#include "pascal/source_unit.h"
#include "support/settings.h"

namespace scrivane {

// A group of declarations that one comment describes: from its
// "@groupBegin" comment up to the next "@groupEnd".
struct DescriptionGroup {
  TSourcePos begin;
  TSourcePos end;
  TTextList text;
};

struct UnitDescriber {
  TSourceUnit& unit;
  char special = '*';
  bool read_comments = false;
  bool document_all = false;
  TTopicAnchors* anchors = nullptr;
  std::set<std::string>* unknown_tags = nullptr;  // the tags read as text
  // With read_comments: the description files of the run, when it has any.
  const DescriptionFiles* descriptions = nullptr;
  // Where the items stand: the files of the unit's lines, and the
  // conditions of its interface (none: no conditions are worked out).
  SourcePlaces places;
  const TConditions* conditions = nullptr;
  // With read_comments: the unit's comments and groups.
  std::unique_ptr<UnitComments> comments;
  std::vector<DescriptionGroup> groups;
};

// A describer for the parsed unit; with ReadComments it indexes the unit's
// comments and the places of its declarations, and looks in `descriptions`
// (when given) for the unit's module.
UnitDescriber NewDescriber(TSourceUnit& unit, const Settings& settings, TTopicAnchors* anchors,
                           std::set<std::string>* unknown_tags,
                           const DescriptionFiles* descriptions = nullptr);

// What describes one declaration.
struct Found {
  enum class From : unsigned char { kNone, kClassic, kFile, kPlain };
  From from = From::kNone;
  std::unique_ptr<TTextList> lines;  // the classic comment's lines, or the plain text
  Markup doc;                        // the description a description file gives
  // Blocks after the description beyond the classic rules: the values of an
  // enumerated type that their own comments describe.
  Markup extra;
  bool bang = false;
  bool skip = false;  // its element says skip="1": the declaration is left out
};

// Where a declaration stands in the description files: the element of
// `scope` + "." + the name (the name alone for a unit-level one), and which
// elements below its own belong to it.
struct DescribedAs {
  std::string_view scope;
  Subelements subelements = Subelements::kNone;
};

// The description of the declaration `name` that starts at `start` (where its
// scan began) and whose code ends before `end`. The classic comment is
// searched from `classic_start` when given (a type's header), else after
// the declaration's last code.
Found Describe(UnitDescriber& d, const std::string& name, TSourcePos start, TSourcePos end,
               DeclShape shape, int classic_start = -1, DescribedAs as = {});
// Beyond the classic rules, the values of an enumerated type declared from
// `start` to `end` that comments describe, as a values table (none when no
// value has a comment): a comment after a value on its line, before the
// next value, or the run of comments on the lines right above a value that
// opens its line ("(eOne { d }, eTwo)", "  // d\n  eOne,").
Markup ValuesFromComments(UnitDescriber& d, TSourcePos start, TSourcePos end);

// What the description files say of the unit itself: its module's text.
Found ModuleFound(const UnitDescriber& d);
// What they say of the element of that qualified name.
Found FileFound(const UnitDescriber& d, const std::string& element, Subelements subelements);

// The item of a declaration, under `parent` (or owned through `owned` for a
// unit), when it is described or every declaration is documented; none
// when neither, or when its comment says "@exclude" or its element
// skip="1".
TDocItem* AddDescribed(UnitDescriber& d, TDocItem* parent, ItemKind kind, const std::string& name,
                       Found found, const std::string& decl_text,
                       std::unique_ptr<TDocItem>* owned = nullptr);

}  // namespace scrivane
