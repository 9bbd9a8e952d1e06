/*
 * Checks the HTML that source code and declarations turn into, comparing whole lines so that a
 * moved blank or tag shows up. The fixture builds a model of two units and puts ctx on the page of
 * Widgets. Block then sends code lines through ParseCode and WriteCodeBlock, while Declaration
 * sends one text through WriteDeclaration. Both write through the shared ctx, whose page, current
 * class and current declaration decide which names become links and in what form. A test that
 * needs another place must therefore set ctx before it renders.
 */
#include "output/classic/highlight.h"

#include "model/lookup.h"
#include "render_fixture.h"

namespace scrivane {
namespace {

using render_test::Lines;
using render_test::List;
using render_test::ModelTest;
using Strings = std::vector<std::string>;

// Wrapper lines of a code block. Each is one line of the output, and kClose ends the tags in the
// reverse of the order in which kOpen starts them.
const char* const kOpen = "<p align=left><font face=\"Courier\" color=\"008080\"><b><pre>";
const char* const kClose = "</pre></b></font></p>";

// The form of a reserved word in a code block, with the letters kept as written. Declarations use
// a plain <b> instead, so this helper doesn't fit their expected lines.
std::string Reserved(const std::string& word) {
  return "<font color=\"800000\"><b>" + word + "</b></font>";
}

// Gadgets is another documented unit; the pages of Widgets are written.
class HighlightTest : public ModelTest {
 protected:
  // TGadget gives links a target outside Widgets. MaxItems and AddAll are anchors on the unit
  // page, while TItemBag has a page of its own. The context is set last, once the unit it points
  // to has been filled.
  HighlightTest() {
    gadgets = Unit("Gadgets");
    Class(gadgets, "TGadget", "");
    widgets = Unit("Widgets");
    item_bag = Class(widgets, "TItemBag", "");
    items = Member(item_bag, ItemKind::kProperty, "Items", "property Items: TItemBag read FItems;");
    max_items = Item(widgets, ItemKind::kConst, "MaxItems", "MaxItems = 10;");
    add_all = Item(widgets, ItemKind::kRoutine, "AddAll", "procedure AddAll;");
    OnUnitPage(widgets);
  }

  // Renders with the fixture's ctx, so a state that one case left set would carry over into the
  // next.
  Strings Block(const Strings& code) {
    TTextList out;
    WriteCodeBlock(ctx, out, ParseCode(List(code)));
    return Lines(out);
  }

  // A null item means that the text is rendered as nobody's own declaration. With an empty colour
  // the cases below expect #800080. The count check doesn't stop the test, so the first line is
  // read even after it fails.
  std::string Declaration(const std::string& text, const TDocItem* item,
                          const std::string& colour = std::string()) {
    TTextList out;
    WriteDeclaration(ctx, out, text, item, colour);
    EXPECT_EQ(out.Count(), 1);
    return out.ItemText(0);
  }

  TDocItem* gadgets = nullptr;
  TDocItem* widgets = nullptr;
  TDocItem* item_bag = nullptr;
  TDocItem* items = nullptr;
  TDocItem* max_items = nullptr;
  TDocItem* add_all = nullptr;
};

// A comment leaves the surrounding bold and reopens it afterwards, which keeps the tags nested:
// "a/b // note it" gives "a/b </b>", the coloured comment, then "<b>". A string without its
// closing quote stays plain, and "<" is copied as it is, unlike in declarations.
TEST_F(HighlightTest, CodeLinesColourWordsStringsAndComments) {
  const struct {
    const char* code;
    std::string html;
  } cases[] = {
      {"x := 'it''s';", "x := <font color=\"A08020\">'it''s'</font>;"},
      {"s := '';", "s := <font color=\"A08020\">''</font>;"},
      {"s := 'open", "s := 'open"},
      {"Begin BEGIN end", Reserved("Begin") + " " + Reserved("BEGIN") + " " + Reserved("end")},
      {"\tbegin", "\tbegin"},
      {"if a<b then", Reserved("if") + " a<b " + Reserved("then")},
      {"x:=y>=z", "x:=y>=z"},
      {"a/b // note it", "a/b </b><font color=\"004000\"><em>// note it</em></font><b>"},
      {"//", "</b><font color=\"004000\"><em>//</em></font><b>"},
      {"{x} #13$A", "{x} #13$A"},
      {"TGadget.Create(Self);",
       "<a href=tgadget.htm><font color=\"008080\">TGadget</font></a>.Create(Self);"},
      // Inside code the unit page's own names are full addresses.
      {"MaxItems",
       "<a href=widgets_pas.htm#maxitems target=_top><font "
       "color=\"008080\">MaxItems</font></a>"},
      {"", ""},
  };
  // One code line gives exactly one line between the wrappers, and the empty one gives an empty
  // line.
  for (const auto& c : cases)
    EXPECT_EQ(Block({c.code}), (Strings{kOpen, c.html, kClose})) << c.code;
  // The flag must be off again after a block, because ctx outlives it and links written later
  // would otherwise take the full address with target=_top.
  EXPECT_FALSE(ctx.WritingCode);
}

// A "|" line stays inside the block and only changes font. A run of "!" lines leaves the block:
// the before line closes the wrapper, the marker and the blanks ahead of it are dropped, names
// become links, and the after line reopens the wrapper. A run cut off by the end of the code is
// closed too, as "!end note" shows.
TEST_F(HighlightTest, TextLinesAndEmbeddedDescriptions) {
  const std::string text_open = "<font face=\"Arial\" color=\"000000\">";
  const std::string before = "</pre></b></font></p><p><font face=\"Arial\" color=\"000000\">";
  const std::string after = std::string("</font></p>") + kOpen;
  const struct {
    Strings code;
    Strings html;
  } cases[] = {
      {{"  |Some <i>text</i>", "x"}, {kOpen, text_open + "Some <i>text</i></font>", "x", kClose}},
      {{"a", " !Note TGadget", "!more", "b"},
       {kOpen, "a", before, "Note <a href=tgadget.htm>TGadget</a>", "more", after, "b", kClose}},
      // The line that ends the run is code, even when it begins with "|".
      {{"!x", "|y"}, {kOpen, before, "x", after, "|y", kClose}},
      {{"!end note"}, {kOpen, before, "end note", after, kClose}},
  };
  // The label takes the first code line, so a case needs at least one.
  for (const auto& c : cases) EXPECT_EQ(Block(c.code), c.html) << c.code.front();
}

// Letter case is ignored but the whole word must match: "begins" and "procedure " with its
// trailing blank both fail, as does the empty word.
TEST_F(HighlightTest, DeclarationKeywords) {
  for (const char* word : {"procedure", "CASE", "Implements", "nodefault", "tobject", "PChar"})
    EXPECT_TRUE(IsDeclarationKeyword(word)) << word;
  for (const char* word : {"", "begins", "private", "public", "cardinal", "procedure "})
    EXPECT_FALSE(IsDeclarationKeyword(word)) << word;
}

struct DeclarationCase {
  const char* text;
  const char* item;  // name of the item given, or null
  const char* line;  // inside the Courier wrapper
};

// What follows a word matters: Integer is bold before ";" but plain before ")", and
// Gadgets.TGadget links before ";" but not at the end of the text. A linked qualified name has two
// blanks ahead of it. Outer blanks are trimmed, and markup characters are escaped.
TEST_F(HighlightTest, DeclarationsBoldKeywordsAndLinkNames) {
  const DeclarationCase cases[] = {
      {"array[0..1] of Byte", nullptr, "array[0..1] <b>of</b> <b>Byte</b>"},
      {"X: Integer;", nullptr, "X: <b>Integer</b>;"},
      {"(A: Integer)", nullptr, "(A: Integer)"},
      {"  var  ", nullptr, "<b>var</b>"},
      {"S: string = '<&>';", nullptr, "S: <b>string</b> = '&lt;&amp;&gt;';"},
      // Unit-qualified and declaration-qualified names.
      {"Y: Gadgets.TGadget;", nullptr, "Y:  <a href=gadgets_pas.htm#tgadget>Gadgets.TGadget</a>;"},
      {"Y: Gadgets.TNope;", nullptr, "Y: Gadgets.TNope;"},
      {"P: TItemBag.Add;", nullptr, "P:  <a href=titembag.htm#add>TItemBag.Add</a>;"},
      // Q is looked up as a declaration: the full page address, even here.
      {"P: MaxItems.Foo;", nullptr, "P:  <a href=widgets_pas.htm#maxitems#foo>MaxItems.Foo</a>;"},
      {"Z: Unit1.TFoo", nullptr, "Z: Unit1.TFoo"},
      {"Z: Gadgets.TGadget", nullptr, "Z: Gadgets.TGadget"},
      {"R: A.B.C;", nullptr, "R: A.B.C;"},
      {"F: Gadgets. X;", nullptr, "F: <a href=gadgets_pas.htm>Gadgets</a>. X;"},
      // A link to the declaration's own anchor is left out.
      {"procedure AddAll;", "AddAll", "<b>procedure</b> AddAll;"},
      {"procedure AddAll;", nullptr, "<b>procedure</b> <a href=#addall>AddAll</a>;"},
      {"M = MaxItems + 1;", "AddAll", "M = <a href=#maxitems>MaxItems</a> + 1;"},
  };
  for (const DeclarationCase& c : cases) {
    // Items are looked up among the children of Widgets, so a case can name only a declaration of
    // that unit.
    const TDocItem* item = c.item == nullptr ? nullptr : FindChildItem(library, widgets, c.item);
    EXPECT_EQ(Declaration(c.text, item),
              std::string("<font face=\"Courier\" color=\"#800080\">") + c.line + "</font>")
        << c.text;
  }
}

// A generic's type parameter names no declaration: in the declaration of
// the generic, of its members and of a generic method, it links nowhere.
TEST_F(HighlightTest, TypeParametersLinkNowhere) {
  // Real types named like the type parameters. Without them the names would have no target
  // anywhere, and the missing links below would prove nothing.
  Item(gadgets, ItemKind::kType, "TValue", "TValue = Integer;");
  Item(gadgets, ItemKind::kType, "R", "R = Byte;");
  TDocItem* dict = Class(widgets, "TDictionary", "");
  dict->TypeParams = "<TKey, TValue>";
  TDocItem* get =
      Member(dict, ItemKind::kRoutine, "Get", "function Get( const Key: TKey ): TValue;");
  TDocItem* map = Member(dict, ItemKind::kRoutine, "Map", "function Map<R>( X: R ): TGadget;");
  // The counterpart outside the generic: here TValue is the type in Gadgets and has to link.
  TDocItem* plain = Item(widgets, ItemKind::kRoutine, "Plain", "function Plain: TValue;");
  const std::string font = "<font face=\"Courier\" color=\"#800080\">";
  EXPECT_EQ(Declaration("TDictionary<TKey, TValue> = class", dict),
            font + "TDictionary&lt;TKey, TValue&gt; = <b>class</b></font>");
  EXPECT_EQ(Declaration(get->DeclText, get),
            font + "<b>function</b> Get( <b>const</b> Key: TKey ): TValue;</font>");
  // R comes from the method's own parameter list, not from the class, and stays plain although
  // Gadgets declares an R. TGadget in the same text still links.
  EXPECT_EQ(Declaration(map->DeclText, map),
            font + "<b>function</b> Map&lt;R&gt;( X: R ): <a href=tgadget.htm>TGadget</a>;</font>");
  EXPECT_EQ(Declaration(plain->DeclText, plain),
            font + "<b>function</b> Plain: <a href=gadgets_pas.htm#tvalue>TValue</a>;</font>");
}

TEST_F(HighlightTest, DeclaredNameAndCurrentClass) {
  // A member block of the class's page set: the member's own name is in the
  // Class colour; other names of the unit open in the whole window.
  OnClassPages(widgets, Class(widgets, "TOther", ""));
  // Marks Items as the declaration being described, which gives its name the coloured bold form
  // instead of a link.
  ctx.CurrentDecl = items;
  EXPECT_EQ(Declaration(items->DeclText, items),
            "<font face=\"Courier\" color=\"#800080\"><b>property</b> <font "
            "color=\"#808000\"><b>Items</b></font>: <a href=titembag.htm "
            "target=_top>TItemBag</a> <b>read</b> FItems;</font>");

  // The class block on the unit page: the class's name links to its page
  // set and is bold; the caller's colour replaces the Name colour.
  ctx = NewRenderContext(settings, library, &pages);
  // The new context has dropped the class pages and CurrentDecl set above, so the page has to be
  // chosen again before the class.
  OnUnitPage(widgets);
  ctx.CurrentClass = item_bag;
  // The colour is passed without "#", which the output adds.
  EXPECT_EQ(Declaration("TItemBag = class(TGadget)", item_bag, "FF0000"),
            "<font face=\"Courier\" color=\"#FF0000\"><a href=titembag.htm><b>TItemBag</b></a> = "
            "<b>class</b>(<a href=tgadget.htm>TGadget</a>)</font>");

  ctx = NewRenderContext(settings, library, &pages);
  OnUnitPage(widgets);
  // The declared name is found behind the leading keyword too, and AddAll, another name of this
  // unit, becomes a local anchor.
  ctx.CurrentDecl = max_items;
  EXPECT_EQ(Declaration("const MaxItems = AddAll;", max_items),
            "<font face=\"Courier\" color=\"#800080\"><b>const</b> <font "
            "color=\"#808000\"><b>MaxItems</b></font> = <a href=#addall>AddAll</a>;</font>");
}

}  // namespace
}  // namespace scrivane
