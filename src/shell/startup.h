// Program start and run sequence: settles the paths and settings from the
// command line and "Scrivane.ini", lists the sources, decides whether work is
// needed, runs the progress window's message loop only then, opens the help.
#pragma once

#include <ostream>

#include "ui/window.h"

namespace scrivane {

struct StartUpResult {
  bool Quit = false;                // the folder dialog was cancelled: end at once
  TForm* ProgressWindow = nullptr;  // created only when work is needed
};

// Fills the program-wide state, rewrites [Colors] and [Settings], and creates
// the progress window on `app` when the change detection reports work.
StartUpResult StartUp(TApplication* app);

// The whole program after the failure report is installed and the command
// line is known; returns the exit code.
int RunProgramSequence();

// Answers "--help", "-h" and "--version" given as the only parameter (when no
// folder of that name exists) on `out`; false when the command line is no
// such request.
bool AnswerInfoRequest(std::ostream& out);

// The usage text and the version line.
const char* UsageText();
std::string VersionText();

}  // namespace scrivane
