// Program start and run sequence: settles the paths and settings from the
// command line and "Scrivane.ini", lists the sources, decides whether work is
// needed, runs the progress window's message loop only then, opens the help.
#pragma once

#include <ostream>

#include "ui/window.h"

namespace scrivane {

struct StartUpResult {
  // End at once: the folder dialog was cancelled, or a failure was noted
  // (a file that cannot be read or written, a folder that cannot be made or
  // locked, no units to read).
  bool Quit = false;
  TForm* ProgressWindow = nullptr;  // created only when work is needed
};

// Fills the program-wide state, takes the lock of the result folder, rewrites
// [Colors] and [Settings], and creates the progress window on `app` when the
// change detection reports work.
StartUpResult StartUp(TApplication* app);

// The whole program after the failure report is installed and the command
// line is known; returns the exit code: 1 after a noted failure, which is
// shown on standard error (and in the desktop's message box), else 0.
int RunProgramSequence();

// Answers "--help", "-h" and "--version" given as the only parameter (when no
// folder of that name exists) on `out`; false when the command line is no
// such request.
bool AnswerInfoRequest(std::ostream& out);

// The usage text and the version line.
const char* UsageText();
std::string VersionText();

}  // namespace scrivane
