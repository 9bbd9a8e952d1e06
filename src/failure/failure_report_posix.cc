// POSIX part of the failure report: fatal signals become Exceptions, handled
// on an alternate stack so that a stack overflow can still be reported. The
// handler only formats into fixed buffers and writes with write(2); the
// message box, when one is set up, is a helper process started with
// fork and exec and waited for, all of which a signal handler may call.
#ifndef _WIN32

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "failure/failure_report.h"

namespace scrivane::failure_platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
struct sigaction g_previous[kSignalCount];
alignas(16) char g_alt_stack[64 * 1024];
stack_t g_previous_stack;

// The helper that shows the report in a message box; empty: none.
char g_box_program[4096] = "";
char g_box_argument[64] = "";

// Unlike fork, _Fork runs no fork handlers and takes no locks, so it is
// safe after a fault that left the allocator's lock held.
pid_t ForkInHandler() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  return ::_Fork();
#else
  return ::fork();
#endif
}

void ShowReportBox(std::string_view text) {
  if (g_box_program[0] == '\0') return;
  char report[sizeof(ReportBuffer::Text) + 1];
  size_t n = text.size() < sizeof(report) - 1 ? text.size() : sizeof(report) - 1;
  std::memcpy(report, text.data(), n);
  report[n] = '\0';
  pid_t pid = ForkInHandler();
  if (pid < 0) return;
  if (pid == 0) {
    // The failing signal is blocked while its handler runs; the helper
    // starts with every signal open.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    char* argv[] = {g_box_program, g_box_argument, report, nullptr};
    ::execv(g_box_program, argv);
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

// A fault this close to the stack pointer is taken as running off the stack.
constexpr uint64_t kStackOverflowReach = 64 * 1024;

void ReadContext(void* context, SystemFailureRecord& record, uint64_t& stack_pointer) {
  stack_pointer = 0;
  if (context == nullptr) return;
  const ucontext_t* uc = static_cast<const ucontext_t*>(context);
#if defined(__linux__) && defined(__x86_64__)
  record.CodeAddress = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
  stack_pointer = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RSP]);
  record.Write = (uc->uc_mcontext.gregs[REG_ERR] & 2) != 0;  // page-fault error code bit 1
#elif defined(__linux__) && defined(__aarch64__)
  record.CodeAddress = static_cast<uint64_t>(uc->uc_mcontext.pc);
  stack_pointer = static_cast<uint64_t>(uc->uc_mcontext.sp);
#else
  (void)uc;
#endif
}

void FindModule(SystemFailureRecord& record) {
  if (record.CodeAddress == 0) return;
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(static_cast<uintptr_t>(record.CodeAddress)), &info) == 0 ||
      info.dli_fname == nullptr || info.dli_fname[0] == '\0')
    return;
  const char* name = std::strrchr(info.dli_fname, '/');
  record.Module = name != nullptr ? name + 1 : info.dli_fname;
  record.ModuleBase = reinterpret_cast<uintptr_t>(info.dli_fbase);
}

void OnFatalSignal(int signal_number, siginfo_t* info, void* context) {
  Exception e;
  uint64_t stack_pointer = 0;
  ReadContext(context, e.Record, stack_pointer);
  uint64_t data_address = info != nullptr ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
  int code = info != nullptr ? info->si_code : 0;
  e.Kind = FailureKind::External;
  e.Record.Code = static_cast<uint32_t>(signal_number);
  switch (signal_number) {
    case SIGSEGV:
    case SIGBUS: {
      e.Kind = FailureKind::AccessViolation;
      e.Record.DataAddress = data_address;
      uint64_t distance = data_address > stack_pointer ? data_address - stack_pointer
                                                       : stack_pointer - data_address;
      if (signal_number == SIGSEGV && stack_pointer != 0 && distance < kStackOverflowReach)
        e.Kind = FailureKind::StackOverflow;
      break;
    }
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV:
        case FPE_FLTDIV:
          e.Kind = FailureKind::DivisionByZero;
          break;
        case FPE_INTOVF:
          e.Kind = FailureKind::IntegerOverflow;
          break;
        case FPE_FLTOVF:
          e.Kind = FailureKind::FloatOverflow;
          break;
        case FPE_FLTUND:
          e.Kind = FailureKind::FloatUnderflow;
          break;
        case FPE_FLTINV:
        case FPE_FLTRES:
        case FPE_FLTSUB:
          e.Kind = FailureKind::InvalidFloat;
          break;
        default:
          break;
      }
      break;
    case SIGILL:
      if (code == ILL_PRVOPC || code == ILL_PRVREG) e.Kind = FailureKind::PrivilegedInstruction;
      break;
    default:
      break;  // SIGABRT: an external exception with the signal number
  }
  FindModule(e.Record);
  ReportFailureAndExit(e);
}

}  // namespace

void Install() {
  stack_t stack;
  std::memset(&stack, 0, sizeof(stack));
  stack.ss_sp = g_alt_stack;
  stack.ss_size = sizeof(g_alt_stack);
  sigaltstack(&stack, &g_previous_stack);
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_sigaction = OnFatalSignal;
  // SA_RESETHAND: a fault inside the report itself ends the program plainly.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &g_previous[i]);
}

void Remove() {
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  sigaltstack(&g_previous_stack, nullptr);
}

void WriteReport(std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(2, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // Shown in the box even when standard error is closed: then most of all.
  ssize_t ended = ::write(2, "\n", 1);
  (void)ended;
  ShowReportBox(text);
}

// The program-wide state may be damaged by the failure, so no destructors
// or exit handlers run: everything the program writes is saved whole when
// it is written, and nothing is left to flush.
void ExitAfterFailure() {
  ::_exit(1);
}

}  // namespace scrivane::failure_platform

namespace scrivane {

void SetFailureReportBox(std::string_view program, std::string_view argument) {
  using failure_platform::g_box_argument;
  using failure_platform::g_box_program;
  g_box_program[0] = '\0';
  // A name that does not fit would start another program: none then.
  if (program.size() >= sizeof(g_box_program) || argument.size() >= sizeof(g_box_argument)) return;
  std::memcpy(g_box_argument, argument.data(), argument.size());
  g_box_argument[argument.size()] = '\0';
  std::memcpy(g_box_program, program.data(), program.size());
  g_box_program[program.size()] = '\0';
}

}  // namespace scrivane

#endif  // _WIN32
