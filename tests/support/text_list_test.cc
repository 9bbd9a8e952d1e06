/*
 * Checks TTextList, a list of strings, with texts and files whose lines end in CR LF, a lone LF or
 * a lone CR. The table for AssignText sets out the splitting rules, and AppendList and LoadLines
 * are then held to the same ones; JoinedText and SaveLines write CR LF after each item. Tests
 * compare the whole items vector where they can, so a wrong split shows as a full list. Each file
 * test works in a TempFolder of its own.
 */
#include "support/text_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/file_io.h"
#include "../common/temp_folder.h"

namespace scrivane {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;
using Lines = std::vector<std::string>;

TEST(TextList, AssignTextSplitsLines) {
  struct Case {
    std::string text;
    Lines items;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\r\n", {"a"}},
      {"\r\n", {""}},
      {"a\nb", {"a", "b"}},  // a lone LF ends a line too
      {"a\rb", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},  // LF, then CR LF: two line ends
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"", {}},
      // A code 0 is text like any other control character.
      {std::string("x\0y\r\nz", 6), {std::string("x\0y", 3), "z"}},
      {std::string("ab\0\r\ncd", 7), {std::string("ab\0", 3), "cd"}},
      {std::string("\0", 1), {std::string("\0", 1)}},
      {"  \t", {"  \t"}},
  };
  for (const Case& c : cases) {
    // The list starts with an item because false means replace: "old" must be gone even for the
    // empty text, which leaves no items.
    TTextList list;
    list.Append("old");
    list.AssignText(c.text, false);
    EXPECT_EQ(list.items, c.items) << "text of " << c.text.size() << " bytes: " << c.text;
  }
}

TEST(TextList, AssignTextAppends) {
  TTextList list;
  list.Append("old");
  list.AssignText("a\r\nb", true);
  // An empty text adds nothing, not an empty item, so the list stays at three.
  list.AssignText("", true);
  EXPECT_EQ(list.items, (Lines{"old", "a", "b"}));
}

TEST(TextList, JoinedTextEndsEveryItemWithCrLf) {
  TTextList list;
  EXPECT_EQ(list.JoinedText(), "");
  list.Append("x");
  // An empty item still gets its own line end, which keeps it apart from no item at all.
  list.Append("");
  EXPECT_EQ(list.JoinedText(), "x\r\n\r\n");
}

TEST(TextList, AppendListSplitsItemsHoldingLineEnds) {
  TTextList other;
  other.Append("a\rb");
  other.Append("c");
  TTextList list;
  list.Append("first");
  list.AppendList(other);
  EXPECT_EQ(list.items, (Lines{"first", "a", "b", "c"}));
  list.AppendList(list);  // a list appended to itself doubles
  EXPECT_EQ(list.Count(), 8);
  // Four items stood before the call, so index 4 is the first of the appended copy.
  EXPECT_EQ(list.ItemText(4), "first");
}

TEST(TextList, IndexOperations) {
  TTextList list;
  EXPECT_EQ(list.Append("b"), 0);
  EXPECT_EQ(list.Append("d"), 1);
  list.InsertAt(0, "a");
  list.InsertAt(2, "c");
  // Index 4 equals the count here, so an insert may also go just past the last item.
  list.InsertAt(4, "e");
  EXPECT_EQ(list.items, (Lines{"a", "b", "c", "d", "e"}));
  list.ReplaceAt(1, "B");
  list.DeleteAt(3);
  EXPECT_EQ(list.items, (Lines{"a", "B", "c", "e"}));
  // One place before the first item and one past the last give an empty text.
  EXPECT_EQ(list.ItemText(-1), "");
  EXPECT_EQ(list.ItemText(list.Count()), "");
  EXPECT_STREQ(list.ItemChars(2), "c");
  list.RemoveAll();
  EXPECT_EQ(list.Count(), 0);
}

TEST(TextList, FindExactMatchesCaseAndNeverFindsEmpty) {
  TTextList list;
  list.Append("ABC");
  list.Append("");
  list.Append("abc");
  list.Append("abc");
  // Two items equal "abc"; the lower index wins.
  EXPECT_EQ(list.FindExact("abc"), 2);
  EXPECT_EQ(list.FindExact("ABC"), 0);
  EXPECT_EQ(list.FindExact("Abc"), -1);
  EXPECT_EQ(list.FindExact(""), -1);
}

TEST(TextList, SaveAndLoad) {
  TempFolder dir;
  TTextList list;
  list.Append("one");
  list.Append("");
  list.Append("three \t");
  ASSERT_TRUE(list.SaveLines(dir.File("a.txt")));
  EXPECT_EQ(ReadFile(dir.File("a.txt")), "one\r\n\r\nthree \t\r\n");

  TTextList loaded;
  ASSERT_TRUE(loaded.LoadLines(dir.File("a.txt")));
  // The line end after the last item starts no further item, while the empty one in the middle
  // survives the round trip.
  EXPECT_EQ(loaded.items, list.items);

  // Saving over a longer file leaves none of the old bytes behind.
  WriteFile(dir.File("long.txt"), std::string(1000, 'x'));
  TTextList shorter;
  shorter.Append("y");
  ASSERT_TRUE(shorter.SaveLines(dir.File("long.txt")));
  EXPECT_EQ(ReadFile(dir.File("long.txt")), "y\r\n");

  // An empty list saves an empty file, which loads as an empty list.
  ASSERT_TRUE(TTextList().SaveLines(dir.File("long.txt")));
  EXPECT_EQ(ReadFile(dir.File("long.txt")), "");
  // Loading zero lines counts as success and must still drop the stale item.
  loaded.Append("stale");
  EXPECT_TRUE(loaded.LoadLines(dir.File("long.txt")));
  EXPECT_EQ(loaded.Count(), 0);
}

TEST(TextList, LoadKeepsRawBytesAndSplitsLoneLf) {
  TempFolder dir;
  WriteFile(dir.File("unix.pas"), "unit A;\n\xE4\xF6\n\ninterface\n");
  TTextList list;
  ASSERT_TRUE(list.LoadLines(dir.File("unix.pas")));
  EXPECT_EQ(list.items, (Lines{"unit A;", "\xE4\xF6", "", "interface"}));
}

TEST(TextList, FailedOpenReportsAndKeepsItems) {
  TempFolder dir;
  TTextList list;
  list.Append("kept");
  EXPECT_FALSE(list.LoadLines(dir.File("missing.txt")));
  EXPECT_FALSE(list.LoadLines(dir.Path()));  // a folder is no file
  // The items may be replaced only once the file has opened, so both failed loads leave "kept" in
  // place.
  EXPECT_EQ(list.items, (Lines{"kept"}));
  EXPECT_FALSE(list.SaveLines(dir.File("no/such/folder.txt")));
}

}  // namespace
}  // namespace scrivane
