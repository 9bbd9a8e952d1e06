/*
 * Checks how TConfigFile reads INI text and how it changes a file without disturbing the rest of
 * it. The object is built on a file name, Section picks the section, and the same Config calls
 * either read a value or, in Write mode, store their second argument. Changes stay in memory until
 * Flush, a switch back to Read mode or the end of the object, so many tests put the object in a
 * block of its own and read the file after it. Names of sections and keys match in any letter
 * case.
 */
#include "support/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "support/text.h"

namespace scrivane {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

TEST(ConfigFile, ReadRules) {
  struct Case {
    // An expected "default" means the key was not found, as opposed to an empty text, which is a
    // key with nothing after the equals sign. The contents with a zero byte give their length, 19,
    // because a string built from a plain literal would stop at that byte.
    std::string content, section, key, expected;
  } cases[] = {
      {"[Settings]\r\nTitle=My Help\r\n", "Settings", "Title", "My Help"},
      {"[SETTINGS]\r\n  title =  x y \t\r\n", "settings", "TITLE",
       "x y"},  // no case, blanks trimmed
      {"[Settings]\r\nTitle=x\r\n", "Colors", "Title", "default"},
      {"[Settings]\r\nTitle=x\r\n", "Settings", "Other", "default"},
      {"Title=x\r\n", "Settings", "Title", "default"},            // no section header
      {"[S]\r\nTitle\r\nTitle2=y\r\n", "S", "Title", "default"},  // a line without "="
      {"[S]\r\n;Title=x\r\n", "S", "Title", "default"},           // a comment
      {"[S]\r\n =x\r\n", "S", "", "default"},                     // no key before "="
      {"[S]\r\nA=\r\n", "S", "A", ""},                            // present but empty
      {"[S]\r\nA=x=y\r\n", "S", "A", "x=y"},
      {"[S]\nA=1\nB=2\n", "S", "B", "2"},                      // LF line ends
      {"[S]\rA=1\rB=2", "S", "B", "2"},                        // CR line ends
      {"[S]\r\nA=1\r\nA=2\r\n", "S", "A", "1"},                // the first line of a key wins
      {"[S]\r\nA=1\r\n[s]\r\nA=2\r\nB=3\r\n", "S", "A", "1"},  // the first section wins
      {"[S] ; main\r\nA=1\r\n", "S", "A", "1"},
      {"[S\r\nA=1\r\n", "S", "A", "default"},                           // no "]": no header
      {std::string("[S]\r\nA=ab\0cd\r\nB=2\r\n", 19), "S", "A", "ab"},  // a code 0 ends the value
      {std::string("[S]\r\nA=ab\0cd\r\nB=2\r\n", 19), "S", "B", "2"},   // and nothing else
      // A long value is kept whole.
      {"[S]\r\nA=" + std::string(100000, 'v') + "\r\n", "S", "A", std::string(100000, 'v')},
      // A byte-order mark is no part of the first line.
      {"\xEF\xBB\xBF[Settings]\r\nTitle=Marked\r\n", "Settings", "Title", "Marked"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    WriteFile(dir.File("Scrivane.ini"), c.content);
    TConfigFile file(dir.File("Scrivane.ini"));
    file.Section = c.section;
    EXPECT_EQ(file.ConfigText(c.key, "default"), c.expected) << c.content;
  }
}

TEST(ConfigFile, NumbersAndBooleans) {
  TempFolder dir;
  WriteFile(dir.File("Scrivane.ini"),
            "[S]\r\nTwo=2\r\nYes=yes\r\nZero=0\r\nNeg=-12ab\r\nBlank= 7\r\n");
  TConfigFile file(dir.File("Scrivane.ini"));
  file.Section = "S";
  struct Case {
    // Leading digits count and the rest is ignored, so -12ab reads as -12. A text without a
    // number, such as yes, is 0 and not the default, because the key is there. A flag is true when
    // its number is not 0.
    const char* key;
    int32_t number;
    bool flag;
  } cases[] = {{"Two", 2, true},
               {"Yes", 0, false},
               {"Zero", 0, false},
               {"Neg", -12, true},
               {"Blank", 7, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(file.ConfigInt(c.key, 99), c.number) << c.key;
    // The default is the opposite of the expected flag, so a call that merely handed back its
    // default would fail.
    EXPECT_EQ(file.ConfigBool(c.key, !c.flag), c.flag) << c.key;
  }
  EXPECT_EQ(file.ConfigInt("Missing", 99), 99);
  EXPECT_TRUE(file.ConfigBool("Missing", true));
  EXPECT_FALSE(file.ConfigBool("Missing", false));
}

// A number that does not fit is an error of its key, told once: the key
// counts as missing, where it used to wrap round (4294967296 read as 0).
TEST(ConfigFile, ANumberThatDoesNotFitCountsAsMissingWithAWarning) {
  TempFolder dir;
  WriteFile(dir.File("Scrivane.ini"),
            "[S]\r\nBig=99999999999999\r\nWraps=4294967296\r\nMax=2147483647\r\n");
  TConfigFile file(dir.File("Scrivane.ini"));
  file.Section = "S";
  testing::internal::CaptureStderr();
  EXPECT_EQ(file.ConfigInt("Big", 5), 5);
  // The same key in another letter case gets its own default but no second warning.
  EXPECT_EQ(file.ConfigInt("big", 6), 6);
  // 4294967296 is 2^32, which cut down to 32 bits would be 0 and so false. Asking with both
  // defaults shows that the default decides.
  EXPECT_TRUE(file.ConfigBool("Wraps", true));
  EXPECT_FALSE(file.ConfigBool("Wraps", false));
  // The largest value that fits, 2^31 - 1, is read normally and adds nothing to the warnings
  // compared below.
  EXPECT_EQ(file.ConfigInt("Max", 0), INT32_MAX);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            dir.File("Scrivane.ini") +
                ": Big=99999999999999 in [S] is too large a number to read; the key counts as "
                "missing.\n" +
                dir.File("Scrivane.ini") +
                ": Wraps=4294967296 in [S] is too large a number to read; the key counts as "
                "missing.\n");
}

// A count of numbered keys says no more than the keys there: a count of
// 2^31 - 1 costs what the file holds, not 2^31 lookups.
TEST(ConfigFile, ACountIsBoundedByTheKeysThere) {
  struct Case {
    // The result is the smaller of the stated count and the unbroken run of keys from File1 on. A
    // count of 5 with File1 and File3 gives 1, because File2 is missing. A count that is negative,
    // absent or too large to read gives 0, even with File1 there.
    std::string lines;
    int32_t count;
  } cases[] = {
      {"FileCount=2\r\nFile1=a\r\nFile2=b\r\nFile3=c\r\n", 2},
      {"FileCount=3\r\nFile1=a\r\nFile2=b\r\nFile3=c\r\n", 3},
      {"FileCount=2147483647\r\nFile1=a\r\nFile2=b\r\n", 2},
      {"FileCount=5\r\nFile1=a\r\nFile3=c\r\n", 1},  // the keys one after the other
      {"FileCount=-4\r\nFile1=a\r\n", 0},
      {"File1=a\r\n", 0},
      {"FileCount=99999999999999\r\nFile1=a\r\n", 0},
      {"FileCount=2\r\nFILE1=a\r\nfile2=b\r\n", 2},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    WriteFile(dir.File("Scrivane.ini"), "[Source]\r\n" + c.lines);
    TConfigFile file(dir.File("Scrivane.ini"));
    file.Section = "Source";
    // The count that does not fit prints a warning, which is caught and dropped here. The capture
    // has to be ended in each turn, since GoogleTest allows one at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(file.ConfigCount("FileCount", "File"), c.count) << c.lines;
    testing::internal::GetCapturedStderr();
  }
}

// A file that starts with a UTF-8 byte-order mark keeps it, and its first
// section is found and changed in place, not added again.
TEST(ConfigFile, AByteOrderMarkIsReadAndKept) {
  TempFolder dir;
  WriteFile(dir.File("Scrivane.ini"), "\xEF\xBB\xBF[Settings]\r\nTitle=Mine\r\n[Colors]\r\n");
  {
    TConfigFile file(dir.File("Scrivane.ini"));
    file.Section = "Settings";
    EXPECT_EQ(file.ConfigText("Title", "default"), "Mine");
    file.SetMode(TConfigMode::Write);
    file.ConfigText("Title", "Changed");
  }
  // Were the mark taken as part of the first line, the header would not be recognised and a second
  // [Settings] would stand at the end.
  EXPECT_EQ(ReadFile(dir.File("Scrivane.ini")),
            "\xEF\xBB\xBF[Settings]\r\nTitle=Changed\r\n[Colors]\r\n");
}

TEST(ConfigFile, MissingFileReadsDefaultsAndIsCreatedByTheFirstWrite) {
  TempFolder dir;
  {
    TConfigFile file(dir.File("Scrivane.ini"));
    file.Section = "Source";
    EXPECT_EQ(file.ConfigText("SourcePath", "here"), "here");
    // There is no section to erase, so the object has no change to write when it ends.
    file.EraseSection();
  }
  EXPECT_FALSE(
      std::filesystem::exists(dir.File("Scrivane.ini")));  // nothing changed, nothing written
  {
    TConfigFile file(dir.File("Scrivane.ini"));
    file.SetMode(TConfigMode::Write);
    file.Section = "Source";
    EXPECT_EQ(file.ConfigText("SourcePath", "/src/"), "/src/");
    EXPECT_EQ(file.ConfigInt("FileCount", -3), -3);
    EXPECT_TRUE(file.ConfigBool("UseJavaScript", true));
    EXPECT_FALSE(file.ConfigBool("Other", false));
  }
  // The missing header is added before its first key, keys follow in the order of the calls, and
  // flags are stored as 1 or 0.
  EXPECT_EQ(ReadFile(dir.File("Scrivane.ini")),
            "[Source]\r\nSourcePath=/src/\r\nFileCount=-3\r\nUseJavaScript=1\r\nOther=0\r\n");
}

TEST(ConfigFile, WritesKeepEverythingElse) {
  const std::string original =
      "; made by hand\r\n"
      "[Source]\r\n"
      "SourcePath=/old/\r\n"
      "; the result\r\n"
      "  resultpath = /out/ \r\n"
      "\r\n"
      "[Custom]\r\n"
      "Unknown=kept\r\n";
  struct Case {
    const char* what;
    void (*change)(TConfigFile&);
    std::string expected;
  } cases[] = {
      {"replace in place",
       [](TConfigFile& f) {
         // The name given in capitals finds the existing section and key, and the file keeps its
         // own spelling of both.
         f.Section = "SOURCE";
         f.ConfigText("SOURCEPATH", "/new/");
       },
       "; made by hand\r\n[Source]\r\nSourcePath=/new/\r\n; the result\r\n  resultpath = /out/ "
       "\r\n\r\n"
       "[Custom]\r\nUnknown=kept\r\n"},
      {"add after the last key of the section",
       [](TConfigFile& f) {
         // New keys go below resultpath, the last key, and above the blank line, so the gap before
         // [Custom] stays where it was.
         f.Section = "Source";
         f.ConfigInt("FileCount", 2);
         f.ConfigText("File1", "a.pas,1.01.2001 00:00:00");
       },
       "; made by hand\r\n[Source]\r\nSourcePath=/old/\r\n; the result\r\n  resultpath = /out/ \r\n"
       "FileCount=2\r\nFile1=a.pas,1.01.2001 00:00:00\r\n\r\n[Custom]\r\nUnknown=kept\r\n"},
      {"add a missing section at the end",
       [](TConfigFile& f) {
         f.Section = "Colors";
         f.ConfigText("HLink", "008080");
       },
       original + "[Colors]\r\nHLink=008080\r\n"},
      {"erase a section",
       [](TConfigFile& f) {
         f.Section = "source";
         // Erasing takes the header, the keys and also the comment and blank line inside the
         // section; the comment above the header stays. The write that follows finds no section
         // and adds one at the end, spelt as Section gives it.
         f.EraseSection();
         f.ConfigText("SourcePath", "/new/");
       },
       "; made by hand\r\n[Custom]\r\nUnknown=kept\r\n[source]\r\nSourcePath=/new/\r\n"},
      {"a value cannot start lines of its own",
       [](TConfigFile& f) {
         f.Section = "Custom";
         // The value is cut at its first line break, so just x is stored and the real [Source]
         // keeps its path.
         f.ConfigText("Unknown", "x\r\n[Source]\r\nSourcePath=/evil/");
       },
       "; made by hand\r\n[Source]\r\nSourcePath=/old/\r\n; the result\r\n  resultpath = /out/ "
       "\r\n\r\n"
       "[Custom]\r\nUnknown=x\r\n"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    WriteFile(dir.File("Scrivane.ini"), original);
    {
      TConfigFile file(dir.File("Scrivane.ini"));
      file.SetMode(TConfigMode::Write);
      c.change(file);
    }
    EXPECT_EQ(ReadFile(dir.File("Scrivane.ini")), c.expected) << c.what;
  }
}

TEST(ConfigFile, MalformedFilesSurviveAWrite) {
  struct Case {
    // The key lands after the last key of the section, so it goes above the trailing comment ;c.
    // With two [S] headers it goes into the first, though that one is empty, since reading looks
    // there too. A zero byte ends a value when read but is kept when the file is written.
    std::string content, expected;
  } cases[] = {
      {"A=1\r\nno equals\r\n", "A=1\r\nno equals\r\n[S]\r\nK=v\r\n"},  // no header at all
      {"[S]\nA=1\n;c\n", "[S]\r\nA=1\r\nK=v\r\n;c\r\n"},               // LF line ends become CR LF
      {"[S]\rA=1", "[S]\r\nA=1\r\nK=v\r\n"},
      {std::string("[S]\r\nA=a\0b\r\n", 12), std::string("[S]\r\nA=a\0b\r\nK=v\r\n", 17)},
      {"[S]\r\nA=" + std::string(3000, 'v') + "\r\n",
       "[S]\r\nA=" + std::string(3000, 'v') + "\r\nK=v\r\n"},
      {"[S]\r\n[S]\r\nA=2\r\n", "[S]\r\nK=v\r\n[S]\r\nA=2\r\n"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    WriteFile(dir.File("Scrivane.ini"), c.content);
    {
      TConfigFile file(dir.File("Scrivane.ini"));
      file.SetMode(TConfigMode::Write);
      file.Section = "S";
      file.ConfigText("K", "v");
    }
    EXPECT_EQ(ReadFile(dir.File("Scrivane.ini")), c.expected) << c.content;
  }
}

TEST(ConfigFile, UnchangedValuesLeaveTheFileAlone) {
  TempFolder dir;
  const std::string content = "[Settings]\r\n Title = Orvik Help \r\nUseWebdings=1\r\n";
  WriteFile(dir.File("Scrivane.ini"), content);
  {
    TConfigFile file(dir.File("Scrivane.ini"));
    file.SetMode(TConfigMode::Write);
    file.Section = "Settings";
    // The stored value equals what the key already reads as, so the line keeps its blanks instead
    // of becoming Title=Orvik Help.
    file.ConfigText("Title", "Orvik Help");
    file.ConfigBool("UseWebdings", true);
    file.Section = "Missing";
    file.EraseSection();
  }
  EXPECT_EQ(ReadFile(dir.File("Scrivane.ini")), content);
}

TEST(ConfigFile, SwitchingToReadWritesAtOnce) {
  TempFolder dir;
  TConfigFile file(dir.File("Scrivane.ini"));
  file.SetMode(TConfigMode::Write);
  file.Section = "Settings";
  file.ConfigText("Title", "Now");
  EXPECT_EQ(ReadFile(dir.File("Scrivane.ini")), "");  // still in memory
  file.SetMode(TConfigMode::Read);
  EXPECT_EQ(ReadFile(dir.File("Scrivane.ini")), "[Settings]\r\nTitle=Now\r\n");
  EXPECT_EQ(file.ConfigText("Title", "default"), "Now");
  EXPECT_EQ(file.Mode(), TConfigMode::Read);
}

TEST(ConfigFile, AFileThatIsThereButCannotBeReadIsNeverWritten) {
  test_support::TempFolder dir;
  // A folder under the file's name is a simple way to have something that exists but cannot be
  // read as a file.
  std::filesystem::create_directory(dir.File("Scrivane.ini"));
  TConfigFile file(dir.File("Scrivane.ini"));
  EXPECT_FALSE(file.ReadError.empty());
  file.SetMode(TConfigMode::Write);
  file.Section = "Settings";
  file.ConfigText("Title", "New");
  EXPECT_FALSE(file.Flush());
  EXPECT_NE(file.WriteError.find("could not be read"), std::string::npos) << file.WriteError;
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("Scrivane.ini")));
  // A missing file is no such case: it reads as empty and is created.
  TConfigFile missing(dir.File("Other.ini"));
  EXPECT_EQ(missing.ReadError, "");
}

TEST(ConfigFile, AFailedWriteSaysWhyAndKeepsTheOldFile) {
  test_support::TempFolder dir;
  WriteFile(dir.File("Scrivane.ini"), "; my notes\r\n[Settings]\r\nTitle=Old\r\n");
  TConfigFile file(dir.File("Scrivane.ini"));
  // The file's name now names a folder that is not there.
  file.FileName = dir.File("gone/Scrivane.ini");
  file.SetMode(TConfigMode::Write);
  file.Section = "Settings";
  file.ConfigText("Title", "New");
  EXPECT_FALSE(file.Flush());
  EXPECT_FALSE(file.WriteError.empty());
  EXPECT_EQ(ReadFile(dir.File("Scrivane.ini")), "; my notes\r\n[Settings]\r\nTitle=Old\r\n");
  // The failed Flush did not drop the change: with the name put right, a second call writes it,
  // and the comment in the file is still there.
  file.FileName = dir.File("Scrivane.ini");
  EXPECT_TRUE(file.Flush());
  EXPECT_EQ(ReadFile(dir.File("Scrivane.ini")), "; my notes\r\n[Settings]\r\nTitle=New\r\n");
}

TEST(ConfigFile, ManyKeysRoundTrip) {
  TempFolder dir;
  const int n = 20000;
  {
    TConfigFile file(dir.File("Scrivane.ini"));
    file.SetMode(TConfigMode::Write);
    file.Section = "Settings";
    file.ConfigText("Title", "T");
    file.Section = "Source";
    file.EraseSection();
    for (int i = 1; i <= n; ++i)
      file.ConfigText("File" + IntToText(i), "u" + IntToText(i) + ".pas");
    file.ConfigInt("FileCount", n);
    file.Section = "Settings";
    // [Settings] now has the long [Source] section behind it, so this key must be put in the
    // middle of the file and not at its end.
    file.ConfigText("After", "A");
  }
  // A new object reads from the disk, so the values checked are those of the file and not those
  // left in memory.
  TConfigFile file(dir.File("Scrivane.ini"));
  file.Section = "source";
  ASSERT_EQ(file.ConfigInt("filecount", 0), n);
  for (int i = 1; i <= n; ++i)
    ASSERT_EQ(file.ConfigText("FILE" + IntToText(i), ""), "u" + IntToText(i) + ".pas") << i;
  file.Section = "Settings";
  EXPECT_EQ(file.ConfigText("Title", ""), "T");
  EXPECT_EQ(file.ConfigText("After", ""), "A");
}

}  // namespace
}  // namespace scrivane
