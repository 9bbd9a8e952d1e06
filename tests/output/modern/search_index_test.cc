// The search index: the names once each, sorted and sharing their leading
// parts, and every item as its kind letter and the number of its name, with
// its own page or anchor where the script would derive another.
#include <gtest/gtest.h>

#include <string>

#include "../classic/page_fixture.h"
#include "output/modern/pages.h"

namespace scrivane {
namespace {

using pagetest::PageTest;

class SearchIndexTest : public PageTest {};

TEST_F(SearchIndexTest, NamesOnceAndItemsInLibraryOrder) {
  ReadUnit("Geo.pas",
           "unit Geo;\n{* Geometry. }\ninterface\ntype\n"
           "  TShape = class\n  {* A shape. }\n  public\n"
           "    procedure Draw;\n    {* Draws. }\n"
           "    property OnDraw: TNotify read FOnDraw;\n    {* Drawn. }\n"
           "    property Shown: Boolean read FShown;\n    {* Shown. }\n"
           "    Count: Integer;\n    {* Count. }\n"
           "  end;\n"
           "  TList<T> = class\n  {* A list. }\n  end;\n"
           "  TShapes = record\n  {* Shapes. }\n    Count: Integer;\n    {* How many. }\n  end;\n"
           "resourcestring\n  SDraw = 'draw';\n  {* Said. }\n"
           "operator +(A, B: TShape): TShape;\n{* Adds. }\n"
           "implementation\nend.\n");
  ReadUnit("Vec.pp",
           "unit Vec;\n{* Vectors. }\ninterface\n"
           "var\n  Draw: Integer;\n  {* A variable of a known name. }\n"
           "implementation\nend.\n");
  Freeze();
  EXPECT_EQ(
      ModernSearchIndex(library),
      "// The search index of this help, read by scrivane.js.\n"
      "scrivaneSearchIndex(\""
      // Count Draw Geo OnDraw SDraw Shown TList TShape TShapes Vec
      // operator +: byte order, each after the part it shares.
      "0Count\\n0Draw\\n0Geo\\n0OnDraw\\n0SDraw\\n1hown\\n0TList\\n1Shape\\n6s\\n0Vec\\n0operator +"
      "\",\n\""
      // Geo with its items in the unit's order (the record with its
      // field, the resource string, the operator with an anchor of
      // its own; then the classes: TShape with its event, field,
      // method and property, the generic with its page); Vec.pp with
      // its variable.
      "u2r8d0q4fA~operator-20-2b~c7e3d0m1y5c6~tlist_1.htm~w9v1"
      "\");\n");
}

}  // namespace
}  // namespace scrivane
