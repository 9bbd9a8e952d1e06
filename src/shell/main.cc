// The program entry: installs the failure report, hands the command line to
// the platform layer and runs the program's sequence.
#include "shell/startup.h"
#include "support/failure_report.h"
#include "support/platform.h"

int main(int argc, char** argv) {
  scrivane::platform::SetArguments(argc, argv);
  scrivane::InstallFailureReport();
  int exit_code = scrivane::RunProgramSequence();
  scrivane::RemoveFailureReport();
  return exit_code;
}
