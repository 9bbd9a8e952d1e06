// Where the items of a unit stand and under which condition they exist,
// read from literal units through the model assembly.
#include "model/source_place.h"

#include <gtest/gtest.h>

#include <string>

#include "model/assembly.h"
#include "model/conditions.h"
#include "support/platform.h"
#include "support/source_reader.h"

namespace scrivane {
namespace {

// "Name File:Line [Condition]" for every item, depth first, one per line.
void Dump(const TDocItem& item, std::string& out) {
  out += item.Name + " " + ShownFile(&item) + ":" + std::to_string(item.Line);
  if (!item.Condition.empty()) out += " [" + item.Condition + "]";
  out += "\n";
  for (const auto& child : item.Children) Dump(*child, out);
}

// Each test gets a fresh fixture, so files added by one are not there in the next. Places is the
// way in: it stores a unit's text, reads it into items and returns their dump.
class SourcePlaceTest : public ::testing::Test {
 protected:
  SourcePlaceTest() {
    // The path is built with the platform's own separator. It must end with one, because Add puts
    // the file name straight after it.
    const std::string sep(1, platform::PathSeparator());
    settings.SourcePath = sep + "src" + sep;
    settings.Theme = PageTheme::kModern;  // the pages that show conditions
  }
  void Add(const std::string& name, const std::string& text) {
    files.Add(settings.SourcePath + name, text);
  }
  // Files that the unit includes must be added before this call, since the reading happens here.
  // When no unit item results, the text stays empty and the comparison fails without a null being
  // followed.
  std::string Places(const std::string& file, const std::string& text) {
    Add(file, text);
    TUnitRead read = ReadUnitItems(file, settings, files);
    std::string out;
    if (read.UnitItem) Dump(*read.UnitItem, out);
    return out;
  }
  Settings settings;
  MemorySourceReader files;
};

TEST_F(SourcePlaceTest, EachItemHasTheLineOfItsName) {
  const char* unit =
      "unit Geo.Shapes;\n"  // 1
      "{* The unit. }\n"
      "interface\n"
      "const\n"
      "  Pi2 = 6.28;\n"  // 5
      "  {* Two pi. }\n"
      "var\n"
      "\n"
      "  Count: Integer;\n"  // 9
      "  {* How many. }\n"
      "type\n"
      "  [Attr]\n"
      "  TShape = class(TObject)\n"  // 13
      "  {* A shape. }\n"
      "  public\n"
      "    class function\n"
      "      Make: TShape;\n"  // 17
      "    {* Makes one. }\n"
      "    X, Y: Integer;\n"  // 19
      "    {* The place. }\n"
      "    property Area: Double read FArea;\n"  // 21
      "    {* The area. }\n"
      "  type\n"
      "    TPart = record\n"  // 24
      "    {* A part. }\n"
      "      N: Integer;\n"
      "    end;\n"
      "  end;\n"
      "  generic TList<T> = class\n"  // 29
      "  {* A list. }\n"
      "  end;\n"
      "operator +(A, B: TShape): TShape;\n"  // 32
      "{* Adds. }\n"
      "procedure\n"
      "  Paint;\n"  // 35
      "{* Paints. }\n"
      "implementation\n"
      "end.\n";
  // The order is that of Children, not of the source: TPart and Paint come before TShape, and X
  // and Y before Make. The field N of TPart has no documentation comment and is not listed.
  EXPECT_EQ(Places("Geo.Shapes.pp", unit),
            "Geo.Shapes Geo.Shapes.pp:1\n"
            "Pi2 Geo.Shapes.pp:5\n"
            "Count Geo.Shapes.pp:9\n"
            "TShape.TPart Geo.Shapes.pp:24\n"
            "operator + Geo.Shapes.pp:32\n"
            "Paint Geo.Shapes.pp:35\n"
            "TShape Geo.Shapes.pp:13\n"
            "X Geo.Shapes.pp:19\n"
            "Y Geo.Shapes.pp:19\n"
            "Make Geo.Shapes.pp:17\n"
            "Area Geo.Shapes.pp:21\n"
            "TList Geo.Shapes.pp:29\n");
}

// Declarations read from an include file are placed in it, at their line
// there; the lines of the unit after the include keep their own numbers.
TEST_F(SourcePlaceTest, DeclarationsOfAnIncludeFileStandInIt) {
  Add("parts.inc",
      "{ Parts. }\n"
      "procedure Inner;\n"  // 2
      "{* In the include. }\n");
  const char* unit =
      "unit Outer;\n"
      "{* The unit. }\n"
      "interface\n"
      "{$I parts.inc}\n"
      "procedure After;\n"  // 5
      "{* After it. }\n"
      "implementation\n"
      "end.\n";
  EXPECT_EQ(Places("Outer.pas", unit),
            "Outer Outer.pas:1\n"
            "Inner parts.inc:2\n"
            "After Outer.pas:5\n");
}

TEST_F(SourcePlaceTest, ConditionalGroupsGiveTheirConditions) {
  const char* unit =
      "unit Plat;\n"
      "{* The unit. }\n"
      "{$IFNDEF PLAT_INC}{$DEFINE PLAT_INC}\n"
      "interface\n"
      "{$IFDEF WINDOWS}\n"
      "procedure WinOnly;\n"
      "{* W. }\n"
      "  {$IFDEF CPU64}\n"
      "procedure Win64;\n"
      "{* W64. }\n"
      "  {$ENDIF}\n"
      "{$ELSE}\n"
      "procedure NotWin;\n"
      "{* N. }\n"
      "{$ENDIF}\n"
      "procedure Always;\n"
      "{* A. }\n"
      "{$IF defined(UNIX) and (FPC_FULLVERSION >= 30200)}\n"
      "procedure NewUnix;\n"
      "{* U. }\n"
      "  {$IFNDEF DARWIN}\n"
      "procedure NotMac;\n"
      "{* M. }\n"
      "  {$ENDIF}\n"
      "{$ELSEIF defined(HASAMIGA)}\n"
      "procedure Amiga;\n"
      "{* Am. }\n"
      "{$ELSE}\n"
      "procedure Other;\n"
      "{* O. }\n"
      "{$IFEND}\n"
      "{$IFOPT R+}\n"
      "procedure Checked;\n"
      "{* C. }\n"
      "{$ENDIF}\n"
      "type\n"
      "  TBox = class\n"
      "  {* A box. }\n"
      "  public\n"
      "  {$ifdef LCL}\n"
      "    procedure Paint;\n"
      "    {* Paints. }\n"
      "  {$endif}\n"
      "  end;\n"
      // A header written once per branch, its body after the group: the
      // class exists either way.
      "{$IFDEF WIDE}\n"
      "  TLabel = class(TBox)\n"
      "{$ELSE}\n"
      "  TLabel = class(TObject)\n"
      "{$ENDIF}\n"
      "  {* A label. }\n"
      "  end;\n"
      "implementation\n"
      "{$ENDIF}\n"
      "end.\n";
  // Nested groups are joined from the outside in with "and". A free expression stands bare when it
  // is alone, as for NewUnix, but in brackets once it is joined or negated, as for NotMac. The
  // last ELSE negates both branches before it, so Other gets the negation of the IF and of the
  // ELSEIF. TLabel takes the line of its first heading, 46.
  EXPECT_EQ(Places("Plat.pas", unit),
            "Plat Plat.pas:1\n"
            "WinOnly Plat.pas:6 [WINDOWS is defined]\n"
            "Win64 Plat.pas:9 [WINDOWS is defined and CPU64 is defined]\n"
            "NotWin Plat.pas:13 [WINDOWS is not defined]\n"
            "Always Plat.pas:16\n"
            "NewUnix Plat.pas:19 [defined(UNIX) and (FPC_FULLVERSION >= 30200)]\n"
            "NotMac Plat.pas:22 [(defined(UNIX) and (FPC_FULLVERSION >= 30200)) and DARWIN is "
            "not defined]\n"
            "Amiga Plat.pas:26 [not (defined(UNIX) and (FPC_FULLVERSION >= 30200)) and "
            "defined(HASAMIGA)]\n"
            "Other Plat.pas:29 [not (defined(UNIX) and (FPC_FULLVERSION >= 30200)) and not "
            "(defined(HASAMIGA))]\n"
            "Checked Plat.pas:33 [the switch R+ is in effect]\n"
            "TBox Plat.pas:37\n"
            "Paint Plat.pas:41 [LCL is defined]\n"
            "TLabel Plat.pas:46\n");
}

TEST(ConditionBeyond, AMemberShowsWhatItsConditionAdds) {
  // In the fourth row the outer text "A is defined" and the joining " and " are cut from the
  // front, which leaves "B is defined". An outer condition that is not at the front leaves the
  // text whole. In the last row the outer text is the longer one, so the condition must come back
  // unchanged.
  struct Case {
    const char* condition;
    const char* outer;
    const char* beyond;
  } cases[] = {
      {"", "", ""},
      {"A is defined", "", "A is defined"},
      {"A is defined", "A is defined", ""},
      {"A is defined and B is defined", "A is defined", "B is defined"},
      {"B is defined", "A is defined", "B is defined"},
      {"A is defined and", "A is defined and B", "A is defined and"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConditionBeyond(c.condition, c.outer), c.beyond) << c.condition << " / " << c.outer;
}

}  // namespace
}  // namespace scrivane
