#include "pascal/includes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "support/files.h"
#include "support/platform.h"
#include "support/source_reader.h"

namespace scrivane {
namespace {

// The text with every "/" turned into the platform's separator, and back.
std::string Native(std::string text) {
  for (char& c : text)
    if (c == '/') c = platform::PathSeparator();
  return text;
}
std::string Generic(std::string text) {
  for (char& c : text)
    if (c == platform::PathSeparator()) c = '/';
  return text;
}

// The expanded lines joined with "|", then each warning after " ! " with
// `root` left out of its paths.
std::string Outline(const TSourceUnit& unit, const TIncludeResult& result,
                    const std::string& root) {
  std::string out = unit.Lines.JoinedText();
  for (size_t i; (i = out.find("\r\n")) != std::string::npos;) out.replace(i, 2, "|");
  for (std::string w : result.Warnings) {
    for (size_t i; (i = w.find(root)) != std::string::npos;) w.erase(i, root.size());
    out += " ! " + Generic(w);
  }
  for (const TMissingInclude& m : result.Missing)
    out += " ! " + m.Name + " missing in " + FileNamePart(m.Including);
  return out;
}

// A unit file and its include files in a folder held in memory; the unit is
// loaded and its includes expanded with the folder's "src" as source folder.
class IncludesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& relative) { return Native("/lib/" + relative); }
  void Write(const std::string& relative, const std::string& text) {
    files.Add(Path(relative), text, TCalendarTime{2001, 3, 0, 7, 14, 7, 9, 0});
  }
  std::string Expand(const std::string& unit_text) {
    Write("src/sub/u.pas", unit_text);
    TSourceUnit unit;
    LoadUnitFile(unit, files, Path("src/sub/u.pas"));
    result = ExpandIncludes(unit, files, Path("src/"));
    return Outline(unit, result, Path(""));
  }
  MemorySourceReader files;
  TIncludeResult result;
};

TEST_F(IncludesTest, IncludedLinesStandInPlace) {
  Write("src/sub/a.inc", "const A = 1;\n{* A. }");
  // b.inc is found in the source folder; the nested.inc beside it is taken,
  // not the one beside the unit.
  Write("src/b.inc", "{$I nested}\nvar B: Integer;");
  Write("src/nested.inc", "type M = Byte;");
  Write("src/sub/nested.inc", "type N = Byte;");
  Write("src/sub/c d.inc", "procedure C;");
  Write("src/sub/lower.inc", "const L = 2;");
  Write("src/sub/whole.pas", "unit Whole;\ninterface\nimplementation\nend.");
  struct Case {
    const char* unit;
    const char* expanded;
  } cases[] = {
      {"unit U; interface\n{$I a.inc}\nimplementation",
       "unit U; interface|{$I a.inc}|const A = 1;|{* A. }|implementation|"},
      // Nested includes look beside the including file first.
      {"{$INCLUDE b.inc}", "{$INCLUDE b.inc}|{$I nested}|type M = Byte;|var B: Integer;|"},
      {"(*$i 'c d.inc'*) x", "(*$i 'c d.inc'*)|procedure C;|                 x|"},
      {"{$I LOWER.INC}{$I a}", "{$I LOWER.INC}{$I a}|const L = 2;|const A = 1;|{* A. }|"},
      // Switches, compile-time texts, whole units and includes after the
      // implementation keyword are left alone.
      {"{$I+}{$I-,R+}{$I %DATE%}{$I whole.pas}", "{$I+}{$I-,R+}{$I %DATE%}{$I whole.pas}|"},
      {"interface implementation {$I a.inc}", "interface implementation {$I a.inc}|"},
      // A branch holding only "implementation" before the interface's branch
      // ends nothing.
      {"interface {$IFDEF W} implementation {$ELSE}\n{$I a.inc}\nimplementation {$ENDIF}",
       "interface {$IFDEF W} implementation {$ELSE}|{$I a.inc}|const A = 1;|{* A. }|"
       "implementation {$ENDIF}|"},
      {"{ {$I a.inc} } x := '{$I a.inc}';", "{ {$I a.inc} } x := '{$I a.inc}';|"},
      {"{$I gone.inc}\nX\n{$I b.inc}{$I gone.inc}",
       "{$I gone.inc}|X|{$I b.inc}{$I gone.inc}|{$I nested}|type M = Byte;|var B: Integer;| ! "
       "gone.inc missing in u.pas ! gone.inc missing in u.pas"},
      // Inside the source folder any spelling reaches a file.
      {"{$I ../sub/./a.inc}", "{$I ../sub/./a.inc}|const A = 1;|{* A. }|"},
      {"{$I /lib/src/nested.inc}", "{$I /lib/src/nested.inc}|type M = Byte;|"},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.unit), c.expanded) << c.unit;
}

// Every expanded line knows the file and the 1-based line it comes from
// ("file:line" below, the file by its name): a line cut at a directive is
// its own line on both sides, included lines count in their own file, a
// file included twice is one file, and a unit without includes keeps no
// origins at all.
TEST_F(IncludesTest, EveryExpandedLineKnowsItsFileAndLine) {
  Write("src/sub/a.inc", "const A = 1;\n{$I b.inc}\nconst A2 = 2;");
  Write("src/sub/b.inc", "type B = Byte;");
  auto origins = [&](const std::string& text) {
    Expand(text);
    TSourceUnit unit;
    LoadUnitFile(unit, files, Path("src/sub/u.pas"));
    ExpandIncludes(unit, files, Path("src/"));
    std::string out;
    for (const TLineOrigin& o : unit.LineOrigins)
      out += Generic(unit.OriginFiles[static_cast<size_t>(o.File)]).substr(13) + ":" +
             std::to_string(o.Line + 1) + " ";
    return out;
  };
  EXPECT_EQ(origins("unit U;\ninterface\n{$I a.inc}\nvar V: Integer;"),
            "u.pas:1 u.pas:2 u.pas:3 a.inc:1 a.inc:2 b.inc:1 a.inc:3 u.pas:4 ");
  EXPECT_EQ(origins("{$I b.inc} x\n{$I b.inc}"), "u.pas:1 b.inc:1 u.pas:1 u.pas:2 b.inc:1 ");
  EXPECT_EQ(origins("unit U;\ninterface\nvar V: Integer;"), "");
  EXPECT_EQ(origins("{$I gone.inc}\nvar V: Integer;"), "");
}

// A file being read is known by its identity, whatever name reaches it:
// each spelling of a cycle is refused at its first step, with a warning
// naming the including file and the one already being read.
TEST_F(IncludesTest, FilesAreRecordedOnceAndEverySpellingOfACycleEnds) {
  Write("src/sub/a.inc", "const A = 1;");
  Write("src/sub/self.inc", "{$I self.inc}\nconst S = 1;");
  Write("src/sub/dot.inc", "const D = 1; {$I ./dot.inc} {$I ./dot.inc}");
  Write("src/sub/up.inc", "{$I ../sub//up.inc}");
  Write("src/sub/ping.inc", "{$I pong.inc}");
  Write("src/sub/pong.inc", "{$I ../sub/ping}");
  const std::string again = ", which is being read already; it is not read again";
  EXPECT_EQ(Expand("{$I a.inc}{$I a.inc}\n{$I self.inc}"),
            "{$I a.inc}{$I a.inc}|const A = 1;|const A = 1;|{$I self.inc}|{$I self.inc}|const S "
            "= 1;| ! src/sub/self.inc: include file 'self.inc' is src/sub/self.inc" +
                again);
  ASSERT_EQ(result.Files.size(), 2u);
  EXPECT_EQ(result.Files[0].Path, Path("src/sub/a.inc"));
  EXPECT_EQ(result.Files[1].Path, Path("src/sub/self.inc"));
  EXPECT_GT(result.Files[0].Time.Year, 2000);
  struct Case {
    const char* unit;
    std::string expanded;
  } cases[] = {
      {"{$I dot.inc}",
       "{$I dot.inc}|const D = 1; {$I ./dot.inc} {$I ./dot.inc}|"
       " ! src/sub/dot.inc: include file './dot.inc' is src/sub/dot.inc" +
           again + " ! src/sub/dot.inc: include file './dot.inc' is src/sub/dot.inc" + again},
      {"{$I up.inc}",
       "{$I up.inc}|{$I ../sub//up.inc}| ! src/sub/up.inc: include file "
       "'../sub//up.inc' is src/sub/up.inc" +
           again},
      {"{$I ping.inc}",
       "{$I ping.inc}|{$I pong.inc}|{$I ../sub/ping}| ! src/sub/pong.inc: "
       "include file '../sub/ping' is src/sub/ping.inc" +
           again},
      // The unit itself is being read too.
      {"{$I ./u.pas}",
       "{$I ./u.pas}| ! src/sub/u.pas: include file './u.pas' is src/sub/u.pas" + again},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.unit), c.expanded) << c.unit;
}

// Nothing outside the source folder is read, however the name leaves it:
// the text of the machine never goes into a help that may be published.
TEST_F(IncludesTest, AnIncludeThatLeavesTheSourceFolderIsRefused) {
  files.Add(Native("/etc/passwd"), "root:x:0:0");
  Write("etc/passwd", "root:x:0:0");
  Write("srcx/near.inc", "const Near = 1;");  // a folder whose name starts like it
  const std::string refused = ", outside the source folder; it is not read";
  struct Case {
    const char* unit;
    std::string expanded;
  } cases[] = {
      {"const P = {$I ../../../../etc/passwd} ;",
       "const P = {$I ../../../../etc/passwd} ;| ! src/sub/u.pas: include file "
       "'../../../../etc/passwd' is /etc/passwd" +
           refused},
      {"{$I ../../etc/passwd}",
       "{$I ../../etc/passwd}| ! src/sub/u.pas: include file "
       "'../../etc/passwd' is etc/passwd" +
           refused},
      {"{$I /etc/passwd}",
       "{$I /etc/passwd}| ! src/sub/u.pas: include file '/etc/passwd' is /etc/passwd" + refused},
      {"{$I ../../srcx/near.inc}",
       "{$I ../../srcx/near.inc}| ! src/sub/u.pas: include file '../../srcx/near.inc' is "
       "srcx/near.inc" +
           refused},
  };
  for (const Case& c : cases) EXPECT_EQ(Expand(c.unit), c.expanded) << c.unit;
  EXPECT_TRUE(result.Files.empty());
}

// Twenty-four files that each include the next twice would add 2^24 copies
// of the last: the unit's includes stop at the bound, with one warning, and
// the unit's own text goes on.
TEST_F(IncludesTest, WhatTheIncludesAddToOneUnitIsBounded) {
  for (int i = 0; i < 24; ++i) {
    std::string next = "d" + std::to_string(i + 1) + ".inc";
    Write("src/sub/d" + std::to_string(i) + ".inc",
          i == 23 ? "const Last = 1;" : "{$I " + next + "}{$I " + next + "}");
  }
  std::string out = Expand("{$I d0.inc}\nconst Own = 2;\n{$I a.inc}");
  const std::string bound =
      "' is not read, nor any include after it: the includes of "
      "src/sub/u.pas would add more than 16 MB or 4096 files";
  ASSERT_TRUE(out.ends_with(bound)) << out.substr(out.size() - std::min<size_t>(out.size(), 300));
  EXPECT_EQ(result.Warnings.size(), 1u);
  EXPECT_NE(out.find("|const Own = 2;|{$I a.inc}|"), std::string::npos);
  size_t copies = 0;
  for (size_t at = out.find("const Last"); at != std::string::npos;
       at = out.find("const Last", at + 1))
    ++copies;
  EXPECT_GT(copies, 0u);
  EXPECT_LT(copies, size_t(kMaxIncludeReads));
  EXPECT_EQ(result.Files.size(), 24u);

  // The text bound: three files of 6 MB add 12 MB, the third would pass 16.
  const std::string six_mb(6 << 20, 'x');
  Write("src/big1.inc", six_mb);
  Write("src/big2.inc", six_mb);
  Write("src/big3.inc", six_mb);
  Write("src/sub/a.inc", "const A = 1;");
  out = Expand("{$I big1.inc}{$I big2.inc}\n{$I big3.inc}{$I a.inc}\nconst Own = 2;");
  EXPECT_EQ(std::count(out.begin(), out.end(), 'x'), 2 * six_mb.size()) << "two of three read";
  EXPECT_EQ(out.find("const A"), std::string::npos) << "an include after the bound";
  EXPECT_NE(out.find("|const Own = 2;|"), std::string::npos);
  EXPECT_TRUE(out.ends_with(" ! src/sub/u.pas: include file 'big3.inc" + bound))
      << out.substr(out.size() - 200);
}

// A file larger than a source may be is skipped, and named; the includes
// after it are read.
TEST_F(IncludesTest, AnIncludeLargerThanASourceMayBeIsSkippedAndNamed) {
  Write("src/sub/a.inc", "const A = 1;");
  Write("src/huge.inc", std::string(kMaxSourceFileBytes + 1, ' '));
  EXPECT_EQ(Expand("{$I huge}{$I a.inc}"),
            "{$I huge}{$I a.inc}|const A = 1;| ! src/sub/u.pas: include file 'huge' (src/huge.inc) "
            "is larger than 64 MB, the most a source file may hold; it is not read");
}

#ifndef _WIN32
// On a disk the same holds through links: a link to a file being read is
// that file, a hard link too, and a link that leads out of the source
// folder is refused; a link that stays inside is read.
TEST(IncludesOnDisk, LinksAreFollowedToWhatTheyName) {
  namespace fs = std::filesystem;
  test_support::TempFolder root;
  auto write = [&](const std::string& name, const std::string& text) {
    test_support::WriteFile(root.File(name), text);
  };
  write("outside/secret.inc", "const Secret = 1;");
  write("src/x.inc", "const X = 1; {$I link.inc} {$I hard.inc}");
  write("src/inner/kept.inc", "const Kept = 1;");
  fs::create_symlink(root.File("src/x.inc"), root.File("src/link.inc"));
  fs::create_hard_link(root.File("src/x.inc"), root.File("src/hard.inc"));
  fs::create_symlink(root.File("outside/secret.inc"), root.File("src/secret.inc"));
  fs::create_symlink(root.File("outside"), root.File("src/out"));
  fs::create_symlink("inner/kept.inc", root.File("src/kept.inc"));
  write("src/u.pas",
        "unit U; interface\n{$I x.inc}\n{$I secret.inc}{$I out/secret.inc}\n{$I kept.inc}");
  TSourceUnit unit;
  DiskSourceReader reader;
  ASSERT_TRUE(LoadUnitFile(unit, reader, root.File("src/u.pas")));
  TIncludeResult result = ExpandIncludes(unit, reader, root.File("src/"));
  std::string real_root = fs::canonical(root.Root()).string() + "/";
  std::string out = Outline(unit, result, real_root);
  for (size_t i; (i = out.find(root.Path())) != std::string::npos;)
    out.erase(i, root.Path().size());
  EXPECT_EQ(
      out,
      "unit U; interface|{$I x.inc}|const X = 1; {$I link.inc} {$I hard.inc}|{$I secret.inc}{$I "
      "out/secret.inc}|{$I kept.inc}|const Kept = 1;|"
      " ! src/x.inc: include file 'link.inc' is src/x.inc, which is being read already; it is "
      "not read again"
      " ! src/x.inc: include file 'hard.inc' is src/x.inc, which is being read already; it is "
      "not read again"
      " ! src/u.pas: include file 'secret.inc' is outside/secret.inc, outside the source "
      "folder; it is not read"
      " ! src/u.pas: include file 'out/secret.inc' is outside/secret.inc, outside the source "
      "folder; it is not read");
}
#endif

TEST_F(IncludesTest, EveryLineKnowsTheFileAndLineItComesFrom) {
  Write("src/sub/a.inc", "const A = 1;\n{$I b.inc}\nconst A2 = 2;");
  Write("src/sub/b.inc", "const B = 1;");
  Write("src/sub/u.pas", "unit U;\ninterface\n{$I a.inc} const C = 3;\nimplementation");
  TSourceUnit unit;
  LoadUnitFile(unit, files, Path("src/sub/u.pas"));
  unit.Name = "U";
  ExpandIncludes(unit, files, Path("src/"));
  std::vector<std::string> places;
  for (int line = 0; line < unit.Lines.Count(); ++line) places.push_back(UnitPlace(unit, line));
  const std::string u = "Unit U (" + Path("src/sub/u.pas") + ", line ";
  const std::string a = "Unit U (" + Path("src/sub/a.inc") + ", line ";
  const std::string b = "Unit U (" + Path("src/sub/b.inc") + ", line ";
  // The rest of the including line keeps its own place.
  EXPECT_EQ(places, (std::vector<std::string>{u + "1)", u + "2)", u + "3)", a + "1)", a + "2)",
                                              b + "1)", a + "3)", u + "3)", u + "4)"}));
  // A unit that includes nothing has its own lines only.
  TSourceUnit plain;
  LoadUnitFile(plain, files, Path("src/sub/b.inc"));
  ExpandIncludes(plain, files, Path("src/"));
  EXPECT_TRUE(plain.LineOrigins.empty());
  EXPECT_EQ(UnitPlace(plain, 0), "Unit  (" + Path("src/sub/b.inc") + ", line 1)");
}

}  // namespace
}  // namespace scrivane
