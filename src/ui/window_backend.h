// What a window back end provides (showing the forms, waiting for the user,
// the clock, the screen), the objects it shows, and the choice of back end.
// The console back end is always built; tests use the scripted one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/window.h"

namespace scrivane {

enum class ControlKind { ProgressBar, Button, Label };

struct TControl {
  ControlKind Kind = ControlKind::Label;
  TForm* Form = nullptr;
  int Index = 0;  // place in the form's creation order
  std::string Text;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Position = 0;  // progress bars
  Action Click;      // buttons
};

struct TForm {
  TApplication* Owner = nullptr;
  std::string Caption;
  int Left = 0, Top = 0;
  int ClientWidth = 0, ClientHeight = 0;
  bool WidthGrown = false, HeightGrown = false;
  int Margin = kWindowMargin;
  bool Resizable = true;
  // Tracking limits of the outer size; 0 means none.
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
  std::vector<std::unique_ptr<TControl>> Controls;
};

struct TTimer {
  TApplication* Owner = nullptr;
  int Interval = 1000;
  bool Enabled = false;
  Action Tick;
  int64_t DueMs = 0;
  bool TickQueued = false;
  // The application's change count when a tick of this timer last changed
  // nothing; such a timer will not start anything until something changes.
  uint64_t IdleAt = UINT64_MAX;
};

// What the user did, as the back end reports it.
enum class UserEvent {
  PressButton,  // the main form's first button
  CloseWindow,  // the title-bar close of the main form
  Interrupt,    // Ctrl-C or SIGTERM: Cancel while an action runs, close otherwise
};

struct WindowBackend {
  std::string Name;
  // The form is a window on the screen, which a start may wait to show
  // before it works; a console's status line is none.
  bool ShowsWindow = false;
  int ScreenWidth = 1024;
  int ScreenHeight = 768;
  // Outer size minus client size.
  int FrameWidth = 0;
  int FrameHeight = 0;
  std::function<void(TApplication&)> Show;
  std::function<void(TForm&)> Repaint;
  std::function<void(TApplication&)> Hide;  // just before the application is released
  // Waits at most timeout_ms (0: only looks, negative: no limit) and appends
  // what the user did. May return earlier with nothing.
  std::function<void(int timeout_ms, std::vector<UserEvent>& out)> WaitForUser;
  // Whether anybody can press a button or close the window at all.
  std::function<bool()> UserCanAct;
  std::function<int64_t()> NowMs;  // a steady clock
};

// The back end in use: the one set by SetWindowBackend, else the automatic
// choice (the GUI when it is built and a display is present, unless
// SCRIVANE_UI=console; otherwise the console).
WindowBackend& CurrentWindowBackend();
void SetWindowBackend(WindowBackend backend);
// Back to the automatic choice.
void ResetWindowBackend();

// The console; with `draw_status` false the status line is never drawn
// (the quiet mode), though input is still taken.
WindowBackend ConsoleWindowBackend(bool draw_status = true);
#ifdef SCRIVANE_GUI
WindowBackend GuiWindowBackend();
bool GuiDisplayPresent();
#endif

// The console's form: its caption, then every control in creation order
// (a bar of 20 cells with the percentage, "<caption>" for a button, the
// label's text), cut to fit `columns` - 1 characters.
std::string ConsoleFormLine(const TForm& form, int columns);
// Turns bytes typed on a line-buffered terminal into user events: an empty
// line presses the button, a line "q" (any case, blanks around) or Ctrl-D
// closes the window; other lines are ignored. `pending` keeps an
// unfinished line between calls.
void TranslateConsoleInput(std::string& pending, std::string_view bytes,
                           std::vector<UserEvent>& out);

// A back end for tests: a clock that only waiting moves, and the user's
// actions at given times. Waiting with no limit and nothing left to happen
// delivers CloseWindow, so that a loop under test always ends.
struct ScriptedUser {
  bool CanAct = false;
  std::vector<std::pair<int64_t, UserEvent>> Events;  // time in ms, in order
  int64_t Now = 0;
  int Shows = 0, Hides = 0, Repaints = 0;
};
WindowBackend ScriptedWindowBackend(ScriptedUser& user);

// For tests: runs at the start of every ProcessPendingMessages call.
void SetPendingMessagesHook(Action hook);

}  // namespace scrivane
