#include "render/page_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scrivane {
namespace {

TTextList Page(std::initializer_list<const char*> lines) {
  TTextList page;
  for (const char* line : lines) page.Append(line);
  return page;
}

// A memory sink keeps the files in the order they came, a name saved again
// in its first place with its last content, and answers for the folder
// behind it what it does not hold itself.
TEST(MemoryPageSink, KeepsFilesInOrderAndStandsInFrontOfAFolder) {
  MemoryPageSink folder;
  folder.SaveFile("tpicture.gif", "GIF89a");
  folder.SaveFile("empty.gif", "");
  MemoryPageSink sink(&folder);
  sink.SavePage("b.htm", Page({"<html>", "one"}));
  sink.SaveFile("a.gif", "bytes");
  sink.SavePage("b.htm", Page({"<html>", "two"}));
  ASSERT_EQ(sink.Files().size(), 2u);
  EXPECT_EQ(sink.Files()[0].name, "b.htm");
  EXPECT_EQ(sink.Bytes(sink.Files()[0]), "<html>\r\ntwo\r\n");
  EXPECT_EQ(sink.Bytes(*sink.Find("a.gif")), "bytes");
  EXPECT_TRUE(sink.HasFile("tpicture.gif"));
  EXPECT_TRUE(sink.HasPicture("tpicture.gif"));
  EXPECT_TRUE(sink.HasFile("empty.gif"));
  EXPECT_FALSE(sink.HasPicture("empty.gif")) << "an empty file is no picture";
  EXPECT_FALSE(sink.HasFile("none.gif"));

  MemoryPageSink target;
  sink.MoveTo(target);
  EXPECT_TRUE(sink.Files().empty());
  ASSERT_EQ(target.Files().size(), 2u);
  EXPECT_EQ(target.Bytes(*target.Find("b.htm")), "<html>\r\ntwo\r\n");
}

}  // namespace
}  // namespace scrivane
