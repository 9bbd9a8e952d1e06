/*
 * Runs the platform layer against the real operating system: programs are started, files and links
 * are made in temporary folders, locks are taken and signals raised. Tests with several inputs
 * walk a table of cases and print the case when a check fails. The file tests set up a folder,
 * make one platform call, then look at the disk by other means, so a wrong result cannot vouch for
 * itself. POSIX and Windows branches differ where links, FIFOs, modes or signals behave
 * differently. The stop handlers are state of the whole process, so the test that installs them
 * also removes them before it ends.
 */
#include "support/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "../common/file_io.h"
#include "../common/temp_folder.h"
#include "support/calendar_time.h"

namespace scrivane {
namespace {

using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WriteFile;

TEST(Platform, CompareNamesNoCase) {
  // The order is by character, not by number: "Unit2" comes after "unit10" because '2' is greater
  // than '1'. An empty name comes before "a".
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
    // Only the sign of the result counts, so any positive value folds to 1 and any negative one to
    // -1: for r = 7 this gives 1 - 0, for r = -7 it gives 0 - 1.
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
  // The shell does start here, so the false result comes from its exit status 3; in the next two
  // calls there is no program to start.
  EXPECT_FALSE(platform::RunProgram("sh", {"-c", "exit 3"}));
  EXPECT_FALSE(platform::RunProgram("no-such-program-for-scrivane", {}));
  EXPECT_FALSE(platform::RunProgram("", {}));
  // With -c, the first argument after the script becomes $0, so the script writes to the path
  // without any quoting by the caller.
  EXPECT_TRUE(platform::RunProgram("sh", {"-c", "echo x > \"$0\"", dir.File("out.txt")}));
  EXPECT_EQ(ReadFile(dir.File("out.txt")), "x\n");
  // What the program prints is not the user's to read (an opener's
  // complaints about every browser it tried), and it reads nothing.
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  // The script ends with 0 only if read finds the end of input at once. A line waiting there would
  // make it exit with 1 and the call return false, so this one check covers standard input while
  // the two captures cover the output.
  EXPECT_TRUE(platform::RunProgram(
      "sh", {"-c", "echo noise; echo noise >&2; if read line; then exit 1; fi; exit 0"}));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}
#endif

// Only requests that start nothing visible: a program told to end at once.
TEST(Platform, ShellOpenReportsWhetherTheRequestWasAccepted) {
  // An empty verb must give the same answer as "open" for the same target, and an empty target is
  // refused on both platforms.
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
  // The explicit length keeps the bytes after the NUL, which would otherwise end the literal after
  // "a". The CR LF pair and the 0xFF byte would show any text-mode translation or character
  // conversion.
  const std::string bytes("a\0\r\n\xff", 5);
  std::string reason;
  ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("f"), bytes, false, reason)) << reason;
  // Old content in the buffer shows that reading replaces the string and does not append to it.
  std::string read = "stale";
  ASSERT_TRUE(platform::ReadWholeFile(dir.File("f"), read));
  EXPECT_EQ(read, bytes);
  // One byte replaces five, so a write that failed to shorten the file would leave "z" followed by
  // old bytes.
  ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("f"), "z", true, reason)) << reason;
  ASSERT_TRUE(platform::ReadWholeFile(dir.File("f"), read));
  EXPECT_EQ(read, "z");
  EXPECT_FALSE(platform::ReadWholeFile(dir.File("missing"), read));
  EXPECT_FALSE(platform::ReplaceWholeFile(dir.File("no/such/f"), "z", false, reason));
  EXPECT_FALSE(reason.empty());
}

// The names in the folder, the temporary files of a replacing write among
// them.
std::vector<std::string> Names(const test_support::TempFolder& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted to make them comparable with
  // an expected list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Platform, ReplacingAFileNeverWritesThroughWhatIsInItsPlace) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links and FIFOs need POSIX";
#else
  namespace fs = std::filesystem;
  // Each plant function puts something at page.htm before the write; the second folder serves as
  // the place that a link points to.
  struct Case {
    const char* what;
    std::function<void(const test_support::TempFolder& dir, const test_support::TempFolder& out)>
        plant;
  } cases[] = {
      {"nothing there", [](auto&, auto&) {}},
      {"an old file", [](auto& dir, auto&) { WriteFile(dir.File("page.htm"), "old and longer"); }},
      {"a link to a file outside",
       [](auto& dir, auto& out) { fs::create_symlink(out.File("target"), dir.File("page.htm")); }},
      {"a dangling link outside",
       [](auto& dir, auto& out) { fs::create_symlink(out.File("new"), dir.File("page.htm")); }},
      {"a FIFO", [](auto& dir, auto&) { ::mkfifo(dir.File("page.htm").c_str(), 0666); }},
  };
  for (const Case& c : cases) {
    // Both folders are new for each case, so nothing planted earlier can affect the list of names
    // checked at the end.
    test_support::TempFolder dir, outside;
    WriteFile(outside.File("target"), "outside");
    c.plant(dir, outside);
    std::string reason;
    ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("page.htm"), "new", false, reason))
        << c.what << ": " << reason;
    // Refuse is what makes this check strict: a link left in place would fail it, although reading
    // through that link could still show the right text.
    EXPECT_TRUE(platform::IsRegularFile(dir.File("page.htm"), platform::Links::Refuse)) << c.what;
    EXPECT_EQ(ReadFile(dir.File("page.htm")), "new") << c.what;
    EXPECT_EQ(ReadFile(outside.File("target")), "outside") << c.what;
    // Writing through the dangling link would create this file, so its absence shows that the link
    // itself was replaced.
    EXPECT_FALSE(fs::exists(outside.File("new"))) << c.what;
    // The list has to match exactly, so a temporary file left beside page.htm fails the case.
    EXPECT_EQ(Names(dir), std::vector<std::string>{"page.htm"}) << c.what;
  }
#endif
}

TEST(Platform, AReplaceThatCannotHappenLeavesTheOldFileAndNoTemporaryFile) {
  test_support::TempFolder dir;
  std::filesystem::create_directory(dir.File("folder.htm"));
  // The file inside lets the last check of this test see that the folder was neither emptied nor
  // replaced.
  WriteFile(dir.File("folder.htm/inside"), "kept");
  // The long name has 304 characters, more than the 255 that common file systems allow for one
  // component. The last path has no parent folder, and the check of names below also shows that
  // none is created for it.
  struct Case {
    const char* what;
    std::string path;
  } cases[] = {
      {"a folder in the file's place", dir.File("folder.htm")},
      {"a name too long for the file system", dir.File(std::string(300, 'n') + ".htm")},
      {"a missing folder", dir.File("missing/page.htm")},
  };
  for (const Case& c : cases) {
    // The reason starts empty in each case, so a message from an earlier failure cannot satisfy
    // the check.
    std::string reason;
    EXPECT_FALSE(platform::ReplaceWholeFile(c.path, "new", false, reason)) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
    EXPECT_EQ(Names(dir), std::vector<std::string>{"folder.htm"}) << c.what;
  }
  EXPECT_EQ(ReadFile(dir.File("folder.htm/inside")), "kept");
}

TEST(Platform, ReadingTakesRegularFilesOnlyAndTellsTheTimeOfWhatItRead) {
  test_support::TempFolder dir;
  WriteFile(dir.File("unit.pas"), "unit u;");
  std::filesystem::create_directory(dir.File("folder.pas"));
  std::string content;
  platform::FileRead read;
  ASSERT_TRUE(
      platform::ReadRegularFile(dir.File("unit.pas"), content, platform::Links::Refuse, &read));
  EXPECT_EQ(content, "unit u;");
  TCalendarTime listed;
  ASSERT_TRUE(platform::FileLastWriteTime(dir.File("unit.pas"), listed));
  // Comparing with a separate query by path shows that the time reported along with the content is
  // that of the file on disk.
  EXPECT_EQ(CompareDateTimes(read.last_write, listed), 0);
  EXPECT_FALSE(
      platform::ReadRegularFile(dir.File("folder.pas"), content, platform::Links::Follow, &read));
  EXPECT_FALSE(read.error.empty());
  EXPECT_FALSE(platform::IsRegularFile(dir.File("folder.pas"), platform::Links::Follow));
#ifndef _WIN32
  // A FIFO is refused at once: nobody ever writes to it.
  ASSERT_EQ(::mkfifo(dir.File("fifo.pas").c_str(), 0666), 0);
  // The folder's refusal left a message here; clearing it makes sure that the text checked next
  // belongs to the FIFO. A plain blocking open for reading would wait for a writer and hang the
  // test.
  read.error.clear();
  EXPECT_FALSE(
      platform::ReadRegularFile(dir.File("fifo.pas"), content, platform::Links::Follow, &read));
  EXPECT_EQ(read.error, "not a regular file");
  EXPECT_FALSE(platform::IsRegularFile(dir.File("fifo.pas"), platform::Links::Follow));
  // A link is followed or refused, as asked.
  std::filesystem::create_symlink(dir.File("unit.pas"), dir.File("link.pas"));
  EXPECT_TRUE(
      platform::ReadRegularFile(dir.File("link.pas"), content, platform::Links::Follow, &read));
  EXPECT_FALSE(
      platform::ReadRegularFile(dir.File("link.pas"), content, platform::Links::Refuse, &read));
  EXPECT_TRUE(platform::IsRegularFile(dir.File("link.pas"), platform::Links::Follow));
  EXPECT_FALSE(platform::IsRegularFile(dir.File("link.pas"), platform::Links::Refuse));
#endif
}

// A file larger than the bound is refused by its size, before anything is
// read: a sparse file of 100 GB takes no memory.
TEST(Platform, AFileLargerThanTheBoundIsRefusedBeforeItIsRead) {
  test_support::TempFolder dir;
  WriteFile(dir.File("small.pas"), "0123456789");
  WriteFile(dir.File("huge.pas"), "");
#ifdef _WIN32
  // Just past the bound: the runtime of Windows sizes files below 2 GB only.
  std::filesystem::resize_file(dir.File("huge.pas"), (uint64_t{64} << 20) + 1);
#else
  // The size is 107,374,182,400 bytes, which needs the 64-bit operand: shifting a plain int that
  // far would overflow.
  std::filesystem::resize_file(dir.File("huge.pas"), uint64_t{100} << 30);
#endif
  // The bound is inclusive: ten bytes pass a bound of 10 and fail a bound of 9. The huge file is
  // tried against 64 << 20, which is 67,108,864 bytes.
  struct Case {
    const char* name;
    uint64_t bound;
    bool read;
  } cases[] = {
      {"small.pas", 10, true}, {"small.pas", 9, false}, {"huge.pas", uint64_t{64} << 20, false}};
  for (const Case& c : cases) {
    std::string content = "stale";
    platform::FileRead read;
    EXPECT_EQ(platform::ReadRegularFile(dir.File(c.name), content, platform::Links::Follow, &read,
                                        c.bound),
              c.read)
        << c.name << " " << c.bound;
    // A refusal for size must set the flag as well as an error text, so that a caller can tell it
    // from other failures; a successful read leaves both unset.
    EXPECT_EQ(read.too_large, !c.read) << c.name << " " << c.bound;
    EXPECT_EQ(read.error.empty(), c.read) << c.name << " " << c.bound;
    if (c.read) {
      EXPECT_EQ(content, "0123456789");
    }
    // Capacity is checked and not size, because a large buffer that was allocated and then cleared
    // would show a size of zero but keep its memory.
    EXPECT_LT(content.capacity(), size_t{1} << 20) << "nothing was held of " << c.name;
  }
}

// Every name of one file leads to one real path and one identity; another
// file of the same bytes has another identity.
TEST(Platform, LocatingAFileResolvesEveryNameOfIt) {
  namespace fs = std::filesystem;
  test_support::TempFolder dir;
  WriteFile(dir.File("src/x.inc"), "x");
  WriteFile(dir.File("src/twin.inc"), "x");
  const std::string sep(1, platform::PathSeparator());
  std::string real, twin_real;
  platform::FileIdentity id, twin;
  ASSERT_TRUE(platform::LocateFile(dir.File("src/x.inc"), real, id));
  ASSERT_TRUE(platform::LocateFile(dir.File("src/twin.inc"), twin_real, twin));
  EXPECT_FALSE(id == twin);
  // The expected value goes through canonical because the temporary folder may itself be reached
  // through a link, as on systems where /tmp is one.
  EXPECT_EQ(fs::path(real), fs::canonical(dir.File("src/x.inc")));
  std::vector<std::string> names = {
      dir.File("src" + sep + "." + sep + "x.inc"),
      dir.File("src" + sep + ".." + sep + "src" + sep + "x.inc"),
  };
#ifndef _WIN32
  // These cover a link to the file and a link in the middle of the path. The hard link is left out
  // of the list below because it has a real path of its own, and only its identity can match.
  fs::create_symlink(dir.File("src/x.inc"), dir.File("link.inc"));
  fs::create_symlink(dir.File("src"), dir.File("folder"));
  fs::create_hard_link(dir.File("src/x.inc"), dir.File("hard.inc"));
  names.push_back(dir.File("link.inc"));
  names.push_back(dir.File("folder/x.inc"));
#endif
  for (const std::string& name : names) {
    std::string r;
    platform::FileIdentity i;
    ASSERT_TRUE(platform::LocateFile(name, r, i)) << name;
    EXPECT_EQ(r, real) << name;
    EXPECT_TRUE(i == id) << name;
  }
#ifndef _WIN32
  std::string hard_real;
  platform::FileIdentity hard;
  ASSERT_TRUE(platform::LocateFile(dir.File("hard.inc"), hard_real, hard));
  EXPECT_TRUE(hard == id) << "a hard link is the same file under a name of its own";
#endif
  std::string folder_real;
  platform::FileIdentity folder;
  EXPECT_TRUE(platform::LocateFile(dir.File("src"), folder_real, folder));
  // Folders can be located too, and their real path comes without a trailing separator; otherwise
  // this concatenation would hold two in a row.
  EXPECT_EQ(folder_real + sep + "x.inc", real);
  EXPECT_FALSE(platform::LocateFile(dir.File("missing.inc"), folder_real, folder));
}

// A replaced file keeps its permissions (and, where the program may give
// them, its owner and group): a private file stays private, a read-only
// one read-only. A new file gets the usual ones.
TEST(Platform, AReplacedFileKeepsItsPermissions) {
  namespace fs = std::filesystem;
  test_support::TempFolder dir;
  std::string reason;
#ifdef _WIN32
  WriteFile(dir.File("ro.htm"), "old");
  fs::permissions(dir.File("ro.htm"), fs::perms::owner_write, fs::perm_options::remove);
  ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("ro.htm"), "new", false, reason)) << reason;
  EXPECT_EQ(ReadFile(dir.File("ro.htm")), "new");
  EXPECT_EQ(fs::status(dir.File("ro.htm")).permissions() & fs::perms::owner_write, fs::perms::none);
  // DeleteFile fails on a read-only file, so the permission is given back before the folder is
  // cleaned up.
  fs::permissions(dir.File("ro.htm"), fs::perms::owner_write, fs::perm_options::add);
#else
  ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("fresh.htm"), "new", false, reason)) << reason;
  // POSIX offers no call that only reads the mask: umask sets a new one and returns the old, so it
  // is set to 0 and put back at once. With a mask of 022, the fresh file must have 0666 & ~022,
  // which is 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st;
  ASSERT_EQ(::stat(dir.File("fresh.htm").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
  // The third argument is true for 0600 alone, and the mode has to survive with either value. 0444
  // checks that a file without write permission can be replaced, 0755 that the execute bits are
  // kept.
  for (mode_t mode : {0600, 0444, 0640, 0755}) {
    WriteFile(dir.File("page.htm"), "old");
    ASSERT_EQ(::chmod(dir.File("page.htm").c_str(), mode), 0);
    ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("page.htm"), "new", mode == 0600, reason))
        << reason;
    EXPECT_EQ(ReadFile(dir.File("page.htm")), "new");
    ASSERT_EQ(::stat(dir.File("page.htm").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
  }
  // Root may hand on another owner and group.
  if (::geteuid() == 0) {
    // Giving a file to another owner takes privileges, so an ordinary user's run skips this part.
    ASSERT_EQ(::chown(dir.File("page.htm").c_str(), 65534, 65534), 0);
    ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("page.htm"), "newer", false, reason)) << reason;
    ASSERT_EQ(::stat(dir.File("page.htm").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
#endif
}

TEST(Platform, AFileLockHasOneHolderAtATime) {
  test_support::TempFolder dir;
  const std::string path = dir.File(".lock");
  intptr_t first = -1, second = -1;
  std::string reason;
  ASSERT_EQ(platform::AcquireFileLock(path, false, first, reason), platform::LockState::Held)
      << reason;
  // Both attempts come from one process, so the lock has to belong to its handle: a lock owned by
  // the process as a whole would be granted again. Without waiting, the answer is Busy at once.
  EXPECT_EQ(platform::AcquireFileLock(path, false, second, reason), platform::LockState::Busy);
  platform::ReleaseFileLock(first);
  // This call is allowed to wait, but the lock is free after the release and it returns directly;
  // a release without effect would make it hang.
  ASSERT_EQ(platform::AcquireFileLock(path, true, second, reason), platform::LockState::Held)
      << reason;
  platform::ReleaseFileLock(second);
#ifndef _WIN32
  // A planted link is never followed to create or hold a file elsewhere.
  test_support::TempFolder outside;
  std::filesystem::create_symlink(outside.File("made"), dir.File("planted"));
  EXPECT_EQ(platform::AcquireFileLock(dir.File("planted"), false, first, reason),
            platform::LockState::Failed);
  EXPECT_FALSE(std::filesystem::exists(outside.File("made")));
#endif
}

// SIGINT and SIGTERM become requests: the first signal is kept, and each
// request is taken once. A wait for a lock that another holds gives up at
// a request instead of waiting on.
TEST(Platform, StopSignalsBecomeRequestsAndEndALockWait) {
  platform::InstallStopHandlers();
  EXPECT_EQ(platform::StopSignal(), 0);
  EXPECT_FALSE(platform::TakeStopRequest());
  // raise returns only after the handler has run in this thread, so the checks that follow need no
  // waiting.
  std::raise(SIGTERM);
  EXPECT_EQ(platform::StopSignal(), SIGTERM);
  EXPECT_TRUE(platform::TakeStopRequest());
  EXPECT_FALSE(platform::TakeStopRequest());
  // The second signal makes a new request to take, while StopSignal still names the first one,
  // SIGTERM.
  std::raise(SIGINT);
  EXPECT_EQ(platform::StopSignal(), SIGTERM);
  EXPECT_TRUE(platform::TakeStopRequest());
  platform::RemoveStopHandlers();
  // Removing the handlers also forgets the kept signal, so the second half of the test starts from
  // a clean state.
  EXPECT_EQ(platform::StopSignal(), 0);

  test_support::TempFolder dir;
  const std::string path = dir.File(".lock");
  intptr_t held = -1;
  std::string reason;
  // The lock stays held until after the join, so the waiter can only come back by giving up.
  ASSERT_EQ(platform::AcquireFileLock(path, false, held, reason), platform::LockState::Held);
  platform::InstallStopHandlers();
  std::atomic<bool> waiting{false};
  // Starting from Held means that Failed can only have come from the waiter. A plain variable is
  // enough because join orders the thread's write before the read below.
  platform::LockState state = platform::LockState::Held;
  std::thread waiter([&] {
    intptr_t handle = -1;
    std::string why;
    waiting = true;
    state = platform::AcquireFileLock(path, true, handle, why);
  });
  while (!waiting) std::this_thread::yield();
  // The flag is set just before the call, so it shows only that the thread is about to ask for the
  // lock; the pause gives it time to be waiting inside.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
#ifdef _WIN32
  std::raise(SIGTERM);
#else
  // The signal goes to the waiting thread, as it goes to the program's one
  // thread while start-up waits.
  ::pthread_kill(waiter.native_handle(), SIGTERM);
#endif
  // A wait that ignored the request would never end, and the test would hang here instead of
  // failing a check.
  waiter.join();
  EXPECT_EQ(state, platform::LockState::Failed);
  platform::RemoveStopHandlers();
  platform::ReleaseFileLock(held);
}

TEST(Platform, DeviceNamesAreReservedOnWindowsOnly) {
  // Case does not matter, and neither does anything after the first dot: "nul.txt.htm" counts as
  // "nul". In the second list "com10" has one digit too many, and the others merely contain a
  // device name as part of a longer one.
  const char* devices[] = {"con.htm", "CON", "Aux.htm", "nul.txt.htm", "com1.htm", "LPT9.htm"};
  const char* names[] = {"console.htm", "com10.htm", "tcon.htm", "con_pas.htm", "top_con.htm"};
#ifdef _WIN32
  const bool reserved = true;
#else
  const bool reserved = false;
#endif
  for (const char* name : devices) EXPECT_EQ(platform::IsDeviceFileName(name), reserved) << name;
  for (const char* name : names) EXPECT_FALSE(platform::IsDeviceFileName(name)) << name;
}

}  // namespace
}  // namespace scrivane
