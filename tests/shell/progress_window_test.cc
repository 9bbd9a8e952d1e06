#include "shell/progress_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../common/temp_folder.h"
#include "shell/program_state.h"
#include "ui/window_backend.h"

namespace scrivane {
namespace {

class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    save_times.clear();
    index_at_save.clear();
    records.clear();
    SetWindowBackend(ScriptedWindowBackend(user));
    Program().settings.SourcePath = folder.Path();
    Program().settings.ResultPath = folder.Path();
    app = CreateApplication("Tramel Help generator");
  }
  void TearDown() override {
    SetPendingMessagesHook(nullptr);
    ResetWindowBackend();
    ResetProgram();
  }
  TForm* Create() {
    return CreateProgressWindow(app, [this](const TReadRecord& record) {
      save_times.push_back(user.Now);
      index_at_save.push_back(IndexWritten());
      records.push_back(record);
    });
  }
  bool IndexWritten() const { return std::filesystem::is_regular_file(folder.File("index.htm")); }
  // Presses the button (Cancel by then) at the n-th (1-based) handling of
  // the waiting messages.
  void PressAt(int n) {
    message_calls = 0;
    SetPendingMessagesHook([this, n] {
      if (++message_calls == n) Press(ProgressWindowEvents().StartButton);
    });
  }

  ScriptedUser user;
  test_support::TempFolder folder;
  TApplication* app = nullptr;
  std::vector<int64_t> save_times;   // when the run saved [Source]
  std::vector<bool> index_at_save;   // whether index.htm was there then
  std::vector<TReadRecord> records;  // what each save was given
  int message_calls = 0;             // handlings of the waiting messages
};

TEST_F(ProgressWindowTest, LayoutAndStartState) {
  TForm* form = Create();
  const ProgressEvents& e = ProgressWindowEvents();
  EXPECT_EQ(e.Window, form);
  EXPECT_EQ(FormText(form), "Generating help");
  struct Row {
    const char* name;
    TControl* control;
    int left, top, width, height;
    std::string text;
  } rows[] = {
      {"bar", e.ProgressBar, 2, 2, 280, 20, ""},
      {"button", e.StartButton, 2, 24, 62, 22, "Start"},
      {"label", e.StatusLabel, 66, 24, 220, 22, ""},
  };
  for (const Row& r : rows) {
    ASSERT_NE(r.control, nullptr) << r.name;
    EXPECT_EQ(ControlLeft(r.control), r.left) << r.name;
    EXPECT_EQ(ControlTop(r.control), r.top) << r.name;
    EXPECT_EQ(ControlWidth(r.control), r.width) << r.name;
    EXPECT_EQ(ControlHeight(r.control), r.height) << r.name;
    EXPECT_EQ(ControlText(r.control), r.text) << r.name;
  }
  EXPECT_EQ(ProgressPosition(e.ProgressBar), 0);
  EXPECT_EQ(ClientWidth(form), 284);
  EXPECT_EQ(ClientHeight(form), 48);
  EXPECT_FALSE(UserResizable(form));
  EXPECT_EQ(TimerInterval(e.AutoStartTimer), 100);
  EXPECT_TRUE(TimerEnabled(e.AutoStartTimer));
  EXPECT_TRUE(static_cast<bool>(e.SaveSourceSection));
  EXPECT_FALSE(e.CancelPressed);
  const TCalendarTime& date = Program().settings.GenerationDate;
  EXPECT_GE(date.Year, 2000);
  EXPECT_GE(date.Month, 1);
  EXPECT_LE(date.Month, 12);
  EXPECT_GE(date.Day, 1);
}

// A window shows before its run starts; on the console, where none shows,
// the run starts at once.
TEST_F(ProgressWindowTest, OnTheConsoleTheRunStartsAtOnce) {
  SetWindowBackend(ConsoleWindowBackend(false));
  Create();
  EXPECT_EQ(TimerInterval(ProgressWindowEvents().AutoStartTimer), 1);
}

// Centred with the outer size and a division that truncates toward zero.
TEST_F(ProgressWindowTest, CentredOnAnyScreen) {
  // The window counts as 284 by 48 here: (1024 - 284) / 2 = 370 and (768 - 48) / 2 = 360. A screen
  // smaller than the window gives a negative place, as (100 - 284) / 2 = -92.
  struct Case {
    int screen_width, screen_height, left, top;
  } cases[] = {
      {1024, 768, 370, 360},
      {285, 49, 0, 0},
      {201, 47, -41, 0},  // -83 / 2 and -1 / 2
      {100, 10, -92, -19},
  };
  for (const Case& c : cases) {
    WindowBackend backend = ScriptedWindowBackend(user);
    backend.ScreenWidth = c.screen_width;
    backend.ScreenHeight = c.screen_height;
    SetWindowBackend(backend);
    TForm* form = CreateProgressWindow(CreateApplication("app"), nullptr);
    EXPECT_EQ(FormLeft(form), c.left) << c.screen_width;
    EXPECT_EQ(FormTop(form), c.top) << c.screen_height;
  }
}

TEST_F(ProgressWindowTest, AutoStartWaitsForFiles) {
  for (bool missing : {true, false}) {
    SetUp();
    if (!missing) Program().FileList.clear();
    Create();
    ProgressEvents& e = ProgressWindowEvents();
    user.Now = 1000;
    ProcessPendingMessages();  // the timer's tick
    AutoStart(e);
    EXPECT_TRUE(TimerEnabled(e.AutoStartTimer)) << missing;
    EXPECT_EQ(ControlText(e.StartButton), "Start") << missing;
    EXPECT_TRUE(save_times.empty()) << missing;
    Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
    AutoStart(e);
    EXPECT_FALSE(TimerEnabled(e.AutoStartTimer)) << missing;
    EXPECT_EQ(ControlText(e.StartButton), "Cancel") << missing;
    EXPECT_EQ(save_times.size(), 1u) << missing;
  }
}

// Nobody can press Start and the file list is empty: the window closes
// rather than waiting for ever, and nothing is generated.
TEST_F(ProgressWindowTest, EmptyFileListWithNobodyToPressCloses) {
  Program().FileList.clear();
  Create();
  RunApplication(app);
  EXPECT_EQ(Application(), nullptr);
  EXPECT_TRUE(save_times.empty());
  EXPECT_FALSE(IndexWritten());
  EXPECT_FALSE(Program().Cancelled);
}

TEST_F(ProgressWindowTest, EmptyFileListWaitsForAPressByHand) {
  Program().FileList.clear();
  user.CanAct = true;
  user.Events.push_back({5000, UserEvent::PressButton});
  Create();
  RunApplication(app);
  EXPECT_EQ(save_times, (std::vector<int64_t>{5000}));
  EXPECT_TRUE(IndexWritten()) << "an empty index";
}

TEST_F(ProgressWindowTest, TimerStartsTheRunWhichEndsTheLoop) {
  Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
  Create();
  RunApplication(app);
  EXPECT_EQ(save_times, (std::vector<int64_t>{100})) << "started by the first tick";
  EXPECT_EQ(index_at_save, (std::vector<bool>{true})) << "the run is recorded after index.htm";
  // What the run read is what is recorded: the one entry, which could not
  // be read.
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].SourceReads.size(), 1u);
  ASSERT_TRUE(records[0].SourceReads[0].has_value());
  EXPECT_FALSE(records[0].SourceReads[0]->Read);
  EXPECT_TRUE(IndexWritten());
  EXPECT_FALSE(Program().Cancelled);
  EXPECT_EQ(Application(), nullptr);
}

// The window shows the run's status and progress at every check point (the
// first one comes before the run begins) and prints its warnings.
TEST_F(ProgressWindowTest, TheWindowShowsTheStatusAndTheProgressAtEveryCheckPoint) {
  Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
  Create();
  ProgressEvents& e = ProgressWindowEvents();
  std::vector<std::string> checks;
  SetPendingMessagesHook([&] {
    checks.push_back(ControlText(e.StatusLabel) + " @" +
                     std::to_string(ProgressPosition(e.ProgressBar)));
  });
  ::testing::internal::CaptureStderr();
  RunFromWindow(e);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(checks, (std::vector<std::string>{" @0", "Missing.pas @50", "Building glossary @50"}));
  EXPECT_EQ(ControlText(e.StartButton), "Cancel");
  EXPECT_EQ(err.rfind("Cannot read the unit " + folder.Path() + "Missing.pas: ", 0), 0u) << err;
  EXPECT_TRUE(err.ends_with("; it is left out.\n")) << err;
  EXPECT_EQ(save_times.size(), 1u);
}

// Every run ends by posting the quit message, however it ends: done,
// cancelled before its first check point, or failed at a file it could not
// write. Only a done run is recorded; a cancel keeps the help from opening;
// a failure is the program's.
TEST_F(ProgressWindowTest, EveryRunEndsByPostingQuitAndEachOutcomeIsKept) {
  enum class Way { kDone, kCancelled, kFailed };
  struct Case {
    const char* name;
    Way way;
    RunEnd end;
    const char* status;  // how the window's last status begins: the summary
  } cases[] = {{"done", Way::kDone, RunEnd::kDone, "Done: 0 units read, 1 page written, "},
               {"cancelled", Way::kCancelled, RunEnd::kCancelled, "Cancelled: 0 units read, "},
               {"failed", Way::kFailed, RunEnd::kFailed, "Failed: 0 units read, 0 pages "}};
  for (const Case& c : cases) {
    TearDown();
    std::filesystem::remove_all(folder.File("index.htm"));
    SetUp();
    Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
    Create();
    message_calls = 0;
    if (c.way == Way::kCancelled)
      PressAt(1);  // before the run's first check point
    else
      SetPendingMessagesHook([this] { ++message_calls; });
    if (c.way == Way::kFailed) std::filesystem::create_directory(folder.File("index.htm"));
    ::testing::internal::CaptureStderr();
    RunFromWindow(ProgressWindowEvents());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(message_calls, c.way == Way::kCancelled ? 2 : 3)
        << c.name << ": the run stops at its first check point only when cancelled";
    EXPECT_EQ(save_times.size(), c.way == Way::kDone ? 1u : 0u) << c.name;
    EXPECT_EQ(Program().Cancelled, c.way == Way::kCancelled) << c.name;
    if (c.way == Way::kFailed) {
      EXPECT_EQ(Program().Failure.rfind("Cannot write " + folder.File("index.htm") + ": ", 0), 0u)
          << Program().Failure;
    } else {
      EXPECT_FALSE(Failed()) << c.name << ": " << Program().Failure;
    }
    EXPECT_EQ(IndexWritten(), c.way == Way::kDone) << c.name;
    EXPECT_EQ(Program().Figures.End, c.end) << c.name;
    const std::string status = ControlText(ProgressWindowEvents().StatusLabel);
    EXPECT_EQ(status.rfind(c.status, 0), 0u) << status;
    // Only a done run lists the pages it wrote.
    EXPECT_EQ(std::filesystem::exists(folder.File(".scrivane.pages")), c.way == Way::kDone)
        << c.name;
    std::filesystem::remove(folder.File(".scrivane.pages"));
    EXPECT_FALSE(ApplicationTerminated(app)) << c.name;
    EXPECT_TRUE(ProcessOneMessage(app)) << c.name;
    EXPECT_TRUE(ApplicationTerminated(app)) << c.name;
    EXPECT_EQ(ApplicationExitCode(app), 0) << c.name;
  }
}

// Cancel pressed while the index page is built no longer stops the run: the
// index is written and the run recorded, but the help is not opened.
TEST_F(ProgressWindowTest, CancelAtTheGlossaryRecordsTheRunButOpensNothing) {
  Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
  Create();
  PressAt(3);  // before the run, at Missing.pas, at "Building glossary"
  ::testing::internal::CaptureStderr();
  RunFromWindow(ProgressWindowEvents());
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ProgressWindowEvents().CancelPressed);
  EXPECT_TRUE(IndexWritten());
  EXPECT_EQ(save_times.size(), 1u);
  EXPECT_TRUE(Program().Cancelled) << "the help must not open after a Cancel press";
}

TEST_F(ProgressWindowTest, PressDuringTheRunCancels) {
  Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
  Create();
  SetPendingMessagesHook([this] { user.Events.push_back({user.Now, UserEvent::PressButton}); });
  RunApplication(app);
  EXPECT_TRUE(Program().Cancelled);
  EXPECT_TRUE(save_times.empty());
  EXPECT_FALSE(IndexWritten());
}

TEST_F(ProgressWindowTest, ClosingBeforeTheRunEndsWithoutCancel) {
  Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
  user.CanAct = true;
  user.Events.push_back({50, UserEvent::CloseWindow});
  Create();
  RunApplication(app);
  EXPECT_FALSE(Program().Cancelled);
  EXPECT_TRUE(save_times.empty());
  EXPECT_FALSE(IndexWritten());
}

}  // namespace
}  // namespace scrivane
