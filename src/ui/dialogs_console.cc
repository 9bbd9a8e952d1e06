// The message box, warnings and the folder dialog. With the desktop back end
// in use the box and the dialog are its alert and folder chooser; otherwise
// the box is a text on standard error and the dialog a question on the
// terminal.
#include <iostream>
#include <string>

#include "support/platform.h"
#include "support/text.h"
#include "support/warnings.h"
#include "ui/window.h"
#include "ui/window_backend.h"
#ifdef SCRIVANE_GUI
#include "ui/window_gui.h"
#endif

namespace scrivane {

#ifdef SCRIVANE_GUI
namespace {

bool GuiInUse() {
  return CurrentWindowBackend().Name == "gui";
}

}  // namespace
#endif

void ShowMessageBox(const std::string& text) {
  ShowLine(text);
#ifdef SCRIVANE_GUI
  if (GuiInUse()) GuiShowMessageBox(text);
#endif
}

// Asks with the title as prompt until an existing folder is named; an empty
// answer or the end of input cancels. Without a terminal nobody can answer,
// which counts as cancelled.
bool ChooseFolder(const std::string& title, std::string& path) {
#ifdef SCRIVANE_GUI
  if (GuiInUse()) return GuiChooseFolder(title, path);
#endif
  if (!platform::StdinIsTerminal()) {
    std::cerr << title << ": no terminal to ask on; name the folder on the command line.\n";
    return false;
  }
  for (;;) {
    std::cerr << title << " (empty to cancel): ";
    std::cerr.flush();
    std::string answer;
    if (!std::getline(std::cin, answer)) {
      std::cerr << '\n';
      return false;
    }
    answer = TrimText(answer);
    if (answer.empty()) return false;
    if (platform::IsFolder(answer)) {
      path = answer;
      return true;
    }
    std::cerr << "Not a folder: " << answer << '\n';
  }
}

}  // namespace scrivane
