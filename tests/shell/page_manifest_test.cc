#include "shell/page_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../common/file_io.h"
#include "../common/temp_folder.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

TEST(PageManifest, WrittenAndReadBackWithItsCoverage) {
  TempFolder folder;
  EXPECT_TRUE(ReadPageManifest(folder.Path()).Pages.empty()) << "none yet";
  PageManifest manifest;
  manifest.Pages = {"Sample.htm", "a_pas.htm", "index.htm"};
  manifest.Coverage = TCoverage();
  manifest.Coverage->Described = 40;
  manifest.Coverage->Listed = 42;
  manifest.Program = "2.01.2027 07:12:34";
  manifest.Sets = {{"ffee", {"a_pas.htm", "Sample.htm"}}, {"00aa", {}}};
  std::string reason;
  ASSERT_TRUE(WritePageManifest(folder.Path(), manifest, reason)) << reason;
  EXPECT_EQ(ReadFile(folder.File(".scrivane.pages")),
            "# The pages Scrivane wrote into this folder; its next run removes those it no "
            "longer writes.\r\n# described 40 of 42\r\n# program 2.01.2027 07:12:34\r\n"
            "# set 00aa\r\n# set ffee a_pas.htm Sample.htm\r\n"
            "Sample.htm\r\na_pas.htm\r\nindex.htm\r\n");
  PageManifest read = ReadPageManifest(folder.Path());
  EXPECT_EQ(read.Pages, manifest.Pages);
  EXPECT_EQ(read.Program, manifest.Program);
  EXPECT_EQ(read.Sets, manifest.Sets);
  // A set that names something else than a page of the folder is no set.
  WriteFile(folder.File(".scrivane.pages"), "# set 11 a_pas.htm ../b.htm\n# set 22 c_pas.htm\n");
  EXPECT_EQ(ReadPageManifest(folder.Path()).Sets,
            (std::unordered_map<std::string, std::vector<std::string>>{{"22", {"c_pas.htm"}}}));
  ASSERT_TRUE(read.Coverage.has_value());
  EXPECT_EQ(read.Coverage->Described, 40);
  EXPECT_EQ(read.Coverage->Listed, 42);
}

// A list that was edited by hand, or planted, names nothing outside the
// folder and nothing but pages: such lines are passed over.
TEST(PageManifest, OnlyPagesOfTheFolderItselfAreRead) {
  TempFolder folder;
  WriteFile(folder.File(".scrivane.pages"),
            "b.htm\n../outside.htm\n/etc/passwd\nsub/page.htm\nsub\\page.htm\nnotes.txt\n"
            "a.HTML\nb.htm\nscrivane.css\nscrivane-search.js\nmine.js\nsite.css\n"
            "# described 5 of 4\n\n");
  PageManifest read = ReadPageManifest(folder.Path());
  // The files the modern pages share are the program's too; other scripts
  // and style sheets never are.
  EXPECT_EQ(read.Pages, (Names{"a.HTML", "b.htm", "scrivane-search.js", "scrivane.css"}));
  EXPECT_FALSE(read.Coverage.has_value()) << "more described than listed";
  WriteFile(folder.File(".scrivane.pages"), "# described x of 4\n");
  EXPECT_FALSE(ReadPageManifest(folder.Path()).Coverage.has_value());
}

TEST(PageManifest, OnlyStalePagesThatAreRegularFilesAreRemoved) {
  TempFolder folder;
  for (const char* name : {"gone.htm", "kept.htm", "Sample.htm", "mine.htm"})
    WriteFile(folder.File(name), "page");
  fs::create_directories(folder.File("folder.htm"));
  TempFolder outside;
  WriteFile(outside.File("target.htm"), "not the program's");
#ifndef _WIN32
  fs::create_symlink(outside.File("target.htm"), folder.File("link.htm"));
#endif
  Names old_pages = {"Sample.htm", "folder.htm", "gone.htm", "kept.htm", "link.htm", "missing.htm"};
  // The new run writes "sample.htm": on a file system that does not tell
  // letter case apart it is the same file, which must stay.
  Names new_pages = {"index.htm", "kept.htm", "sample.htm"};
  EXPECT_EQ(RemoveStalePages(folder.Path(), old_pages, new_pages), Names{"gone.htm"});
  EXPECT_FALSE(fs::exists(folder.File("gone.htm")));
  for (const char* name : {"kept.htm", "Sample.htm", "mine.htm", "folder.htm"})
    EXPECT_TRUE(fs::exists(folder.File(name))) << name;
#ifndef _WIN32
  EXPECT_TRUE(fs::is_symlink(folder.File("link.htm")));
#endif
  EXPECT_EQ(ReadFile(outside.File("target.htm")), "not the program's");
  EXPECT_EQ(MergedPages({"a.htm", "c.htm"}, {"b.htm", "c.htm"}),
            (Names{"a.htm", "b.htm", "c.htm"}));
}

}  // namespace
}  // namespace scrivane
