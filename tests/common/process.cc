#include "process.h"

#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace scrivane::test_support {

int StartProcess(const ProcessOptions& options) {
  std::vector<std::string> argv_text = {options.program};
  argv_text.insert(argv_text.end(), options.args.begin(), options.args.end());
  pid_t pid = ::fork();
  if (pid != 0) return pid < 0 ? -1 : static_cast<int>(pid);
  // Child: only async-signal-safe calls plus setenv before exec.
  int in = ::open("/dev/null", O_RDONLY);
  int out = ::open(options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = ::open(options.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
      return -2;
    }
    ::usleep(10000);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

void InterruptProcess(int pid) {
  ::kill(pid, SIGINT);
}

void TerminateProcessGently(int pid) {
  ::kill(pid, SIGTERM);
}

}  // namespace scrivane::test_support

#else  // _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <map>
#include <optional>

#include "support/argument_line.h"

namespace scrivane::test_support {

namespace {

// Handles of the started processes by process id, until they are waited for.
std::map<int, HANDLE>& Started() {
  static std::map<int, HANDLE> started;
  return started;
}

HANDLE OpenInherited(const char* path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileA(path, write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

std::optional<std::string> Variable(const std::string& name) {
  DWORD n = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (n == 0) return std::nullopt;
  std::string value(n, '\0');
  n = GetEnvironmentVariableA(name.c_str(), value.data(), n);
  value.resize(n);
  return value;
}

// The child gets its own process group, so that a Ctrl-Break sent to it
// reaches it alone.
int StartOnce(const ProcessOptions& options, DWORD& error) {
  std::string line = QuoteArgumentForRuntime(options.program);
  for (const std::string& a : options.args) line += ' ' + QuoteArgumentForRuntime(a);
  HANDLE in = OpenInherited("NUL", false);
  HANDLE out = OpenInherited(options.stdout_path.c_str(), true);
  HANDLE err = OpenInherited(options.stderr_path.c_str(), true);
  // The child inherits the environment as it is at its start: the extra
  // variables are set for that moment and put back after.
  std::vector<std::pair<std::string, std::optional<std::string> > > saved;
  for (const auto& [name, value] : options.env) {
    saved.emplace_back(name, Variable(name));
    SetEnvironmentVariableA(name.c_str(), value.c_str());
  }
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof process);
  bool started = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE &&
                 err != INVALID_HANDLE_VALUE &&
                 CreateProcessA(options.program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process);
  for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    SetEnvironmentVariableA(it->first.c_str(), it->second ? it->second->c_str() : nullptr);
  if (!started) error = GetLastError();
  for (HANDLE h : {in, out, err})
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  if (!started) return -1;
  CloseHandle(process.hThread);
  int pid = static_cast<int>(process.dwProcessId);
  Started()[pid] = process.hProcess;
  return pid;
}

}  // namespace

// Under Wine on a busy machine a start can fail for a moment (the output
// file of the previous child still held): it is tried again for a while.
int StartProcess(const ProcessOptions& options) {
  DWORD error = 0;
  for (int attempt = 0; attempt < 30; ++attempt) {
    int pid = StartOnce(options, error);
    if (pid != -1) return pid;
    Sleep(100);
  }
  std::fprintf(stderr, "cannot start %s: error %lu\n", options.program.c_str(),
               static_cast<unsigned long>(error));
  return -1;
}

int WaitProcess(int pid, int limit_seconds) {
  auto found = Started().find(pid);
  if (found == Started().end()) return -1;
  HANDLE h = found->second;
  Started().erase(found);
  // A guard against a hanging program, not a measure of its speed.
  int result = -1;
  if (WaitForSingleObject(h, static_cast<DWORD>(limit_seconds) * 1000u) == WAIT_TIMEOUT) {
    TerminateProcess(h, 1);
    WaitForSingleObject(h, INFINITE);
    result = -2;
  } else {
    DWORD code = 0;
    if (GetExitCodeProcess(h, &code)) result = static_cast<int>(code);
  }
  CloseHandle(h);
  return result;
}

// Ctrl-C cannot be sent to another process group; Ctrl-Break can, and the
// program takes both for the user's hand.
void InterruptProcess(int pid) {
  GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, static_cast<DWORD>(pid));
}

}  // namespace scrivane::test_support

#endif  // _WIN32

namespace scrivane::test_support {

int RunProcess(const ProcessOptions& options) {
  int pid = StartProcess(options);
  return pid < 0 ? -1 : WaitProcess(pid, 300);
}

}  // namespace scrivane::test_support
