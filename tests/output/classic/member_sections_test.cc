/*
 * Checks the HTML lines that the member section writer and the left-frame list writer make for a
 * class and its ancestors, together with the member counters. A fixture builds a small class tree
 * and puts the render context on one class's pages; the cases write into fresh line lists and
 * compare them. Counters add up every declaration, sections repeat inherited members under a
 * heading per ancestor, and the list drops names a nearer class has shown. A second fixture feeds
 * the same functions ancestor chains that loop.
 */
#include "output/classic/member_sections.h"

#include <algorithm>

#include "render_fixture.h"

namespace scrivane {
namespace {

using render_test::Lines;
using render_test::ModelTest;
using Strings = std::vector<std::string>;

std::string Decl(const std::string& html) {
  return "<font face=\"Courier\" color=\"#800080\">" + html + "</font>";
}
std::string Own(const std::string& name) {
  return "<font color=\"#808000\"><b>" + name + "</b></font>";
}
// Follows a protected member's declaration while UseWebdings is on. With the setting off an image
// tag takes its place, also on a line of its own, so line positions do not move.
const char* const kProtectedMark =
    "&nbsp;&nbsp;&nbsp;<font face=\"Webdings\" size=7>&#78;</font>&nbsp;&nbsp;&nbsp;";

// TShape descends from TMiddle, which descends from TBase, whose ancestor
// TObject is not documented. Children come in the order events, fields,
// methods, properties, as the model makes them.
class MemberSectionsTest : public ModelTest {
 protected:
  // Draw is protected in TBase and public in TShape, which gives the 'Moved' note. TMiddle has a
  // field but no method, so it must vanish from method output. OnIdle is a routine with an event's
  // name, which the counters and the writers treat differently.
  MemberSectionsTest() {
    shapes = Unit("Shapes");
    base = Class(shapes, "TBase", "TObject");
    Member(base, ItemKind::kProperty, "OnChange", "property OnChange: TNotifyEvent;", {"Fires."});
    Member(base, ItemKind::kRoutine, "Clear", "procedure Clear; virtual;", {"Empties it."});
    Member(base, ItemKind::kRoutine, "Draw", "procedure Draw; virtual;", {"Paints."}, true);
    Member(base, ItemKind::kRoutine, "Reset", "procedure Reset;", {"Starts over."});
    Member(base, ItemKind::kRoutine, "OnIdle", "procedure OnIdle;", {"Idles."});
    Member(base, ItemKind::kProperty, "Size", "property Size: Integer;", {"The size."}, false, 1);
    middle = Class(shapes, "TMiddle", "TBase");
    Member(middle, ItemKind::kVar, "FCount", "FCount: Integer;", {"Counter."});
    shape = Class(shapes, "TShape", "TMiddle");
    Member(shape, ItemKind::kRoutine, "Clear", "procedure Clear; override;");
    Member(shape, ItemKind::kRoutine, "Draw", "procedure Draw;");
    Member(shape, ItemKind::kRoutine, "Paint", "procedure Paint;", {"Own."}, true);
    OnClassPages(shapes, shape);
  }

  // Line indices start at 0 for every call, as the list is new. The null check holds the writer to
  // leaving no current declaration behind in the shared context.
  Strings Section(TDocItem* cls, ItemKind kind, bool events) {
    TTextList out;
    WriteMemberSection(ctx, out, cls, MemberCategory{kind, events});
    EXPECT_EQ(ctx.CurrentDecl, nullptr);
    return Lines(out);
  }

  Strings List(TDocItem* cls, ItemKind kind, bool events) {
    TTextList out;
    WriteMemberList(out, cls, MemberCategory{kind, events});
    return Lines(out);
  }

  TDocItem* shapes = nullptr;
  TDocItem* base = nullptr;
  TDocItem* middle = nullptr;
  TDocItem* shape = nullptr;
};

TEST_F(MemberSectionsTest, CountersWithAndWithoutAncestors) {
  const struct {
    int (*counter)(const TDocItem*, bool);
    const TDocItem* item;
    bool with_ancestors;
    // Redeclarations are not merged: TShape has Clear, Draw and Paint, TMiddle nothing, TBase
    // Clear, Draw, Reset and OnIdle, so 3 + 0 + 4 = 7 although Clear and Draw occur twice. A unit
    // or a null item gives 0.
    int count;
  } cases[] = {
      {CountMethods, shape, false, 3},
      {CountMethods, shape, true, 7},  // TBase's OnIdle counts as a method
      {CountMethods, base, true, 4},
      {CountProperties, shape, true, 1},
      {CountEvents, shape, true, 1},
      {CountEvents, base, false, 1},
      {CountFields, shape, false, 0},
      {CountFields, shape, true, 1},
      {CountMethods, shapes, true, 0},  // not a class
      {CountMethods, nullptr, true, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.counter(c.item, c.with_ancestors), c.count) << c.item << " " << c.with_ancestors;
}

// Own members come first, then a heading and blocks for TBase. Clear and Draw reappear there
// although TShape redeclares them, while OnIdle is left out. An inherited block carries two
// anchors: the prefixed one, such as tbase_reset, is what the left frame links to, and the plain
// one follows inside the paragraph.
TEST_F(MemberSectionsTest, MethodBlocksWithInheritedSections) {
  EXPECT_EQ(
      Section(shape, ItemKind::kRoutine, false),
      (Strings{
          "<a name=\"clear\"></a>", "<p>",
          Decl("<b>procedure</b> " + Own("Clear") + "; <b>override</b>;"), "<br>",
          "Overriden in TShape", ".",
          "See also definition of inherited (<a href=tbase.htm#clear>TBase.Clear</a>).", "</p>",
          "<a name=\"draw\"></a>", "<p>", Decl("<b>procedure</b> " + Own("Draw") + ";"), "<br>",
          "Moved into 'public' section.",
          "See also definition of inherited (<a href=tbase.htm#draw>TBase.Draw</a>).", "</p>",
          "<a name=\"paint\"></a>", "<p>", Decl("<b>procedure</b> " + Own("Paint") + ";"),
          kProtectedMark, "<br>", "Own.", "</p>",
          // TMiddle declares no method and gets no section.
          "<h4 align=\"center\"><font color=\"#FF8080\">Methods, inherited from <a "
          "href=\"tbase.htm\" target=_top>TBase</a></font></h4>",
          "<a name=\"tbase_clear\"></a>", "<p>", "<a name=\"clear\"></a>", "<em>",
          Decl("<b>procedure</b> " + Own("Clear") + "; <b>virtual</b>;"), "</em>", "<br>",
          "Empties it.", "</p>", "<a name=\"tbase_draw\"></a>", "<p>", "<a name=\"draw\"></a>",
          "<em>", Decl("<b>procedure</b> " + Own("Draw") + "; <b>virtual</b>;"), kProtectedMark,
          "</em>", "<br>", "Paints.", "</p>", "<a name=\"tbase_reset\"></a>", "<p>",
          "<a name=\"reset\"></a>", "<em>", Decl("<b>procedure</b> " + Own("Reset") + ";"), "</em>",
          "<br>", "Starts over.", "</p>"}));
}

TEST_F(MemberSectionsTest, PropertiesOfAnAncestorWithImageMarks) {
  settings.UseWebdings = false;
  EXPECT_EQ(Section(shape, ItemKind::kProperty, false),
            (Strings{"<h4 align=\"center\"><font color=\"#FF8080\">Properties, inherited from <a "
                     "href=\"tbase.htm\" target=_top>TBase</a></font></h4>",
                     "<a name=\"tbase_size\"></a>", "<p>", "<a name=\"size\"></a>", "<em>",
                     Decl("<b>property</b> " + Own("Size") + ": <b>Integer</b>;"),
                     "<img src=readonly.gif border=0 align=absmiddle title=\"ReadOnly\">", "</em>",
                     "<br>", "The size.", "</p>"}));
  Strings draw = Section(base, ItemKind::kRoutine, false);
  ASSERT_GE(draw.size(), 15u);
  EXPECT_EQ(draw[9], "<img src=protect.gif border=0 align=absmiddle title=\"Protected\">");
}

TEST_F(MemberSectionsTest, EventsAndFieldsSections) {
  Strings events = Section(shape, ItemKind::kProperty, true);
  // One inherited member without a mark makes ten lines: the heading, then nine from the prefixed
  // anchor to the closing paragraph tag. A second member or another section would change the
  // count.
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[0],
            "<h4 align=\"center\"><font color=\"#FF8080\">Events, inherited from <a "
            "href=\"tbase.htm\" target=_top>TBase</a></font></h4>");
  EXPECT_EQ(events[1], "<a name=\"tbase_onchange\"></a>");
  Strings fields = Section(shape, ItemKind::kVar, false);
  ASSERT_EQ(fields.size(), 10u);
  EXPECT_EQ(fields[0],
            "<h4 align=\"center\"><font color=\"#FF8080\">Fields, inherited from <a "
            "href=\"tmiddle.htm\" target=_top>TMiddle</a></font></h4>");
  EXPECT_EQ(fields[1], "<a name=\"tmiddle_fcount\"></a>");
}

// The first class on the way up that declares a name lists it, so TBase adds only Reset. Own names
// are bold unless protected, as Paint is; inherited ones are in italics and link to the prefixed
// anchors, so this writer and the section writer must form those anchors alike.
TEST_F(MemberSectionsTest, LeftFrameListsEachNameOnceAtItsNearestDeclaration) {
  const struct {
    ItemKind kind;
    bool events;
    Strings lines;
  } cases[] = {
      {ItemKind::kRoutine,
       false,
       {"<b><a href=main_tshape.htm#clear>Clear</a></b><br>",
        "<b><a href=main_tshape.htm#draw>Draw</a></b><br>",
        "<a href=main_tshape.htm#paint>Paint</a><br>",
        "<p align=\"center\"><em>from&nbsp;<a href=\"tbase.htm\" target=_top>TBase</a></em></p>",
        "<em><a href=main_tshape.htm#tbase_reset>Reset</a></em><br>"}},
      {ItemKind::kProperty,
       true,
       {"<p align=\"center\"><em>from&nbsp;<a href=\"tbase.htm\" target=_top>TBase</a></em></p>",
        "<em><a href=main_tshape.htm#tbase_onchange>OnChange</a></em><br>"}},
      {ItemKind::kVar,
       false,
       {"<p align=\"center\"><em>from&nbsp;<a href=\"tmiddle.htm\" "
        "target=_top>TMiddle</a></em></p>",
        "<em><a href=main_tshape.htm#tmiddle_fcount>FCount</a></em><br>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(List(shape, c.kind, c.events), c.lines) << int(c.kind);
  // The base lists OnIdle nowhere, although the method counter counts it.
  EXPECT_EQ(List(base, ItemKind::kRoutine, false),
            (Strings{"<b><a href=main_tbase.htm#clear>Clear</a></b><br>",
                     "<a href=main_tbase.htm#draw>Draw</a><br>",
                     "<b><a href=main_tbase.htm#reset>Reset</a></b><br>"}));
}

// What a member without a description of its own shows, by what it
// redeclares.
TEST_F(MemberSectionsTest, InheritedDefinitionDescriptions) {
  const std::string see = "See also definition of inherited (<a href=tbase.htm#go>TBase.Go</a>).";
  // An override, in either letter case, or a move from protected to public is noted in place of
  // the inherited text. Failing both, the ancestor's description is copied if short enough: four
  // lines come through, five leave only the reference. A description of one empty line counts as
  // none, while 'Mine.' drops both the inherited text and the reference.
  const struct {
    bool base_protected;
    Strings base_description;
    const char* decl;
    bool derived_protected;
    Strings derived_description;
    Strings html;
  } cases[] = {
      {false,
       {"Base text."},
       "procedure Go; OVERRIDE;",
       false,
       {},
       {"Overriden in TShape", ".", see}},
      {true,
       {"Base text."},
       "procedure Go; override;",
       false,
       {},
       {"Overriden in TShape", "and moved from 'protected' section to 'public' one", ".", see}},
      {true, {"Base text."}, "procedure Go;", false, {}, {"Moved into 'public' section.", see}},
      {true,
       {"One.", "Two.", "Three.", "Four."},
       "procedure Go;",
       true,
       {},
       {"One.", "Two.", "Three.", "Four.", see}},
      {false, {"1", "2", "3", "4", "5"}, "procedure Go;", false, {}, {see}},
      {false, {}, "procedure Go;", false, {}, {see}},
      {false, {"Base text."}, "procedure Go;", false, {""}, {"Base text.", see}},
      {false, {"Base text."}, "procedure Go;", false, {"Mine."}, {"Mine."}},
  };
  for (const auto& c : cases) {
    base->Children.clear();
    shape->Children.clear();
    Member(base, ItemKind::kRoutine, "Go", "procedure Go;", c.base_description, c.base_protected);
    TDocItem* go = Member(shape, ItemKind::kRoutine, "Go", c.decl, {}, c.derived_protected);
    if (!c.derived_description.empty())
      go->Description = std::make_unique<TTextList>(render_test::List(c.derived_description));
    Freeze();
    Strings lines = Section(shape, ItemKind::kRoutine, false);
    // The own block precedes the inherited ones, so the first line break and the next closing
    // paragraph tag enclose TShape's own text. Without a line break both searches give end(), and
    // the assertion stops before br + 1 is formed.
    auto br = std::find(lines.begin(), lines.end(), "<br>");
    auto end = std::find(br, lines.end(), "</p>");
    ASSERT_NE(end, lines.end());
    EXPECT_EQ(Strings(br + 1, end), c.html) << c.decl;
  }
}

// Classes whose ancestors come back round, and one that names itself.
class AncestorCycleTest : public ModelTest {
 protected:
  // TLoopA and TLoopB name each other as ancestor and TSelf names itself, so a walk that simply
  // followed Ancestor would not end. Only TLoopB's Go has a description, which shows where a text
  // was taken from.
  AncestorCycleTest() {
    loops = Unit("Loops");
    loop_a = Class(loops, "TLoopA", "TLoopB");
    Member(loop_a, ItemKind::kRoutine, "Go", "procedure Go;");
    loop_b = Class(loops, "TLoopB", "TLoopA");
    Member(loop_b, ItemKind::kRoutine, "Go", "procedure Go;", {"From B."});
    self_named = Class(loops, "TSelf", "TSelf");
    Member(self_named, ItemKind::kRoutine, "Stay", "procedure Stay;");
  }

  TDocItem* loops = nullptr;
  TDocItem* loop_a = nullptr;
  TDocItem* loop_b = nullptr;
  TDocItem* self_named = nullptr;
};

TEST_F(AncestorCycleTest, CountersCountEachClassOnce) {
  // Go counts once in TLoopA and once in TLoopB; coming back to the starting class adds nothing,
  // so either entry point gives 2.
  EXPECT_EQ(CountMethods(loop_a, true), 2);
  EXPECT_EQ(CountMethods(loop_b, true), 2);
  EXPECT_EQ(CountMethods(self_named, true), 1);
  EXPECT_EQ(CountProperties(loop_a, true), 0);
}

TEST_F(AncestorCycleTest, WalksStopAtAClassAlreadyVisited) {
  OnClassPages(loops, loop_a);
  TTextList section;
  WriteMemberSection(ctx, section, loop_a, MemberCategory{ItemKind::kRoutine, false});
  const std::string go_decl = Decl("<b>procedure</b> " + Own("Go") + ";");
  // TLoopA's Go has no text, so it borrows 'From B.' and refers to TLoopB. A further section for
  // TLoopA itself would mean the walk had forgotten its start.
  EXPECT_EQ(
      Lines(section),
      (Strings{"<a name=\"go\"></a>", "<p>", go_decl, "<br>", "From B.",
               "See also definition of inherited (<a href=tloopb.htm#go>TLoopB.Go</a>).", "</p>",
               "<h4 align=\"center\"><font color=\"#FF8080\">Methods, inherited from <a "
               "href=\"tloopb.htm\" target=_top>TLoopB</a></font></h4>",
               "<a name=\"tloopb_go\"></a>", "<p>", "<a name=\"go\"></a>", "<em>", go_decl, "</em>",
               "<br>", "From B.", "</p>"}));
  TTextList list;
  WriteMemberList(list, loop_a, MemberCategory{ItemKind::kRoutine, false});
  // TLoopA already took the name Go, so TLoopB adds no entry, yet its heading is written. The
  // heading hangs on the ancestor having members of the kind, not on names being left to list.
  EXPECT_EQ(Lines(list), (Strings{"<b><a href=main_tloopa.htm#go>Go</a></b><br>",
                                  "<p align=\"center\"><em>from&nbsp;<a href=\"tloopb.htm\" "
                                  "target=_top>TLoopB</a></em></p>"}));

  ctx = NewRenderContext(settings, library, &pages);
  OnClassPages(loops, self_named);
  TTextList self_section;
  WriteMemberSection(ctx, self_section, self_named, MemberCategory{ItemKind::kRoutine, false});
  // As its own ancestor TSelf offers no inherited definition, so there is no reference, no
  // borrowed text and no inherited section.
  EXPECT_EQ(Lines(self_section),
            (Strings{"<a name=\"stay\"></a>", "<p>", Decl("<b>procedure</b> " + Own("Stay") + ";"),
                     "<br>", "</p>"}));
}

}  // namespace
}  // namespace scrivane
