// The choice of the window back end, and the scripted back end of the tests.
#include "ui/window_backend.h"

#include <cstdlib>
#include <optional>

#include "support/text.h"
#ifdef SCRIVANE_GUI
#include "ui/window_gui.h"
#endif

namespace scrivane {

namespace {

std::optional<WindowBackend>& Slot() {
  static std::optional<WindowBackend> backend;
  return backend;
}

WindowBackend AutomaticBackend() {
#ifdef SCRIVANE_GUI
  // Built with a GUI back end (window_gui*.cc): a real window when a display
  // is present, unless the environment asks for the console.
  if (GuiRequested() && GuiDisplayPresent()) return GuiWindowBackend();
#endif
  return ConsoleWindowBackend();
}

}  // namespace

WindowBackend& CurrentWindowBackend() {
  if (!Slot()) Slot() = AutomaticBackend();
  return *Slot();
}

void SetWindowBackend(WindowBackend backend) {
  Slot() = std::move(backend);
}

void ResetWindowBackend() {
  Slot().reset();
}

WindowBackend ScriptedWindowBackend(ScriptedUser& user) {
  WindowBackend b;
  b.Name = "scripted";
  b.ShowsWindow = true;
  b.Show = [&user](TApplication&) { ++user.Shows; };
  b.Repaint = [&user](TForm&) { ++user.Repaints; };
  b.Hide = [&user](TApplication&) { ++user.Hides; };
  b.WaitForUser = [&user](int timeout_ms, std::vector<UserEvent>& out) {
    auto due = [&user] { return !user.Events.empty() && user.Events.front().first <= user.Now; };
    if (!due() && timeout_ms != 0) {
      if (!user.Events.empty() &&
          (timeout_ms < 0 || user.Events.front().first <= user.Now + timeout_ms)) {
        user.Now = user.Events.front().first;
      } else if (timeout_ms > 0) {
        user.Now += timeout_ms;
      } else {
        out.push_back(UserEvent::CloseWindow);  // nothing will ever happen
        return;
      }
    }
    while (due()) {
      out.push_back(user.Events.front().second);
      user.Events.erase(user.Events.begin());
    }
  };
  b.UserCanAct = [&user] { return user.CanAct; };
  b.NowMs = [&user] { return user.Now; };
  return b;
}

}  // namespace scrivane
