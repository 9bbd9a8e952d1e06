// The program entry: installs the failure report, hands the command line to
// the platform layer and runs the program's sequence.
#include "failure/failure_report.h"
#include "shell/startup.h"
#include "support/platform.h"
#ifdef SCRIVANE_GUI
#include "ui/window_gui.h"
#endif

int main(int argc, char** argv) {
#ifdef SCRIVANE_GUI
  // The failure report's message box: the program started again by its own
  // report, to show the text in the toolkit's alert.
  if (scrivane::RunReportHelper(argc, argv)) return 0;
#endif
  scrivane::platform::SetArguments(argc, argv);
  scrivane::InstallFailureReport();
#ifdef SCRIVANE_GUI
  if (scrivane::GuiRequested())
    scrivane::SetFailureReportBox(scrivane::platform::ProgramFilePath(),
                                  scrivane::kShowReportArgument);
#endif
  int exit_code = scrivane::RunProgramSequence();
  scrivane::RemoveFailureReport();
  return exit_code;
}
