// Describing the declarations of one unit while it is read: the comment
// rule (comment_rule.h) applied with the settings in force, and the items
// made of what it finds. With the classic settings a declaration is
// documented when a classic comment follows it; with ReadComments the
// other comments describe it too (read as plain text, markup/plain_text.h),
// and with DocumentAll every declaration gets an item, described or not.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/comment_rule.h"
#include "model/doc_item.h"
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
  // With read_comments: the unit's comments and groups.
  std::unique_ptr<UnitComments> comments;
  std::vector<DescriptionGroup> groups;
};

// A describer for the parsed unit; with ReadComments it indexes the unit's
// comments and the places of its declarations.
UnitDescriber NewDescriber(TSourceUnit& unit, const Settings& settings, TTopicAnchors* anchors,
                           std::set<std::string>* unknown_tags);

// What describes one declaration.
struct Found {
  enum class From : unsigned char { kNone, kClassic, kPlain };
  From from = From::kNone;
  std::unique_ptr<TTextList> lines;  // the classic comment's lines, or the plain text
  bool bang = false;
};

// The description of the declaration `name` that starts at `start` (where its
// scan began) and whose code ends before `end`. The classic comment is
// searched from `classic_start` when given (a type's header), else after
// the declaration's last code.
Found Describe(UnitDescriber& d, const std::string& name, TSourcePos start, TSourcePos end,
               DeclShape shape, int classic_start = -1);

// The item of a declaration, under `parent` (or owned through `owned` for a
// unit), when it is described or every declaration is documented; none
// when neither, or when its comment says "@exclude".
TDocItem* AddDescribed(UnitDescriber& d, TDocItem* parent, ItemKind kind, const std::string& name,
                       Found found, const std::string& decl_text,
                       std::unique_ptr<TDocItem>* owned = nullptr);

}  // namespace scrivane
