#include "output/classic/links.h"

#include "render_fixture.h"

namespace scrivane {
namespace {

using render_test::ModelTest;

// Two units: Gadgets (listed first) and Widgets, whose class TItemBag
// descends from TBase; Loops holds classes whose ancestors come back round.
class LinksTest : public ModelTest {
 protected:
  LinksTest() {
    gadgets = Unit("Gadgets");
    t_gadget = Class(gadgets, "TGadget", "");
    Item(gadgets, ItemKind::kRoutine, "Spin", "procedure Spin;");
    Item(gadgets, ItemKind::kConst, "Shared", "Shared = 1;");

    widgets = Unit("Widgets");
    item_bag = Class(widgets, "TItemBag", "TBase");
    Member(item_bag, ItemKind::kRoutine, "Add", "procedure Add;");
    Member(item_bag, ItemKind::kProperty, "Count", "property Count: Integer;");
    max_items = Item(widgets, ItemKind::kConst, "MaxItems", "MaxItems = 10;");
    Item(widgets, ItemKind::kRoutine, "AddAll", "procedure AddAll;");
    Item(widgets, ItemKind::kConst, "Shared", "Shared = 2;");
    base = Class(widgets, "TBase", "TObject");
    Member(base, ItemKind::kRoutine, "Clear", "procedure Clear;");

    loops = Unit("Loops");
    loop_a = Class(loops, "TLoopA", "TLoopB");
    Member(loop_a, ItemKind::kRoutine, "AOnly", "procedure AOnly;");
    TDocItem* loop_b = Class(loops, "TLoopB", "TLoopA");
    Member(loop_b, ItemKind::kRoutine, "BOnly", "procedure BOnly;");
    self_named = Class(loops, "TSelf", "TSelf");
    Member(self_named, ItemKind::kRoutine, "SelfOnly", "procedure SelfOnly;");
  }

  TDocItem* gadgets = nullptr;
  TDocItem* t_gadget = nullptr;
  TDocItem* widgets = nullptr;
  TDocItem* item_bag = nullptr;
  TDocItem* max_items = nullptr;
  TDocItem* base = nullptr;
  TDocItem* loops = nullptr;
  TDocItem* loop_a = nullptr;
  TDocItem* self_named = nullptr;
};

TEST_F(LinksTest, PageNamesAreLowerCaseAndFollowTheParentChain) {
  TDocItem* record = Item(widgets, ItemKind::kRecord, "TPair", "TPair = record");
  TDocItem* field = Member(record, ItemKind::kVar, "Left", "Left: Integer;");
  // Windows-1251 letters (the reader takes 0xA8, 0xB8 and 0xC0 to 0xFF as
  // letters) are written in hexadecimal, capitals and small letters apart.
  TDocItem* cyr_unit = Unit("\xCC\xE8\xF0");
  TDocItem* cyr_class = Class(cyr_unit, "T\xC0\xE0\xA8\xB8_1", "");
  TDocItem* cyr_member =
      Member(cyr_class, ItemKind::kRoutine, "\xDF\xFFMix", "procedure \xDF\xFFMix;");
  struct Case {
    const TDocItem* item;
    const char* page;
  } cases[] = {
      {widgets, "widgets_pas.htm"},
      {item_bag, "titembag.htm"},
      {item_bag->ChildAt(0), "titembag.htm#add"},
      {max_items, "widgets_pas.htm#maxitems"},
      {field, "widgets_pas.htm#tpair#left"},
      {nullptr, ""},
      {cyr_unit, "-cc-e8-f0_pas.htm"},
      {cyr_class, "t-c0-e0-a8-b8_1.htm"},
      {cyr_member, "t-c0-e0-a8-b8_1.htm#-df-ffmix"},
  };
  for (const Case& c : cases) EXPECT_EQ(PageName(c.item), c.page);
}

// The anchor of a generic type after another of its name with other type
// parameters carries their count; the first of a name, which lookups find,
// and plain duplicates keep the name.
TEST_F(LinksTest, OverloadsOfAGenericTypeHaveAnchorsOfTheirOwn) {
  TDocItem* one = Item(widgets, ItemKind::kType, "TAction", "TAction<T> = procedure;");
  one->TypeParams = "<T>";
  TDocItem* two = Item(widgets, ItemKind::kType, "TAction", "TAction<T1, T2> = procedure;");
  two->TypeParams = "<T1: class, constructor; T2>";
  TDocItem* plain = Item(widgets, ItemKind::kType, "TAction", "TAction = procedure;");
  TDocItem* again = Item(widgets, ItemKind::kConst, "MaxItems", "MaxItems = 11;");
  TDocItem* box = Class(widgets, "TBox", "");
  box->TypeParams = "<T>";
  TDocItem* box2 = Class(widgets, "TBox", "");
  box2->TypeParams = "<A, B>";
  Freeze();
  struct Case {
    const TDocItem* item;
    const char* anchor;
    const char* page;
  } cases[] = {
      {one, "taction", "widgets_pas.htm#taction"},
      {two, "taction_2", "widgets_pas.htm#taction_2"},
      {plain, "taction_0", "widgets_pas.htm#taction_0"},
      {again, "maxitems", "widgets_pas.htm#maxitems"},
      {box, "tbox", "tbox_1.htm"},
      {box2, "tbox_2", "tbox_2.htm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnchorName(c.item), c.anchor) << c.item->DeclText;
    EXPECT_EQ(PageName(c.item), c.page) << c.item->DeclText;
  }
}

TEST(TypeParamNames, TheNamesWithoutTheirConstraints) {
  struct Case {
    const char* params;
    std::vector<std::string> names;
  } cases[] = {
      {"<T>", {"T"}},
      {"<TKey, TValue>", {"TKey", "TValue"}},
      {"<T: class, constructor; U>", {"T", "U"}},
      {"<T: IComparer<T>; U: record>", {"T", "U"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeParamNames(c.params), c.names) << c.params;
}

enum class Where {
  kNowhere,
  kUnitPage,
  kUnitPageCode,
  kClassBlock,
  kClassPages,
  kClassCode,
  kLoopA,
  kSelf
};

struct ResolveCase {
  Where where;
  const char* name;
  const char* target;
};

TEST_F(LinksTest, ResolveNameAppliesTheFirstRuleThatFits) {
  const ResolveCase cases[] = {
      // Words without a capital and exact-case mismatches never link.
      {Where::kUnitPage, "the", ""},
      {Where::kUnitPage, "x1", ""},
      {Where::kUnitPage, "_", ""},
      {Where::kUnitPage, "TITEMBAG", ""},
      // The unit being written, other units, and the unit's own names.
      {Where::kUnitPage, "Widgets", ""},
      {Where::kUnitPage, "Gadgets", "gadgets_pas.htm"},
      {Where::kUnitPage, "MaxItems", "#maxitems"},
      {Where::kUnitPage, "TItemBag", "#titembag"},
      {Where::kUnitPageCode, "MaxItems", "widgets_pas.htm#maxitems target=_top"},
      // A name declared in two units: the current unit's, else the first.
      {Where::kUnitPage, "Shared", "#shared"},
      {Where::kNowhere, "Shared", "gadgets_pas.htm#shared"},
      {Where::kUnitPage, "TGadget", "tgadget.htm"},
      {Where::kUnitPage, "Spin", "gadgets_pas.htm#spin"},
      // The class block on its unit page links to the class's page set.
      {Where::kClassBlock, "TItemBag", "titembag.htm"},
      {Where::kClassBlock, "Add", "titembag.htm#add"},
      // Inside the class's page set: members of the class and its ancestors.
      {Where::kClassPages, "TItemBag", ""},
      {Where::kClassPages, "Add", "#add target=\"main\""},
      {Where::kClassPages, "Clear", "#clear target=\"main\""},
      {Where::kClassCode, "Clear", "tbase.htm#clear"},
      {Where::kClassPages, "MaxItems", "widgets_pas.htm#maxitems target=_top"},
      {Where::kClassPages, "TBase", "tbase.htm target=_top"},
      {Where::kClassPages, "TGadget", "tgadget.htm"},
      {Where::kClassPages, "Missing", ""},
      // Ancestor cycles end the member search instead of looping.
      {Where::kLoopA, "BOnly", "#bonly target=\"main\""},
      {Where::kLoopA, "Missing", ""},
      {Where::kSelf, "SelfOnly", "#selfonly target=\"main\""},
      {Where::kSelf, "Missing", ""},
  };
  for (const ResolveCase& c : cases) {
    ctx = NewRenderContext(settings, library, &pages);
    switch (c.where) {
      case Where::kNowhere:
        break;
      case Where::kUnitPage:
        OnUnitPage(widgets);
        break;
      case Where::kUnitPageCode:
        OnUnitPage(widgets);
        ctx.WritingCode = true;
        break;
      case Where::kClassBlock:
        OnUnitPage(widgets);
        ctx.CurrentClass = item_bag;
        break;
      case Where::kClassPages:
        OnClassPages(widgets, item_bag);
        break;
      case Where::kClassCode:
        OnClassPages(widgets, item_bag);
        ctx.WritingCode = true;
        break;
      case Where::kLoopA:
        OnClassPages(loops, loop_a);
        break;
      case Where::kSelf:
        OnClassPages(loops, self_named);
        break;
    }
    EXPECT_EQ(ResolveName(ctx, c.name), c.target)
        << "name " << c.name << " in context " << int(c.where);
  }
}

TEST_F(LinksTest, TheDescribedItemIsNeverLinked) {
  OnUnitPage(widgets);
  ctx.CurrentDecl = max_items;
  EXPECT_EQ(ResolveName(ctx, "MaxItems"), "");
  EXPECT_EQ(ResolveName(ctx, "AddAll"), "#addall");
}

TEST_F(LinksTest, ClassOfAnotherUnitIsNotLinkedAsItsOwnPageSet) {
  // The unit page of Gadgets while a Widgets class is current: rule 3 only
  // links a class that belongs to the unit being written.
  OnUnitPage(gadgets);
  ctx.CurrentClass = item_bag;
  EXPECT_EQ(ResolveName(ctx, "TItemBag"), "");
}

TEST_F(LinksTest, UnitAndDeclarationLinks) {
  const std::string gadgets_name = "Gadgets";
  const std::string nowhere = "Nowhere";
  // Outside any unit a unit-qualified search finds nothing.
  EXPECT_EQ(DeclarationLink(ctx, &gadgets_name, "Spin"), "");
  EXPECT_EQ(DeclarationLink(ctx, nullptr, "Spin"), "gadgets_pas.htm#spin");
  EXPECT_EQ(UnitLink(ctx, "Widgets"), "widgets_pas.htm");

  OnUnitPage(widgets);
  EXPECT_EQ(UnitLink(ctx, "Widgets"), "");
  EXPECT_EQ(UnitLink(ctx, "Gadgets"), "gadgets_pas.htm");
  EXPECT_EQ(UnitLink(ctx, "gadgets"), "");
  EXPECT_EQ(DeclarationLink(ctx, &gadgets_name, "Spin"), "gadgets_pas.htm#spin");
  EXPECT_EQ(DeclarationLink(ctx, &gadgets_name, "MaxItems"), "");  // qualified: that unit only
  EXPECT_EQ(DeclarationLink(ctx, &nowhere, "Spin"), "");
  EXPECT_EQ(DeclarationLink(ctx, nullptr, "Shared"), "widgets_pas.htm#shared");

  ctx.CurrentClass = t_gadget;
  EXPECT_EQ(DeclarationLink(ctx, nullptr, "TGadget"), "");
}

TEST_F(LinksTest, UndocumentedAncestorEndsTheMemberSearch) {
  // TBase's ancestor TObject is not documented; its members are not found
  // and the walk stops there.
  OnClassPages(widgets, base);
  EXPECT_EQ(ResolveName(ctx, "Clear"), "#clear target=\"main\"");
  EXPECT_EQ(ResolveName(ctx, "Add"), "");
}

}  // namespace
}  // namespace scrivane
