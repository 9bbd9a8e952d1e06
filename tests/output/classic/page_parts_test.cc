/*
 * Compares small helpers of the classic pages with tables of inputs and exact expected text: the
 * footer's date line, the opening body tag, the path of a result file and the word for the kind of
 * a class. The tests share no state, so a row or a test can be added without touching the others.
 * The loops use EXPECT, so a wrong row is reported with its input and the rows after it still run.
 */
#include <gtest/gtest.h>

#include "output/classic/page_files.h"
#include "output/classic/pages.h"
#include "output/page_output.h"
#include "support/settings.h"

namespace scrivane {
namespace {

// The day is written without a leading zero, as in 7-Mar-2001. The credit follows the year
// directly, so a credit that is not empty has to bring its own leading blank.
TEST(FooterDateLine, WritesDayMonthNameAndYearWithTheCredit) {
  struct Case {
    uint16_t day, month, year;
    const char* credit;
    const char* expected;
  };
  const Case cases[] = {
      {7, 3, 2001, " by Orvik Help generator",
       "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is generated "
       "7-Mar-2001 by Orvik Help generator</small></font></p>"},
      {1, 12, 2001, " by Orvik/Tramel Help generator",
       "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is generated "
       "1-Dec-2001 by Orvik/Tramel Help generator</small></font></p>"},
      {31, 1, 1999, "",
       "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is generated "
       "31-Jan-1999</small></font></p>"},
      // A date that was never set has no month name instead of a wild read.
      {0, 0, 0, "",
       "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is generated "
       "0--0</small></font></p>"},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.GenerationDate.Day = c.day;
    settings.GenerationDate.Month = c.month;
    settings.GenerationDate.Year = c.year;
    EXPECT_EQ(FooterDateLine(settings, c.credit), c.expected) << c.day << "." << c.month;
  }
}

TEST(PageBodyLine, CarriesTheColoursAndTheClosingText) {
  Settings settings;
  TPageColors& colours = settings.Colors;
  colours.BgColor = "111111";
  colours.HLink = "222222";
  colours.VLink = "333333";
  colours.ALink = "444444";
  // The four colours of the settings all differ, so a swapped attribute shows up here. The text
  // colour is the argument and not a setting.
  EXPECT_EQ(PageBodyLine(settings, "ABCDEF"),
            "<body bgcolor=\"#111111\" text=\"#ABCDEF\" link=\"#222222\" vlink=\"#333333\" "
            "alink=\"#444444\">");
  // The third argument takes the place of the closing quote and bracket. It therefore has to start
  // with the quote that ends the alink value and end with the bracket that closes the tag.
  EXPECT_EQ(PageBodyLine(settings, "000000", "\" onLoad=\"X();\">"),
            "<body bgcolor=\"#111111\" text=\"#000000\" link=\"#222222\" vlink=\"#333333\" "
            "alink=\"#444444\" onLoad=\"X();\">");
}

TEST(ResultFilePath, KeepsEveryPageInsideTheResultFolder) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // An empty expected path means the name is refused. Two dots in a row are refused even inside a
  // name, as in "a..b.htm".
  const Case cases[] = {
      {"widgets_pas.htm", "/out/widgets_pas.htm"},
      {"main_tfoo.htm", "/out/main_tfoo.htm"},
      {"", ""},
      {"../evil_pas.htm", ""},
      {"sub/page.htm", ""},
      {"sub\\page.htm", ""},
      {"c:page.htm", ""},
      {"a..b.htm", ""},
      {"tab\there.htm", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultFilePath("/out/", c.name), c.expected) << c.name;
    // The yes or no answer is derived from the same column, so both functions have to agree on
    // each name.
    EXPECT_EQ(IsResultFileName(c.name), *c.expected != '\0') << c.name;
  }
}

TEST(ClassKindWord, TakesTheFirstOfClassObjectInterfaceInThatOrder) {
  struct Case {
    const char* decl;
    const char* expected;
  };
  const Case cases[] = {
      {"TFoo = class( TBase )", "class"},
      {"TCache = object", "object"},
      {"IFoo = interface( IUnknown )", "interface"},
      // "class" inside the ancestor's name wins over the kind keyword.
      {"IFactory = interface( IClassFactory )", "class"},
      {"TObjectList = CLASS", "class"},
      // Records that read like classes, and helpers.
      {"TPair = record", "record"},
      {"TPairHelper = record helper for TPair", "helper"},
      {"TIntHelper = type helper for Integer", "helper"},
      {"TFooHelper = class helper for TFoo", "class"},
      {"TPair = ( a, b )", ""},
  };
  for (const Case& c : cases) {
    TDocItem item;
    // Nothing but the declaration text is set, so the word has to come from that text. Case does
    // not matter: "CLASS" gives "class".
    item.DeclText = c.decl;
    EXPECT_EQ(ClassKindWord(&item), c.expected) << c.decl;
  }
}

}  // namespace
}  // namespace scrivane
