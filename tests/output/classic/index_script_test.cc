#include "output/classic/index_script.h"

#include <gtest/gtest.h>

#include <string>

namespace scrivane {
namespace {

TEST(IndexScript, HasItsLinesInOrder) {
  TTextList out;
  out.Append("before");
  AppendIndexScript(out);
  ASSERT_EQ(out.Count(), 1 + 113);
  EXPECT_EQ(out.ItemText(1), "<script language=\"JavaScript\">");
  EXPECT_EQ(out.ItemText(113), "</script>");

  // Line numbers counted from 1 within the script: the page-wide state, the
  // head of every function the page's handlers call, and the lines that
  // reach the page and the stores of the views.
  struct Line {
    int number;
    const char* text;
  };
  const Line lines[] = {
      {2, "  var ClassTreeState = 0;"},
      {3, "  var ViewUnitsSorted = 0;"},
      {4, "  var ViewClassSorted = 0;"},
      {5, "function getCtlTag(src)"},
      {7, "  var ctl = src.closest(\"li, tr\");"},
      {18, "  return null != src.closest(\"ul[dynoutline], table[dynoutline]\");"},
      {25, "function doExpandCollapse(src, disp)"},
      {31, "    if (!containedIn(list.parentElement, src))"},
      {47, "function doOutline()"},
      {49, "  var src = window.event ? getCtlTag(window.event.target) : null;"},
      {55, "function ShowByNames()"},
      {57, "  document.getElementById(\"ByDependances\").style.display = \"none\";"},
      {61, "function ShowByDependances()"},
      {67, "function SortClasses()"},
      {73, "function ShowClassTree()"},
      {79, "function ExpandCollapseAll()"},
      {82, "  var tables = first ? first.closest(\"table\").querySelectorAll(\"table\") : [];"},
      {84, "    tables[i].style.display = ClassTreeState != 1 ? \"\" : \"none\";"},
      {85, "  ClassTreeState = ClassTreeState == 1 ? 2 : 1;"},
      {89, "  var found = /(^|;\\s*)state=(\\d+)/.exec(document.cookie);"},
      {92, "function SaveState()"},
      {94, "  var ck = ClassTreeState + 10 * ViewUnitsSorted + 100 * ViewClassSorted;"},
      {95, "  document.cookie = \"state=\" + ck + \"; max-age=31536000\";"},
      {96, "  if (CookieState() != ck)"},
      {97, "    try { localStorage.setItem(\"state \" + location.pathname, ck); } catch (e) {}"},
      {99, "function RestoreState()"},
      {103,
       "    try { ck = +localStorage.getItem(\"state \" + location.pathname) || 0; } catch (e) { "
       "ck = 0; }"},
      {110, "  for (var i = 0; i < 2 && ck != ClassTreeState; i++)"},
      {111, "    ExpandCollapseAll();"},
  };
  for (const Line& line : lines) EXPECT_EQ(out.ItemText(line.number), line.text) << line.number;

  // No line asks for the browser's name or uses what only old browsers had,
  // none holds a tab, ends in white space or has a byte above 127.
  const char* const gone[] = {"navigator", "document.all", "sourceIndex", "srcElement",
                              "toGMTString"};
  for (int i = 1; i <= 113; ++i) {
    const std::string& text = out.ItemText(i);
    ASSERT_FALSE(text.empty()) << i;
    EXPECT_NE(text.back(), ' ') << i;
    EXPECT_EQ(text.find('\t'), std::string::npos) << i;
    for (const char* word : gone) EXPECT_EQ(text.find(word), std::string::npos) << i;
    for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 128) << i;
  }
}

}  // namespace
}  // namespace scrivane
