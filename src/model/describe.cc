/*
 * Finds the descriptions of a unit's declarations and builds documentation items from them.
 * NewDescriber prepares the comment index and the groups once per unit; Describe then tries the
 * sources in a fixed order and returns a Found that tells where the text came from, and
 * AddDescribed turns that Found into an item or drops it. With ReadComments off, the index and the
 * description files stay null, which leaves Describe the classic comment alone. ValuesFromComments
 * works apart from this path and makes a table from the comments beside or above the values of an
 * enumerated type.
 */
#include "model/describe.h"

#include "markup/plain_text.h"
#include "pascal/tokenizer.h"
#include "support/text.h"

namespace scrivane {

namespace {

void AddStart(TSourceUnit& unit, std::vector<TSourcePos>& starts, TSourcePos pos) {
  // Stores the first token itself, past any comments, the same form in which Describe sets
  // DeclPlace.first, so that the two can be compared.
  starts.push_back(FirstTokenAt(unit, pos));
}

// `tag` must be in lower case, since only the comment's lines are lowered.
bool Mentions(const SourceComment& c, std::string_view tag) {
  for (const std::string& line : c.text.items)
    if (LowerText(line).find(tag) != std::string::npos) return true;
  return false;
}

// The groups of the unit: each comment that says "@groupBegin" to the next
// one that says "@groupEnd" (or the end).
std::vector<DescriptionGroup> FindGroups(const UnitComments& index) {
  std::vector<DescriptionGroup> groups;
  for (size_t i = 0; i < index.comments.size(); ++i) {
    const SourceComment& c = index.comments[i];
    if (c.classic || c.directive || !Mentions(c, "@groupbegin")) continue;
    DescriptionGroup group;
    group.begin = c.start;
    // A bound beyond the text, which stays when no end marker follows.
    group.end = TSourcePos{0, 1 << 30};
    group.text = RunText({&c});
    for (size_t j = i + 1; j < index.comments.size(); ++j) {
      if (Mentions(index.comments[j], "@groupend")) {
        group.end = index.comments[j].start;
        // The outer search resumes after the end marker, so a begin marker inside a closed group
        // opens no group of its own.
        i = j;
        break;
      }
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

TTextList GroupText(const UnitDescriber& d, TSourcePos first) {
  // The first group in text order that encloses the position wins; both bounds are exclusive.
  for (const DescriptionGroup& g : d.groups)
    if (ComparePos(g.begin, first) < 0 && ComparePos(first, g.end) < 0) return g.text;
  return TTextList();
}

// An enumerated type's values with where each name stands, and where its
// closing parenthesis stands.
struct EnumValues {
  std::vector<std::pair<std::string, TSourcePos>> names;
  TSourcePos close;
};

EnumValues ValuesOf(TSourceUnit& unit, TSourcePos start, TSourcePos end) {
  EnumValues values;
  TSourcePos pos = start;
  // A parenthesis counts as the start of the value list only after the "=".
  bool after_equals = false;
  std::string t;
  while (!(t = NextToken(unit, pos)).empty() && ComparePos(unit.LastTokenPos, end) < 0) {
    if (t == "=") after_equals = true;
    if (after_equals && t == "(") break;
  }
  if (t != "(") return values;
  // Depth keeps the commas of an explicit value from ending it: in "(a = F(x, y), b)" the comma
  // after x stands at depth 2, so only a and b are taken as names.
  int depth = 1;
  bool expect_name = true;
  while (!(t = NextToken(unit, pos)).empty()) {
    TSourcePos at = unit.LastTokenPos;
    if (t == "(" || t == "[") {
      ++depth;
    } else if (t == ")" || t == "]") {
      if (--depth == 0) {
        values.close = at;
        break;
      }
    } else if (depth == 1 && t == ",") {
      expect_name = true;
    } else if (depth == 1 && expect_name) {
      values.names.emplace_back(t, at);
      expect_name = false;
    }
  }
  return values;
}

// The comment after the value at `at` on its line, before `limit`.
const SourceComment* TrailingComment(const UnitComments& index, TSourcePos at, TSourcePos limit) {
  // The early break relies on the comments being in text order.
  for (const SourceComment& c : index.comments) {
    if (c.start.Line < at.Line || ComparePos(at, c.start) >= 0) continue;
    if (c.start.Line > at.Line || ComparePos(c.start, limit) >= 0) break;
    if (!c.classic && !c.directive && Usable(c, nullptr)) return &c;
  }
  return nullptr;
}

}  // namespace

Markup ValuesFromComments(UnitDescriber& d, TSourcePos start, TSourcePos end) {
  if (!d.comments) return {};
  EnumValues values = ValuesOf(d.unit, start, end);
  Markup rows;
  for (size_t i = 0; i < values.names.size(); ++i) {
    const auto& [name, at] = values.names[i];
    // A comment belongs to the value it follows, up to the next name: in "a, { one } b { two }"
    // the first goes to a, the second to b. The closing parenthesis bounds the last value.
    TSourcePos limit = i + 1 < values.names.size() ? values.names[i + 1].second : values.close;
    TTextList text;
    if (const SourceComment* trailing = TrailingComment(*d.comments, at, limit)) {
      text = RunText({trailing});
    } else if (TrimText(CleanLine(d.unit, at.Line).substr(0, static_cast<size_t>(at.Col)))
                   .empty()) {
      // Reached only when nothing stands before the value on its line; the comments above a shared
      // line thus go to its first value alone.
      text = CommentsBefore(d.unit, *d.comments, at, name);
    }
    if (text.Count() == 0) continue;
    PlainComment plain = ParsePlainComment(text);
    if (d.unknown_tags) d.unknown_tags->insert(plain.UnknownTags.begin(), plain.UnknownTags.end());
    if (!plain.Doc.empty())
      rows.push_back(MarkupOf(MarkupKind::kParam, RowContent(std::move(plain.Doc)), name));
  }
  if (rows.empty()) return {};
  Markup table;
  table.push_back(MarkupOf(MarkupKind::kParams, std::move(rows)));
  table.back().MacroName = 'v';
  return table;
}

UnitDescriber NewDescriber(TSourceUnit& unit, const Settings& settings, TTopicAnchors* anchors,
                           std::set<std::string>* unknown_tags,
                           const DescriptionFiles* descriptions) {
  UnitDescriber d{
      unit, settings.SpecialChar, false, false, nullptr, nullptr, nullptr, {}, nullptr, nullptr,
      {}};
  d.special = settings.SpecialChar;
  d.read_comments = settings.ReadComments;
  d.document_all = settings.DocumentAll;
  d.anchors = anchors;
  d.unknown_tags = unknown_tags;
  if (!d.read_comments) return d;
  // Kept only when the files have a module for this unit, so a null pointer later also means that
  // there is nothing to look up.
  if (descriptions != nullptr && FindModule(*descriptions, unit.Name) != nullptr)
    d.descriptions = descriptions;
  std::vector<TSourcePos> starts;
  for (const TDeclaration& decl : unit.Declarations) {
    if (decl.IsSimple()) {
      AddStart(unit, starts, decl.simple->StartPos);
      continue;
    }
    AddStart(unit, starts, decl.type->StartPos);
    for (const auto& member : decl.type->Members) AddStart(unit, starts, member->StartPos);
  }
  d.comments = std::make_unique<UnitComments>(IndexComments(unit, std::move(starts), d.special));
  d.groups = FindGroups(*d.comments);
  return d;
}

Found ModuleFound(const UnitDescriber& d) {
  Found found;
  if (d.descriptions == nullptr) return found;
  if (const Markup* doc = ModuleDescription(*d.descriptions, d.unit.Name)) {
    // The description files are shared and const, so the result gets a copy of its own that can be
    // moved into an item.
    found.doc = CloneMarkup(*doc);
    found.from = Found::From::kFile;
  }
  return found;
}

Found FileFound(const UnitDescriber& d, const std::string& element, Subelements subelements) {
  Found found;
  if (d.descriptions == nullptr) return found;
  const DescriptionElement* e = FindElement(*d.descriptions, d.unit.Name, element);
  // Skip is read from the element itself and holds even when the element gives no text.
  found.skip = e != nullptr && e->Skip;
  found.doc = DescribeDeclaration(*d.descriptions, d.unit.Name, element, subelements);
  if (!found.doc.empty()) found.from = Found::From::kFile;
  return found;
}

Found Describe(UnitDescriber& d, const std::string& name, TSourcePos start, TSourcePos end,
               DeclShape shape, int classic_start, DescribedAs as) {
  Found found;
  found.lines = std::make_unique<TTextList>();
  // A caller that knows the line to search from passes it as `classic_start`; a negative value has
  // the line derived from `end`. Reading comments also makes the search leave "{**" to the later
  // rules.
  bool classic = classic_start >= 0 ? CommentFrom(d.unit, classic_start, shape, d.special,
                                                  *found.lines, &found.bang, d.read_comments)
                                    : DescribingComment(d.unit, end, shape, d.special, *found.lines,
                                                        &found.bang, d.read_comments);
  if (classic) {
    found.from = Found::From::kClassic;
    return found;
  }
  if (d.descriptions) {
    // With scope "TShape" and name "Draw" the element looked up is "TShape.Draw".
    Found file =
        FileFound(d, as.scope.empty() ? name : std::string(as.scope) + "." + name, as.subelements);
    if (file.from == Found::From::kFile) return file;
    // The element gave no text, but its skip mark must survive: AddDescribed drops the item by it
    // even when a comment is found below.
    found.skip = file.skip;
  }
  if (d.comments) {
    DeclPlace place{FirstTokenAt(d.unit, start), CodeEndBefore(d.unit, end)};
    TTextList text = OtherComment(d.unit, *d.comments, place, name);
    // A group's text is the last resort, for a declaration without any comment of its own.
    if (text.Count() == 0) text = GroupText(d, place.first);
    if (text.Count() > 0) {
      *found.lines = std::move(text);
      found.from = Found::From::kPlain;
      return found;
    }
  }
  found.lines.reset();
  return found;
}

TDocItem* AddDescribed(UnitDescriber& d, TDocItem* parent, ItemKind kind, const std::string& name,
                       Found found, const std::string& decl_text,
                       std::unique_ptr<TDocItem>* owned) {
  // Null means that no item was made: the element is skipped, its comment excludes it, or it has
  // no description and undescribed items are not wanted.
  if (found.skip) return nullptr;
  PlainComment plain;
  if (found.from == Found::From::kPlain) {
    plain = ParsePlainComment(*found.lines);
    if (plain.Exclude) return nullptr;
    if (d.unknown_tags) d.unknown_tags->insert(plain.UnknownTags.begin(), plain.UnknownTags.end());
    // A comment of tags alone ("@groupEnd") says nothing of the item.
    if (plain.Doc.empty()) {
      // Downgraded before the tests below, so that the item counts as undescribed and can still
      // take extra blocks or be left out.
      found.from = Found::From::kNone;
      found.lines.reset();
    }
  }
  // Blocks of their own describe an item that has no description.
  if (found.from == Found::From::kNone && !found.extra.empty()) found.from = Found::From::kFile;
  if (found.from == Found::From::kNone && !d.document_all) return nullptr;
  // Topic anchors are the classic markup's.
  TTopicAnchors* anchors = found.from == Found::From::kClassic ? d.anchors : nullptr;
  // The lines move into the item here, which is why a plain comment has to be parsed earlier.
  TDocItem* item =
      NewDocItem(parent, kind, name, std::move(found.lines), decl_text, owned, anchors);
  if (found.from == Found::From::kPlain) {
    item->Doc = std::move(plain.Doc);
    item->DocParsed = true;
  } else if (found.from == Found::From::kFile) {
    item->Doc = std::move(found.doc);
    item->DocParsed = true;
  }
  // Extra blocks follow the item's own description, and only where that is held in parsed form.
  if (item->DocParsed)
    for (MarkupNode& node : found.extra) item->Doc.push_back(std::move(node));
  return item;
}

}  // namespace scrivane
