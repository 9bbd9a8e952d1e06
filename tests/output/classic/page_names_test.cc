/*
 * Checks how the pages of a run get file names of their own. Freezing the library settles the
 * names of units and classes: the first claimant keeps the plain name, a later one gets a number
 * such as tshape-2.htm, and a warning tells of it. Links, member anchors and sample pages must
 * then agree with the settled names, so the cases freeze before asking for them. One case drives
 * the name registry directly.
 */
#include "model/page_names.h"

#include <gtest/gtest.h>

#include "output/classic/description.h"
#include "output/classic/links.h"
#include "render_fixture.h"
#include "support/text.h"

namespace scrivane {
namespace {

using render_test::ModelTest;

class PageNamesTest : public ModelTest {
 protected:
  // Freezes the library; what it has to tell, one line each.
  std::string Build() {
    Freeze();
    std::string out;
    for (const std::string& warning : library.Warnings) out += warning + "\n";
    return out;
  }
};

// Names collide regardless of letter case, and a class needs its frame pages as well as its own:
// Top_TFoo holds top_tfoo.htm, the top frame of TFoo, so TFoo becomes tfoo-2. The index and
// launcher names are taken from the start.
TEST_F(PageNamesTest, EveryPageOfARunHasANameOfItsOwnAndLinksFollowIt) {
  // Units in file-list order with their classes; the page names expected in
  // the same order (unit page, then each class's frameset).
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::string>>> units;
    std::vector<std::string> pages;
    // One warning covers the whole run: it spells out the first renaming and counts the rest. With
    // three TShape classes, tshape-2.htm is named and tshape-3.htm is the '1 more page'.
    std::string warnings;
  } cases[] = {
      {"no collision: every name as PageName gives it",
       {{"Alpha", {"TAlpha"}}, {"Beta", {"TBeta", "TGamma"}}},
       {"alpha_pas.htm", "talpha.htm", "beta_pas.htm", "tbeta.htm", "tgamma.htm"},
       ""},
      {"the same class name in two units",
       {{"A", {"TShape"}}, {"B", {"TShape"}}, {"C", {"TShape"}}},
       {"a_pas.htm", "tshape.htm", "b_pas.htm", "tshape-2.htm", "c_pas.htm", "tshape-3.htm"},
       "Page name tshape.htm is taken by the class TShape of unit A; the class TShape of unit B "
       "is written as tshape-2.htm (and 1 more page has a name of its own for the same "
       "reason).\n"},
      {"class names that differ only in letter case",
       {{"A", {"TItem", "TITEM"}}},
       {"a_pas.htm", "titem.htm", "titem-2.htm"},
       "Page name titem.htm is taken by the class TItem of unit A; the class TITEM of unit A is "
       "written as titem-2.htm.\n"},
      {"a class named like the index page or the launcher",
       {{"A", {"Index", "Bat"}}},
       {"a_pas.htm", "index-2.htm", "bat-2.htm"},
       "Page name index.htm is taken by the index page; the class Index of unit A is written as "
       "index-2.htm (and 1 more page has a name of its own for the same reason).\n"},
      {"a class named like the launcher",
       {{"A", {"Bat"}}},
       {"a_pas.htm", "bat-2.htm"},
       "Page name bat.htm is taken by the launcher page; the class Bat of unit A is written as "
       "bat-2.htm.\n"},
      {"a class named like the top frame of another, which comes later",
       {{"A", {"Top_TFoo", "TFoo"}}},
       {"a_pas.htm", "top_tfoo.htm", "tfoo-2.htm"},
       "Page name top_tfoo.htm is taken by the class Top_TFoo of unit A; the class TFoo of unit "
       "A is written as tfoo-2.htm.\n"},
      {"a class named like a unit page",
       {{"Shapes", {"Shapes_Pas"}}},
       {"shapes_pas.htm", "shapes_pas-2.htm"},
       "Page name shapes_pas.htm is taken by the page of unit Shapes; the class Shapes_Pas of "
       "unit Shapes is written as shapes_pas-2.htm.\n"},
      {"two units of one name (from two subfolders)",
       {{"Util", {}}, {"Util", {}}},
       {"util_pas.htm", "util_pas-2.htm"},
       "Page name util_pas.htm is taken by the page of unit Util; the page of unit Util is "
       "written as util_pas-2.htm.\n"},
  };
  for (const Case& c : cases) {
    library = Library();
    std::vector<TDocItem*> items;
    for (const auto& [unit_name, classes] : c.units) {
      TDocItem* unit = Unit(unit_name);
      items.push_back(unit);
      for (const std::string& cls : classes) items.push_back(Class(unit, cls, "TObject"));
    }
    EXPECT_EQ(Build(), c.warnings) << c.what;
    std::vector<std::string> pages;
    for (const TDocItem* item : items) pages.push_back(PageName(item));
    EXPECT_EQ(pages, c.pages) << c.what;
  }
}

TEST_F(PageNamesTest, MembersAndLinksFollowTheRenamedPage) {
  TDocItem* a = Unit("A");
  Class(a, "TShape", "TObject");
  TDocItem* b = Unit("B");
  TDocItem* shape_b = Class(b, "TShape", "TObject");
  TDocItem* draw = Member(shape_b, ItemKind::kRoutine, "Draw", "procedure Draw;");
  Build();
  EXPECT_EQ(PageName(draw), "tshape-2.htm#draw");
  // On the unit page of B its own class is its page set under the new name.
  OnUnitPage(b);
  ctx.CurrentClass = shape_b;
  EXPECT_EQ(ResolveName(ctx, "TShape"), "tshape-2.htm");
  // Still the name made from the class name alone, before collisions are settled; a link built
  // from it would lead to the TShape of unit A.
  EXPECT_EQ(OwnPageName(shape_b), "tshape.htm");
}

TEST_F(PageNamesTest, DeviceNamesAreRenamedWhereTheSystemReservesThem) {
  TDocItem* unit = Unit("Ports");
  TDocItem* con = Class(unit, "Con", "TObject");
  TDocItem* com1 = Class(unit, "Com1", "TObject");
  std::string warnings = Build();
#ifdef _WIN32
  EXPECT_EQ(PageName(con), "con-2.htm");
  EXPECT_EQ(PageName(com1), "com1-2.htm");
  EXPECT_EQ(warnings.rfind("Page name con.htm is a device name on this system; the class Con", 0),
            0u)
      << warnings;
#else
  EXPECT_EQ(PageName(con), "con.htm");
  EXPECT_EQ(PageName(com1), "com1.htm");
  EXPECT_EQ(warnings, "");
#endif
}

// Legal Pascal names of any length get pages: a name whose files would
// pass 255 bytes (a frame's "left_" and a number included) is cut, with a
// hash of the whole name, the same at every run; links follow.
TEST_F(PageNamesTest, LongNamesAreCutToWhatAFileSystemTakesAndLinksFollow) {
  const std::string long_class = "T" + std::string(254, 'a');
  // A class page may take 255 - 5 for 'left_' - 4 for '.htm' = 246 characters of name, exactly
  // this length, so it must stay uncut.
  const std::string fits = "T" + std::string(245, 'f');  // left_ + 246 + .htm = 255
  const std::string wide(100, '\xC0');                   // 300 bytes once spelt
  auto build = [&] {
    library = Library();
    // With '_pas.htm' these 250 characters come to 258, so the unit page is cut as well.
    TDocItem* unit = Unit(std::string(250, 'u'));
    std::vector<TDocItem*> items{unit};
    // The first two differ only in their last letter, which the cut removes, so the hash has to
    // keep their pages apart.
    for (const std::string& name : {long_class, long_class + "b", fits, wide})
      items.push_back(Class(unit, name, "TObject"));
    TDocItem* other = Unit("Other");
    items.push_back(other);
    items.push_back(Class(other, long_class, "TObject"));  // the same name again
    Member(items[1], ItemKind::kRoutine, "Draw", "procedure Draw;");
    // Cutting a name brings no warning; only the repeated class in unit Other does.
    EXPECT_EQ(Build(), "Page name " + FittedPageName(OwnPageName(items[1]), true) +
                           " is taken by the class " + long_class + " of unit " +
                           std::string(250, 'u') + "; the class " + long_class +
                           " of unit Other is written as " + PageName(items.back()) + ".\n");
    std::vector<std::string> pages;
    for (const TDocItem* item : items) pages.push_back(PageName(item));
    return pages;
  };
  std::vector<std::string> pages = build();
  ASSERT_EQ(pages.size(), 7u);
  for (size_t i = 0; i < pages.size(); ++i) {
    // Items 0 and 5 are the units, whose pages get no frame prefix; a class must leave 5 bytes for
    // 'left_'.
    const size_t prefix = i == 0 || i == 5 ? 0 : 5;
    EXPECT_LE(pages[i].size() + prefix, kMaxPageFileName) << pages[i];
    EXPECT_TRUE(pages[i].ends_with(".htm")) << pages[i];
  }
  EXPECT_EQ(pages[0].size(), 255u) << pages[0];
  // After 234 kept letters, 255 - 234 = 21 characters remain for the tail with the hash and
  // '.htm'. Taking the same 21 from a class's 250 leaves 229: one 't' and 228 times 'a'.
  EXPECT_EQ(pages[0].substr(0, 234), std::string(234, 'u'));
  EXPECT_EQ(pages[1].substr(0, 230), "t" + std::string(228, 'a') + "-");
  EXPECT_NE(pages[1], pages[2]) << "names that begin alike differ";
  EXPECT_EQ(pages[3], LowerText(fits) + ".htm") << "a name that fits is as it was";
  EXPECT_TRUE(pages[6].ends_with("-2.htm")) << pages[6];
  EXPECT_EQ(PageName(library.Units[0]->Children[0]->Children[0].get()), pages[1] + "#draw");
  // The library is built anew, so the hash may depend on nothing but the names; otherwise links
  // into the pages would break from run to run.
  EXPECT_EQ(build(), pages) << "the same names at every run";
}

TEST_F(PageNamesTest, SamplePagesTakeFreeNamesAndKeepThemForTheSameSample) {
  TDocItem* unit = Unit("Alpha");
  TDocItem* cls = Class(unit, "TAlpha", "TObject");
  TTextList one = render_test::List({"first"});
  TTextList two = render_test::List({"second"});
  PageNameRegistry names;
  names.ClaimItem(unit, false, "the page of unit Alpha");
  names.ClaimItem(cls, true, "the class TAlpha of unit Alpha");
  // The text tells samples of one title apart: the same text gets the name already given, so a
  // repeated sample makes no second page, while other text gets a number.
  EXPECT_EQ(names.ClaimSample("Usage.htm", "Usage", one), "Usage.htm");
  EXPECT_EQ(names.ClaimSample("Usage.htm", "Usage", one), "Usage.htm");  // the same sample again
  EXPECT_EQ(names.ClaimSample("Usage.htm", "Usage", two), "Usage-2.htm");
  EXPECT_EQ(names.ClaimSample("Usage.htm", "Usage", two), "Usage-2.htm");
  EXPECT_EQ(names.ClaimSample("Alpha_pas.htm", "Alpha_pas", one), "Alpha_pas-2.htm");
  // Collides with talpha.htm, since the comparison ignores letter case, but the name given keeps
  // its capitals.
  EXPECT_EQ(names.ClaimSample("TALPHA.htm", "TALPHA", one), "TALPHA-2.htm");
  EXPECT_EQ(names.ClaimSample("index.htm", "index", one), "index-2.htm");
  // A title of any length: the name is cut to fit, keeping its letter case.
  const std::string title(300, 'S');
  std::string named = names.ClaimSample(SampleFileName(title) + ".htm", title, one);
  EXPECT_EQ(named.size(), kMaxPageFileName);
  EXPECT_EQ(named.substr(0, 10), "SSSSSSSSSS");
  // The links follow the names: nothing to tell.
  EXPECT_EQ(names.RenamingWarning(), "");
}

TEST_F(PageNamesTest, ASampleLinkAndItsPageAgreeOnTheName) {
  TDocItem* alpha = Unit("Alpha");
  // The markup holds a sample titled Alpha_pas, whose plain page name differs from the unit's
  // alpha_pas.htm only in letter case, so the sample has to give way.
  TDocItem* x = Item(alpha, ItemKind::kConst, "X", "X = 1;", {"|*Alpha_pas", "the sample", "|*"});
  OnUnitPage(alpha);
  TTextList out;
  WriteMarkup(ctx, out, x->Doc);
  ASSERT_EQ(out.Count(), 1);
  EXPECT_NE(out.ItemText(0).find("<a href=\"Alpha_pas-2.htm\">"), std::string::npos)
      << out.ItemText(0);
  // The page must be saved under the name the link carries. Under the plain name it would leave
  // the link dead and, where file names ignore letter case, replace the unit's page.
  EXPECT_NE(pages.Find("Alpha_pas-2.htm"), nullptr);
  EXPECT_EQ(pages.Find("Alpha_pas.htm"), nullptr);
}

}  // namespace
}  // namespace scrivane
