// Whether the desktop back end can be used: the environment names a display
// and the display opens. The connection opened for the test is handed to
// the toolkit, which would otherwise end the program on a display it cannot
// open.
#include <cstdlib>

#include "support/text.h"
#include "ui/window_backend.h"
#include "ui/window_gui.h"

// Xlib's macros (None, Status, Bool...) come last, after every own header.
#include <FL/Fl.H>
#include <FL/x.H>

namespace scrivane {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

}  // namespace

bool GuiRequested() {
  const char* ui = std::getenv("SCRIVANE_UI");
  if (ui != nullptr && SameTextAscii(ui, "console")) return false;
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

// The toolkit speaks X11 only: a Wayland session serves it through its X
// server, which DISPLAY names.
bool GuiDisplayPresent() {
  static const bool present = [] {
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return false;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    fl_open_display(display);
    return true;
  }();
  return present;
}

}  // namespace scrivane
