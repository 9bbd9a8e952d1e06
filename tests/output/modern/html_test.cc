// The texts of the modern pages: UTF-8 from any source bytes, addresses
// without frame targets, ids given once, and the frame every page shares.
#include "output/modern/html.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrivane {
namespace {

TEST(ModernText, SourcesInAnyCodePageBecomeUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      // Windows-1252 bytes, as an older library writes them.
      {"caf\xE9 \x80 \x93x\x94", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      // A lead byte without its continuation, an overlong form, a
      // surrogate and a code point past U+10FFFF are no UTF-8.
      {"\xC3(", "\xC3\x83("},
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
      // The bytes Windows-1252 leaves undefined keep their code points.
      {"\x81", "\xC2\x81"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUtf8(c.in), c.out) << c.in;
}

TEST(ModernText, AddressesLoseTheirFrameTargets) {
  struct Case {
    const char* target;
    const char* href;
  } cases[] = {
      {"shapes_pas.htm#tshape target=_top", "\"shapes_pas.htm#tshape\""},
      {"#area target=\"main\"", "\"#area\""},
      {"tshape.htm#draw", "\"tshape.htm#draw\""},
      {"a&b.htm", "\"a&amp;b.htm\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedHref(c.target), c.href) << c.target;
}

TEST(ModernText, AnIdIsGivenOnce) {
  PageIds ids;
  EXPECT_EQ(ids.Attribute("draw"), " id=\"draw\"");
  EXPECT_EQ(ids.Attribute("draw"), "");
  EXPECT_EQ(ids.Attribute(""), "");
  EXPECT_FALSE(ids.Take("draw"));
  EXPECT_TRUE(ids.Take("paint"));
}

// The head names the document's language, UTF-8, the width of the device
// and the shared style sheet and script; the bar holds the search box and
// the colour switch; no page of the theme writes a font tag or a frame.
TEST(ModernFrame, EveryPageIsHtml5WithTheSharedFiles) {
  Settings settings;
  settings.Title = "Geo <Help>";
  PageOpening opening;
  opening.title = "TShape class - Geo <Help>";
  opening.sidebar_label = "Members";
  opening.sidebar.Append("<p>side</p>");
  TTextList page;
  OpenModernPage(settings, page, opening);
  page.Append("<p>content \xE9</p>");
  CloseModernPage(page, "foot");
  MemoryPageSink sink;
  SaveModernPage(&sink, "p.htm", page);
  std::vector<std::string> lines = sink.Find("p.htm")->page.items;
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "<!doctype html>");
  EXPECT_EQ(lines[1], "<html lang=\"en\">");
  EXPECT_EQ(lines[3], "<meta charset=\"utf-8\">");
  EXPECT_EQ(lines[4], "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  EXPECT_EQ(lines[5], "<title>TShape class - Geo &lt;Help&gt;</title>");
  EXPECT_EQ(lines[6], "<link rel=\"stylesheet\" href=\"scrivane.css\">");
  EXPECT_EQ(lines[7], "<script src=\"scrivane.js\"></script>");
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  for (const char* part :
       {"<a class=\"home\" href=\"index.htm\">Geo &lt;Help&gt;</a>", "id=\"Search\"",
        "id=\"SchemeSwitch\"", "aria-controls=\"Sidebar\"",
        "<nav class=\"sidebar\" id=\"Sidebar\" aria-label=\"Members\">\n<p>side</p>\n</nav>",
        "<main id=\"Content\">\n<p>content \xC3\xA9</p>\n</main>",
        "<footer class=\"foot\">foot</footer>"})
    EXPECT_NE(all.find(part), std::string::npos) << part;
  for (const char* old : {"<font", "<frame", "bgcolor"})
    EXPECT_EQ(all.find(old), std::string::npos) << old;

  // Without a sidebar there is no button for it.
  TTextList plain;
  OpenModernPage(settings, plain, PageOpening{"Index", "", {}});
  EXPECT_EQ(plain.JoinedText().find("Sidebar"), std::string::npos);
}

}  // namespace
}  // namespace scrivane
