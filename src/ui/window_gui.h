// The desktop window back end (FLTK): whether it is wanted and can reach a
// display, its message box and folder dialog, and the report box that the
// failure report shows through a helper process. Built only with SCRIVANE_GUI.
#pragma once

#include <string>

namespace scrivane {

// The environment asks for no console (SCRIVANE_UI is not "console") and
// names a display (DISPLAY or WAYLAND_DISPLAY). Opens nothing.
bool GuiRequested();

// The alert with the error icon; waits until it is closed.
void GuiShowMessageBox(const std::string& text);
// The toolkit's folder chooser in directory mode; false when cancelled.
bool GuiChooseFolder(const std::string& title, std::string& path);

// The argument that turns the program into the report box helper:
// `scrivane --show-report <text>` shows <text> in the message box when a
// display can be opened, and ends with exit code 0 either way.
constexpr const char kShowReportArgument[] = "--show-report";
// True (and the box shown and closed) when argv is such a helper call.
bool RunReportHelper(int argc, char** argv);

}  // namespace scrivane
