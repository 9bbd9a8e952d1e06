// Units with dotted names (System.SysUtils) and units in .pp files: their
// page names, and the links that descriptions, declarations and code
// samples make to them and to what they declare.
#include <string>
#include <vector>

#include "output/classic/description.h"
#include "output/classic/highlight.h"
#include "output/classic/links.h"
#include "render_fixture.h"

namespace scrivane {
namespace {

using render_test::Lines;
using render_test::List;
using render_test::ModelTest;
using Strings = std::vector<std::string>;

// Generics.Collections declares TList and Capacity; System.SysUtils declares
// Format; Generics.Defaults is in a .pp file. The page being written is the
// unit page of Widgets.
class UnitNamesTest : public ModelTest {
 protected:
  UnitNamesTest() {
    collections = Unit("Generics.Collections");
    t_list = Class(collections, "TList", "TObject");
    Item(collections, ItemKind::kConst, "Capacity", "Capacity = 4;");
    sysutils = Unit("System.SysUtils");
    Item(sysutils, ItemKind::kRoutine, "Format", "function Format: string;");
    defaults = Unit("Generics.Defaults");
    defaults->FileExt = ".pp";
    widgets = Unit("Widgets");
    OnUnitPage(widgets);
  }

  Strings Format(const std::string& line) {
    TTextList out;
    FormatDescription(ctx, out, List({line}));
    return Lines(out);
  }
  std::string Declaration(const std::string& text) {
    TTextList out;
    WriteDeclaration(ctx, out, text, nullptr, "800080");
    return out.ItemText(0);
  }

  TDocItem* collections = nullptr;
  TDocItem* t_list = nullptr;
  TDocItem* sysutils = nullptr;
  TDocItem* defaults = nullptr;
  TDocItem* widgets = nullptr;
};

TEST_F(UnitNamesTest, PageNamesKeepTheDotsAndShowTheExtension) {
  EXPECT_EQ(PageName(collections), "generics.collections_pas.htm");
  EXPECT_EQ(PageName(collections->ChildAt(1)), "generics.collections_pas.htm#capacity");
  EXPECT_EQ(PageName(defaults), "generics.defaults_pp.htm");
  EXPECT_EQ(UnitFileName(defaults), "Generics.Defaults.pp");
  EXPECT_EQ(UnitFileName(collections), "Generics.Collections.pas");
}

TEST_F(UnitNamesTest, DescriptionsLinkDottedUnitsAndWhatTheyDeclare) {
  struct Case {
    const char* line;
    const char* html;
  } cases[] = {
      {"See Generics.Collections.",
       "See <a href=generics.collections_pas.htm>Generics.Collections</a>."},
      {"Generics.Collections.Capacity and System.SysUtils.Format",
       "<a href=generics.collections_pas.htm#capacity>Generics.Collections.Capacity</a> and "
       "<a href=system.sysutils_pas.htm#format>System.SysUtils.Format</a>"},
      {"Generics.Defaults.pp or Generics.Collections.pas",
       "<a href=generics.defaults_pp.htm>Generics.Defaults.pp</a> or "
       "<a href=generics.collections_pas.htm>Generics.Collections.pas</a>"},
      // What the unit declares is linked on the unit's page, as for any
      // unit-qualified name; a name it does not declare stands on its own.
      {"Generics.Collections.TList",
       "<a href=generics.collections_pas.htm#tlist>Generics.Collections.TList</a>"},
      {"Generics.Collections.TNone",
       "<a href=generics.collections_pas.htm>Generics.Collections</a>.TNone"},
      {"Generics.Nothing and Generics alone", "Generics.Nothing and Generics alone"},
      {"Defaults.pp", "Defaults.pp"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.line), Strings{c.html}) << c.line;
}

TEST_F(UnitNamesTest, DeclarationsAndCodeLinkDottedUnits) {
  // A qualified link comes with a blank of its own, as every qualified
  // name's link in a declaration does.
  EXPECT_EQ(Declaration("A: System.SysUtils.TNone; B: Generics.Collections.Capacity;"),
            "<font face=\"Courier\" color=\"#800080\">A: System.SysUtils.TNone; B:  <a "
            "href=generics.collections_pas.htm#capacity>Generics.Collections.Capacity</a>;</font>");
  // A name above ASCII is spelt in the anchor as in every address.
  Item(collections, ItemKind::kConst, "\xCF\xEB", "\xCF\xEB = 1;");
  EXPECT_EQ(Declaration("C: Generics.Collections.\xCF\xEB;"),
            "<font face=\"Courier\" color=\"#800080\">C:  <a "
            "href=generics.collections_pas.htm#-cf-eb>Generics.Collections.\xCF\xEB</a>;</font>");
  EXPECT_EQ(Declaration("procedure P( S: System.SysUtils );"),
            "<font face=\"Courier\" color=\"#800080\"><b>procedure</b> P( S: <a "
            "href=system.sysutils_pas.htm>System.SysUtils</a> );</font>");
  TTextList out;
  WriteCodeBlock(ctx, out, ParseCode(List({"uses System.SysUtils, Generics.Other;"})));
  EXPECT_EQ(
      out.ItemText(1),
      "uses <a href=system.sysutils_pas.htm><font color=\"008080\">System.SysUtils</font></a>, "
      "Generics.Other;");
}

}  // namespace
}  // namespace scrivane
