/*
 * Parses plain comments and compares the HTML that the classic renderer writes for them, line by
 * line. The fixture builds one small unit and makes its page the current one, which decides the
 * form of the links. Page then takes a comment through ParsePlainComment and WriteMarkup, and the
 * test runs it over a table of comments.
 */
#include "markup/plain_text.h"

#include <gtest/gtest.h>

#include "output/classic/description.h"
#include "render_fixture.h"

namespace scrivane {
// A namespace of its own: a unity build compiles the test files together.
namespace classic_plain_text_test {

using render_test::List;
using Strings = std::vector<std::string>;

// The unit page of Widgets, which declares TItemBag with its Add.
class PlainPageTest : public render_test::ModelTest {
 protected:
  PlainPageTest() {
    widgets = Unit("Widgets");
    TDocItem* bag = Class(widgets, "TItemBag", "");
    Member(bag, ItemKind::kRoutine, "Add", "procedure Add;");
    // With the unit page current, TItemBag is linked as "#titembag" on the same page, while its
    // member Add is linked on the class page as "titembag.htm#add".
    OnUnitPage(widgets);
  }
  Strings Page(const Strings& comment) {
    TTextList out;
    WriteMarkup(ctx, out, ParsePlainComment(List(comment)).Doc);
    return out.items;
  }
  TDocItem* widgets = nullptr;
};

TEST_F(PlainPageTest, PlainTextAndItsTagsAsTheClassicPagesShowThem) {
  // Each html entry is one output line, so the line breaks are checked as well as the text. A
  // blank comment line starts a paragraph, and a name the model lacks, such as Missing, stays
  // plain text.
  const struct {
    Strings comment;
    Strings html;
  } cases[] = {
      // Text is escaped and names are linked; "|" means nothing.
      {{"Keeps a <list> of TItemBag & more |x"},
       {"Keeps a &lt;list&gt; of <a href=#titembag>TItemBag</a> &amp; more &brvbar;x"}},
      {{"One.", "", "Two."}, {"One.", "<p>Two."}},
      {{"Call @link(TItemBag.Add the adder) or @code(Add(1)), @bold(now)@br done."},
       {"Call <a href=titembag.htm#add>the adder</a> or <code>Add(1)</code>, <b>now</b><br> "
        "done."}},
      {{"@param(AIndex where) @returns(the item) @raises(ERangeError when out of range)",
        "@seealso(TItemBag, Missing)"},
       {"<p><b>Parameters</b></p>", "<table border=0>", "<tr><td valign=top><b>AIndex</b></td><td>",
        "where", "</td></tr>", "</table>", "<p><b>Returns</b></p>", "the item",
        "<p><b>Raises</b></p>", "<table border=0>",
        "<tr><td valign=top><b>ERangeError</b></td><td>", "when out of range", "</td></tr>",
        "</table>", "<p><b>See also</b>: <a href=#titembag>TItemBag</a>, Missing</p>"}},
      {{"@orderedList(@item(one) @item(two))"},
       {"<ol>", "<li>", "one", "</li>", "<li>", "two", "</li>", "</ol>"}},
      {{"Old. @deprecated"}, {"Old.", "<p><b>Deprecated</b></p>"}},
      {{"! X := 1;"},
       {"<p align=left><font face=\"Courier\" color=\"008080\"><b><pre>", " X := 1;",
        "</pre></b></font></p>"}},
  };
  // The first comment line names the failing case, so no case may have an empty comment.
  for (const auto& c : cases) EXPECT_EQ(Page(c.comment), c.html) << c.comment.front();
}

}  // namespace classic_plain_text_test
}  // namespace scrivane
