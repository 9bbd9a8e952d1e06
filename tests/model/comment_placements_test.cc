// Where a comment stands and which declaration it describes, with the
// comments a library already has read (ReadComments) and every declaration
// listed (DocumentAll): one row per placement of the placements table.
#include <gtest/gtest.h>

#include <string>

#include "model/assembly.h"
#include "support/platform.h"
#include "support/source_reader.h"

namespace scrivane {
// A namespace of its own: a unity build compiles the test files together.
namespace comment_placements_test {

// "Name=dump" per item below the unit (members indented), "-" for an item
// without a description; the unit's own first.
void Dump(const TDocItem& item, const std::string& indent, std::string& out) {
  std::string doc = "-";
  // DocParsed is tested first, so an item that carries parsed markup as well as raw lines shows
  // its markup. The "classic{" form therefore tells that the comment stayed as plain lines, as in
  // the P20 row, and "-" is left only when the item has neither.
  if (item.DocParsed) {
    doc = DumpMarkup(item.Doc);
  } else if (item.Description) {
    doc = "classic{";
    // The lines of a classic comment are joined with "|", so a comment of the two lines a and b
    // would dump as classic{a|b} and still fit on one output line.
    for (int i = 0; i < item.Description->Count(); ++i)
      doc += (i ? "|" : "") + item.Description->ItemText(i);
    doc += "}";
  }
  out += indent + item.Name + "=" + doc + "\n";
  // Two more blanks per level, children in the order of the item's list. The unit is dumped at "",
  // a class TC at two blanks and its method P at four, which is why expected strings keep their
  // indentation after Interface has dropped the unit's line.
  for (const auto& child : item.Children) Dump(*child, indent + "  ", out);
}

// Reads one unit from memory with both settings on and returns its dump. The file name is fixed,
// so the text has to be that of a unit U.
std::string Read(const std::string& unit_text) {
  Settings settings;
  settings.ReadComments = true;
  settings.DocumentAll = true;
  // The source folder is a single path separator. The text is stored under this folder plus
  // "U.pas", while ReadUnitItems is given the bare name and finds the folder in the settings, so
  // the two must stay in step.
  settings.SourcePath = std::string(1, platform::PathSeparator());
  MemorySourceReader files;
  files.Add(settings.SourcePath + "U.pas", unit_text);
  TUnitRead read = ReadUnitItems("U.pas", settings, files);
  std::string out;
  // Without a unit item the result is an empty string, so a row that expects items fails by
  // comparison instead of dereferencing null.
  if (read.UnitItem) Dump(*read.UnitItem, "", out);
  return out;
}

// The interface part of unit U, its items below the unit line.
std::string Interface(const std::string& part) {
  // The part starts right after the line "interface", so a comment at its very start stands below
  // the unit header and above the first section keyword, which is the position row P05 needs.
  std::string out = Read("unit U;\ninterface\n" + part + "\nimplementation\nend.\n");
  size_t eol = out.find('\n');
  // The first line is the unit's own and is cut off; what the unit gets is checked in
  // TheUnitsDescription through Read. An empty dump has no line end and is returned as it is.
  return eol == std::string::npos ? out : out.substr(eol + 1);
}

// One row of a table. The rows of TheUnitsDescription go to Read instead of Interface: there the
// source is a whole unit and the expected text begins with the unit's line.
struct Placement {
  const char* id;
  const char* source;    // the interface part
  const char* expected;  // the items below the unit
};

const char* const kPlainD = "para[text{d}]";

// Neighbouring rows differ in one detail that decides the result. A blank line cuts a comment off
// from the item below (P04), a directive does not (P10). Consecutive // lines join into one
// paragraph (P13), while two brace comments stay two (P14). A "-" matters as much as a text: in
// P11 it shows that the comment trailing FA did not also reach FB.
TEST(CommentPlacements, EachPlacementDescribesTheDeclarationItBelongsTo) {
  const std::string d = kPlainD;
  const Placement cases[] = {
      {"P01 adjacent before", "const\n  { d }\n  X = 1;", "  X=para[text{d}]\n"},
      {"P02 plain trailing", "const\n  X = 1; { d }\n  Y = 2;", "  X=para[text{d}]\n  Y=-\n"},
      {"P03 back-comment {<", "const\n  X = 1; {< d }", "  X=para[text{d}]\n"},
      {"P03 back-comment (*<", "const\n  X = 1; (*< d *)", "  X=para[text{d}]\n"},
      {"P03 back-comment //<", "const\n  X = 1; //< d", "  X=para[text{d}]\n"},
      {"P03 back-comment on the next line", "const\n  X = 1;\n  //< d", "  X=para[text{d}]\n"},
      {"P04 blank line between", "const\n  { d }\n\n  X = 1;", "  X=-\n"},
      {"P05 section keyword between", "// d\nconst\n  X = 1;", "  X=-\n"},
      {"P06 visibility keyword between",
       "type\n  TC = class\n  { d }\n  published\n    procedure P;\n  end;", "  TC=-\n    P=-\n"},
      {"P07 one comment, several names", "var\n  { d }\n  A, B: Integer;",
       "  A=para[text{d}]\n  B=para[text{d}]\n"},
      {"P07 back-comment, several names", "var\n  A, B: Integer; //< d",
       "  A=para[text{d}]\n  B=para[text{d}]\n"},
      {"P10 directive between", "const\n  { d }\n  {$IFDEF S}\n  X = 6;\n  {$ENDIF}",
       "  X=para[text{d}]\n"},
      {"P11 trailing on a field line",
       "type\n  TR = class\n    FA: Integer; // d\n    FB: Integer;\n  end;",
       "  TR=-\n    FA=para[text{d}]\n    FB=-\n"},
      {"P12 next-line comment, then next item", "const\n  X = 7;\n  { d }\n\n  Y = 8;",
       "  X=-\n  Y=-\n"},
      {"P13 consecutive // lines", "const\n  // a\n  // b\n  X = 9;", "  X=para[text{a b}]\n"},
      {"P14 two brace comments", "const\n  { a }\n  { b }\n  X = 10;",
       "  X=para[text{a}] para[text{b}]\n"},
      {"P15 XMLDoc ///", "const\n  /// <summary>s</summary>\n  /// <remarks>r</remarks>\n  X = 1;",
       "  X=para[text{s}] para[text{r}]\n"},
      {"P16 class-name marker", "type\n  { TC14 }\n  TC14 = class\n  end;", "  TC14=-\n"},
      {"P17 enum member trailing brace", "type\n  TE = (eOne { d }, eTwo);",
       "  TE=values[param{eOne}[text{d}]]\n"},
      {"P17 enum members on lines of their own",
       "type\n  // the type\n  TE = (\n    // first\n    eOne,\n    eTwo, //< second\n    eThree);",
       "  TE=para[text{the type}] values[param{eOne}[text{first}] param{eTwo}[text{second}]]\n"},
      {"P18 two items on one line", "const\n  K3 = 3; K4 = 4; //< d",
       "  K3=-\n  K4=para[text{d}]\n"},
      {"P19 after a record end",
       "type\n  TR = record\n    A: Integer;\n  end;\n  { d }\n\n  TE = (e1, e2);",
       "  TR=-\n    A=-\n  TE=-\n"},
      {"P20 classic {* after the item",
       "type\n  TC = class\n    procedure Paint;\n    {* d }\n    procedure Clear;\n  end;",
       "  TC=-\n    Paint=classic{d}\n    Clear=-\n"},
      {"P21 {** before the item", "const\n  {** d }\n  L1 = 4;", "  L1=para[text{d}]\n"},
      {"P22 a group",
       "const\n  { d @groupBegin }\n  G1 = 1;\n  G2 = 2;\n  { @groupEnd }\n  G3 = 3;",
       "  G1=para[text{d}]\n  G2=para[text{d}]\n  G3=-\n"},
      {"P23 trailing on the last item", "const\n  E1 = 5; // d", "  E1=para[text{d}]\n"},
      {"P24 overloads with their own comments",
       "{ a } procedure P; overload;\n{ b } procedure P(X: Integer); overload;",
       "  P=para[text{a}]\n  P=para[text{b}]\n"},
  };
  (void)d;
  // EXPECT_EQ lets the loop go on after a mismatch, and the id names the row that failed.
  for (const Placement& c : cases) EXPECT_EQ(Interface(c.source), c.expected) << c.id;
}

// The licence row and the "// d" row have their comment in the same place, before the header; only
// the text differs, and only the second describes the unit. The last row has a comment on both
// sides of the header and keeps the {* one.
TEST(CommentPlacements, TheUnitsDescription) {
  const Placement cases[] = {
      {"P08 licence before the unit",
       "{ Copyright (c) 2020 Someone. Licensed under the MPL. }\nunit "
       "U;\ninterface\nimplementation\nend.",
       "U=-\n"},
      {"P09 comment after the header", "unit U;\n{ d }\ninterface\nimplementation\nend.",
       "U=para[text{d}]\n"},
      {"a comment before the header", "// d\nunit U;\ninterface\nimplementation\nend.",
       "U=para[text{d}]\n"},
      {"the classic one wins", "// before\nunit U;\n{* classic }\ninterface\nimplementation\nend.",
       "U=classic{classic}\n"},
  };
  for (const Placement& c : cases) EXPECT_EQ(Read(c.source), c.expected) << c.id;
}

// DocumentAll keeps undescribed items in the dump, so the rows can tell "listed without a
// description" (X=-) from "left out": @exclude and a private field leave no line at all.
TEST(CommentPlacements, WhatIsNoDescription) {
  const Placement cases[] = {
      {"commented-out code", "const\n  { X := 1;\n    Y := 2; }\n  X = 1;", "  X=-\n"},
      {"a box drawn with |", "const\n  { | a |\n    | b | }\n  X = 1;", "  X=-\n"},
      {"decoration lines go, the text stays", "const\n  {*****\n   text\n   *****}\n  X = 1;",
       "  X=para[text{text}]\n"},
      {"a directive", "const\n  {$IFDEF X}\n  X = 1;\n  {$ENDIF}", "  X=-\n"},
      {"@exclude leaves the item out", "const\n  { Hidden. @exclude }\n  X = 1;\n  Y = 2;",
       "  Y=-\n"},
      {"private members are never listed",
       "type\n  TC = class\n  private\n    // d\n    FX: Integer;\n  public\n    // e\n    X: "
       "Integer;\n  end;",
       "  TC=-\n    X=para[text{e}]\n"},
  };
  for (const Placement& c : cases) EXPECT_EQ(Interface(c.source), c.expected) << c.id;
}

}  // namespace comment_placements_test
}  // namespace scrivane
