// Faults and hostile paths, run through the built program: a result folder
// that cannot be written (read-only, full, a folder or a file where a page or
// the folder goes), links planted in the result folder, a FIFO among the
// units, unreadable sources, no units, relative folders, two instances at
// once, a unit changed while the run works, and a kill before every write
// and every rename of a run. Each case checks the exit code, the message,
// and that no byte is lost: what is on disk is the old file or the new one,
// the user's lines of Scrivane.ini survive, and the next run gives the site
// and the file of a clean run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <thread>

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "../common/file_io.h"
#include "../common/process.h"
#include "../common/summary_line.h"
#include "../common/temp_folder.h"
#include "shell/open_help.h"
#include "shell_test_util.h"

#ifdef SCRIVANE_EXE

namespace scrivane {
// A namespace of its own (not an unnamed one): the end-to-end files each
// keep a runner fixture of their own, and a unity build compiles them
// together.
namespace fault_e2e {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::SetFileTime;
using test_support::TempFolder;
using test_support::WriteFile;

using Files = std::map<std::string, std::string>;

const char kSep = static_cast<char>(fs::path::preferred_separator);

std::string UnitText(const std::string& name, const std::string& note = "") {
  return "unit " + name + ";\n{* The unit " + name + "." + note + "\n|*Usage of " + name + "\n! " +
         name + "Size;\n|*\n}\n\ninterface\n\ntype\n  T" + name +
         " = class(TObject)\n  {* A class of " + name +
         ".}\n  public\n    procedure Run;\n    {* Runs it.}\n  end;\n\nconst\n  " + name +
         "Size = 4;\n  {* The size.}\n\nimplementation\n\nprocedure T" + name +
         ".Run;\nbegin\nend;\n\nend.\n";
}

// The text with the date of each footer ("generated 7-Mar-2001") as "D".
std::string WithoutDate(std::string text) {
  const std::string mark = "generated ";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
    size_t end = at + mark.size();
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '-'))
      ++end;
    text.replace(at + mark.size(), end - at - mark.size(), "D");
  }
  return text;
}

// Every file of a folder (not its subfolders) by name, with the footer date
// of the pages taken out: the runs compared may fall on two days.
Files Snapshot(const std::string& folder) {
  Files files;
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
    std::string name = e.path().filename().string();
    if (e.is_symlink()) {
      files[name] = "<link>";
    } else if (e.is_regular_file()) {
      files[name] = WithoutDate(ReadFile(e.path().string()));
    } else {
      files[name] = "<not a file>";
    }
  }
  return files;
}

// A page list without its "# program" and "# set" lines.
std::string WithoutSets(const std::string& list) {
  std::string kept;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    end = end == std::string::npos ? list.size() : end + 1;
    std::string line = list.substr(start, end - start);
    if (!line.starts_with("# program ") && !line.starts_with("# set ")) kept += line;
    start = end;
  }
  return kept;
}

bool IsTemporary(const std::string& name) {
  return name.starts_with(".scrivane-") && name.ends_with(".tmp");
}

// Each file is whole: the one of `before` or the one of `after`.
void ExpectOldOrNew(const Files& now, const Files& before, const Files& after,
                    const std::string& label) {
  for (const auto& [name, bytes] : now) {
    // A temporary file is never read as a page, and the next run removes
    // it; a folder is one the test planted.
    if (IsTemporary(name) || bytes == "<not a file>") continue;
    auto old_one = before.find(name);
    auto new_one = after.find(name);
    bool whole = (old_one != before.end() && old_one->second == bytes) ||
                 (new_one != after.end() && new_one->second == bytes);
    // While a run writes pages, the page list is the old one without its
    // page sets, which no later run may then keep.
    if (name == ".scrivane.pages" && old_one != before.end())
      whole = whole || WithoutSets(old_one->second) == bytes;
    EXPECT_TRUE(whole) << label << ": " << name << " is neither the old nor the new file ("
                       << bytes.size() << " bytes)";
  }
  for (const auto& [name, bytes] : before) {
    if (after.count(name)) {
      EXPECT_TRUE(now.count(name)) << label << ": " << name << " was lost";
    }
  }
}

#ifndef _WIN32
// The program on PATH, or the empty text.
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string dir = rest.substr(0, colon);
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    fs::path candidate = fs::path(dir) / name;
    std::error_code error;
    if (!dir.empty() && fs::is_regular_file(candidate, error)) return candidate.string();
  }
  return std::string();
}
#endif

struct Outcome {
  int exit_code = -1;
  std::string err;  // without the summary line
  std::string opened;
  std::string summary;
};

// A small tmpfs mounted on a folder for the test (root only), unmounted when
// it goes.
struct SmallFileSystem {
  std::string path;
  std::string unavailable;  // why it could not be mounted
  SmallFileSystem(const std::string& folder, const std::string& options) : path(folder) {
#ifdef _WIN32
    (void)options;
    unavailable = "no tmpfs on Windows";
#else
    fs::create_directories(path);
    if (::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) != 0)
      unavailable = std::string("mounting a tmpfs needs root: ") + std::strerror(errno);
#endif
  }
  ~SmallFileSystem() {
#ifndef _WIN32
    if (unavailable.empty()) ::umount2(path.c_str(), MNT_DETACH);
#endif
  }
  bool Remount(const std::string& options, bool read_only) {
#ifdef _WIN32
    (void)options;
    (void)read_only;
    return false;
#else
    unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
    return ::mount(nullptr, path.c_str(), nullptr, flags, options.c_str()) == 0;
#endif
  }
};

// A documented library in src/ with its Scrivane.ini (the user's comment, a
// section of their own and a title), the help going to out/; outside/ is a
// folder the program has no business in.
class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Src());
    fs::create_directories(Outside());
    for (const char* name : {"Alpha", "Beta", "Gamma"}) AddUnit(name);
    user_ini =
        "; my notes about the help\r\n[Mine]\r\nKey=Value\r\n[Source]\r\nResultPath=" + Out() +
        "\r\n[Settings]\r\nTitle=My Library\r\nUseWebdings=0\r\n";
    WriteFile(Ini(), user_ini);
  }
  std::string Src() const { return root.File("src"); }
  std::string Out() const { return root.File("out"); }
  std::string OutFile(const std::string& name) const { return Out() + kSep + name; }
  std::string Outside() const { return root.File("outside"); }
  std::string Ini() const { return root.File("src/Scrivane.ini"); }
  void AddUnit(const std::string& name, const std::string& note = "", int day = 1) {
    std::string path = root.File("src/" + name + ".pas");
    WriteFile(path, UnitText(name, note));
    SetFileTime(path, 2001, 3, day, 14, 7, 9);
  }

  test_support::ProcessOptions Options(const std::vector<std::string>& args,
                                       const std::string& tag = "") {
    test_support::ProcessOptions o;
    o.program = SCRIVANE_EXE;
    o.args = args;
    o.env = {{"SCRIVANE_UI", "console"}, {"SCRIVANE_OPEN_LOG", root.File("open" + tag + ".log")}};
    o.stdout_path = root.File("stdout" + tag + ".txt");
    o.stderr_path = root.File("stderr" + tag + ".txt");
    fs::remove(root.File("open" + tag + ".log"));
    return o;
  }
  // Standard error with its line ends as LF (a Windows console program
  // writes CR LF).
  Outcome Collect(int exit_code, const std::string& tag = "") {
    std::string err = ReadFile(root.File("stderr" + tag + ".txt"));
    for (size_t at = err.find("\r\n"); at != std::string::npos; at = err.find("\r\n", at))
      err.erase(at, 1);
    std::string summary = test_support::TakeSummaryLine(err);
    return {exit_code, err, ReadFile(root.File("open" + tag + ".log")), summary};
  }
  Outcome Start(const std::vector<std::string>& args) {
    return Collect(test_support::RunProcess(Options(args)));
  }
  Outcome Start() { return Start({Src()}); }

  // The site and the file of a clean run, taken here at the same paths; the
  // result folder and the file are then as before.
  void CleanRun() {
    Outcome r = Start();
    ASSERT_EQ(r.exit_code, 0) << r.err;
    clean_site = Snapshot(Out());
    clean_ini = ReadFile(Ini());
    fs::remove_all(Out());
    WriteFile(Ini(), user_ini);
  }
  // The user's own lines are all still there.
  void ExpectUserLines(const std::string& label) {
    std::string ini = ReadFile(Ini());
    for (const char* kept : {"; my notes about the help\r\n", "[Mine]\r\nKey=Value\r\n",
                             "Title=My Library\r\n", "UseWebdings=0\r\n"})
      EXPECT_NE(ini.find(kept), std::string::npos) << label << ": lost " << kept << "\n" << ini;
  }
  // The next run, with the fault gone, gives what a clean run gives.
  void ExpectRepairedByTheNextRun(const std::string& label) {
    Outcome r = Start();
    EXPECT_EQ(r.exit_code, 0) << label << ": " << r.err;
    EXPECT_EQ(Snapshot(Out()), clean_site) << label;
    EXPECT_EQ(ReadFile(Ini()), clean_ini) << label;
  }

  TempFolder root;
  std::string user_ini;
  Files clean_site;
  std::string clean_ini;
};

// The reasons a POSIX system gives; Windows words its own.
std::vector<std::string> Reasons(std::vector<std::string> posix) {
#ifdef _WIN32
  posix.clear();
#endif
  return posix;
}

// The message, then (where the message ends with a folder) the name of a
// file in it and ": ", then one of the reasons (any, when none is given),
// then the ending.
bool SaysWhy(const std::string& err, const std::string& message,
             const std::vector<std::string>& reasons, const std::string& ending) {
  if (err.rfind(message, 0) != 0) return false;
  std::string rest = err.substr(message.size());
  if (reasons.empty())  // any reason, on one line
    return rest.ends_with(ending) && rest.size() > ending.size() &&
           rest.find('\n') == rest.size() - 1;
  for (const std::string& reason : reasons) {
    std::string tail = reason + ending;
    if (!rest.ends_with(tail)) continue;
    std::string name = rest.substr(0, rest.size() - tail.size());
    if (name.empty() || (name.ends_with(": ") && name.find_first_of("/\\ \n") == name.size() - 1))
      return true;
  }
  return false;
}

// A write that fails ends the run: the path and the system's reason, exit
// code 1, nothing opened, the run not recorded; what is on disk is whole,
// and the next run, the fault gone, repairs everything.
TEST_F(FaultTest, AResultFolderThatCannotBeWrittenEndsTheRunAndLosesNothing) {
  CleanRun();
  struct Case {
    const char* what;
    // Plants the fault; returns why the case cannot run here (empty: it
    // runs). `mount` may be given a small file system to keep.
    std::function<std::string(std::unique_ptr<SmallFileSystem>& mount)> plant;
    std::string message;  // the start of standard error
    // The system's reasons it may give, one of them after the message (and
    // after the name of the file that failed, where the message ends with
    // the folder), followed by `ending`.
    std::vector<std::string> reasons;
    std::string ending;
    std::function<void(std::unique_ptr<SmallFileSystem>& mount)> remove;
  } cases[] = {
      {"a folder where a page goes",
       [&](auto&) {
         fs::create_directories(OutFile("beta_pas.htm/inside"));
         return std::string();
       },
       "Cannot write " + OutFile("beta_pas.htm") + ": ", Reasons({std::strerror(EISDIR)}),
       ". The run stopped; the next start runs it again.\n",
       [&](auto&) { fs::remove_all(OutFile("beta_pas.htm")); }},
      {"a file where the result folder goes",
       [&](auto&) {
         WriteFile(Out(), "a file");
         return std::string();
       },
       "Cannot create the result folder " + Out() + kSep + ": ", Reasons({std::strerror(ENOTDIR)}),
       ".\n", [&](auto&) { fs::remove(Out()); }},
      {"a read-only result folder",
       [&](std::unique_ptr<SmallFileSystem>& mount) {
#ifdef _WIN32
         (void)mount;
         return std::string("a read-only folder needs POSIX permissions here");
#else
         if (::geteuid() != 0) {
           fs::create_directories(Out());
           fs::permissions(Out(), fs::perms::owner_read | fs::perms::owner_exec);
           return std::string();
         }
         // Root writes through permissions: a file system mounted
         // read-only is what stops it.
         mount = std::make_unique<SmallFileSystem>(Out(), "size=4m");
         if (!mount->unavailable.empty()) return mount->unavailable;
         return mount->Remount("size=4m", true) ? std::string() : std::string("remount failed");
#endif
       },
       "Cannot write " + Out() + kSep,
       {std::strerror(EROFS), std::strerror(EACCES)},
       ". The run stopped; the next start runs it again.\n",
       [&](std::unique_ptr<SmallFileSystem>& mount) {
         if (mount) {
           mount->Remount("size=4m", false);
         } else {
           fs::permissions(Out(), fs::perms::owner_all);
         }
       }},
      {"a full file system",
       [&](std::unique_ptr<SmallFileSystem>& mount) {
         // Room for a few of the pages, not for all of them.
         mount = std::make_unique<SmallFileSystem>(Out(), "size=40k");
         return mount->unavailable;
       },
       "Cannot write " + Out() + kSep,
       {std::strerror(ENOSPC)},
       ". The run stopped; the next start runs it again.\n",
       [&](std::unique_ptr<SmallFileSystem>& mount) { mount->Remount("size=4m", false); }},
  };
  for (const Case& c : cases) {
    fs::remove_all(Out());
    WriteFile(Ini(), user_ini);
    std::unique_ptr<SmallFileSystem> mount;
    std::string unavailable = c.plant(mount);
    if (!unavailable.empty()) {
      std::cout << "[ SKIPPED ] " << c.what << ": " << unavailable << "\n";
      continue;
    }
    Outcome r = Start();
    EXPECT_EQ(r.exit_code, 1) << c.what << ": " << r.err;
    EXPECT_TRUE(SaysWhy(r.err, c.message, c.reasons, c.ending)) << c.what << ": " << r.err;
    EXPECT_EQ(r.opened, "") << c.what;
    ExpectUserLines(c.what);
    EXPECT_EQ(ReadFile(Ini()).find("FileCount"), std::string::npos) << c.what << ": recorded";
    Files written = Snapshot(Out());
    ExpectOldOrNew(written, {}, clean_site, c.what);
    for (const auto& [name, bytes] : written) {
      EXPECT_FALSE(IsTemporary(name)) << c.what << ": " << name << " left behind";
      EXPECT_FALSE(bytes.empty() && name != ".scrivane.lock") << c.what << ": " << name;
    }
    c.remove(mount);
    ExpectRepairedByTheNextRun(c.what);
  }
}

TEST_F(FaultTest, LinksInTheResultFolderAreReplacedNeverWrittenThrough) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need a privilege on Windows";
#else
  CleanRun();
  fs::create_directories(Out());
  WriteFile(Outside() + "/secret.htm", "the user's file");
  fs::create_symlink(Outside() + "/secret.htm", OutFile("tbeta.htm"));
  fs::create_symlink(Outside() + "/made.htm", OutFile("main_tbeta.htm"));  // dangling
  fs::create_symlink(Outside() + "/made.gif", OutFile("TREE.gif"));        // dangling
  Outcome r = Start();
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFile(Outside() + "/secret.htm"), "the user's file");
  EXPECT_EQ(Snapshot(Outside()), (Files{{"secret.htm", "the user's file"}}));
  EXPECT_EQ(Snapshot(Out()), clean_site);
  EXPECT_EQ(ReadFile(Ini()), clean_ini);

  // A link in the lock file's place stops the start before anything.
  fs::remove_all(Out());
  WriteFile(Ini(), user_ini);
  fs::create_directories(Out());
  fs::create_symlink(Outside() + "/lock", OutFile(".scrivane.lock"));
  r = Start();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "Cannot lock the result folder with " + OutFile(".scrivane.lock") +
                       ": a symbolic link is in its place.\n");
  EXPECT_FALSE(fs::exists(Outside() + "/lock"));
  EXPECT_EQ(ReadFile(Ini()), user_ini);
#endif
}

TEST_F(FaultTest, OnlyRegularFilesAreReadAsUnitsAndWhatCannotBeReadIsTold) {
#ifdef _WIN32
  GTEST_SKIP() << "FIFOs and permissions need POSIX";
#else
  CleanRun();
  // A FIFO named like a unit would hold a reader forever.
  ASSERT_EQ(::mkfifo(root.File("src/Fifo.pas").c_str(), 0666), 0);
  Outcome r = Start();
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, Src() + kSep + "Fifo.pas is not a regular file; it is not read as a unit.\n");
  EXPECT_EQ(Snapshot(Out()), clean_site);
  fs::remove(root.File("src/Fifo.pas"));

  // An unreadable unit and an unreadable subfolder are told and left out;
  // the unit is not recorded, so every start tries it again. Root reads
  // anything: the program then runs as nobody.
  std::vector<std::string> run_as;
  if (::geteuid() == 0) {
    std::string setpriv = FindProgram("setpriv");
    if (setpriv.empty()) GTEST_SKIP() << "running as root without setpriv to drop the rights";
    run_as = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const std::string& folder : {root.Root().string(), Src(), Outside()})
      fs::permissions(folder, fs::perms::all);
  }
  fs::remove_all(Out());
  WriteFile(Ini(), user_ini + "Subfolders=1\r\n");
  WriteFile(root.File("src/sub/Delta.pas"), UnitText("Delta"));
  fs::permissions(root.File("src/sub"), fs::perms::none);
  fs::permissions(root.File("src/Beta.pas"), fs::perms::none);
  fs::permissions(Ini(), fs::perms::all);
  for (int start = 0; start < 2; ++start) {
    test_support::ProcessOptions o = Options({Src()});
    if (!run_as.empty()) {
      o.args.insert(o.args.begin(), o.program);
      o.args.insert(o.args.begin(), run_as.begin() + 1, run_as.end());
      o.program = run_as[0];
      fs::create_directories(Out());
      fs::permissions(Out(), fs::perms::all);
    }
    r = Collect(test_support::RunProcess(o));
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.err, "Cannot list the folder " + Src() + kSep + "sub" + kSep +
                         ": Permission denied; its units are left out.\n"
                         "Cannot read the unit " +
                         Src() + kSep + "Beta.pas: Permission denied; it is left out.\n")
        << "start " << start;
    EXPECT_TRUE(fs::exists(OutFile("alpha_pas.htm")));
    EXPECT_FALSE(fs::exists(OutFile("beta_pas.htm")));
    std::string ini = ReadFile(Ini());
    EXPECT_NE(ini.find("File1=Alpha.pas,"), std::string::npos) << ini;
    EXPECT_NE(ini.find("File2=Gamma.pas,"), std::string::npos) << ini;
    EXPECT_NE(ini.find("FileCount=2\r\n"), std::string::npos) << ini;
    ExpectUserLines("unreadable unit");
  }
  fs::permissions(root.File("src/sub"), fs::perms::owner_all);
  fs::permissions(root.File("src/Beta.pas"), fs::perms::owner_read | fs::perms::owner_write);
#endif
}

TEST_F(FaultTest, NoUnitsIsSaidWithTheFolderAndThePatternsAndNothingOpens) {
  for (const char* name : {"Alpha", "Beta", "Gamma"})
    fs::remove(root.File(std::string("src/") + name + ".pas"));
  WriteFile(root.File("src/notes.txt"), "no unit");
  Outcome r = Start();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "No Pascal units (*.pas, *.pp) in " + Src() + kSep +
                       " (Subfolders=1 in Scrivane.ini searches its subfolders too); nothing is "
                       "generated or opened.\n");
  EXPECT_EQ(r.opened, "");
  EXPECT_FALSE(fs::exists(OutFile("index.htm")));
  ExpectUserLines("no units");
  EXPECT_EQ(ReadFile(Ini()).find("FileCount"), std::string::npos);
}

TEST_F(FaultTest, RecordedFoldersMeanTheSameFromAnyWorkingFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "the start in another working folder goes through /bin/sh";
#else
  // The program started in `cwd` with the source folder as typed there.
  auto start_in = [&](const std::string& cwd, const std::string& folder) {
    test_support::ProcessOptions o = Options({});
    o.program = "/bin/sh";
    o.args = {"-c", "cd \"$0\" && exec \"$1\" \"$2\"", cwd, SCRIVANE_EXE, folder};
    return Collect(test_support::RunProcess(o));
  };
  // A relative ResultPath in the file means a folder beside the file, and
  // stays relative; the relative source folder is recorded absolute.
  WriteFile(Ini(), "; my notes about the help\r\n[Source]\r\nResultPath=../help\r\n");
  fs::create_directories(root.File("elsewhere/deeper"));
  Outcome r = start_in(root.Root().string(), "src");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(fs::exists(root.File("help/index.htm")));
  std::string ini = ReadFile(Ini());
  EXPECT_NE(ini.find("SourcePath=" + Src() + kSep + "\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ResultPath=../help/\r\n"), std::string::npos) << ini;
  // A page that is gone shows whether a run took place: a run writes it
  // again.
  fs::remove(root.File("help/alpha_pas.htm"));
  // From elsewhere nothing changed: no run, no folder made where it starts.
  r = start_in(root.File("elsewhere/deeper"), "../../src");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(fs::exists(root.File("help/alpha_pas.htm"))) << "it ran again";
  EXPECT_TRUE(fs::is_empty(root.File("elsewhere/deeper")));
  EXPECT_EQ(r.opened, "open\tfile://" + root.File("help/index.htm") + "\t\tnormal\n");
  EXPECT_EQ(ReadFile(Ini()), ini);
#endif
}

TEST_F(FaultTest, TwoInstancesAtOnceRunOneAfterTheOtherAndKeepTheUsersFile) {
  CleanRun();
  for (int round = 0; round < 20; ++round) {
    fs::remove_all(Out());
    WriteFile(Ini(), user_ini);
    int first = test_support::StartProcess(Options({Src()}, "1"));
    int second = test_support::StartProcess(Options({Src()}, "2"));
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    Outcome a = Collect(test_support::WaitProcess(first, 120), "1");
    Outcome b = Collect(test_support::WaitProcess(second, 120), "2");
    EXPECT_EQ(a.exit_code, 0) << round << a.err;
    EXPECT_EQ(b.exit_code, 0) << round << b.err;
    // The one that waited said so, and only that.
    for (const Outcome* o : {&a, &b}) {
      if (!o->err.empty()) {
        EXPECT_EQ(o->err, "Another run of Scrivane is writing " + Out() + kSep +
                              "; waiting for it to end.\n")
            << round;
      }
    }
    EXPECT_EQ(ReadFile(Ini()), clean_ini) << round;
    EXPECT_EQ(Snapshot(Out()), clean_site) << round;
    const std::string opened =
        "open\tfile://" + FileUrlPath(Out() + kSep + "index.htm") + "\t\tnormal\n";
    EXPECT_EQ(a.opened, opened) << round;
    EXPECT_EQ(b.opened, opened) << round;
  }
}

TEST_F(FaultTest, AUnitChangedWhileTheRunWorksCountsAsChangedAtTheNextStart) {
  // Enough units for the run to take a while; under Wine every file costs
  // many times as much.
#ifdef _WIN32
  const int bulk = 300;
#else
  const int bulk = 1500;
#endif
  for (int i = 0; i < bulk; ++i) AddUnit("Bulk" + std::to_string(i));
  int pid = test_support::StartProcess(Options({Src()}));
  ASSERT_GT(pid, 0);
  // Every unit has been read once the first page is written.
  bool writing = false;
  for (int i = 0; i < 30000 && !writing; ++i) {
    writing = fs::exists(OutFile("alpha_pas.htm"));
    if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(writing);
  AddUnit("Alpha", " Changed while the run works.", 9);
  Outcome r = Collect(test_support::WaitProcess(pid, 300));
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_FALSE(ReadFile(OutFile("index.htm")).empty());
  std::string ini = ReadFile(Ini());
  EXPECT_NE(ini.find("File1=Alpha.pas,1.03.2001 14:07:09\r\n"), std::string::npos)
      << "the time of the text that was read";
  EXPECT_EQ(ReadFile(OutFile("alpha_pas.htm")).find("Changed while"), std::string::npos);
  r = Start();
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(ReadFile(OutFile("alpha_pas.htm")).find("Changed while the run works."),
            std::string::npos);
  EXPECT_NE(ReadFile(Ini()).find("File1=Alpha.pas,9.03.2001 14:07:09\r\n"), std::string::npos);
}

// The program killed just before its n-th call of `call` (write, rename),
// through strace's fault injection, so that nothing in the program knows:
// into an empty result folder or over the site of older sources. strace
// counts the calls of each thread apart: on one thread the kills fall before
// every call of the run in turn; on four, before the n-th call of each
// thread, wherever the other threads are then (over the older site, where
// pages are compared before they are replaced). Each case is a test of its
// own, so that they run side by side.
struct KillCase {
  const char* name;
  bool over_older_site;
  const char* threads;
  const char* call;
  int min_calls;  // the run makes more calls than this
};

// GoogleTest shows a case by its name.
void PrintTo(const KillCase& c, std::ostream* out) {
  *out << c.name;
}

class KillTest : public FaultTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTest, LosesNothingAndTheNextRunRepairs) {
#ifdef _WIN32
  GTEST_SKIP() << "the kill is injected with strace";
#else
  const KillCase& c = GetParam();
  std::string strace = FindProgram("strace");
  if (strace.empty()) GTEST_SKIP() << "strace is not installed";
  // Before every call; the sanitizer builds, where each run costs many
  // times as much, kill before every n-th (SCRIVANE_KILL_STRIDE=n).
  int stride = 1;
  if (const char* value = std::getenv("SCRIVANE_KILL_STRIDE"))
    stride = std::max(1, std::atoi(value));
  auto restore = [&](const Files& site, const std::string& ini) {
    fs::remove_all(Out());
    fs::create_directories(Out());
    for (const auto& [name, bytes] : site) WriteFile(OutFile(name), bytes);
    WriteFile(Ini(), ini);
  };
  ASSERT_EQ(Start().exit_code, 0);
  const Files old_site = Snapshot(Out());
  const std::string old_ini = ReadFile(Ini());
  // The sources change: a unit edited, one added. The clean run of them,
  // and the file as start-up leaves it before a run that does not finish
  // (the settings written back, the run not recorded).
  AddUnit("Beta", " Now with more to say.", 2);
  AddUnit("Delta");
  restore({}, user_ini);
  ASSERT_EQ(Start().exit_code, 0);
  clean_site = Snapshot(Out());
  clean_ini = ReadFile(Ini());
  restore({}, user_ini);
  fs::create_directories(OutFile("UsageofAlpha.htm"));  // the run's first page
  ASSERT_EQ(Start().exit_code, 1);
  const std::string started_ini = ReadFile(Ini());
  ASSERT_EQ(started_ini.find("FileCount"), std::string::npos);

  const Files site = c.over_older_site ? old_site : Files{};
  const std::string site_ini = c.over_older_site ? old_ini : user_ini;
  int calls = 0;
  for (int n = 1; n < 2000; n += stride) {
    restore(site, site_ini);
    test_support::ProcessOptions o = Options({Src()});
    o.program = strace;
    // The leak check of a sanitizer build cannot work under a tracer.
    o.env.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
    o.env.emplace_back("SCRIVANE_THREADS", c.threads);
    o.args = {
        "-f",         "-qq",
        "-o",         "/dev/null",
        "-e",         std::string("trace=") + c.call,
        "-e",         std::string("inject=") + c.call + ":signal=SIGKILL:when=" + std::to_string(n),
        SCRIVANE_EXE, Src()};
    Outcome r = Collect(test_support::RunProcess(o));
    if (r.exit_code == 0) break;  // the run makes fewer calls than n
    calls = n;
    std::string label = std::string(c.name) + ", killed before " + c.call + " " + std::to_string(n);
    ASSERT_EQ(r.exit_code, 128 + SIGKILL) << label << ": " << r.err;
    ExpectOldOrNew(Snapshot(Out()), site, clean_site, label);
    std::string ini = ReadFile(Ini());
    EXPECT_TRUE(ini == site_ini || ini == started_ini || ini == clean_ini) << label << ":\n" << ini;
    ExpectRepairedByTheNextRun(label);
  }
  EXPECT_GT(calls + stride - 1, c.min_calls) << c.name << ": too few to test anything";
  std::cout << "[ KILLED  ] " << c.name << ": before "
            << (stride == 1 ? "each" : "one in " + std::to_string(stride)) << " of " << calls
            << " calls of " << c.call << "\n";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    FaultTest, KillTest,
    ::testing::Values(KillCase{"FirstRunOneThreadWrite", false, "1", "write", 10},
                      KillCase{"FirstRunOneThreadRename", false, "1", "rename", 10},
                      KillCase{"OlderSiteOneThreadWrite", true, "1", "write", 10},
                      KillCase{"OlderSiteOneThreadRename", true, "1", "rename", 10},
                      KillCase{"OlderSiteFourThreadsWrite", true, "4", "write", 3},
                      KillCase{"OlderSiteFourThreadsRename", true, "4", "rename", 3}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

}  // namespace fault_e2e
}  // namespace scrivane

#endif  // SCRIVANE_EXE
