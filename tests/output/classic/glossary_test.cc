/*
 * Checks which entries a library's glossary holds, in what order, and how WriteGlossary turns them
 * into an A to Z bar and grouped links. Tests declare units, classes and members first; Freeze
 * then fills library.Glossary, a map from lower-case name to a group of entries, and the writer
 * reads it. Dump shows the entries without HTML for the ordering cases, while Written freezes the
 * library and returns the finished lines. One test replaces the filled glossary with entries of
 * its own to reach names and missing links that declarations would not give.
 */
#include "output/classic/glossary.h"

#include <gtest/gtest.h>

#include <deque>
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
  // "Name/Unit/Class" per entry of the group of that lower-case name (every
  // group when empty) in glossary order, "-" for none.
  std::vector<std::string> Dump(const std::string& group_name = std::string()) {
    std::vector<std::string> out;
    for (const auto& [lower, group] : library.Glossary) {
      // Keys are lower-case, so a group name with a capital would match nothing and give an empty
      // result.
      if (!group_name.empty() && lower != group_name) continue;
      for (const TGlossaryEntry& e : group)
        out.push_back(std::string(e.Name) + "/" + (e.Unit ? e.Unit->Name : "-") + "/" +
                      (e.Class ? e.Class->Name : "-"));
    }
    return out;
  }
  // The glossary section of the frozen library.
  std::vector<std::string> Written() {
    // Freezing is part of this call, so the declarations must be complete before it. The test that
    // sets entries by hand freezes first and calls WriteGlossary itself, so that its entries are
    // the ones written.
    Freeze();
    TTextList out;
    WriteGlossary(settings, library, out);
    return out.items;
  }
  // An entry as the library keeps it, for names no declaration gives; the
  // fixture keeps the names the entries view.
  void AddEntry(const std::string& name, const TDocItem* unit, const TDocItem* cls) {
    const std::string& kept = names.emplace_back(name);
    // The key is created on first use, and names that differ only in case share a group; Insert
    // then decides the place within it.
    library.Glossary[LowerText(name)].Insert(TGlossaryEntry{kept, unit, cls});
  }
  // A deque, because adding at its end leaves existing strings where they are. A vector could move
  // them as it grows and leave earlier entries viewing freed memory.
  std::deque<std::string> names;
};

// The glossary of a frozen library: every unit, each declaration of its
// unit page, every class and each class member, added unit by unit in
// file-list order.
TEST_F(GlossaryTest, InsertionOrder) {
  // A declaration: a unit-level constant (no class) or a method of the
  // class `cls` of the unit.
  struct Decl {
    const char* unit;
    const char* cls;  // nullptr: a unit-level constant
    const char* name;
  };
  struct Case {
    const char* what;
    std::vector<Decl> decls;  // the units in the order they are met
    const char* group;        // the group looked at; "" for all
    std::vector<std::string> expected;
  };
  // In the first case the underscore sorts before the letters, and "alpha" comes before "AUnit"
  // because lower-case names are compared. Within a group, a new entry goes ahead of an older one
  // if its unit name is smaller or, failing that, its class name: BUnit/TA lands before AUnit/TB
  // since TA is less than TB. The order of the declarations in a case therefore matters.
  const std::vector<Case> cases = {
      {"lower-case names in byte order",
       {{"AUnit", nullptr, "Gamma"},
        {"AUnit", nullptr, "alpha"},
        {"AUnit", nullptr, "Beta"},
        {"AUnit", nullptr, "_x"}},
       "",
       {"_x/AUnit/-", "alpha/AUnit/-", "AUnit/AUnit/-", "Beta/AUnit/-", "Gamma/AUnit/-"}},
      {"an exact duplicate is dropped: two overloads of one method",
       {{"AUnit", nullptr, "Count"}, {"AUnit", "TA", "Count"}, {"AUnit", "TA", "Count"}},
       "count",
       {"Count/AUnit/-", "Count/AUnit/TA"}},
      {"same lower-case name: a smaller unit name goes first",
       {{"BUnit", "TB", "Count"}, {"AUnit", "TA", "count"}},
       "count",
       {"count/AUnit/TA", "Count/BUnit/TB"}},
      {"same lower-case name: otherwise the later entry follows",
       {{"AUnit", "TA", "Count"}, {"BUnit", "TB", "count"}},
       "count",
       {"Count/AUnit/TA", "count/BUnit/TB"}},
      {"same lower-case name: a smaller class name decides when the unit does not",
       {{"AUnit", "TB", "Count"}, {"BUnit", "TA", "count"}},
       "count",
       {"count/BUnit/TA", "Count/AUnit/TB"}},
      {"a class entry follows the unit-page entry of the same name",
       {{"AUnit", "TA", "Run"}},
       "ta",
       {"TA/AUnit/-", "TA/AUnit/TA"}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty library, so units and entries of the previous one cannot show
    // up in its dump.
    NewLibrary();
    for (const Decl& d : c.decls) {
      TDocItem* unit = nullptr;
      // A unit is created when first named and reused afterwards, so the sequence of the
      // declarations fixes the file-list order.
      for (const auto& u : library.Units)
        if (u->Name == d.unit) unit = u.get();
      if (unit == nullptr) unit = AddUnit(d.unit);
      if (d.cls == nullptr) {
        AddItem(unit, ItemKind::kConst, d.name, std::string(d.name) + " = 1;");
        continue;
      }
      TDocItem* cls = nullptr;
      // Reusing the class puts both Count methods into one TA, which makes them overloads that
      // yield the same entry twice.
      for (const auto& child : unit->Children)
        if (child->Name == d.cls) cls = child.get();
      if (cls == nullptr) cls = AddClass(unit, d.cls, std::string(d.cls) + " = class", "");
      AddItem(cls, ItemKind::kRoutine, d.name, std::string("procedure ") + d.name + ";");
    }
    Freeze();
    EXPECT_EQ(Dump(c.group), c.expected) << c.what;
  }
}

// TFoo appears twice, once as a declaration on the unit page and once as "TFoo class" with its own
// page, while the plain type TBar appears once. In the bar, each letter that has entries starts a
// new line and the letters without entries collect behind it; the break before N splits the
// alphabet into halves.
TEST_F(GlossaryTest, EntriesOfAUnitWithATypeAClassAndAMethod) {
  TDocItem* foo = AddUnit("Foo");
  AddItem(foo, ItemKind::kType, "TBar", "TBar = Integer;");
  TDocItem* tfoo = AddClass(foo, "TFoo", "TFoo = class", "TObject");
  AddItem(tfoo, ItemKind::kRoutine, "Add", "procedure Add;");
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

// With no linked letter to start a new line, the whole bar stays on the line of its opening tags.
TEST_F(GlossaryTest, EmptyGlossaryListsEveryLetterWithoutLinks) {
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
  TDocItem* obj = AddClass(unit, "TCache", "TCache = object", "");
  // The word after the name in the label follows the declaration: "TCache object" here, "TOdd
  // record" for this one.
  TDocItem* rec = AddClass(unit, "TOdd", "TOdd = record", "");
  // The glossary of exactly these entries, whatever the declarations give.
  Freeze();
  // Freezing has already added entries for Zed, TCache and TOdd; they are removed so that only the
  // ones below are written.
  library.Glossary.clear();
  AddEntry("_Hidden", unit, nullptr);  // not a letter: anchor, no bar link
  AddEntry("apply", unit, nullptr);    // a small initial counts as its capital
  // It is written as the unit itself, Zed.pas, without the unit in parentheses behind it.
  AddEntry("Zed", unit, nullptr);      // a declaration named like its unit
  AddEntry("TCache", unit, obj);
  AddEntry("TOdd", unit, rec);           // a record read like a class
  // Its initial still gets an anchor and a bar link, but no entry line follows.
  AddEntry("Orphan", nullptr, nullptr);  // nothing to link to
  TTextList written;
  WriteGlossary(settings, library, written);
  std::vector<std::string> lines = written.items;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[2],
            "[&nbsp;<a href=#glossary_A>A</a>&nbsp;] [&nbsp;B&nbsp;] [&nbsp;C&nbsp;] "
            "[&nbsp;D&nbsp;] [&nbsp;E&nbsp;] [&nbsp;F&nbsp;] [&nbsp;G&nbsp;] [&nbsp;H&nbsp;] "
            "[&nbsp;I&nbsp;] [&nbsp;J&nbsp;] [&nbsp;K&nbsp;] [&nbsp;L&nbsp;] [&nbsp;M&nbsp;] "
            "<br>[&nbsp;N&nbsp;] ");
  // The linked letters A, O, T and Z give four bar lines at 2 to 5, so the entries begin at 6. A
  // break precedes each anchor except that of A, even the underscore's, which comes first.
  std::vector<std::string> entries(lines.begin() + 6, lines.end());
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
