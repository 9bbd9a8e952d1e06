// The desktop forms of the message box (the toolkit's alert, with its error
// icon) and the folder dialog (the native chooser in directory mode), and
// the helper call that shows a failure report in the message box.
#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include <cstring>

#include "ui/window_backend.h"
#include "ui/window_gui.h"

namespace scrivane {

// The caption is the one a system message box has when its caller gives
// none.
void GuiShowMessageBox(const std::string& text) {
  fl_message_title("Error");
  fl_alert("%s", text.c_str());
}

bool GuiChooseFolder(const std::string& title, std::string& path) {
  Fl_Native_File_Chooser chooser;
  chooser.type(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  chooser.title(title.c_str());
  // 0: a folder was chosen; 1: cancelled; -1: the chooser failed.
  if (chooser.show() != 0) return false;
  const char* chosen = chooser.filename();
  if (chosen == nullptr || chosen[0] == '\0') return false;
  path = chosen;
  return true;
}

bool RunReportHelper(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], kShowReportArgument) != 0) return false;
  if (GuiDisplayPresent()) GuiShowMessageBox(argv[2]);
  return true;
}

}  // namespace scrivane
