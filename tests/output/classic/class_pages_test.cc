/*
 * Checks the pages written for one class in the classic style: a frameset and its top, left and
 * main frames. A test builds a small library of units, classes and members; Write freezes it,
 * makes the unit and the class current in ctx and writes the pages, which are then read back as
 * lines. Small pages are compared whole, while for larger ones the lines with links, anchors,
 * headings or ancestry are picked out first. Items have to be added before Write, because the
 * freeze gives classes their neighbours and their place in the tree.
 */
#include <gtest/gtest.h>

#include "output/classic/pages.h"
#include "page_fixture.h"

namespace scrivane {
namespace {

using pagetest::ExpectLines;
using pagetest::Lines;
using pagetest::PageTest;
using pagetest::Section;

// The top and main frames share this body line. The left frame has another text colour, so its
// expected page spells the line out.
const char kBody[] =
    "<body bgcolor=\"#FFFFEF\" text=\"#000000\" link=\"#008080\" vlink=\"#008000\" "
    "alink=\"#808000\">";
const char kFooter[] =
    "<p align=\"center\"><font face=\"Comic Sans MS\"><small>This help is generated "
    "7-Mar-2001 by Orvik Help generator</small></font></p>";

class ClassPagesTest : public PageTest {
 protected:
  // Writes the page set the way the run does: from the frozen library, with
  // the unit and the class as the current ones.
  void Write(const TDocItem* unit, const TDocItem* cls) {
    // Freezing comes first, since it links Prev and Next and builds the class tree. It runs at
    // each call, so a class added since the last Write is taken in.
    Freeze();
    ctx.CurrentUnit = unit;
    ctx.CurrentMacros = &macros;
    ctx.CurrentClass = cls;
    WriteClassPages(ctx, unit, cls);
    // The pointers are cleared so that ctx does not go on referring to items of a library that a
    // test then replaces through NewLibrary.
    ctx.CurrentClass = nullptr;
    ctx.CurrentUnit = nullptr;
  }
  // The ancestry lines of the main frame: after the body line, before the
  // declaration paragraph.
  std::vector<std::string> Ancestry(const std::string& page) {
    std::vector<std::string> lines = ReadPage("main_" + page);
    std::vector<std::string> out;
    // Indexes 0 to 6 are the html, head, title, base and closing head lines, a blank line and the
    // body line, so the ancestry starts at 7. A page of seven lines or fewer gives an empty
    // result, which then fails the comparison.
    for (size_t i = 7; i < lines.size() && lines[i] != "<p><b>"; ++i) out.push_back(lines[i]);
    return out;
  }
};

// The smallest page set: with no members and no tasks, the top frame has just the Index link, the
// left frame just its title line, and the main frame no section headings.
TEST_F(ClassPagesTest, ClassWithoutMembersOrTasks) {
  TDocItem* unit = AddUnit("Solo");
  TDocItem* cls = AddClass(unit, "TLone", "TLone = class", "TObject");
  cls->Description = Lines({"a lone class"});
  Write(unit, cls);

  // The script hands the part after "#" on to the main frame, so that a link to tlone.htm with an
  // anchor reaches the place in main_tlone.htm. Page names use the class name in lower case.
  ExpectLines(
      ReadPage("tlone.htm"),
      {
          "<html>",
          "<head>",
          "<title>Orvik Help: TLone class</title>",
          "<script language=\"JavaScript\">",
          "function Loaded()",
          "{",
          "if(location.hash!=\"\")",
          "  frames[\"main\"].location.replace(\"main_tlone.htm\" + location.hash);",
          "}",
          "</script>",
          "</head>",
          "<frameset rows=\"64,*\" border=\"false\" frameborder=\"0\" onLoad=\"Loaded();\">",
          "  <frame name=\"top\" scrolling=\"no\" target=\"left\" src=\"top_tlone.htm\">",
          "  <frameset cols=\"150,*\" border=\"false\" frameborder=\"0\">",
          "    <frame name=\"left\" target=\"main\" src=\"left_tlone.htm\" scrolling=\"auto\" >",
          "    <frame name=\"main\" src=\"main_tlone.htm\" scrolling=\"auto\">",
          "  </frameset>",
          "  <noframes>",
          "  <body>",
          "  <p>This page uses frames, but your browser doesn't support them.</p>",
          "  </body>",
          "  </noframes>",
          "</frameset>",
          "</html>",
      });
  ExpectLines(ReadPage("top_tlone.htm"),
              {
                  "<html>",
                  "<head>",
                  "<title>Orvik Help: TLone class (top frame)</title>",
                  "<base target=\"left\">",
                  "</head>",
                  "",
                  kBody,
                  "<div style=\"position: absolute; left: 10; top: 6; width: 100%\">",
                  "<table border=0 width=\"100%\"><tr>",
                  "<td valign=top>",
                  "<p align=\"center\"><font size=6 face=\"Arial\" color=\"#FF8080\"><b>TLone "
                  "class</b></font><br>",
                  " &nbsp;&nbsp;&nbsp;[&nbsp;<a href=index.htm target=_top>Index</a>&nbsp;]",
                  "</p></td>",
                  "</tr></table>",
                  "</div>",
                  "</body>",
                  "</html>",
              });
  ExpectLines(ReadPage("left_tlone.htm"),
              {
                  "<html>",
                  "<head>",
                  "<title>Orvik Help: TLone class (left frame)</title>",
                  "<base target=\"main\">",
                  "</head>",
                  "",
                  "<body bgcolor=\"#FFFFEF\" text=\"#FF8080\" link=\"#008080\" vlink=\"#008000\" "
                  "alink=\"#808000\">",
                  "<p align=\"center\">TLone reference</p>",
                  "</body>",
                  "</html>",
              });
  // TObject is plain text here because the test adds no class of that name; a documented ancestor
  // would be a link, as AncestryWalk shows.
  ExpectLines(ReadPage("main_tlone.htm"),
              {
                  "<html>",
                  "<head>",
                  "<title>Orvik Help: TLone class (main frame)</title>",
                  "<base target=_top>",
                  "</head>",
                  "",
                  kBody,
                  "<p><font face=\"Courier\" color=\"#800080\"><b>TLone( unit <a "
                  "href=solo_pas.htm>Solo.pas</a> )",
                  " <font face=\"Wingdings\">\xEF</font> TObject",
                  "</b></font></p>",
                  "<p><b>",
                  "TLone = class",
                  "</b></p>",
                  "a lone class",
                  "<hr>",
                  "<p align=\"center\">[&nbsp;<a href=index.htm>Index</a>&nbsp;]</p>",
                  kFooter,
                  "</body>",
                  "</html>",
              });
}

TEST_F(ClassPagesTest, SectionsFollowTheMemberKinds) {
  struct Member {
    ItemKind kind;
    const char* name;
  };
  struct Case {
    std::vector<Member> members;
    bool tasks;
    std::vector<std::string> links;  // words of the top frame's section links
  };
  // Size and OnClick have the same kind, and the name alone sends them to different sections. The
  // first case has neither members nor tasks and expects no links.
  const std::vector<Case> cases = {
      {{}, false, {}},
      {{{ItemKind::kProperty, "Size"},
        {ItemKind::kRoutine, "Run"},
        {ItemKind::kProperty, "OnClick"},
        {ItemKind::kVar, "Count"}},
       true,
       {"props>Properties", "methods>Methods", "events>Events", "fields>Fields", "Tasks"}},
      // A property whose name begins with "On" is an event.
      {{{ItemKind::kProperty, "Only"}}, false, {"events>Events"}},
      {{{ItemKind::kVar, "Count"}}, true, {"fields>Fields", "Tasks"}},
  };
  // The two arrays run in parallel and in the order of the sections on the page: index 0 pairs the
  // anchor "props" with the word "properties", and the other three pairs are equal.
  const char* const words[] = {"properties", "methods", "events", "fields"};
  const char* const anchors[] = {"props", "methods", "events", "fields"};
  for (const Case& c : cases) {
    NewLibrary();
    TDocItem* unit = AddUnit("Parts");
    TDocItem* cls = AddClass(unit, "TFoo", "TFoo = class", "TObject");
    for (const Member& m : c.members) AddItem(cls, m.kind, m.name, std::string(m.name) + ";");
    if (c.tasks) cls->Tasks.Append("things to do");
    Write(unit, cls);

    std::vector<std::string> links;
    for (const std::string& line : ReadPage("top_tfoo.htm")) {
      // 29 is the length of the prefix compared here and 11 that of the text that closes the link
      // and its bracket, so the line for properties is cut down to "props>Properties". The Tasks
      // link has its own branch because it leads to the main frame.
      if (line.rfind("[&nbsp;<a href=left_tfoo.htm#", 0) == 0)
        links.push_back(line.substr(29, line.size() - 29 - 11));
      else if (line == "[&nbsp;<a href=main_tfoo.htm#tasks target=main>Tasks</a>&nbsp;]")
        links.push_back("Tasks");
    }
    EXPECT_EQ(links, c.links);

    // The left frame's section anchors and the main frame's headings come in
    // the same order as the links.
    std::vector<std::string> expected_left, expected_main, left, main;
    for (const std::string& link : c.links) {
      for (int s = 0; s < 4; ++s) {
        // With ">" in the comparison the anchor has to match as a whole. "Tasks" matches none of
        // the four and adds nothing here.
        if (link.rfind(std::string(anchors[s]) + ">", 0) != 0) continue;
        expected_left.push_back(std::string("<a name=") + anchors[s] + "></a><p><b>TFoo " +
                                words[s] + "</b></p>");
        expected_main.push_back(std::string("<h3 align=\"center\"><font color=\"#FF8080\">TFoo ") +
                                words[s] + "</font></h3>");
      }
    }
    // The tasks heading comes last and is expected in the main frame alone; the left frame has no
    // section for it.
    if (c.tasks)
      expected_main.push_back(
          "<a name=tasks></a><h3 align=\"center\"><font color=\"#FF8080\">TFoo "
          "tasks</font></h3>");
    for (const std::string& line : ReadPage("left_tfoo.htm"))
      if (line.rfind("<a name=", 0) == 0) left.push_back(line);
    // The heading is searched for anywhere in the line, because the one for tasks follows its
    // anchor on the same line.
    for (const std::string& line : ReadPage("main_tfoo.htm"))
      if (line.find("<h3 ") != std::string::npos) main.push_back(line);
    EXPECT_EQ(left, expected_left);
    EXPECT_EQ(main, expected_main);
  }
}

TEST_F(ClassPagesTest, AncestryWalk) {
  TDocItem* unit = AddUnit("Tree");
  TDocItem* base = AddClass(unit, "TBase", "TBase = class", "TObject");
  TDocItem* mid = AddClass(unit, "TMid", "TMid = class( TBase )", "TBase");
  // With an empty ancestor the page shows no arrow line, and the closing tags join the first line.
  TDocItem* cache = AddClass(unit, "TCache", "TCache = object", "");
  TDocItem* ext = AddClass(unit, "TExt", "TExt = class( TStream )", "TStream");
  // Ancestor cycles, which the walk must leave.
  TDocItem* a = AddClass(unit, "TA", "TA = class( TB )", "TB");
  // TA and TB name each other, and TSelf names itself. The freeze gives such classes no place in
  // the tree, yet their pages still show an ancestry.
  AddClass(unit, "TB", "TB = class( TA )", "TA");
  TDocItem* self = AddClass(unit, "TSelf", "TSelf = class( TSelf )", "TSelf");

  const std::string head = "<p><font face=\"Courier\" color=\"#800080\"><b>";
  const std::string arrow = " <font face=\"Wingdings\">\xEF</font> ";
  const std::string image =
      " <img src=ancestor.gif width=16 height=12 border=0 title=\"Ancestor\"> ";
  const std::string in_unit = "( unit <a href=tree_pas.htm>Tree.pas</a> )";
  struct Case {
    TDocItem* cls;
    std::vector<std::string> lines;
    bool webdings = true;
  };
  // For TMid the walk goes to TBase, which is in the library and is linked, and on to TObject,
  // which is not and ends the walk as plain text. For TA it goes to TB and back to TA, which is
  // shown once more without a link before the walk stops.
  const std::vector<Case> cases = {
      {cache, {head + "TCache" + in_unit + "</b></font></p>"}},
      {base, {head + "TBase" + in_unit, arrow + "TObject", "</b></font></p>"}},
      {mid,
       {head + "TMid" + in_unit, arrow + "<a href=tbase.htm>TBase</a>", arrow + "TObject",
        "</b></font></p>"}},
      {ext, {head + "TExt" + in_unit, arrow + "TStream", "</b></font></p>"}},
      // The class being written is never linked; the walk stops when it comes
      // back to a class it has shown.
      {a,
       {head + "TA" + in_unit, arrow + "<a href=tb.htm>TB</a>", arrow + "TA", "</b></font></p>"}},
      {self, {head + "TSelf" + in_unit, arrow + "TSelf", "</b></font></p>"}},
      // Without the symbol fonts the arrow is the built-in image.
      {mid,
       {head + "TMid" + in_unit, image + "<a href=tbase.htm>TBase</a>", image + "TObject",
        "</b></font></p>"},
       false},
  };
  for (const Case& c : cases) {
    // The setting must be in place before the pages are written. TMid occurs in two cases, and its
    // page is written anew with the other kind of arrow.
    settings.UseWebdings = c.webdings;
    Write(unit, c.cls);
    EXPECT_EQ(Ancestry(LowerText(c.cls->Name) + ".htm"), c.lines) << c.cls->Name;
  }
}

// Names in Windows-1251 ("TАб" and its property "Пл") give ASCII file
// names, and each link meets its anchor: the frameset names its main frame,
// the left frame links to the anchors the main frame writes, also for the
// member a descendant shows in its inherited section.
TEST_F(ClassPagesTest, NamesAboveAsciiGiveAsciiPagesAndAnchors) {
  TDocItem* unit = AddUnit("Cyr");
  TDocItem* base = AddClass(unit, "T\xC0\xE1", "T\xC0\xE1 = class", "TObject");
  // A hex escape in C++ takes in as many hex digits as follow it, so the character after one of
  // these bytes must not be a digit or a letter from a to f.
  AddItem(base, ItemKind::kProperty, "\xCF\xEB", "property \xCF\xEB: Integer;", Lines({"an area"}));
  TDocItem* sub = AddClass(unit, "T\xC2", "T\xC2 = class( T\xC0\xE1 )", "T\xC0\xE1");
  Write(unit, base);
  Write(unit, sub);

  struct Case {
    const char* page;
    std::vector<std::string> lines;  // the lines that name a page or an anchor
  };
  // A byte above ASCII becomes "-" and its two hex digits in lower case, so T with the bytes C0
  // and E1 gives t-c0-e1. For an inherited member the left frame links to the ancestor's page
  // name, "_" and the member, t-c0-e1_-cf-eb; the main frame has that anchor and the plain one.
  const std::vector<Case> cases = {
      {"t-c0-e1.htm",
       {"  frames[\"main\"].location.replace(\"main_t-c0-e1.htm\" + location.hash);",
        "  <frame name=\"top\" scrolling=\"no\" target=\"left\" src=\"top_t-c0-e1.htm\">",
        "    <frame name=\"left\" target=\"main\" src=\"left_t-c0-e1.htm\" scrolling=\"auto\" >",
        "    <frame name=\"main\" src=\"main_t-c0-e1.htm\" scrolling=\"auto\">"}},
      {"left_t-c0-e1.htm", {"<b><a href=main_t-c0-e1.htm#-cf-eb>\xCF\xEB</a></b><br>"}},
      {"main_t-c0-e1.htm", {"<a name=\"-cf-eb\"></a>"}},
      {"left_t-c2.htm",
       {"<p align=\"center\"><em>from&nbsp;<a href=\"t-c0-e1.htm\" "
        "target=_top>T\xC0\xE1</a></em></p>",
        "<em><a href=main_t-c2.htm#t-c0-e1_-cf-eb>\xCF\xEB</a></em><br>"}},
      {"main_t-c2.htm",
       {" <font face=\"Wingdings\">\xEF</font> <a href=t-c0-e1.htm>T\xC0\xE1</a>",
        "<h4 align=\"center\"><font color=\"#FF8080\">Properties, inherited from <a "
        "href=\"t-c0-e1.htm\" target=_top>T\xC0\xE1</a></font></h4>",
        "<a name=\"t-c0-e1_-cf-eb\"></a>", "<a name=\"-cf-eb\"></a>"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> named;
    // The search for "replace(" is there for the script line of the frameset page, which names a
    // page without href, src or name.
    for (const std::string& line : ReadPage(c.page))
      if (line.find("href=") != std::string::npos || line.find("src=") != std::string::npos ||
          line.find("name=") != std::string::npos || line.find("replace(") != std::string::npos)
        named.push_back(line);
    // index.htm and the unit page are linked from every class page too.
    std::erase_if(named, [](const std::string& line) {
      return line.find("index.htm") != std::string::npos ||
             line.find("cyr_pas.htm") != std::string::npos ||
             line.find("<a name=props>") != std::string::npos;
    });
    EXPECT_EQ(named, c.lines) << c.page;
  }
}

TEST_F(ClassPagesTest, NeighboursKindWordsAndPicture) {
  TDocItem* unit = AddUnit("Mix");
  TDocItem* prev = AddClass(unit, "TCls", "TCls = class", "TObject");
  TDocItem* obj = AddClass(unit, "TObj", "TObj = object", "");
  TDocItem* next = AddClass(unit, "IFace", "IFace = interface( IUnknown )", "IUnknown");
  // Both pictures exist, so the .jpg expected below shows which one is preferred and not just
  // which one is there.
  Touch("tobj.gif");
  Touch("tobj.jpg");

  struct Case {
    bool webdings;
    std::string prev_cell, next_cell;
  };
  const Case cases[] = {
      {true,
       "<td valign=top>&nbsp;&nbsp;&nbsp;<a href=\"tcls.htm\" target=_top><font "
       "face=\"Webdings\" size=7>&#55;</font></a>&nbsp;&nbsp;&nbsp;</td>",
       "<td valign=top>&nbsp;&nbsp;&nbsp;<a href=\"iface.htm\" target=_top><font "
       "face=\"Webdings\" size=7>&#56;</font></a>&nbsp;&nbsp;&nbsp;</td>"},
      // The image titles use the kind word of the page's own class.
      {false,
       "<td valign=top><a href=\"tcls.htm\" target=_top><img src=prev.gif border=0 "
       "title=\"TCls object\"></a></td>",
       "<td valign=top><a href=\"iface.htm\" target=_top><img src=next.gif border=0 "
       "title=\"IFace object\" align=right></a></td>"},
  };
  for (const Case& c : cases) {
    settings.UseWebdings = c.webdings;
    Write(unit, obj);
    // Three classes without a documented ancestor: the chain of the class
    // tree takes them in order.
    ASSERT_EQ(obj->Prev, prev);
    ASSERT_EQ(obj->Next, next);
    std::vector<std::string> top = ReadPage("top_tobj.htm");
    std::vector<std::string> table =
        Section(top, "<table border=0 width=\"100%\"><tr>", "</tr></table>");
    // The cells are read by index below, so a wrong count has to end the test here. Index 0 is the
    // line that opens the table, 1 holds the previous class and 7 the next one.
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[1], c.prev_cell);
    EXPECT_EQ(table[2], "<td valign=top>");
    // The top frame prefers the .jpg picture.
    EXPECT_EQ(table[3], "<img src=\"tobj.jpg\" border=0 align=absmiddle></td><td valign=top>");
    EXPECT_EQ(table[4],
              "<p align=\"center\"><font size=6 face=\"Arial\" color=\"#FF8080\"><b>TObj "
              "object</b></font><br>");
    EXPECT_EQ(table[5], " &nbsp;&nbsp;&nbsp;[&nbsp;<a href=index.htm target=_top>Index</a>&nbsp;]");
    EXPECT_EQ(table[7], c.next_cell);
  }
  // Index 2 is the title line. The declaration of TObj says object, and the pages of the set use
  // that word.
  EXPECT_EQ(ReadPage("tobj.htm")[2], "<title>Orvik Help: TObj object</title>");
  EXPECT_EQ(ReadPage("left_tobj.htm")[2], "<title>Orvik Help: TObj object (left frame)</title>");

  Write(unit, next);
  EXPECT_EQ(ReadPage("main_iface.htm")[2],
            "<title>Orvik Help: IFace interface (main frame)</title>");
  // "class" inside an ancestor's name makes an interface a class.
  TDocItem* factory = AddClass(unit, "IMaker", "IMaker = interface( IClassMaker )", "IClassMaker");
  // IMaker was added after the earlier freezes, and Write freezes again before its pages are
  // written. Its ancestor holds the word with a capital C, so letter case does not matter in the
  // search.
  Write(unit, factory);
  EXPECT_EQ(ReadPage("imaker.htm")[2], "<title>Orvik Help: IMaker class</title>");
}

}  // namespace
}  // namespace scrivane
