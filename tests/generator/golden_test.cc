// End to end: the example library in examples/ is generated into a fresh
// folder by the generation run, and every file written is compared byte for
// byte with the reviewed sites kept in data/golden-own-settings/ (the
// example's own Scrivane.ini) and data/golden/ (the default settings); so is
// the small library of newer Pascal in data/modern/ (dotted unit names, a
// .pp unit with an include file, generics, helpers, strict visibility,
// nested types, operators, directives, conditional groups, a byte-order
// mark), with data/golden-modern/; and both libraries in the modern theme,
// with data/golden-theme-example/ and data/golden-theme-newer/. Each site is written on one thread,
// on four, and on four into a memory sink, and must be the same bytes every time. On a mismatch the
// first differing file is shown as a unified diff.
//
// To take a changed output as the new expected site (after reviewing it):
//   SCRIVANE_UPDATE_GOLDEN=1 generator_tests --gtest_filter='Golden*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "generator/run.h"
#include "output/page_sink.h"
#include "support/config_file.h"
#include "support/run_observer.h"
#include "support/settings.h"
#include "support/source_reader.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;

struct SourceLibrary {
  fs::path folder;
  std::vector<std::string> sources;  // in the order the scan lists them
  std::string title;
  std::vector<std::string> descriptions = {};  // its description files
};

SourceLibrary Example() {
  return {fs::path(SOURCE_ROOT) / "examples",
          {"GeoBase.pas", "geoutils.pas", "ShapeList.pas", "Shapes.pas"},
          "GeoKit Help"};
}

SourceLibrary Modern() {
  return {fs::path(TEST_DATA_DIR) / "modern",
          {"Geo.Core.pas", "Geo.Legacy.pas", "geovectors.pp"},
          "Geo Help"};
}

// A library commented as libraries are, with ReadComments=1 and
// DocumentAll=1: every rule and tag of its comments shows on its pages, and
// a unit without comments takes its texts from a description file.
SourceLibrary Commented() {
  return {fs::path(TEST_DATA_DIR) / "comments",
          {"Gears.pas", "Points.pas", "Shapes.pas"},
          "Comments Help",
          {"gears.xml"}};
}

std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = test_support::ReadFile(entry.path());
  return files;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A unified diff with three lines of context, from the longest common
// subsequence of the lines (pages are small enough for the quadratic table).
std::string UnifiedDiff(const std::string& name, const std::string& expected,
                        const std::string& actual) {
  std::vector<std::string> a = SplitLines(expected), b = SplitLines(actual);
  size_t n = a.size(), m = b.size();
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
  struct Op {
    char tag;
    size_t i, j;  // positions in a and b before the operation
  };
  std::vector<Op> ops;
  size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j])
      ops.push_back({' ', i++, j++});
    else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1]))
      ops.push_back({'-', i++, j});
    else
      ops.push_back({'+', i, j++});
  }
  std::ostringstream out;
  out << "--- golden/" << name << "\n+++ generated/" << name << "\n";
  const size_t context = 3;
  size_t k = 0;
  while (k < ops.size()) {
    while (k < ops.size() && ops[k].tag == ' ') ++k;
    if (k == ops.size()) break;
    size_t start = k >= context ? k - context : 0;
    size_t end = k;  // one past the last change of the hunk
    while (end < ops.size()) {
      size_t next = end;
      while (next < ops.size() && ops[next].tag == ' ') ++next;
      if (next == ops.size() || next - end > 2 * context) break;
      end = next + 1;
      while (end < ops.size() && ops[end].tag != ' ') ++end;
    }
    size_t stop = std::min(ops.size(), end + context);
    size_t a_count = 0, b_count = 0;
    for (size_t h = start; h < stop; ++h) {
      if (ops[h].tag != '+') ++a_count;
      if (ops[h].tag != '-') ++b_count;
    }
    out << "@@ -" << ops[start].i + 1 << "," << a_count << " +" << ops[start].j + 1 << ","
        << b_count << " @@\n";
    for (size_t h = start; h < stop; ++h) {
      const std::string& text = ops[h].tag == '+' ? b[ops[h].j] : a[ops[h].i];
      out << ops[h].tag << text << "\n";
    }
    k = stop;
  }
  return out.str();
}

TEST(GoldenDiff, ShowsChangedLinesWithContext) {
  EXPECT_EQ(
      UnifiedDiff("p.htm", "a\nb\nc\nd\ne\nf\ng\nh\n", "a\nb\nc\nd\nE\nf\ng\nh\n"),
      "--- golden/p.htm\n+++ generated/p.htm\n@@ -2,7 +2,7 @@\n b\n c\n d\n-e\n+E\n f\n g\n h\n");
  EXPECT_EQ(UnifiedDiff("p.htm", "a\n", "a\nb\n"),
            "--- golden/p.htm\n+++ generated/p.htm\n@@ -1,1 +1,2 @@\n a\n+b\n");
}

// How a site is written: on how many threads, into the result folder or
// into a memory sink in front of it.
struct RunWay {
  const char* name;
  int threads;
  bool in_memory;
};
constexpr RunWay kRunWays[] = {
    {"1 thread", 1, false}, {"4 threads", 4, false}, {"4 threads into memory", 4, true}};

// The library generated with the settings of `settings_file` (none: the
// defaults, with the library's title) into a fresh folder; every file
// written, by name.
std::map<std::string, std::string> GenerateLibrary(const SourceLibrary& library,
                                                   const fs::path& settings_file, PageTheme theme,
                                                   const RunWay& way) {
  test_support::TempFolder result;

  Settings settings;
  settings.Theme = theme;
  settings.SourcePath = library.folder.string() + "/";
  settings.ResultPath = result.Path();
  settings.Title = library.title;
  if (!settings_file.empty()) {
    TConfigFile file(settings_file.string());
    file.Section = "Settings";
    settings.Title = file.ConfigText("Title", settings.Title);
    settings.UseWebdings = file.ConfigBool("UseWebdings", settings.UseWebdings);
    settings.ReadComments = file.ConfigBool("ReadComments", settings.ReadComments);
    settings.DocumentAll = file.ConfigBool("DocumentAll", settings.DocumentAll);
  }
  settings.GenerationDate.Year = 2024;
  settings.GenerationDate.Month = 2;
  settings.GenerationDate.Day = 14;
  for (const std::string& name : library.descriptions)
    settings.DescriptionFiles.push_back(settings.SourcePath + name);
  TFileList files;
  for (const std::string& source : library.sources) files.push_back(TSourceFile{source, {}, true});
  // A class picture in the result folder, as a user would put it there.
  test_support::WriteFile(result.File("tcircle.gif"), "GIF89a");

  DiskSourceReader reader;
  DiskPageSink disk(result.Path());
  MemoryPageSink memory(&disk);
  RunObserver observer;
  RunResult run =
      RunGeneration(settings, files, reader, way.in_memory ? static_cast<PageSink&>(memory) : disk,
                    observer, way.threads);
  EXPECT_EQ(run.outcome, RunResult::Outcome::kDone) << run.Failure;
  std::map<std::string, std::string> generated = FolderFiles(result.Root());
  for (const MemoryPageSink::File& file : memory.Files()) generated[file.name] = memory.Bytes(file);
  return generated;
}

// Seven reviewed sites: the one the example library's own Scrivane.ini
// gives (images instead of the symbol fonts), the one of the default
// settings (the Webdings and Wingdings glyphs), the site of the newer-Pascal
// library with its own settings, the one of the library commented as
// libraries are, and the modern theme's sites of the three (the newer one
// shows where declarations stand in an include file and under which
// conditions they exist, the commented one the blocks of plain text).
TEST(GoldenSite, ExampleLibraryGivesTheExpectedSites) {
  struct Case {
    const char* folder;
    SourceLibrary library;
    fs::path settings_file;
    PageTheme theme;
  };
  const fs::path own = fs::path(SOURCE_ROOT) / "examples" / "Scrivane.ini";
  const fs::path newer = fs::path(TEST_DATA_DIR) / "modern" / "Scrivane.ini";
  const Case cases[] = {
      {"golden-own-settings", Example(), own, PageTheme::kClassic},
      {"golden", Example(), fs::path(), PageTheme::kClassic},
      {"golden-modern", Modern(), newer, PageTheme::kClassic},
      {"golden-comments", Commented(), fs::path(TEST_DATA_DIR) / "comments" / "Scrivane.ini",
       PageTheme::kClassic},
      {"golden-theme-example", Example(), own, PageTheme::kModern},
      {"golden-theme-newer", Modern(), newer, PageTheme::kModern},
      {"golden-theme-comments", Commented(), fs::path(TEST_DATA_DIR) / "comments" / "Scrivane.ini",
       PageTheme::kModern},
  };
  const char* update = std::getenv("SCRIVANE_UPDATE_GOLDEN");
  for (const Case& c : cases)
    for (const RunWay& way : kRunWays) {
      SCOPED_TRACE(std::string(c.folder) + ", " + way.name);
      const fs::path golden = fs::path(TEST_DATA_DIR) / c.folder;
      std::map<std::string, std::string> generated =
          GenerateLibrary(c.library, c.settings_file, c.theme, way);

      if (update && *update == '1') {
        fs::remove_all(golden);
        fs::create_directories(golden);
        for (const auto& [name, bytes] : generated) test_support::WriteFile(golden / name, bytes);
        break;
      }

      std::map<std::string, std::string> expected = FolderFiles(golden);
      ASSERT_FALSE(expected.empty()) << "no expected site in " << golden.string();
      std::vector<std::string> missing, extra;
      for (const auto& [name, bytes] : expected)
        if (!generated.count(name)) missing.push_back(name);
      for (const auto& [name, bytes] : generated)
        if (!expected.count(name)) extra.push_back(name);
      EXPECT_TRUE(missing.empty()) << "not generated: " << ::testing::PrintToString(missing);
      EXPECT_TRUE(extra.empty()) << "not expected: " << ::testing::PrintToString(extra);
      for (const auto& [name, bytes] : expected) {
        auto found = generated.find(name);
        if (found == generated.end() || found->second == bytes) continue;
        ADD_FAILURE() << name << " differs from the expected page:\n"
                      << UnifiedDiff(name, bytes, found->second);
        break;  // the first differing file is enough to read
      }
    }
  if (update && *update == '1') GTEST_SKIP() << "expected sites rewritten in " << TEST_DATA_DIR;
}

}  // namespace
}  // namespace scrivane
