/*
 * Checks the two places a page can be saved to: a store in memory, which may stand in front of
 * another sink, and a folder on disk. The disk tests save pages built from literal lines into
 * temporary folders, then compare what lies there with what the sink reports through its counts,
 * saved names, failure text and warnings. Tests share no sink or folder, so they can run in any
 * order. Within a test the order of saves matters, since a failure stops later saves and a name
 * saved twice is counted once.
 */
#include "output/page_sink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/file_io.h"
#include "../common/temp_folder.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;
using TextLines = std::vector<std::string>;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

// Takes a vector so that a table row can supply both the page and, joined with CR LF, the bytes
// expected on disk.
TTextList PageOf(const TextLines& lines) {
  TTextList page;
  for (const std::string& line : lines) page.Append(line);
  return page;
}

// 400 days back, so that even a file system with coarse times shows a rewrite as a changed time.
fs::file_time_type OldTime() {
  return fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
}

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
  // The sink gets a pointer to the folder, which is declared first and therefore outlives it.
  MemoryPageSink sink(&folder);
  sink.SavePage("b.htm", Page({"<html>", "one"}));
  sink.SaveFile("a.gif", "bytes");
  // The third save reuses a name: two files remain, b.htm still comes first, and its content is
  // now "two".
  sink.SavePage("b.htm", Page({"<html>", "two"}));
  ASSERT_EQ(sink.Files().size(), 2u);
  EXPECT_EQ(sink.Files()[0].name, "b.htm");
  EXPECT_EQ(sink.Bytes(sink.Files()[0]), "<html>\r\ntwo\r\n");
  EXPECT_EQ(sink.Bytes(*sink.Find("a.gif")), "bytes");
  // These names were saved only to the folder behind, so the answers must come from there.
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

TEST(DiskPageSink, WritesAPageOnlyWhenALineThatCountsDiffers) {
  // The two lines differ only in the date. Such a difference alone must not cause a write, but in
  // the last row "a" against "b" does, and then the new date is written too.
  const std::string comic_old = "<p><font face=\"Comic Sans MS\" size=1>1.2.2020</font></p>";
  const std::string comic_new = "<p><font face=\"Comic Sans MS\" size=1>9.9.2024</font></p>";
  struct Case {
    const char* name;
    std::string on_disk;  // absent when empty
    TextLines page;
    bool written;
  } cases[] = {
      {"no file yet", "", {"<html>", "</html>"}, true},
      {"same lines", "<html>\r\n</html>\r\n", {"<html>", "</html>"}, false},
      {"same lines, LF on disk", "<html>\n</html>\n", {"<html>", "</html>"}, false},
      {"only the footer date differs",
       "<html>\r\n" + comic_old + "\r\n",
       {"<html>", comic_new},
       false},
      {"a body line differs", "<html>\r\n<b>a</b>\r\n", {"<html>", "<b>b</b>"}, true},
      {"the old line had the font, the new one not",
       "<html>\r\n" + comic_old + "\r\n",
       {"<html>", "<p>plain</p>"},
       true},
      {"the font name in other letter case counts", "<i>\r\n", {"<font face=\"comic\">"}, true},
      {"one line more", "<html>\r\n", {"<html>", ""}, true},
      {"one line less", "<html>\r\n\r\n", {"<html>"}, true},
      {"date differs, another line too", "a\r\n" + comic_old + "\r\n", {"b", comic_new}, true},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    std::string path = folder.File("page.htm");
    // An empty text means that no file is made, so a row cannot describe an existing file of zero
    // bytes.
    if (!c.on_disk.empty()) {
      WriteFile(folder.File("page.htm"), c.on_disk);
      fs::last_write_time(path, OldTime());
    }
    // The time is read back from the file because a second OldTime() would give another moment,
    // and the file system may round what was set.
    fs::file_time_type before =
        c.on_disk.empty() ? fs::file_time_type() : fs::last_write_time(path);
    DiskPageSink sink(folder.Path());
    sink.SavePage("page.htm", PageOf(c.page));
    EXPECT_FALSE(sink.Failed()) << c.name;
    // Every line ends in CR LF, the last one too: the lines "<html>" and "" give "<html>", CR LF,
    // CR LF, which is why one empty line more counts as a difference.
    std::string expected;
    for (const std::string& line : c.page) expected += line + "\r\n";
    // Written or kept as it was, the page is one the sink has saved.
    EXPECT_EQ(sink.SavedPages(), TextLines{"page.htm"}) << c.name;
    EXPECT_EQ(sink.Counts().written, c.written ? 1 : 0) << c.name;
    EXPECT_EQ(sink.Counts().unchanged, c.written ? 0 : 1) << c.name;
    if (c.written) {
      EXPECT_EQ(ReadFile(folder.File("page.htm")), expected) << c.name;
    } else {
      // Compared with the old bytes, not with the expected ones: the row with LF endings keeps its
      // LF, and the footer row its old date.
      EXPECT_EQ(ReadFile(folder.File("page.htm")), c.on_disk) << c.name;
      EXPECT_EQ(fs::last_write_time(path), before) << c.name << ": the file time is kept";
    }
  }
}

TEST(DiskPageSink, WhatIsInThePagePlaceIsReplacedNeverWrittenThrough) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
  TempFolder folder, outside;
  // The same lines elsewhere do not make a link the page.
  WriteFile(outside.File("page.htm"), "<html>\r\n</html>\r\n");
  fs::create_symlink(outside.File("page.htm"), folder.File("page.htm"));
  // This target does not exist; a write that followed the link would create new.htm in the other
  // folder.
  fs::create_symlink(outside.File("new.htm"), folder.File("dangling.htm"));
  DiskPageSink sink(folder.Path());
  sink.SavePage("page.htm", PageOf({"<html>", "</html>"}));
  sink.SavePage("dangling.htm", PageOf({"<html>", "</html>"}));
  for (const char* name : {"page.htm", "dangling.htm"}) {
    // Both checks are needed, as reading the file would follow a link and find the same text.
    EXPECT_FALSE(fs::is_symlink(folder.File(name))) << name;
    EXPECT_EQ(ReadFile(folder.File(name)), "<html>\r\n</html>\r\n") << name;
  }
  EXPECT_EQ(ReadFile(outside.File("page.htm")), "<html>\r\n</html>\r\n");
  EXPECT_FALSE(fs::exists(outside.File("new.htm")));
  EXPECT_FALSE(sink.Failed()) << sink.Failure();
#endif
}

TEST(DiskPageSink, AFailedWriteIsKeptAndNothingIsWrittenAfterIt) {
  TempFolder folder;
  // A folder that is not there is not made.
  DiskPageSink missing(folder.File("missing/"));
  missing.SavePage("page.htm", PageOf({"x"}));
  EXPECT_FALSE(fs::exists(folder.File("missing")));
  EXPECT_TRUE(missing.Failed());
  // Only the start of the message is compared; the reason after the colon is left open.
  EXPECT_EQ(missing.Failure().rfind("Cannot write " + folder.File("missing/page.htm") + ": ", 0),
            0u)
      << missing.Failure();

  // A folder in the page's place cannot be replaced by the page.
  fs::create_directory(folder.File("page.htm"));
  DiskPageSink sink(folder.Path());
  EXPECT_FALSE(sink.Failed());
  sink.SavePage("page.htm", PageOf({"x"}));
  ASSERT_TRUE(sink.Failed());
  // A copy, so that the comparison after two more saves shows whether the first message was
  // replaced.
  const std::string failure = sink.Failure();
  EXPECT_EQ(failure.rfind("Cannot write " + folder.File("page.htm") + ": ", 0), 0u) << failure;
  sink.SavePage("next.htm", PageOf({"x"}));
  sink.SaveFile("next.gif", "GIF89a");
  EXPECT_FALSE(fs::exists(folder.File("next.htm"))) << "the writing ends at the first failure";
  EXPECT_FALSE(fs::exists(folder.File("next.gif")));
  EXPECT_EQ(sink.Failure(), failure);
  EXPECT_TRUE(fs::is_directory(folder.File("page.htm")));
  EXPECT_TRUE(sink.SavedPages().empty()) << "no page of a failed writing counts as saved";
}

// A page saved twice (a sample page of two units) counts once, as written
// when either save wrote it.
TEST(DiskPageSink, APageSavedTwiceCountsOnce) {
  TempFolder folder;
  // Exactly the bytes the page {"x"} gives, so neither save of kept.htm has to write.
  WriteFile(folder.File("kept.htm"), "x\r\n");
  DiskPageSink sink(folder.Path());
  sink.SavePage("sample.htm", PageOf({"x"}));
  // This save finds the lines just written, yet the page must stay counted as written and not move
  // to unchanged.
  sink.SavePage("sample.htm", PageOf({"x"}));
  sink.SavePage("kept.htm", PageOf({"x"}));
  sink.SavePage("kept.htm", PageOf({"x"}));
  sink.SaveFile("image.gif", "GIF89a");
  // The names come sorted, although sample.htm was saved first, and image.gif is absent because it
  // was saved as a file, not as a page.
  EXPECT_EQ(sink.SavedPages(), (TextLines{"kept.htm", "sample.htm"}));
  EXPECT_EQ(sink.Counts().written, 1);
  EXPECT_EQ(sink.Counts().unchanged, 1);
}

TEST(DiskPageSink, ANameThatWouldLeaveTheFolderIsRefusedAndToldOnce) {
  TempFolder parent;
  // The result folder lies one level down, so that "../up.htm" would land in the parent, where the
  // test can look for it.
  fs::create_directory(parent.File("out"));
  DiskPageSink sink(parent.File("out/"));
  sink.SavePage("../up.htm", PageOf({"x"}));
  // Unlike a failed write, a refused name does not stop the saves after it.
  sink.SavePage("fine.htm", PageOf({"x"}));
  EXPECT_FALSE(fs::exists(parent.File("up.htm")));
  EXPECT_TRUE(fs::exists(parent.File("out/fine.htm")));
  EXPECT_FALSE(sink.Failed()) << "a refused name is no failure";
  EXPECT_EQ(
      sink.TakeWarnings(),
      (TextLines{"The page name ../up.htm would leave the result folder; it is not written."}));
  EXPECT_TRUE(sink.TakeWarnings().empty()) << "each warning is handed out once";
  EXPECT_EQ(sink.SavedPages(), TextLines{"fine.htm"});
}

}  // namespace
}  // namespace scrivane
