// The console back end of the window framework: the main form is one status
// line on standard error, redrawn in place on a terminal and silent
// otherwise. Enter presses the button, "q" or Ctrl-D closes the window,
// Ctrl-C (and any other stop request: SIGTERM) interrupts; the framework
// decides what an interrupt means.
#include "ui/window_console.h"

#include <chrono>

#include "support/platform.h"
#include "support/text.h"
#include "ui/window_backend.h"

namespace scrivane {

namespace {

constexpr int kBarCells = 20;
// A check point of the run asks for waiting input without waiting; standard
// input is looked at no more often than this, whatever the check points
// cost, while an interrupt is taken at every one.
constexpr auto kPollInterval = std::chrono::milliseconds(20);

struct ConsoleState {
  bool Shown = false;
  bool Draw = false;        // standard error is a terminal
  bool WatchStdin = false;  // standard input is a terminal that has not ended
  bool Drew = false;
  std::string Pending;
  std::string LastLine;
  std::chrono::steady_clock::time_point LastPoll{};
};

ConsoleState& State() {
  static ConsoleState state;
  return state;
}

void DrawForm(const TForm& form) {
  ConsoleState& s = State();
  if (!s.Draw || MainForm(form.Owner) != &form) return;
  std::string line = ConsoleFormLine(form, console::TerminalColumns());
  if (s.Drew && line == s.LastLine) return;
  console::WriteError("\r" + line + "\x1b[K");
  s.LastLine = line;
  s.Drew = true;
}

// Bytes that would move the cursor or start an escape sequence are shown as
// "?": a file name must not be able to drive the terminal.
void AppendShown(std::string& line, const std::string& text) {
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    line += (u < 32 || u == 127) ? '?' : c;
  }
}

}  // namespace

std::string ConsoleFormLine(const TForm& form, int columns) {
  std::string line;
  AppendShown(line, form.Caption);
  for (const auto& c : form.Controls) {
    switch (c->Kind) {
      case ControlKind::ProgressBar: {
        int filled = c->Position * kBarCells / 100;
        std::string percent = IntToText(c->Position);
        line += " [" + std::string(static_cast<size_t>(filled), '#') +
                std::string(static_cast<size_t>(kBarCells - filled), '-') + "] " +
                std::string(3 - percent.size(), ' ') + percent + "%";
        break;
      }
      case ControlKind::Button:
        line += " <";
        AppendShown(line, c->Text);
        line += ">";
        break;
      case ControlKind::Label:
        if (!c->Text.empty()) {
          line += ' ';
          AppendShown(line, c->Text);
        }
        break;
    }
  }
  // The last column stays free: writing it makes some terminals wrap, and
  // a wrapped line can no longer be redrawn in place.
  if (columns > 1 && static_cast<int>(line.size()) > columns - 1)
    line.resize(static_cast<size_t>(columns - 1));
  return line;
}

void TranslateConsoleInput(std::string& pending, std::string_view bytes,
                           std::vector<UserEvent>& out) {
  for (char c : bytes) {
    if (c == '\x04') {
      out.push_back(UserEvent::CloseWindow);
      pending.clear();
    } else if (c == '\n') {
      std::string line = LowerText(TrimText(pending));
      pending.clear();
      if (line.empty())
        out.push_back(UserEvent::PressButton);
      else if (line == "q")
        out.push_back(UserEvent::CloseWindow);
    } else {
      pending += c;
    }
  }
}

WindowBackend ConsoleWindowBackend(bool draw_status) {
  WindowBackend b;
  b.Name = "console";
  b.ScreenWidth = 1024;
  b.ScreenHeight = 768;
  b.Show = [draw_status](TApplication& app) {
    ConsoleState& s = State();
    s = ConsoleState();
    s.Shown = true;
    s.Draw = draw_status && platform::StderrIsTerminal();
    s.WatchStdin = platform::StdinIsTerminal();
    if (TForm* form = MainForm(&app)) DrawForm(*form);
  };
  b.Repaint = [](TForm& form) {
    if (State().Shown) DrawForm(form);
  };
  b.Hide = [](TApplication&) {
    ConsoleState& s = State();
    // The status line goes with the window: what the program says at its
    // end (its summary) takes the line.
    if (s.Drew) console::WriteError("\r\x1b[K");
    s = ConsoleState();
  };
  b.WaitForUser = [](int timeout_ms, std::vector<UserEvent>& out) {
    ConsoleState& s = State();
    if (!s.Shown) return;
    auto now = std::chrono::steady_clock::now();
    if (platform::TakeStopRequest()) {
      out.push_back(UserEvent::Interrupt);
      return;
    }
    if (timeout_ms <= 0 && now - s.LastPoll < kPollInterval) return;
    s.LastPoll = now;
    std::string bytes;
    console::InputState input = console::WaitForInput(s.WatchStdin, timeout_ms, bytes);
    if (platform::TakeStopRequest()) out.push_back(UserEvent::Interrupt);
    if (input == console::InputState::Data) TranslateConsoleInput(s.Pending, bytes, out);
    if (input == console::InputState::Ended) {
      s.WatchStdin = false;
      out.push_back(UserEvent::CloseWindow);
    }
  };
  b.UserCanAct = [] { return State().WatchStdin; };
  b.NowMs = [] {
    using namespace std::chrono;
    return static_cast<int64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  };
  return b;
}

}  // namespace scrivane
