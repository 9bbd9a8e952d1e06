/*
 * Appends the page script to a list that already holds a line and checks its length, chosen lines
 * and characters, so that a lost tab or a shifted line is noticed.
 */
#include "site/index_script.h"

#include <gtest/gtest.h>

#include <string>

namespace scrivane {
namespace {

TEST(IndexScript, HasItsLinesInOrderWithTheirTabs) {
  TTextList out;
  // This line takes index 0, so script line n is found at index n, and it shows that the script is
  // appended.
  out.Append("before");
  AppendIndexScript(out);
  ASSERT_EQ(out.Count(), 1 + 171);
  EXPECT_EQ(out.ItemText(1), "<script language=\"JavaScript\">");
  EXPECT_EQ(out.ItemText(171), "</script>");

  // Line numbers counted from 1 within the script.
  struct Line {
    int number;
    const char* text;
  };
  const Line lines[] = {
      {2, "  var ClassTreeState = 0;"},
      {40, "     if(src == dst)"},
      {53,
       "  while(idx < document.all.length && containedIn(document.all[idx].parentElement, src))"},
      {60, "\t   disp = srcTmp.style.display"},
      {61, " \tif( disp == \"\" )"},
      {69, "\t else"},
      {71, "\t if(srcTmp.style.display != \"\")"},
      {72, "         srcTmp.style.display = \"\""},
      {73, "\t}"},
      {81, "  ie4 = (ms>0) && (parseInt(navigator.appVersion.substring(ms+5, ms+6)) >= 4);"},
      {120, "  for( i=document.all[ \"FirstClassNode\" ].sourceIndex;i<last;i++ )"},
      {145, "  document.cookie = \"state=\" + ck + \"; \" + dt.toGMTString();"},
      {170, "}"},
  };
  for (const Line& line : lines) EXPECT_EQ(out.ItemText(line.number), line.text) << line.number;

  // Exactly those five lines hold tabs; no line ends in white space and no
  // byte is above 127.
  int tab_lines = 0;
  for (int i = 1; i <= 171; ++i) {
    const std::string& text = out.ItemText(i);
    if (text.find('\t') != std::string::npos) ++tab_lines;
    // back() below is undefined on an empty string, so an empty line has to end the test here.
    ASSERT_FALSE(text.empty()) << i;
    EXPECT_NE(text.back(), ' ') << i;
    // Where char is signed, a byte above 127 is negative and would pass the comparison without the
    // cast.
    for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 128) << i;
  }
  EXPECT_EQ(tab_lines, 5);
}

}  // namespace
}  // namespace scrivane
