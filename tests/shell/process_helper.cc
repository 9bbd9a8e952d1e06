/*
 * Runs a program as a child process with its output sent to files, and waits for it up to a time
 * limit. StartProcess returns the pid, which has to go to WaitProcess so that the child is reaped;
 * RunProcess does both.
 */
#include "process_helper.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace scrivane::testing {

int StartProcess(const ProcessOptions& options) {
  std::vector<std::string> argv_text = {options.program};
  argv_text.insert(argv_text.end(), options.args.begin(), options.args.end());
  pid_t pid = ::fork();
  if (pid != 0) return pid < 0 ? -1 : static_cast<int>(pid);
  // Child: only async-signal-safe calls plus setenv before exec.
  int in = ::open("/dev/null", O_RDONLY);
  int out = ::open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = ::open(options.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The parent has its pid by now, so a failed redirection shows only as exit code 126, and a
  // failed exec as 127.
  if (in < 0 || out < 0 || err < 0) ::_exit(126);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  for (const auto& [name, value] : options.env) ::setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(options.program.c_str(), argv.data());
  ::_exit(127);
}

int WaitProcess(int pid, int limit_seconds) {
  int status = 0;
  // A guard against a hanging program, not a measure of its speed.
  for (long waited_ms = 0;; waited_ms += 10) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    if (waited_ms >= limit_seconds * 1000L) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      // Tells a timeout from the -1 of a failed wait.
      return -2;
    }
    ::usleep(10000);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Follows the shell's convention: a child ended by SIGINT, signal 2, gives 130.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

void InterruptProcess(int pid) {
  ::kill(pid, SIGINT);
}

int RunProcess(const ProcessOptions& options) {
  int pid = StartProcess(options);
  return pid < 0 ? -1 : WaitProcess(pid, 300);
}

}  // namespace scrivane::testing
