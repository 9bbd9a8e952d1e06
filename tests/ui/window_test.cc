/*
 * Checks forms, controls, timers and the message loop, mostly on a scripted back end that takes
 * its clock and its input from a ScriptedUser. There, time moves only when a test sets Now or when
 * the loop waits for the next event. Input, due timers and quit requests are taken up by
 * ProcessOneMessage, ProcessPendingMessages or RunApplication, which run the click and tick
 * actions. RunApplication also releases the application, so its forms and controls must not be
 * touched afterwards. The ConsoleWindow tests cover the drawn line, typed input and stop signals.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "support/platform.h"
#include "ui/window_backend.h"

namespace scrivane {
namespace {

// Every test gets a fresh application on the scripted back end.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWindowBackend(ScriptedWindowBackend(user));
    app = CreateApplication("Test application");
  }
  // The hook and the back end are not part of the fixture and would outlast it. They are reset
  // here, while `user` still exists.
  void TearDown() override {
    SetPendingMessagesHook(nullptr);
    ResetWindowBackend();
  }
  // Tests change this while the back end is using it, so it has to live as long as the scripted
  // back end is set.
  ScriptedUser user;
  // Not owned here: RunApplication releases it, and the pointer is stale from then on.
  TApplication* app = nullptr;
};

struct Box {
  int left, top, width, height;
  bool operator==(const Box&) const = default;
};
Box BoxOf(const TControl* c) {
  return {ControlLeft(c), ControlTop(c), ControlWidth(c), ControlHeight(c)};
}
// The test library finds this through the namespace of Box, so a failed comparison prints "(2,34
// 64x40)" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << "," << b.top << " " << b.width << "x" << b.height << ")";
}

TEST_F(WindowTest, ControlsStartAtTheMarginWithTheirDefaultSizes) {
  TForm* form = CreateForm(app, "Form");
  // Creating a control does not lay it out: all three share the spot at 2, 2 until a Place call
  // moves them.
  EXPECT_EQ(BoxOf(CreateProgressBar(form)), (Box{2, 2, 300, 20}));
  EXPECT_EQ(BoxOf(CreateButton(form, "Go")), (Box{2, 2, 64, 22}));
  EXPECT_EQ(BoxOf(CreateLabel(form, "text")), (Box{2, 2, 64, 22}));
  EXPECT_EQ(MainForm(app), form);
  TForm* second = CreateForm(app, "Second");
  EXPECT_EQ(MainForm(app), form) << "the first form stays the main form";
  EXPECT_NE(second, form);
}

TEST_F(WindowTest, PlacingAndSizingFollowThePreviousControl) {
  TForm* form = CreateForm(app, "Form");
  TControl* a = CreateLabel(form, "a");
  SetSize(a, 100, 30);
  TControl* b = CreateLabel(form, "b");
  PlaceDown(b);  // below a: top = 2 + 30 + 2
  // A size of 0 keeps the present one, so b stays 64 wide.
  SetSize(b, 0, 40);
  TControl* c = CreateButton(form, "c");
  PlaceRight(c);  // right of b: left = 2 + 64 + 2, top of b
  SetSize(c, 10, 0);
  TControl* d = CreateLabel(form, "d");
  // The row starts below c, the control made just before, and not below the taller b: 34 + 22 + 2
  // = 58, although b reaches down to 74.
  PlaceDown(d);  // below c, left unchanged at the margin
  EXPECT_EQ(BoxOf(a), (Box{2, 2, 100, 30}));
  EXPECT_EQ(BoxOf(b), (Box{2, 34, 64, 40}));
  EXPECT_EQ(BoxOf(c), (Box{68, 34, 10, 22}));
  EXPECT_EQ(BoxOf(d), (Box{2, 58, 64, 22}));
}

TEST_F(WindowTest, GrowingTheFormSetsOnceThenOnlyEnlarges) {
  TForm* form = CreateForm(app, "Form");
  TControl* wide = CreateProgressBar(form);  // right edge 302, bottom 22
  TControl* small = CreateLabel(form, "");   // right edge 66, bottom 24
  // The first call in each direction sets the size to the control's edge plus the margin of 2: 66
  // + 2 = 68 wide, 22 + 2 = 24 high.
  GrowFormToRightEdge(small);
  GrowFormToBottomEdge(wide);
  EXPECT_EQ(ClientWidth(form), 68);
  EXPECT_EQ(ClientHeight(form), 24);
  // Now the larger edges count: 302 + 2 = 304 and 24 + 2 = 26.
  GrowFormToRightEdge(wide);
  GrowFormToBottomEdge(small);
  EXPECT_EQ(ClientWidth(form), 304);
  EXPECT_EQ(ClientHeight(form), 26);
  GrowFormToRightEdge(small);
  GrowFormToBottomEdge(wide);
  EXPECT_EQ(ClientWidth(form), 304) << "a later call never shrinks";
  EXPECT_EQ(ClientHeight(form), 26);
  EXPECT_EQ(OuterWidth(form), 304) << "no frame around a scripted form";
}

TEST_F(WindowTest, FixedSizeFormTracksItsCurrentSize) {
  TForm* form = CreateForm(app, "Form");
  GrowFormToRightEdge(CreateButton(form, "x"));
  GrowFormToBottomEdge(form->Controls.back().get());
  EXPECT_TRUE(UserResizable(form));
  // Least and greatest size are both pinned to the size of this moment, 68 by 26, so the form has
  // to be grown before this call.
  SetUserResizable(form, false);
  EXPECT_FALSE(UserResizable(form));
  EXPECT_EQ(form->MinWidth, 68);
  EXPECT_EQ(form->MaxWidth, 68);
  EXPECT_EQ(form->MinHeight, 26);
  EXPECT_EQ(form->MaxHeight, 26);
}

TEST_F(WindowTest, ProgressPositionStaysWithinItsRange) {
  TControl* bar = CreateProgressBar(CreateForm(app, "Form"));
  EXPECT_EQ(ProgressPosition(bar), 0);
  for (auto [set, got] :
       std::vector<std::pair<int, int>>{{37, 37}, {100, 100}, {140, 100}, {-5, 0}}) {
    // The bar keeps its value from row to row. It stands at 100 when -5 arrives, so reading 0
    // shows that the value was clamped and not ignored.
    SetProgressPosition(bar, set);
    EXPECT_EQ(ProgressPosition(bar), got) << set;
  }
}

TEST_F(WindowTest, QuitMessageIsTakenAndEndsTheQueue) {
  EXPECT_FALSE(ProcessOneMessage(app)) << "nothing waiting";
  PostQuitMessage(3);
  // Posting only queues the message; the application counts as ended once the message has been
  // taken.
  EXPECT_FALSE(ApplicationTerminated(app));
  EXPECT_TRUE(ProcessOneMessage(app));
  EXPECT_TRUE(ApplicationTerminated(app));
  EXPECT_EQ(ApplicationExitCode(app), 3);
  EXPECT_FALSE(ProcessOneMessage(app));
}

TEST_F(WindowTest, TimerTicksOnlyWhenDueAndEnabled) {
  TTimer* t = CreateTimer(app, 0);
  EXPECT_EQ(TimerInterval(t), 1000) << "0 means 1000";
  EXPECT_EQ(TimerInterval(CreateTimer(app, -7)), 1000);
  int ticks = 0;
  SetTickAction(t, [&] { ++ticks; });
  user.Now = 5000;
  ProcessPendingMessages();
  EXPECT_EQ(ticks, 0) << "a timer is disabled until enabled";
  // The interval runs from here, not from the creation of the timer: 5000 + 1000 makes it due at
  // 6000, and 5999 is still too early.
  EnableTimer(t, true);
  EXPECT_TRUE(TimerEnabled(t));
  user.Now = 5999;
  ProcessPendingMessages();
  EXPECT_EQ(ticks, 0);
  user.Now = 6000;
  ProcessPendingMessages();
  EXPECT_EQ(ticks, 1);
  ProcessPendingMessages();
  EXPECT_EQ(ticks, 1) << "the next tick is an interval later";
  user.Now = 7000;
  // The next tick would be due at exactly this time, so disabling must also stop a tick that is
  // already due.
  EnableTimer(t, false);
  ProcessPendingMessages();
  EXPECT_EQ(ticks, 1);
}

TEST_F(WindowTest, PressRunsTheClickActionEvenWhenItReplacesItself) {
  TControl* button = CreateButton(CreateForm(app, "Form"), "Start");
  std::vector<std::string> log;
  // The action replaces itself and then goes on using its captures, so the function being run must
  // stay alive until it returns, even though the button already holds another one.
  SetClickAction(button, [&] {
    log.push_back("start:" + ControlText(button));
    SetText(button, "Cancel");
    SetClickAction(button, [&] { log.push_back("cancel"); });
    // The action goes on after it replaced itself.
    log.push_back("still running");
  });
  Press(button);
  Press(button);
  EXPECT_EQ(log, (std::vector<std::string>{"start:Start", "still running", "cancel"}));
  Press(CreateLabel(button->Form, "label"));  // not a button: nothing happens
  EXPECT_EQ(log.size(), 3u);
}

// The user's actions reach the first button of the main form, or close it.
TEST_F(WindowTest, UserEventsBecomeMessages) {
  struct Case {
    const char* name;
    UserEvent event;
    bool inside_action;  // delivered while an action runs
    int presses;
    bool terminated;
  } cases[] = {
      {"Enter", UserEvent::PressButton, false, 1, false},
      {"Enter during a run", UserEvent::PressButton, true, 1, false},
      {"close", UserEvent::CloseWindow, false, 0, true},
      {"Ctrl-C before a run", UserEvent::Interrupt, false, 0, true},
      {"Ctrl-C during a run", UserEvent::Interrupt, true, 1, false},
  };
  for (const Case& c : cases) {
    ScriptedUser u;
    SetWindowBackend(ScriptedWindowBackend(u));
    TApplication* a = CreateApplication("app");
    TForm* form = CreateForm(a, "Form");
    // The label comes first in the form, so the press has to pass over a control that is no
    // button.
    CreateLabel(form, "label");
    TControl* button = CreateButton(form, "Cancel");
    int presses = 0;
    SetClickAction(button, [&] { ++presses; });
    TTimer* run = CreateTimer(a, 10);
    SetTickAction(run, [&] {
      // Disabled before anything else, so that the nested ProcessPendingMessages below cannot run
      // this action again.
      EnableTimer(run, false);
      if (c.inside_action) {
        // Stamped with the present time, the event is due at once and is handled while this action
        // is still running.
        u.Events.push_back({u.Now, c.event});
        ProcessPendingMessages();
      }
    });
    EnableTimer(run, true);
    // Due from time 0, the event is already waiting when the clock is set to 10, and it arrives
    // outside any action.
    if (!c.inside_action) u.Events.push_back({0, c.event});
    u.Now = 10;
    ProcessPendingMessages();
    ProcessPendingMessages();
    EXPECT_EQ(presses, c.presses) << c.name;
    EXPECT_EQ(ApplicationTerminated(a), c.terminated) << c.name;
  }
}

TEST_F(WindowTest, LoopWithNobodyToActClosesWhenTheTimerChangesNothing) {
  TForm* form = CreateForm(app, "Form");
  TControl* button = CreateButton(form, "Start");
  bool pressed = false;
  SetClickAction(button, [&] { pressed = true; });
  TTimer* t = CreateTimer(app, 100);
  int ticks = 0;
  SetTickAction(t, [&] { ++ticks; });  // like a start that finds nothing to do
  EnableTimer(t, true);
  // Nobody can act for this user, so Start will never be pressed. The loop moves the clock to the
  // tick at 100, sees that nothing changed and closes instead of waiting for ever.
  RunApplication(app);
  EXPECT_EQ(ticks, 1) << "one tick that changed nothing is enough";
  EXPECT_FALSE(pressed);
  EXPECT_EQ(user.Shows, 1);
  EXPECT_EQ(user.Hides, 1);
  EXPECT_EQ(Application(), nullptr) << "the loop releases the application";
}

TEST_F(WindowTest, LoopKeepsTickingWhileTheTimerChangesSomething) {
  TForm* form = CreateForm(app, "Form");
  TControl* bar = CreateProgressBar(form);
  TTimer* t = CreateTimer(app, 100);
  int ticks = 0;
  SetTickAction(t, [&] {
    ++ticks;
    // The moving bar is the change that keeps the loop going; without it the first tick would be
    // the last.
    SetProgressPosition(bar, ticks * 10);
    if (ticks == 4) {
      EnableTimer(t, false);
      PostQuitMessage(0);
    }
  });
  EnableTimer(t, true);
  RunApplication(app);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(user.Now, 400) << "the loop waited for each tick";
  EXPECT_GE(user.Repaints, 4);
}

TEST_F(WindowTest, LoopWaitsForAUserWhoCanAct) {
  // With a user who can act, an idle loop must go on waiting, even with no timer set.
  user.CanAct = true;
  TForm* form = CreateForm(app, "Form");
  TControl* button = CreateButton(form, "Start");
  SetClickAction(button, [&] { PostQuitMessage(0); });
  user.Events.push_back({2500, UserEvent::PressButton});
  RunApplication(app);
  EXPECT_EQ(user.Now, 2500) << "no timer: the loop waited until the press";
}

TEST(ConsoleWindow, FormLine) {
  TApplication* a = CreateApplication("app");
  TForm* form = CreateForm(a, "Generating help");
  TControl* bar = CreateProgressBar(form);
  TControl* button = CreateButton(form, "Start");
  TControl* label = CreateLabel(form, "");
  struct Case {
    int position;
    std::string label;
    int columns;
    // Title, bar, percentage, button and label in that order, cut to fit the columns. Control
    // characters in the label become "?", so an escape sequence or a CR in a file name cannot move
    // the cursor or clear the screen.
    std::string line;
  } cases[] = {
      {0, "", 80, "Generating help [--------------------]   0% <Start>"},
      {45, "Widgets.pas", 80, "Generating help [#########-----------]  45% <Start> Widgets.pas"},
      {100, "a\x1b[2Jb\r", 80, "Generating help [####################] 100% <Start> a?[2Jb?"},
      {7, "units/Long.pas", 30, "Generating help [#-----------"},
  };
  for (const Case& c : cases) {
    // The bar has 20 cells of 5 percent each, rounded down: 45 fills 9 and 7 fills 1.
    SetProgressPosition(bar, c.position);
    SetText(label, c.label);
    EXPECT_EQ(ConsoleFormLine(*form, c.columns), c.line);
  }
  SetText(button, "Cancel");
  SetText(label, "");
  SetProgressPosition(bar, 0);
  EXPECT_EQ(ConsoleFormLine(*form, 80), "Generating help [--------------------]   0% <Cancel>");
}

TEST(ConsoleWindow, TypedInput) {
  using E = UserEvent;
  // A finished line acts by its content without the blanks around it: nothing is a press, q in
  // either case closes, and any other word does nothing. Code 4 closes at once, without waiting
  // for a line end.
  struct Case {
    std::vector<std::string> chunks;
    std::vector<E> events;
  } cases[] = {
      {{"\n"}, {E::PressButton}},
      {{"  \n"}, {E::PressButton}},
      {{"q\n"}, {E::CloseWindow}},
      {{" Q \n"}, {E::CloseWindow}},
      {{"quit\n", "x\n"}, {}},
      {{"\x04"}, {E::CloseWindow}},
      {{"q"}, {}},  // an unfinished line does nothing yet
      {{"q", "\n"}, {E::CloseWindow}},
      {{"\n\nq\n"}, {E::PressButton, E::PressButton, E::CloseWindow}},
      {{"ab\x04", "\n"}, {E::CloseWindow, E::PressButton}},
  };
  for (const Case& c : cases) {
    // Holds the unfinished line between chunks, so "q" followed by "\n" still closes. Code 4 drops
    // what was typed before it: after "ab\x04" the next "\n" ends an empty line and counts as a
    // press.
    std::string pending;
    std::vector<E> got;
    for (const std::string& chunk : c.chunks) TranslateConsoleInput(pending, chunk, got);
    EXPECT_EQ(got, c.events) << ::testing::PrintToString(c.chunks);
  }
}

// The real console loop: with standard input not a terminal, nobody can press
// Start, so a timer that starts nothing lets the window close.
TEST(ConsoleWindow, ClosesWithoutATerminalToWaitFor) {
  // At a terminal somebody could still press Start, and the loop would wait for that.
  if (platform::StdinIsTerminal()) GTEST_SKIP() << "standard input is a terminal";
  ResetWindowBackend();
  TApplication* a = CreateApplication("app");
  TForm* form = CreateForm(a, "Generating help");
  CreateButton(form, "Start");
  TTimer* t = CreateTimer(a, 10);
  int ticks = 0;
  SetTickAction(t, [&] { ++ticks; });
  EnableTimer(t, true);
  RunApplication(a);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(Application(), nullptr);
}

// Ctrl-C (or SIGTERM) on the real console, once the program has made them
// stop requests: inside an action it presses the button (the Cancel of a
// running generation), before any action it closes the window.
TEST(ConsoleWindow, CtrlC) {
  // This has to come before the first raise, since by default either signal ends the process.
  platform::InstallStopHandlers();
  for (int signal : {SIGINT, SIGTERM}) {
    for (bool inside_action : {true, false}) {
      ResetWindowBackend();
      TApplication* a = CreateApplication("app");
      TForm* form = CreateForm(a, "Generating help");
      TControl* button = CreateButton(form, "Cancel");
      int presses = 0;
      SetClickAction(button, [&] { ++presses; });
      TTimer* t = CreateTimer(a, 1);
      SetTickAction(t, [&] {
        EnableTimer(t, false);
        // raise returns only after the handler has run, so the stop request is already noted on
        // the next line.
        std::raise(signal);
        // Taking messages here lets the request meet a running action, which turns it into a
        // press; a press does not end the loop, so a quit message must. In the other round the
        // action returns first, and the loop then finds the request outside any action and closes
        // by itself.
        if (inside_action) {
          ProcessPendingMessages();
          PostQuitMessage(0);
        }
      });
      EnableTimer(t, true);
      RunApplication(a);
      EXPECT_EQ(presses, inside_action ? 1 : 0) << signal << " " << inside_action;
      EXPECT_EQ(Application(), nullptr);
    }
  }
  platform::RemoveStopHandlers();
}

}  // namespace
}  // namespace scrivane
