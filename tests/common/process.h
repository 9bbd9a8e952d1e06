// Running a program from a test (the built executable, or a tool such as
// xdotool): with extra environment variables, standard input from the null
// device, and its output kept in files. The program itself never starts
// processes so.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace scrivane::test_support {

struct ProcessOptions {
  std::string program;
  std::vector<std::string> args;                         // after the program name
  std::vector<std::pair<std::string, std::string>> env;  // added to the environment
  std::string stdout_path;                               // where standard output goes
  std::string stderr_path;                               // where standard error goes
};

// Starts the program; the process id, or -1 when it could not start.
int StartProcess(const ProcessOptions& options);
// Waits for it; the exit code, or 128 + the signal number that ended it.
// A program still running after the limit is killed and gives -2.
int WaitProcess(int pid, int limit_seconds);
// Sends the interrupt signal (Ctrl-C).
void InterruptProcess(int pid);
#ifndef _WIN32
// Sends the termination signal (SIGTERM).
void TerminateProcessGently(int pid);
#endif

int RunProcess(const ProcessOptions& options);

}  // namespace scrivane::test_support
