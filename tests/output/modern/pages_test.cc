// The pages of the modern theme, written from literal units: the anchors
// and sections of a class page, the blocks of a unit page with where each
// declaration stands and when it exists, the meaning of every kind of
// description block, and the class tree of the index.
#include "output/modern/pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../classic/page_fixture.h"
#include "model/library.h"
#include "output/classic/unit_page_set.h"
#include "support/run_observer.h"

namespace scrivane {
namespace {

using pagetest::PageTest;

// The lines of a page that open a block or a heading, and every id they
// carry: the outline of the page.
std::vector<std::string> Outline(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines)
    if (line.rfind("<section", 0) == 0 ||
        (line.size() > 2 && line[0] == '<' && line[1] == 'h' && line[2] >= '1' && line[2] <= '4'))
      out.push_back(line);
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

class ModernPagesTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    settings.Theme = PageTheme::kModern;
  }
  // Writes the pages of every unit as the run does, and the index page.
  void WriteSite() {
    Freeze();
    UnitPageWriters writers{WriteModernUnitPage, WriteModernClassPage};
    for (const auto& unit : library.Units) {
      RenderContext unit_ctx = NewRenderContext(settings, library, folder.get());
      UnitSteps steps;
      steps.CheckPoint = [] { return true; };
      WriteUnitPageSet(unit_ctx, unit.get(), false, steps, writers);
    }
    RunObserver observer;
    WriteModernIndexPage(settings, library, *folder, observer);
  }
};

// Own members carry their lower-case names, inherited ones their class's
// name and theirs, and the plain name too where no member of the page has
// it yet; a member keeps its anchor where a section has the same name.
TEST_F(ModernPagesTest, AClassPageKeepsTheClassicAnchors) {
  ReadUnit("Zoo.pas",
           "unit Zoo;\n{* Animals. }\ninterface\ntype\n"
           "  TAnimal = class\n  {* An animal. }\n  public\n"
           "    procedure Draw; virtual;\n    {* Draws it. }\n"
           "    procedure Methods;\n    {* Named like a section. }\n"
           "    property Name: string read FName;\n    {* Its name. }\n"
           "  end;\n"
           "  TDog = class(TAnimal)\n  {* A dog. }\n  protected\n"
           "    procedure Draw; override;\n    {* Draws a dog. }\n  public\n"
           "    procedure Bark;\n    {* Barks. }\n"
           "  end;\nimplementation\nend.\n");
  WriteSite();
  std::vector<std::string> dog = ReadPage("tdog.htm");
  pagetest::ExpectLines(Outline(dog),
                        {
                            "<h1>TDog <span class=\"kind\">class</span></h1>",
                            "<h2 id=\"props\">Properties</h2>",
                            "<h3 class=\"from\">Properties inherited from <a "
                            "href=\"tanimal.htm\">TAnimal</a></h3>",
                            "<section class=\"member inherited\" id=\"tanimal_name\">",
                            "<h4 id=\"name\">Name</h4>",
                            "<h2>Methods</h2>",
                            "<section class=\"member\" id=\"draw\">",
                            "<h3>Draw</h3>",
                            "<section class=\"member\" id=\"bark\">",
                            "<h3>Bark</h3>",
                            "<h3 class=\"from\">Methods inherited from <a "
                            "href=\"tanimal.htm\">TAnimal</a></h3>",
                            "<section class=\"member inherited\" id=\"tanimal_draw\">",
                            "<h4>Draw</h4>",
                            "<section class=\"member inherited\" "
                            "id=\"tanimal_methods\">",
                            "<h4 id=\"methods\">Methods</h4>",
                        });
  std::string all = Joined(dog);
  // The member list of the sidebar: own names first (public ones in bold),
  // then the ancestor's under "from", each name once.
  EXPECT_NE(all.find("<li><a href=\"#draw\">Draw</a></li>\n"
                     "<li><a href=\"#bark\"><b>Bark</b></a></li>\n"
                     "<li class=\"from\">from <a href=\"tanimal.htm\">TAnimal</a></li>\n"
                     "<li><a href=\"#tanimal_methods\"><em>Methods</em></a></li>\n"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("<p class=\"source\">Zoo.pas, line 18 <span class=\"mark\">protected</span>"),
            std::string::npos);
  // No class page is a frameset any more, and no frame page is written.
  EXPECT_FALSE(Exists("main_tdog.htm") || Exists("top_tdog.htm") || Exists("left_tdog.htm"));
}

TEST_F(ModernPagesTest, AUnitPageSaysWhereEachDeclarationStandsAndWhenItExists) {
  settings.Theme = PageTheme::kModern;
  ReadUnit("Plat.pas",
           "unit Plat;\n{* Platforms. }\ninterface\nuses Other;\n"
           "{$IFDEF WINDOWS}\nprocedure WinOnly;\n{* On Windows. }\n{$ENDIF}\n"
           "type\n  TPoint = record\n  {* A point. }\n"
           "    X: Integer; // across\n    Y: Integer;\n    {* Down. }\n  end;\n"
           "const\n  Big = 'a<b';\n  {* Big. }\n"
           "implementation\nend.\n");
  WriteSite();
  std::string all = Joined(ReadPage("plat_pas.htm"));
  for (
      const char* part : {
          "<p class=\"uses\">Uses Other</p>",
          "<section class=\"item\" id=\"winonly\">\n<h3>WinOnly <span "
          "class=\"kind\">routine</span></h3>\n<pre class=\"decl\"><code><span "
          "class=\"k\">procedure</span> <span class=\"n\">WinOnly</span>;</code></pre>\n<p "
          "class=\"source\">Plat.pas, line 6</p>\n<p class=\"platform\">Only when WINDOWS is "
          "defined</p>",
          // A record's member table, with the note after "//" and the
          // comment below a field.
          "<tr><td><pre class=\"decl\"><code>X: <span class=\"k\">Integer</span>;</code></pre></td>"
          "<td>\nacross\n</td></tr>",
          "<tr><td><pre class=\"decl\"><code>Y: <span class=\"k\">Integer</span>;</code></pre></td>"
          "<td>\nDown.\n</td></tr>",
          // Text of the declaration is escaped.
          "<span class=\"n\">Big</span> = 'a&lt;b';",
          "<li><a href=\"#tpoint\">TPoint</a></li>",
      })
    EXPECT_NE(all.find(part), std::string::npos) << part << "\n---\n" << all;
}

// Prose is escaped and linked, raw lines are copied, macros expand, a bad
// macro line says so, code is highlighted with its text escaped and no
// empty line at the block's ends, a sample page is linked and written as a
// modern page, a topic anchor is an id and a topic table lists its entries.
TEST_F(ModernPagesTest, EveryDescriptionBlockKeepsItsMeaning) {
  ReadUnit("Doc.pas",
           "unit Doc;\n{* Units. TThing and a < b.\n"
           "|&B=<b>%1</b>\n"
           "|<i>raw</i>\n"
           "<B bold words>\n"
           "|&\n"
           "! if A < B then // compare\n"
           "!   WriteLn('x');\n"
           "|*My Sample\n"
           "  Inside the sample.\n"
           "|*\n"
           "|<#Topic>The thing\n"
           "|#Topic\n"
           "}\ninterface\ntype\n  TThing = class\n  {* A thing. }\n  end;\n"
           "implementation\nend.\n");
  WriteSite();
  std::string all = Joined(ReadPage("doc_pas.htm"));
  for (const char* part : {
           "Units. <a href=\"#tthing\">TThing</a> and a &lt; b.",
           "<i>raw</i>",
           "<b>bold words</b>",
           "<p class=\"warning\">Incorrect macro: &amp;</p>",
           // Each code line keeps what follows its "!".
           "<pre class=\"code\"><code> <span class=\"k\">if</span> A &lt; B <span "
           "class=\"k\">then</span> <span class=\"c\">// compare</span>\n   WriteLn(<span "
           "class=\"s\">'x'</span>);</code></pre>",
           "<p class=\"sample\"><a href=\"MySample.htm\">Sample: My Sample</a></p>",
           "<span class=\"topic\" id=\"Topic\"></span>",
           "<table class=\"topics\">\n<tr><td><a href=\"doc_pas.htm\">Doc</a></td><td>The "
           "thing</td></tr>\n</table>",
       })
    EXPECT_NE(all.find(part), std::string::npos) << part << "\n---\n" << all;
  std::string sample = Joined(ReadPage("MySample.htm"));
  EXPECT_EQ(sample.rfind("<!doctype html>", 0), 0u);
  EXPECT_NE(sample.find("<h1>My Sample</h1>"), std::string::npos);
  EXPECT_NE(sample.find("Inside the sample."), std::string::npos);
}

// The tree folds with <details>: a class with subclasses is one, open on
// the first level and closed below; a class without is a plain item.
TEST_F(ModernPagesTest, TheClassTreeFoldsWithDetails) {
  ReadUnit("Tree.pas",
           "unit Tree;\n{* A tree. }\ninterface\ntype\n"
           "  TA = class\n  {* A. }\n  end;\n"
           "  TB = class(TA)\n  {* B. }\n  end;\n"
           "  TC = class(TB)\n  {* C. }\n  end;\n"
           "  TD = class(TA)\n  {* D. }\n  end;\n"
           "implementation\nend.\n");
  WriteSite();
  std::vector<std::string> index = ReadPage("index.htm");
  pagetest::ExpectLines(pagetest::Section(index, "<ul class=\"tree\">", "</div>"),
                        {
                            "<ul class=\"tree\">",
                            "<li><details open><summary><a href=\"ta.htm\">TA</a></summary><ul>",
                            "<li><details><summary><a href=\"tb.htm\">TB</a></summary><ul>",
                            "<li class=\"leaf\"><a href=\"tc.htm\">TC</a></li>",
                            "</ul></details></li>",
                            "<li class=\"leaf\"><a href=\"td.htm\">TD</a></li>",
                            "</ul></details></li>",
                            "</ul>",
                        });
  std::string all = Joined(index);
  // Both views of the units and of the classes are there; radio buttons
  // choose the one shown.
  for (const char* part : {"<input type=\"radio\" name=\"UnitView\" id=\"UnitView1\" value=\"1\" "
                           "checked><label for=\"UnitView1\">In dependency order</label>",
                           "<ul class=\"view v2 units\">",
                           "<ul class=\"view v2 classes\" "
                           "id=\"ClassList\">",
                           "<h2 id=\"Glossary\">Glossary</h2>", "<h3 id=\"glossary_T\">T</h3>"})
    EXPECT_NE(all.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace scrivane
