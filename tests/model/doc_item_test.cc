/*
 * Builds small item trees with NewDocItem and checks how items are linked to their parents and
 * which topic anchors their descriptions register. The helper Lines turns a string into the
 * description list that an item takes over. The anchor list is passed by pointer and grows with
 * successive NewDocItem calls, so a test that loops over cases has to empty it between them. The
 * table test also runs the stored description through ParseMarkup, which ties what is registered
 * to what is parsed from the same text.
 */
#include "model/doc_item.h"

#include <gtest/gtest.h>

#include "markup/markup.h"
#include "snippet.h"

namespace scrivane {
namespace {

class DocItemTest : public ::testing::Test {
 protected:
  // Entries hold raw pointers into the item trees, so they are only worth reading while the test's
  // owning pointer is alive.
  TTopicAnchors anchors;
};

std::unique_ptr<TTextList> Lines(std::string_view text) {
  auto list = std::make_unique<TTextList>();
  list->AssignText(text, false);
  return list;
}

TEST_F(DocItemTest, LinksChildrenInCreationOrderUnderTheirParent) {
  std::unique_ptr<TDocItem> owned;
  // With a null parent no tree holds the item, so ownership comes back through the last argument.
  // Children pass null there because their parent keeps them.
  TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, "Widgets", nullptr, "unit Widgets", &owned);
  ASSERT_EQ(owned.get(), unit);
  EXPECT_EQ(unit->Parent, nullptr);
  TDocItem* a = NewDocItem(unit, ItemKind::kConst, "A", Lines("About A"), "A = 1;", nullptr);
  TDocItem* b = NewDocItem(unit, ItemKind::kClass, "TB", nullptr, "TB = class", nullptr);
  // Hangs below TB and not the unit, so the unit's child count stays at two.
  TDocItem* m = NewDocItem(b, ItemKind::kRoutine, "Run", nullptr, "procedure Run;", nullptr);
  ASSERT_EQ(unit->ChildCount(), 2);
  EXPECT_EQ(unit->ChildAt(0), a);
  EXPECT_EQ(unit->ChildAt(1), b);
  EXPECT_EQ(a->Parent, unit);
  EXPECT_EQ(m->Parent, b);
  EXPECT_EQ(a->Kind, ItemKind::kConst);
  EXPECT_EQ(a->DeclText, "A = 1;");
  EXPECT_EQ(Joined(*a->Description), "About A");
  // A missing description stays null and does not become an empty list, so readers must test it
  // before dereferencing.
  EXPECT_EQ(b->Description, nullptr);
  EXPECT_EQ(a->PropAccess, 0);
  EXPECT_TRUE(a->Tasks.items.empty());
}

struct AnchorCase {
  const char* description;
  const char* markup;   // the description as an item's description parses it
  const char* anchors;  // "name=title" per registered anchor, joined with "|"
};

TEST_F(DocItemTest, TopicAnchorLinesAreRegisteredAndParsedAsAnchors) {
  const AnchorCase cases[] = {
      {"Text\n  |<#intro> Introduction  \nMore", "prose{Text} anchor{intro} prose{More}",
       "intro=Introduction"},
      // Nothing after ">": the item's declaration text is the title.
      {"|<#usage>", "anchor{usage}", "usage=procedure Go;"},
      // Blanks after "|<#" belong to the name.
      {"|<# spaced name >title", "anchor{ spaced name }", " spaced name =title"},
      {"|<#a>1\n|<#b>2", "anchor{a} anchor{b}", "a=1|b=2"},
      // An anchor inside a sample page is one there, and registered too.
      {"|*S\n|<#in>x\n|*", "sample{S|}[anchor{in}]", "in=x"},
      // Without ">" the line stays as written.
      {"|<#broken", "raw{<#broken}", ""},
      {"| <#not an anchor>", "raw{ <#not an anchor>}", ""},
      {"x |<#late>", "prose{x |<#late>}", ""},
  };
  for (const AnchorCase& c : cases) {
    // Without this, entries from earlier rows would join this row's string and point at items
    // already destroyed with their tree.
    anchors.clear();
    std::unique_ptr<TDocItem> owned;
    TDocItem* unit = NewDocItem(nullptr, ItemKind::kUnit, "U", nullptr, "unit U", &owned, &anchors);
    TDocItem* item = NewDocItem(unit, ItemKind::kRoutine, "Go", Lines(c.description),
                                "procedure Go;", nullptr, &anchors);
    EXPECT_EQ(DumpMarkup(ParseMarkup(*item->Description, MarkupOptions{0, true})), c.markup)
        << c.description;
    std::string registered;
    // Entries are joined in registration order, so two anchor lines give "a=1|b=2". A row that
    // registers nothing leaves the string empty and skips the pointer checks.
    for (const auto& entry : anchors) {
      if (!registered.empty()) registered += '|';
      registered += entry.Name + "=" + entry.Title;
      EXPECT_EQ(entry.Item, item);
      EXPECT_EQ(entry.Unit, nullptr);
      EXPECT_EQ(entry.Class, unit);  // the parent, for every kind but a class
    }
    EXPECT_EQ(registered, c.anchors) << c.description;
  }
}

TEST_F(DocItemTest, AnchorsOfUnitsAndClassesNameThemselves) {
  std::unique_ptr<TDocItem> owned;
  TDocItem* unit =
      NewDocItem(nullptr, ItemKind::kUnit, "U", Lines("|<#u>"), "unit U", &owned, &anchors);
  TDocItem* cls = NewDocItem(unit, ItemKind::kClass, "TC", Lines("|<#c>Class topic"), "TC = class",
                             nullptr, &anchors);
  TDocItem* member =
      NewDocItem(cls, ItemKind::kProperty, "P", Lines("|<#p>"), "property P;", nullptr, &anchors);
  // Stops the test here on a wrong count, since the lines below index the list directly.
  ASSERT_EQ(anchors.size(), 3u);
  EXPECT_EQ(anchors[0].Title, "unit U");
  EXPECT_EQ(anchors[0].Unit, unit);
  EXPECT_EQ(anchors[0].Class, nullptr);
  EXPECT_EQ(anchors[1].Unit, nullptr);
  EXPECT_EQ(anchors[1].Class, cls);
  // For the property, Class is the parent TC, while for TC one line up it is the class itself.
  EXPECT_EQ(anchors[2].Class, cls);
  EXPECT_EQ(anchors[2].Item, member);
  EXPECT_EQ(anchors[2].Title, "property P;");
}

}  // namespace
}  // namespace scrivane
