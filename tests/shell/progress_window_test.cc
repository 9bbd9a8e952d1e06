#include "shell/progress_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../common/temp_folder.h"
#include "model/run_state.h"
#include "render/context.h"
#include "support/program_state.h"
#include "ui/window_backend.h"

namespace scrivane {
namespace {

class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgram();
    ResetRun();
    save_times.clear();
    SetWindowBackend(ScriptedWindowBackend(user));
    Program().SourcePath = folder.Path();
    Program().ResultPath = folder.Path();
    app = CreateApplication("Tramel Help generator");
  }
  void TearDown() override {
    SetPendingMessagesHook(nullptr);
    ResetWindowBackend();
    ResetRun();
    ResetProgram();
  }
  TForm* Create() {
    return CreateProgressWindow(app, [this] { save_times.push_back(user.Now); });
  }
  bool IndexWritten() const { return std::filesystem::exists(folder.File("index.htm")); }

  ScriptedUser user;
  test_support::TempFolder folder;
  TApplication* app = nullptr;
  std::vector<int64_t> save_times;  // when the run saved [Source]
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
      {"bar", e.Hooks.ProgressBar, 2, 2, 280, 20, ""},
      {"button", e.Hooks.StartButton, 2, 24, 62, 22, "Start"},
      {"label", e.Hooks.StatusLabel, 66, 24, 220, 22, ""},
  };
  for (const Row& r : rows) {
    ASSERT_NE(r.control, nullptr) << r.name;
    EXPECT_EQ(ControlLeft(r.control), r.left) << r.name;
    EXPECT_EQ(ControlTop(r.control), r.top) << r.name;
    EXPECT_EQ(ControlWidth(r.control), r.width) << r.name;
    EXPECT_EQ(ControlHeight(r.control), r.height) << r.name;
    EXPECT_EQ(ControlText(r.control), r.text) << r.name;
  }
  EXPECT_EQ(ProgressPosition(e.Hooks.ProgressBar), 0);
  EXPECT_EQ(ClientWidth(form), 284);
  EXPECT_EQ(ClientHeight(form), 48);
  EXPECT_FALSE(UserResizable(form));
  EXPECT_EQ(TimerInterval(e.AutoStartTimer), 100);
  EXPECT_TRUE(TimerEnabled(e.AutoStartTimer));
  EXPECT_TRUE(static_cast<bool>(e.Hooks.SaveSourceSection));
  const TCalendarTime& date = Program().GenerationDate;
  EXPECT_GE(date.Year, 2000);
  EXPECT_GE(date.Month, 1);
  EXPECT_LE(date.Month, 12);
  EXPECT_GE(date.Day, 1);
}

// Centred with the outer size and a division that truncates toward zero.
TEST_F(ProgressWindowTest, CentredOnAnyScreen) {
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
    EXPECT_EQ(ControlText(e.Hooks.StartButton), "Start") << missing;
    EXPECT_TRUE(save_times.empty()) << missing;
    Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
    AutoStart(e);
    EXPECT_FALSE(TimerEnabled(e.AutoStartTimer)) << missing;
    EXPECT_EQ(ControlText(e.Hooks.StartButton), "Cancel") << missing;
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
  EXPECT_FALSE(scrivane::Run().Cancelled);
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
  EXPECT_TRUE(IndexWritten());
  EXPECT_EQ(Application(), nullptr);
}

TEST_F(ProgressWindowTest, PressDuringTheRunCancels) {
  Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
  Create();
  SetPendingMessagesHook([this] { user.Events.push_back({user.Now, UserEvent::PressButton}); });
  RunApplication(app);
  EXPECT_TRUE(scrivane::Run().Cancelled);
  EXPECT_TRUE(save_times.empty());
  EXPECT_FALSE(IndexWritten());
}

TEST_F(ProgressWindowTest, ClosingBeforeTheRunEndsWithoutCancel) {
  Program().FileList = {TSourceFile{"Missing.pas", {}, true}};
  user.CanAct = true;
  user.Events.push_back({50, UserEvent::CloseWindow});
  Create();
  RunApplication(app);
  EXPECT_FALSE(scrivane::Run().Cancelled);
  EXPECT_TRUE(save_times.empty());
  EXPECT_FALSE(IndexWritten());
}

}  // namespace
}  // namespace scrivane
