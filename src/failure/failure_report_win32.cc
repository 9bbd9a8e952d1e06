// Windows part of the failure report: structured exceptions that nothing
// handled become Exceptions through the unhandled-exception filter, abort()
// through the C runtime's signal handler. A stack overflow leaves too little
// stack to report on, so a thread waiting from the start reports it. The
// report goes to standard error, or to a message box when there is none.
#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <csignal>
#include <cstring>

#include "failure/failure_report.h"

namespace scrivane::failure_platform {

namespace {

LPTOP_LEVEL_EXCEPTION_FILTER g_previous_filter = nullptr;
PVOID g_overflow_handler = nullptr;
// The stack-overflow reporter: started once, it waits for g_overflow_wake.
HANDLE g_overflow_wake = nullptr;
HANDLE g_overflow_thread = nullptr;
Exception g_overflow;
// Only abort() is taken as a signal: with a handler for SIGSEGV or SIGFPE
// the C runtime turns processor faults into those signals before the filter
// sees them, and their details would be lost.
constexpr int kSignals[] = {SIGABRT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
void (*g_previous_signals[kSignalCount])(int);
char g_module[MAX_PATH] = "";
// Set: every report also shows in a message box, not only when the program
// has no standard error.
bool g_show_box = false;

// The compiler's own C++ exceptions travel as structured exceptions with
// these codes ("GCC" in the low bytes); one that reaches the filter has
// found no handler, and continuing it lets the C++ runtime call
// std::terminate, whose handler reports it with its text.
bool IsCompilerException(DWORD code) {
  return (code & 0x00FFFFFFu) == 0x00474343u && (code & 0xF0000000u) == 0x20000000u;
}

void FindModule(SystemFailureRecord& record) {
  HMODULE module = nullptr;
  if (record.CodeAddress == 0 ||
      !GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(record.CodeAddress)), &module))
    return;
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(module, path, sizeof path);
  if (n == 0 || n >= sizeof path) return;
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p)
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
  std::memcpy(g_module, name, std::strlen(name) + 1);
  record.Module = g_module;
  record.ModuleBase = reinterpret_cast<uintptr_t>(module);
}

FailureKind KindOf(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
      return FailureKind::AccessViolation;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
      return FailureKind::DivisionByZero;
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
      return FailureKind::RangeCheck;
    case EXCEPTION_INT_OVERFLOW:
      return FailureKind::IntegerOverflow;
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_STACK_CHECK:
      return FailureKind::InvalidFloat;
    case EXCEPTION_FLT_OVERFLOW:
      return FailureKind::FloatOverflow;
    case EXCEPTION_FLT_UNDERFLOW:
      return FailureKind::FloatUnderflow;
    case EXCEPTION_PRIV_INSTRUCTION:
      return FailureKind::PrivilegedInstruction;
    case EXCEPTION_STACK_OVERFLOW:
      return FailureKind::StackOverflow;
    case CONTROL_C_EXIT:
      return FailureKind::ConsoleBreak;
    default:
      return FailureKind::External;
  }
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD* x = pointers != nullptr ? pointers->ExceptionRecord : nullptr;
  if (x == nullptr) return EXCEPTION_CONTINUE_SEARCH;
  if (IsCompilerException(x->ExceptionCode) && (x->ExceptionFlags & EXCEPTION_NONCONTINUABLE) == 0)
    return EXCEPTION_CONTINUE_EXECUTION;
  Exception e;
  e.Kind = KindOf(x->ExceptionCode);
  e.Record.Code = x->ExceptionCode;
  e.Record.CodeAddress = reinterpret_cast<uintptr_t>(x->ExceptionAddress);
  if (e.Kind == FailureKind::AccessViolation && x->NumberParameters >= 2) {
    e.Record.Write = x->ExceptionInformation[0] == 1;  // 0 read, 1 write, 8 execute
    e.Record.DataAddress = x->ExceptionInformation[1];
  }
  FindModule(e.Record);
  ReportFailureAndExit(e);
}

DWORD WINAPI ReportOverflow(void*) {
  WaitForSingleObject(g_overflow_wake, INFINITE);
  FindModule(g_overflow.Record);
  ReportFailureAndExit(g_overflow);
}

// Runs first, on whatever stack is left: it only hands the failure over.
LONG WINAPI OnOverflow(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD* x = pointers != nullptr ? pointers->ExceptionRecord : nullptr;
  if (x == nullptr || x->ExceptionCode != EXCEPTION_STACK_OVERFLOW || g_overflow_thread == nullptr)
    return EXCEPTION_CONTINUE_SEARCH;
  g_overflow.Kind = FailureKind::StackOverflow;
  g_overflow.Record.Code = x->ExceptionCode;
  g_overflow.Record.CodeAddress = reinterpret_cast<uintptr_t>(x->ExceptionAddress);
  SetEvent(g_overflow_wake);
  WaitForSingleObject(g_overflow_thread, INFINITE);  // the reporter ends the process
  return EXCEPTION_CONTINUE_SEARCH;
}

void OnSignal(int signal_number) {
  Exception e;
  e.Kind = FailureKind::External;
  e.Record.Code = static_cast<uint32_t>(signal_number);
  ReportFailureAndExit(e);
}

}  // namespace

void Install() {
  // Room on the stack for the filter after the stack has run out.
  ULONG reserve = 64 * 1024;
  SetThreadStackGuarantee(&reserve);
  if (g_overflow_thread == nullptr) {
    g_overflow_wake = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (g_overflow_wake != nullptr)
      g_overflow_thread = CreateThread(nullptr, 64 * 1024, ReportOverflow, nullptr, 0, nullptr);
  }
  g_overflow_handler = AddVectoredExceptionHandler(1, OnOverflow);
  g_previous_filter = SetUnhandledExceptionFilter(OnUnhandledException);
  for (int i = 0; i < kSignalCount; ++i) g_previous_signals[i] = std::signal(kSignals[i], OnSignal);
}

void Remove() {
  SetUnhandledExceptionFilter(g_previous_filter);
  if (g_overflow_handler != nullptr) RemoveVectoredExceptionHandler(g_overflow_handler);
  g_overflow_handler = nullptr;
  for (int i = 0; i < kSignalCount; ++i) {
    if (g_previous_signals[i] != SIG_ERR) std::signal(kSignals[i], g_previous_signals[i]);
  }
}

void WriteReport(std::string_view text) {
  HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
  bool written = false;
  if (h != nullptr && h != INVALID_HANDLE_VALUE) {
    DWORD n = 0;
    written = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &n, nullptr) &&
              WriteFile(h, "\n", 1, &n, nullptr);
  }
  if (written && !g_show_box) return;
  // The system's own box needs no helper process: task-modal, with the
  // error icon and the default caption.
  char box[sizeof(ReportBuffer::Text) + 1];
  size_t size = text.size() < sizeof(box) - 1 ? text.size() : sizeof(box) - 1;
  std::memcpy(box, text.data(), size);
  box[size] = '\0';
  MessageBoxA(nullptr, box, nullptr, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

// As elsewhere, no destructors or exit handlers run after a failure.
void ExitAfterFailure() {
  TerminateProcess(GetCurrentProcess(), 1);
  ExitProcess(1);  // not reached
}

}  // namespace scrivane::failure_platform

namespace scrivane {

// The box is the system's: the program and argument that start a helper
// elsewhere only say whether to show it.
void SetFailureReportBox(std::string_view program, std::string_view) {
  failure_platform::g_show_box = !program.empty();
}

}  // namespace scrivane

#endif  // _WIN32
