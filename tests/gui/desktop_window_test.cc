// The built program with its desktop window, on a private virtual X server:
// where the progress window appears and how big it is, the run that starts
// by itself, Cancel and the title-bar close, the folder dialog, the message
// boxes of the failure report and of a file that cannot be written, and the
// choice between desktop and console.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "../common/config_section.h"
#include "../common/file_io.h"
#include "../common/process.h"
#include "../common/temp_folder.h"
#include "x_session.h"

namespace scrivane {
namespace {

namespace fs = std::filesystem;
using test_support::ConfigSection;
using test_support::ConfigValue;
using test_support::ReadFile;
using test_support::TempFolder;
using test_support::WindowInfo;
using test_support::WriteFile;

// The screen of the virtual server; the window of 284 by 48 is centred on
// it at ((1000 - 284) / 2, (700 - 48) / 2).
constexpr int kScreenWidth = 1000;
constexpr int kScreenHeight = 700;
// Limits that only guard against a hanging program.
constexpr int kAppearMs = 20000;
constexpr int kEndSeconds = 120;

std::string UnitText(const std::string& name) {
  return "unit " + name + ";\n{* The unit " + name + ".}\n\ninterface\n\ntype\n  T" + name +
         " = class(TObject)\n  {* A class of " + name + ".}\n  public\n    procedure Run;\n" +
         "    {* Runs it.}\n  end;\n\nimplementation\n\nprocedure T" + name +
         ".Run;\nbegin\nend;\n\nend.\n";
}

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* required = std::getenv("SCRIVANE_GUI_TESTS_REQUIRED");
    bool must_run = required != nullptr && std::string(required) == "1";
    std::string missing;
    if (!test_support::HaveProgram("xdotool")) missing = "xdotool is not installed";
    if (missing.empty()) {
      x = std::make_unique<test_support::XSession>(kScreenWidth, kScreenHeight);
      missing = x->Unavailable;
    }
    if (!missing.empty()) {
      if (must_run) FAIL() << missing;
      GTEST_SKIP() << missing;
    }
    fs::create_directories(root.File("bin"));
    fs::copy_file(SCRIVANE_EXE, Exe());
    fs::create_directories(Src());
  }
  void TearDown() override {
    if (Running()) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  std::string Exe() const { return root.File("bin/scrivane"); }
  std::string Src() const { return root.File("src"); }
  void AddUnits(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      std::string name = prefix + std::to_string(i);
      WriteFile(root.File("src/" + name + ".pas"), UnitText(name));
    }
  }
  // Starts the program on the virtual display, recording its open requests.
  // With `home`, the program's HOME (where the toolkit's settings are).
  void Start(const std::vector<std::string>& args, const std::string& ui = "",
             const std::string& display = "", const std::string& home = "") {
    test_support::ProcessOptions o;
    o.program = Exe();
    o.args = args;
    o.env = {{"DISPLAY", display.empty() ? x->DisplayName : display},
             {"SCRIVANE_UI", ui},
             {"SCRIVANE_OPEN_LOG", root.File("open.log")},
             {"LSAN_OPTIONS",
              "suppressions=" SOURCE_ROOT "/tests/gui/toolkit_leaks.supp:print_suppressions=0"}};
    if (!home.empty()) o.env.emplace_back("HOME", home);
    o.stdout_path = root.File("stdout.txt");
    o.stderr_path = root.File("stderr.txt");
    pid = test_support::StartProcess(o);
    ended = false;
    ASSERT_GT(pid, 0);
  }
  // Still running; once it has ended its exit code is kept for Wait.
  bool Running() {
    if (pid <= 0 || ended) return false;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != pid) return true;
    ended = true;
    exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  int Wait() {
    if (!ended) {
      exit_code = test_support::WaitProcess(pid, kEndSeconds);
      ended = true;
    }
    return exit_code;
  }
  std::string Opened() { return ReadFile(root.File("open.log")); }
  std::string OpenedIndex(const std::string& folder) {
    return "open\tfile://" + folder + "/index.htm\t\tnormal\n";
  }
  bool AnyUnitPage(const std::string& folder) {
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, error))
      if (e.path().string().ends_with("_pas.htm")) return true;
    return false;
  }

  std::unique_ptr<test_support::XSession> x;
  TempFolder root;
  int pid = -1;
  bool ended = false;
  int exit_code = -1;
};

TEST_F(DesktopWindowTest, WindowIsCentredAndFixedAndClosingItLetsTheRunFinish) {
  // Enough units that the run outlasts the measurements.
  AddUnits("Bulk", 3000);
  std::string ini = root.File("src/Scrivane.ini");
  Start({Src()});
  WindowInfo w = x->FindWindow("Generating help", kAppearMs);
  ASSERT_NE(w.Id, 0u) << ReadFile(root.File("stderr.txt"));
  EXPECT_EQ(w.Left, 358);
  EXPECT_EQ(w.Top, 326);
  EXPECT_EQ(w.Width, 284);
  EXPECT_EQ(w.Height, 48);
  EXPECT_EQ(w.MinWidth, 284);
  EXPECT_EQ(w.MaxWidth, 284);
  EXPECT_EQ(w.MinHeight, 48);
  EXPECT_EQ(w.MaxHeight, 48);
  EXPECT_EQ(w.Pid, pid);

  // Once the run works, the title-bar close ends the message loop but
  // cancels nothing: the run goes through, is recorded, and the help opens.
  bool writing = false;
  for (int i = 0; i < 30000 && !writing && Running(); ++i) {
    writing = AnyUnitPage(Src());
    if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(writing);
  x->CloseWindow(w.Id);
  EXPECT_EQ(Wait(), 0) << ReadFile(root.File("stderr.txt"));
  EXPECT_TRUE(fs::exists(root.File("src/index.htm")));
  EXPECT_EQ(ConfigValue(ConfigSection(ini, "Source"), "FileCount"), "3000");
  EXPECT_EQ(Opened(), OpenedIndex(Src()));
}

TEST_F(DesktopWindowTest, RunStartsByItselfAndCancelStopsItAtTheNextCheckPoint) {
  AddUnits("Bulk", 3000);
  std::string ini = root.File("bin/Scrivane.ini");
  WriteFile(ini, "[Source]\r\nSourcePath=" + Src() + "\r\nResultPath=" + root.File("out") +
                     "\r\nFileCount=0\r\n");
  std::vector<std::string> before = ConfigSection(ini, "Source");
  Start({});
  WindowInfo w = x->FindWindow("Generating help", kAppearMs);
  ASSERT_NE(w.Id, 0u) << ReadFile(root.File("stderr.txt"));
  // Nobody touches the window until the page phase has begun.
  bool writing = false;
  for (int i = 0; i < 30000 && !writing && Running(); ++i) {
    writing = AnyUnitPage(root.File("out"));
    if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(writing);
  // The running window is the picture of the program in the documentation.
  EXPECT_TRUE(x->Screenshot(w.Id, std::string(GUI_ARTIFACT_DIR) + "/progress.png") ||
              !test_support::HaveProgram("import"));
  // The button: 62 by 22 at (2, 24) in the window.
  ASSERT_TRUE(x->Click(w.Left + 2 + 31, w.Top + 24 + 11));
  EXPECT_EQ(Wait(), 0) << ReadFile(root.File("stderr.txt"));
  ASSERT_FALSE(fs::exists(root.File("out/index.htm"))) << "the run ended before the click";
  EXPECT_EQ(ConfigSection(ini, "Source"), before);
  EXPECT_EQ(Opened(), "");
  EXPECT_EQ(x->Refresh(w.Id).Id, 0u) << "the window outlived the program";
}

// The toolkit finds the desktop's chooser where GTK's library is installed.
bool GtkInstalled() {
  for (const char* folder : {"/usr/lib", "/usr/lib64", "/lib", "/usr/local/lib"}) {
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it.depth() > 1) it.disable_recursion_pending();
      std::string name = it->path().filename().string();
      if (name == "libgtk-x11-2.0.so.0" || name == "libgtk-3.so.0") return true;
    }
  }
  return false;
}

// The folder dialog both ways the toolkit has it: the desktop's chooser
// (GTK, where it is installed, as on most desktops) and the toolkit's own,
// which a user's toolkit setting (FNFCUsesGTK:0) asks for. A cancel ends
// the program quietly either way.
TEST_F(DesktopWindowTest, FolderDialogAsksWhenNoSourceFolderIsKnownAndCancelEndsQuietly) {
  std::string ini = root.File("bin/Scrivane.ini");
  std::string config = "[Source]\r\nSourcePath=" + root.File("nowhere") + "\r\n";
  // The toolkit reads the setting from the user's folder.
  const std::string own_home = root.File("home-own-chooser");
  WriteFile(own_home + "/.fltk/fltk.org/fltk.prefs",
            "; FLTK preferences file format 1.0\n; vendor: fltk.org\n; application: fltk\n\n"
            "[.]\n\n[./options]\n\nFNFCUsesGTK:0\n");
  struct Case {
    const char* chooser;
    std::string home;  // empty: as the test runs
  } cases[] = {{"desktop", ""}, {"own", own_home}};
  std::vector<int> widths;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chooser);
    WriteFile(ini, config);
    Start({}, "", "", c.home);
    WindowInfo dialog = x->FindWindow("Locate source directory", kAppearMs);
    ASSERT_NE(dialog.Id, 0u) << ReadFile(root.File("stderr.txt"));
    EXPECT_EQ(dialog.Pid, pid);
    widths.push_back(dialog.Width);
    EXPECT_TRUE(x->Screenshot(dialog.Id, std::string(GUI_ARTIFACT_DIR) + "/folder-dialog-" +
                                             c.chooser + ".png") ||
                !test_support::HaveProgram("import"));
    x->CloseWindow(dialog.Id);
    EXPECT_EQ(Wait(), 0);
    EXPECT_EQ(ReadFile(ini), config);
    EXPECT_EQ(Opened(), "");
    EXPECT_EQ(ReadFile(root.File("stderr.txt")), "");
  }
  // Where the desktop's chooser is installed, the two are two windows.
  if (GtkInstalled()) {
    EXPECT_NE(widths[0], widths[1]) << "the same chooser both times";
  }
}

// The command line of a process, its arguments split at the NUL bytes.
std::vector<std::string> CommandLineOf(int process) {
  std::string text = ReadFile("/proc/" + std::to_string(process) + "/cmdline");
  std::vector<std::string> args;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\0', start);
    args.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

TEST_F(DesktopWindowTest, FailureReportShowsAMessageBoxAndEndsWithExitCodeOne) {
  AddUnits("Bulk", 3000);  // the window stays while the run works
  Start({Src()});
  ASSERT_NE(x->FindWindow("Generating help", kAppearMs).Id, 0u);
  ::kill(pid, SIGABRT);
  WindowInfo box = x->FindWindow("Error", kAppearMs);
  ASSERT_NE(box.Id, 0u) << ReadFile(root.File("stderr.txt"));
  EXPECT_TRUE(x->Screenshot(box.Id, std::string(GUI_ARTIFACT_DIR) + "/failure-report.png") ||
              !test_support::HaveProgram("import"));
  // The box belongs to a helper that shows the report standard error got.
  ASSERT_NE(box.Pid, pid);
  std::string report = ReadFile(root.File("stderr.txt"));
  EXPECT_TRUE(
      std::regex_match(report, std::regex("Exception Exception in module [^ ]+ at [0-9A-F]{8,}\\.\n"
                                          "External exception 6\n")))
      << report;
  std::vector<std::string> helper = CommandLineOf(box.Pid);
  ASSERT_EQ(helper.size(), 3u);
  EXPECT_EQ(helper[1], "--show-report");
  EXPECT_EQ(helper[2] + "\n", report);
  // The program ends only when the box is closed.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(Running());
  x->CloseWindow(box.Id);
  EXPECT_EQ(Wait(), 1);
  EXPECT_EQ(Opened(), "");
}

TEST_F(DesktopWindowTest, AFileThatCannotBeWrittenIsShownInTheMessageBox) {
  AddUnits("Bulk", 3);
  fs::create_directories(root.File("src/bulk1_pas.htm"));  // a folder where a page goes
  Start({Src()});
  WindowInfo box = x->FindWindow("Error", kAppearMs);
  ASSERT_NE(box.Id, 0u) << ReadFile(root.File("stderr.txt"));
  EXPECT_EQ(box.Pid, pid) << "the program's own box, not the failure report's";
  std::string err = ReadFile(root.File("stderr.txt"));
  EXPECT_EQ(err.rfind("Cannot write " + root.File("src/bulk1_pas.htm") + ": ", 0), 0u) << err;
  EXPECT_TRUE(Running()) << "the program ends only when the box is closed";
  x->CloseWindow(box.Id);
  EXPECT_EQ(Wait(), 1);
  EXPECT_EQ(Opened(), "");
  EXPECT_EQ(ReadFile(root.File("src/Scrivane.ini")).find("FileCount"), std::string::npos);
}

TEST_F(DesktopWindowTest, ConsoleIsUsedWhenAskedForOrWhenTheDisplayCannotBeOpened) {
  AddUnits("Bulk", 400);
  struct Case {
    const char* why;
    std::string ui, display;
    bool window;
  } cases[] = {
      {"desktop", "", "", true},
      {"console asked for", "console", "", false},
      {"console asked for in capitals", "CONSOLE", "", false},
      {"display that does not open", "", ":4095", false},
  };
  for (const Case& c : cases) {
    fs::remove(root.File("src/Scrivane.ini"));
    fs::remove(root.File("src/index.htm"));
    fs::remove(root.File("open.log"));
    Start({Src()}, c.ui, c.display);
    // The run lasts long enough for a window to be seen while it works.
    bool seen = false;
    while (!seen && Running()) seen = x->FindWindow("Generating help", 0).Id != 0;
    EXPECT_EQ(seen, c.window) << c.why;
    EXPECT_EQ(Wait(), 0) << c.why << "\n" << ReadFile(root.File("stderr.txt"));
    EXPECT_EQ(x->FindWindow("Generating help", 0).Id, 0u) << c.why << ": the window stayed";
    EXPECT_TRUE(fs::exists(root.File("src/index.htm"))) << c.why;
    EXPECT_EQ(ConfigValue(ConfigSection(root.File("src/Scrivane.ini"), "Source"), "FileCount"),
              "400")
        << c.why;
    EXPECT_EQ(Opened(), OpenedIndex(Src())) << c.why;
  }
}

}  // namespace
}  // namespace scrivane
