#include "support/platform.h"

#include <gtest/gtest.h>

#include <string>

#include "../common/file_io.h"
#include "../common/temp_folder.h"

namespace scrivane {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;

TEST(Platform, CompareNamesNoCase) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"a", "B", -1},         {"B", "a", 1},          {"abc", "ABC", 0},
      {"a.pas", "C.pas", -1}, {"Unit2", "unit10", 1}, {"", "a", -1},
  };
  for (const Case& c : cases) {
    int r = platform::CompareNamesNoCase(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
  }
}

#ifdef _WIN32
// The arguments' passage is covered by the quoting test of argument_line;
// here the exit status decides.
TEST(Platform, RunProgramAcceptsExitStatusZeroOnly) {
  EXPECT_TRUE(platform::RunProgram("cmd.exe", {"/c", "exit 0"}));
  EXPECT_FALSE(platform::RunProgram("cmd.exe", {"/c", "exit 3"}));
  EXPECT_FALSE(platform::RunProgram("no-such-program-for-scrivane", {}));
  EXPECT_FALSE(platform::RunProgram("", {}));
}
#else
TEST(Platform, RunProgramPassesArgumentsWithoutAShell) {
  TempFolder dir;
  // The arguments arrive one by one, blanks and shell characters untouched.
  EXPECT_TRUE(
      platform::RunProgram("sh", {"-c", "test \"$1\" = 'a b;$x' && test $# = 1", "sh", "a b;$x"}));
  EXPECT_FALSE(platform::RunProgram("sh", {"-c", "exit 3"}));
  EXPECT_FALSE(platform::RunProgram("no-such-program-for-scrivane", {}));
  EXPECT_FALSE(platform::RunProgram("", {}));
  EXPECT_TRUE(platform::RunProgram("sh", {"-c", "echo x > \"$0\"", dir.File("out.txt")}));
  EXPECT_EQ(ReadFile(dir.File("out.txt")), "x\n");
}
#endif

// Only requests that start nothing visible: a program told to end at once.
TEST(Platform, ShellOpenReportsWhetherTheRequestWasAccepted) {
  struct Case {
    const char* verb;
    const char* target;
    const char* parameter;
    bool accepted;
  } cases[] = {
#ifdef _WIN32
      {"open", "cmd.exe", "/c exit 0", true},
      {"", "cmd.exe", "/c exit 0", true},
      {"open", "no-such-program-for-scrivane.exe", "x", false},
#else
      {"open", "true", "x", true},
      {"", "true", "x", true},
      {"open", "false", "x", false},  // started, but ended with a failure
      {"open", "no-such-program-for-scrivane", "x", false},
#endif
      {"open", "", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::ShellOpen(c.verb, c.target, c.parameter, true), c.accepted)
        << c.verb << " " << c.target << " " << c.parameter;
}

TEST(Platform, WholeFiles) {
  TempFolder dir;
  const std::string bytes("a\0\r\n\xff", 5);
  std::string reason;
  ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("f"), bytes, false, reason)) << reason;
  std::string read = "stale";
  ASSERT_TRUE(platform::ReadWholeFile(dir.File("f"), read));
  EXPECT_EQ(read, bytes);
  ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("f"), "z", true, reason)) << reason;
  ASSERT_TRUE(platform::ReadWholeFile(dir.File("f"), read));
  EXPECT_EQ(read, "z");
  EXPECT_FALSE(platform::ReadWholeFile(dir.File("missing"), read));
  EXPECT_FALSE(platform::ReplaceWholeFile(dir.File("no/such/f"), "z", false, reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace scrivane
