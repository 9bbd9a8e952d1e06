// A private virtual X server for the desktop tests, and what they do on it:
// find a top-level window by its title, read its geometry, size limits and
// owner process, close it as the title-bar button would, click with
// xdotool and take a screenshot with ImageMagick's import. Test-only.
#pragma once

#include <memory>
#include <string>

namespace scrivane::test_support {

struct WindowInfo {
  unsigned long Id = 0;  // 0: no such window
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Viewable = false;
  // The size limits the window asks for; 0 when it sets none.
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
  int Pid = 0;  // the owner process (_NET_WM_PID); 0 when not told
};

struct XSession {
  // Starts Xvfb with a screen of the given size on a free display.
  XSession(int screen_width, int screen_height);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // Why the session cannot run (Xvfb missing or not starting); empty when
  // it runs.
  std::string Unavailable;
  std::string DisplayName;  // ":N"

  // The viewable top-level window with exactly this title, waiting for it
  // at most limit_ms; Id 0 when none appeared.
  WindowInfo FindWindow(const std::string& title, int limit_ms);
  // Reads the window again; Id 0 once it is gone.
  WindowInfo Refresh(unsigned long id);
  // The title-bar close: the WM_DELETE_WINDOW message a window manager sends.
  void CloseWindow(unsigned long id);
  // A left click at screen coordinates (xdotool); false when it failed.
  bool Click(int x, int y);
  // Saves a PNG of the window (import); false when it failed.
  bool Screenshot(unsigned long id, const std::string& path);

  struct Impl;
  std::unique_ptr<Impl> impl;
};

// Whether a program is found on PATH.
bool HaveProgram(const std::string& name);

}  // namespace scrivane::test_support
