/*
 * Checks the glossary in two stages: the order in which AddGlossaryEntry keeps its entries, and
 * the HTML lines that WriteGlossary makes from them. Entries go into the glossary of the shared
 * run state, which the page fixture resets before each test; the small units and classes they
 * point to are built by hand. One test reads the stored groups directly, the others compare the
 * written letter bar, anchors and links.
 */
#include "site/glossary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_fixture.h"

namespace scrivane {
namespace {

using pagetest::ExpectLines;
using pagetest::Lines;
using pagetest::PageTest;

class GlossaryTest : public PageTest {
 protected:
  // "Name/Unit/Class" per entry in glossary order, "-" for none.
  std::vector<std::string> Dump() {
    std::vector<std::string> out;
    // The glossary maps a lower-case name to a group of entries, so names that differ just in
    // letter case share a group. The outer loop gives the name order, the inner one the order
    // within a group.
    for (const auto& [lower, group] : scrivane::Run().Glossary)
      for (const auto& e : group)
        out.push_back(e->Name + "/" + (e->Unit ? e->Unit->Name : "-") + "/" +
                      (e->Class ? e->Class->Name : "-"));
    return out;
  }
  std::vector<std::string> Written() {
    TTextList out;
    WriteGlossary(out);
    return out.items;
  }
};

TEST_F(GlossaryTest, InsertionOrder) {
  TDocItem* a = AddUnit("AUnit");
  TDocItem* b = AddUnit("BUnit");
  TDocItem* ta = AddClass(a, "TA", "TA = class", "");
  TDocItem* tb = AddClass(b, "TB", "TB = class", "");
  // One AddGlossaryEntry call; a null cls means an entry that belongs to the unit's page.
  struct Add {
    const char* name;
    TDocItem* unit;
    TDocItem* cls;
  };
  struct Case {
    const char* what;
    std::vector<Add> adds;
    std::vector<std::string> expected;
  };
  // Expected orders follow from the sequence of the adds. Names compare in lower case by byte,
  // which puts _x first, as '_' (95) is below 'a' (97). Within a group a new entry moves ahead
  // when its unit or class name is smaller: adding count/BUnit/TA after Count/AUnit/TB puts it
  // first, because TA is below TB although BUnit is not below AUnit. A duplicate is dropped just
  // when name, unit and class all agree.
  const std::vector<Case> cases = {
      {"lower-case names in byte order",
       {{"Gamma", a, nullptr}, {"alpha", a, nullptr}, {"Beta", a, nullptr}, {"_x", a, nullptr}},
       {"_x/AUnit/-", "alpha/AUnit/-", "Beta/AUnit/-", "Gamma/AUnit/-"}},
      {"an exact duplicate is dropped",
       {{"Count", a, ta}, {"Count", a, ta}, {"Count", a, nullptr}},
       {"Count/AUnit/TA", "Count/AUnit/-"}},
      {"same lower-case name: a smaller unit name goes first",
       {{"Count", b, tb}, {"count", a, ta}},
       {"count/AUnit/TA", "Count/BUnit/TB"}},
      {"same lower-case name: otherwise the later entry follows",
       {{"Count", a, ta}, {"count", b, tb}},
       {"Count/AUnit/TA", "count/BUnit/TB"}},
      {"same lower-case name: a smaller class name decides when the unit does not",
       {{"Count", a, tb}, {"count", b, ta}},
       {"count/BUnit/TA", "Count/AUnit/TB"}},
      {"a class entry follows the unit-page entry of the same name",
       {{"TA", a, nullptr}, {"TA", a, ta}},
       {"TA/AUnit/-", "TA/AUnit/TA"}},
  };
  for (const Case& c : cases) {
    // The units and classes are shared by the cases, but the entries must not be.
    scrivane::Run().Glossary.clear();
    for (const Add& add : c.adds) AddGlossaryEntry(add.name, add.unit, add.cls);
    EXPECT_EQ(Dump(), c.expected) << c.what;
  }
}

TEST_F(GlossaryTest, EntriesOfAUnitWithATypeAClassAndAMethod) {
  TDocItem* foo = AddUnit("Foo");
  TDocItem* tbar = AddItem(foo, ItemKind::kType, "TBar", "TBar = Integer;");
  TDocItem* tfoo = AddClass(foo, "TFoo", "TFoo = class", "TObject");
  AddItem(tfoo, ItemKind::kRoutine, "Add", "procedure Add;");
  // The order in which the run adds them.
  AddGlossaryEntry("Foo", foo, nullptr);
  // The class is entered twice: first as a declaration on its unit's page, then with itself as
  // class, which stands for its own page.
  AddGlossaryEntry(tbar->Name, foo, nullptr);
  AddGlossaryEntry(tfoo->Name, foo, nullptr);
  AddGlossaryEntry(tfoo->Name, foo, tfoo);
  AddGlossaryEntry("Add", foo, tfoo);
  // The links show how an entry is classified. A name equal to its unit's gives Foo.pas and no
  // unit in brackets; a name equal to its class's gives "TFoo class" and the class page; a member
  // such as Add links to tfoo.htm#add and is followed by TFoo.Add. In the letter bar a new text
  // line starts at each linked letter, and the <br> ahead of N splits the alphabet into two rows
  // of 13.
  ExpectLines(
      Written(),
      {
          "<a name=\"Glossary\"></a><h2 align=\"center\"><font color=\"#FF8080\" "
          "face=\"Arial\">Glossary</font></h2>",
          "<p align=center><font face=\"Arial\"><b>",
          "[&nbsp;<a href=#glossary_A>A</a>&nbsp;] [&nbsp;B&nbsp;] [&nbsp;C&nbsp;] "
          "[&nbsp;D&nbsp;] [&nbsp;E&nbsp;] ",
          "[&nbsp;<a href=#glossary_F>F</a>&nbsp;] [&nbsp;G&nbsp;] [&nbsp;H&nbsp;] "
          "[&nbsp;I&nbsp;] [&nbsp;J&nbsp;] [&nbsp;K&nbsp;] [&nbsp;L&nbsp;] [&nbsp;M&nbsp;] "
          "<br>[&nbsp;N&nbsp;] [&nbsp;O&nbsp;] [&nbsp;P&nbsp;] [&nbsp;Q&nbsp;] [&nbsp;R&nbsp;] "
          "[&nbsp;S&nbsp;] ",
          "[&nbsp;<a href=#glossary_T>T</a>&nbsp;] [&nbsp;U&nbsp;] [&nbsp;V&nbsp;] "
          "[&nbsp;W&nbsp;] [&nbsp;X&nbsp;] [&nbsp;Y&nbsp;] [&nbsp;Z&nbsp;] </b></font></p>",
          "<p>",
          "<a name=glossary_A></a>",
          "<a href=\"tfoo.htm#add\"><b>Add</b></a>; <a href=\"tfoo.htm\">TFoo</a>.Add "
          "(<a href=\"foo_pas.htm\">Foo.pas</a> )<br>",
          "<br>",
          "<a name=glossary_F></a>",
          "<a href=\"foo_pas.htm\"><b>Foo.pas</b></a><br>",
          "<br>",
          "<a name=glossary_T></a>",
          "<a href=\"foo_pas.htm#tbar\"><b>TBar</b></a> (<a href=\"foo_pas.htm\">Foo.pas</a> )<br>",
          "<a href=\"foo_pas.htm#tfoo\"><b>TFoo</b></a> (<a href=\"foo_pas.htm\">Foo.pas</a> )<br>",
          "<a href=\"tfoo.htm\"><b>TFoo class</b></a> (<a href=\"foo_pas.htm\">Foo.pas</a> )<br>",
          "</p>",
      });
}

TEST_F(GlossaryTest, EmptyGlossaryListsEveryLetterWithoutLinks) {
  // With no linked letter to start a new line, the whole bar stays on one line, and the entry
  // paragraph is opened and closed with nothing between.
  ExpectLines(Written(),
              {
                  "<a name=\"Glossary\"></a><h2 align=\"center\"><font color=\"#FF8080\" "
                  "face=\"Arial\">Glossary</font></h2>",
                  "<p align=center><font face=\"Arial\"><b>[&nbsp;A&nbsp;] [&nbsp;B&nbsp;] "
                  "[&nbsp;C&nbsp;] [&nbsp;D&nbsp;] [&nbsp;E&nbsp;] [&nbsp;F&nbsp;] [&nbsp;G&nbsp;] "
                  "[&nbsp;H&nbsp;] [&nbsp;I&nbsp;] [&nbsp;J&nbsp;] [&nbsp;K&nbsp;] [&nbsp;L&nbsp;] "
                  "[&nbsp;M&nbsp;] <br>[&nbsp;N&nbsp;] [&nbsp;O&nbsp;] [&nbsp;P&nbsp;] "
                  "[&nbsp;Q&nbsp;] [&nbsp;R&nbsp;] [&nbsp;S&nbsp;] [&nbsp;T&nbsp;] [&nbsp;U&nbsp;] "
                  "[&nbsp;V&nbsp;] [&nbsp;W&nbsp;] [&nbsp;X&nbsp;] [&nbsp;Y&nbsp;] "
                  "[&nbsp;Z&nbsp;] </b></font></p>",
                  "<p>",
                  "</p>",
              });
}

TEST_F(GlossaryTest, InitialsAnchorsAndLabels) {
  TDocItem* unit = AddUnit("Zed");
  // Both items are made by AddClass, so the words "object" and "record" in the labels can come
  // only from their declarations.
  TDocItem* obj = AddClass(unit, "TCache", "TCache = object", "");
  TDocItem* rec = AddClass(unit, "TOdd", "TOdd = record", "");
  AddGlossaryEntry("_Hidden", unit, nullptr);  // not a letter: anchor, no bar link
  AddGlossaryEntry("apply", unit, nullptr);    // a small initial counts as its capital
  AddGlossaryEntry("Zed", unit, nullptr);      // a declaration named like its unit
  AddGlossaryEntry("TCache", unit, obj);
  AddGlossaryEntry("TOdd", unit, rec);           // a record read like a class
  AddGlossaryEntry("Orphan", nullptr, nullptr);  // nothing to link to
  std::vector<std::string> lines = Written();
  ASSERT_GE(lines.size(), 4u);
  // This line of the bar ends after N because O has an entry, Orphan, and a linked letter opens
  // the next line.
  EXPECT_EQ(lines[2],
            "[&nbsp;<a href=#glossary_A>A</a>&nbsp;] [&nbsp;B&nbsp;] [&nbsp;C&nbsp;] "
            "[&nbsp;D&nbsp;] [&nbsp;E&nbsp;] [&nbsp;F&nbsp;] [&nbsp;G&nbsp;] [&nbsp;H&nbsp;] "
            "[&nbsp;I&nbsp;] [&nbsp;J&nbsp;] [&nbsp;K&nbsp;] [&nbsp;L&nbsp;] [&nbsp;M&nbsp;] "
            "<br>[&nbsp;N&nbsp;] ");
  // Six lines come before the entries: the heading, the opening of the bar, and its four pieces
  // starting at A, O, T and Z.
  std::vector<std::string> entries(lines.begin() + 6, lines.end());
  // A <br> line precedes each anchor except that of A, even when the group is the first, as for
  // the underscore here. Orphan has no unit, so it leaves an anchor for O with no entry line below
  // it.
  ExpectLines(
      entries,
      {
          "<p>",
          "<br>",
          "<a name=glossary__></a>",
          "<a href=\"zed_pas.htm#_hidden\"><b>_Hidden</b></a> (<a "
          "href=\"zed_pas.htm\">Zed.pas</a> )<br>",
          "<a name=glossary_A></a>",
          "<a href=\"zed_pas.htm#apply\"><b>apply</b></a> (<a "
          "href=\"zed_pas.htm\">Zed.pas</a> )<br>",
          "<br>",
          "<a name=glossary_O></a>",
          "<br>",
          "<a name=glossary_T></a>",
          "<a href=\"tcache.htm\"><b>TCache object</b></a> (<a "
          "href=\"zed_pas.htm\">Zed.pas</a> )<br>",
          "<a href=\"todd.htm\"><b>TOdd record</b></a> (<a href=\"zed_pas.htm\">Zed.pas</a> )<br>",
          "<br>",
          "<a name=glossary_Z></a>",
          "<a href=\"zed_pas.htm\"><b>Zed.pas</b></a><br>",
          "</p>",
      });
}

}  // namespace
}  // namespace scrivane
