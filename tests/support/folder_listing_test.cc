/*
 * Checks how a folder is read into a TFolderListing, filtered by masks, attributes and a name
 * filter, and then sorted. NewFolderListing returns the entries in the order the file system gives
 * them, so tests of its content sort the names first, while tests of SortListing compare the order
 * as it stands. Names turns a listing into one line of text for both kinds.
 */
#include "support/folder_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../common/file_io.h"
#include "../common/temp_folder.h"

namespace scrivane {
namespace {

using test_support::TempFolder;
using test_support::WriteFile;

// Entry names joined by blanks, folders marked with a trailing "/".
std::string Names(const TFolderListing& listing, bool sorted) {
  std::vector<std::string> names;
  for (int i = 0; i < listing.Count(); ++i)
    names.push_back(listing.EntryName(i) + (listing.EntryIsFolder(i) ? "/" : ""));
  // Folders already carry their "/" here, and the sort goes by byte values: capitals come before
  // small letters, and a leading dot before both.
  if (sorted) std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : " ") + name;
  return out;
}

// A "*" may match nothing, while "?" needs one character. The dot is an ordinary character, so
// "*.*" does not match README. Letter case is ignored for ASCII letters but not for the bytes C4
// and E4.
TEST(FolderListing, MatchesMask) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"unit1.pas", "*.pas", true},
      {"UNIT1.PAS", "*.pas", true},
      {"unit1.pas", "*.PaS", true},
      {"unit1.pasx", "*.pas", false},
      {"README", "*.*", false},
      {"README", "*", true},
      {"", "*", true},
      {"", "?", false},
      {"a.pas", "?.pas", true},
      {"ab.pas", "?.pas", false},
      {"abcabd", "*abd", true},
      {"abcab", "*ab*c", false},
      {"x", "", false},
      {"", "", true},
      {"\xC4.pas", "\xE4.pas", false},
      {"a.b.c", "*.*.*", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
  };
  // In the last row a matcher that tried out the splits among the many stars one by one would take
  // extremely long before it could answer no.
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

class ListingTest : public ::testing::Test {
 protected:
  // Makes seven entries, one folder and six files; the tests below rely on these names and on the
  // count.
  void SetUp() override {
    std::filesystem::create_directory(dir.File("b"));
    for (const char* name : {"a.pas", "C.pas", "D.PAS", ".hidden.pas", "README", "x.pas.bak"})
      WriteFile(dir.File(name), "x");
  }
  // GoogleTest builds a new fixture object for each test, so the tests do not share this folder.
  TempFolder dir;
};

// Masks are separated by ";", and blank ones are skipped. A leading "^" excludes: "*.pas;^a*;^.*"
// first takes four files, then drops a.pas and .hidden.pas. With exclusions alone, or with no
// mask, the rest of the folder is listed, and an entry matching two masks still appears once.
TEST_F(ListingTest, Masks) {
  struct Case {
    const char* masks;
    const char* names;
  } cases[] = {
      {"*.*;*", ".hidden.pas C.pas D.PAS README a.pas b/ x.pas.bak"},
      {"", ".hidden.pas C.pas D.PAS README a.pas b/ x.pas.bak"},
      {"*.pas", ".hidden.pas C.pas D.PAS a.pas"},
      {" ; *.pas ; ;", ".hidden.pas C.pas D.PAS a.pas"},
      {"*.pas;^a*;^.*", "C.pas D.PAS"},
      {"^*.pas", "README b/ x.pas.bak"},
      {"?.pas", "C.pas D.PAS a.pas"},
      {"b;readme", "README b/"},
      {"*.txt", ""},
  };
  for (const Case& c : cases) {
    auto listing = NewFolderListing(dir.Path(), c.masks);
    EXPECT_EQ(Names(*listing, true), c.names) << "'" << c.masks << "'";
  }
}

// The file filter leaves out plain files only: folders, and links (to a file
// or a folder) whatever their names, are listed as without it.
TEST_F(ListingTest, TheFileFilterLeavesOutPlainFilesOnly) {
  // This filter respects letter case, unlike the masks, so D.PAS is missing from the expected
  // names.
  auto pas_only = [](const std::string& name) { return name.ends_with(".pas"); };
#ifndef _WIN32
  // The link points to a plain file and its name fails the filter, yet it must be listed.
  std::filesystem::create_symlink(dir.File("README"), dir.File("link.txt"));
  const char* expected = ".hidden.pas C.pas a.pas b/ link.txt";
#else
  const char* expected = ".hidden.pas C.pas a.pas b/";
#endif
  auto listing = NewFolderListing(dir.Path(), "*", kPlainFileAttribute, pas_only);
  EXPECT_EQ(Names(*listing, true), expected);
}

TEST_F(ListingTest, PathsAndFailures) {
  std::string path = dir.Path();
  // Takes off the trailing separator so that the listing has to add it.
  path.pop_back();
  auto listing = NewFolderListing(path, "*");
  EXPECT_EQ(listing->Path, dir.Path());  // the separator is added
  EXPECT_EQ(listing->Count(), 7);

  EXPECT_EQ(NewFolderListing("", "*")->Count(), 0);
  // An empty path stays empty; a separator added to it would name the root folder.
  EXPECT_EQ(NewFolderListing("", "*")->Path, "");
  auto missing = NewFolderListing(dir.File("missing"), "*");
  EXPECT_EQ(missing->Count(), 0);
  EXPECT_EQ(NewFolderListing(dir.File("a.pas"), "*")->Count(), 0);  // a file is no folder

  // A filter without the plain-file bit asks for entries having all its bits.
  EXPECT_EQ(Names(*NewFolderListing(dir.Path(), "*", kFolderAttribute), true), "b/");
}

TEST(FolderListingSort, FoldersFirstThenNamesThenSizes) {
  TempFolder dir;
  std::filesystem::create_directory(dir.File("b"));
  WriteFile(dir.File("a.pas"), "x");
  WriteFile(dir.File("C.pas"), "x");
  auto listing = NewFolderListing(dir.Path(), "*.*;*");
  // Both masks match the two files, and the sorted result must not show them twice.
  SortListing(*listing);
  // Letter case is ignored in sorting: by byte values C.pas would come before a.pas.
  EXPECT_EQ(Names(*listing, false), "b/ a.pas C.pas");

  TempFolder more;
  for (const char* folder : {"Zeta", "alpha", "Mid"})
    std::filesystem::create_directory(more.File(folder));
  // Five bytes here against two in B.TXT, so the size decides between two names that are equal
  // without letter case.
  WriteFile(more.File("b.txt"), "12345");
  WriteFile(more.File("a"), "");
  WriteFile(more.File("Ab"), "");
#ifdef _WIN32
  // A Windows folder cannot hold two names that differ only in letter case.
  const char* expected = "alpha/ Mid/ Zeta/ a Ab b.txt";
#else
  WriteFile(more.File("B.TXT"), "12");  // the same name without letter case: the smaller first
  const char* expected = "alpha/ Mid/ Zeta/ a Ab B.TXT b.txt";
#endif
  listing = NewFolderListing(more.Path(), "*");
  SortListing(*listing);
  EXPECT_EQ(Names(*listing, false), expected);
}

TEST(FolderListingSort, LinksAreListedOnceAndNeverAsFolders) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#endif
  TempFolder dir;
  std::filesystem::create_directory(dir.File("real"));
  WriteFile(dir.File("real/u.pas"), "x");
  // The link leads back to its own folder. If it were listed as a folder, a walk through
  // subfolders would go round in it.
  std::filesystem::create_directory_symlink(dir.Path(), dir.File("loop"));
  // A link without a target must still be listed rather than dropped.
  std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling.pas"));
  auto listing = NewFolderListing(dir.Path(), "*");
  SortListing(*listing);
  EXPECT_EQ(Names(*listing, false), "real/ dangling.pas loop");
}

}  // namespace
}  // namespace scrivane
