#include "render/page_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/context.h"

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

TEST(SamplePlaceholders, AreReplacedByTheNamesGivenOut) {
  const std::vector<std::string> names = {"Demo.htm", "Demo-2.htm"};
  const std::string p0 = SamplePlaceholder(0), p1 = SamplePlaceholder(1);
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"<a href=\"" + p0 + "\">", "<a href=\"Demo.htm\">"},
      {p1 + p0 + " " + p1, "Demo-2.htmDemo.htm Demo-2.htm"},
      {"no placeholder", "no placeholder"},
      // Control characters of the source that frame no number stay.
      {"a\x01sample-x\x01 b\x01", "a\x01sample-x\x01 b\x01"},
      {"\x01sample-", "\x01sample-"},
      // An index beyond the names given out names nothing.
      {SamplePlaceholder(7) + ".", "."},
  };
  for (Case& c : cases) {
    std::string text = c.text;
    NameSamplePlaceholders(text, names);
    EXPECT_EQ(text, c.expected);
  }
  MemoryPageSink sink;
  sink.SavePage(p1, Page({"<title>Demo</title>"}));
  sink.SavePage("unit.htm", Page({"<a href=\"", p1.c_str(), "\">"}));
  sink.Rewrite([&](std::string& text) { NameSamplePlaceholders(text, names); });
  ASSERT_NE(sink.Find("Demo-2.htm"), nullptr);
  EXPECT_EQ(sink.Find(p1), nullptr);
  EXPECT_EQ(sink.Bytes(*sink.Find("unit.htm")), "<a href=\"\r\nDemo-2.htm\r\n\">\r\n");
}

}  // namespace
}  // namespace scrivane
