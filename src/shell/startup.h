// Program start and run sequence: settles the paths and settings from the
// command line and "Scrivane.ini", lists the sources, decides whether work is
// needed, runs the progress window's message loop only then, opens the help.
#pragma once

#include <string>

#include "shell/command_line.h"
#include "support/settings.h"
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
// line is known; returns the exit code: 2 for a wrong command line (the
// error and the usage line on standard error, nothing read or written), 1
// after a noted failure, which is shown on standard error (and in the
// desktop's message box), 128 and the signal's number after a stop signal,
// else 0. "--help" and "--version" are answered on standard output.
int RunProgramSequence();

// The version line.
std::string VersionText();

// Puts what the command line says over the settings read from the file:
// the include folders (made absolute) after the file's own, the theme, the
// comments and declarations read, the coverage bound.
void ApplyCommandLineSettings(const CommandLineOptions& options, Settings& settings);

}  // namespace scrivane
