// The report of unexpected failures (exhausted memory, invalid memory access,
// fatal signals, uncaught exceptions): each becomes an Exception whose report
// text is shown (standard error on the console) before the program ends with
// exit code 1. Formatting uses fixed buffers only, so signal handlers can use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scrivane {

enum class FailureKind {
  OutOfMemory,
  InvalidPointer,
  DivisionByZero,
  RangeCheck,
  IntegerOverflow,
  InvalidFloat,
  FloatOverflow,
  FloatUnderflow,
  InvalidCast,
  AccessViolation,
  PrivilegedInstruction,
  StackOverflow,
  ConsoleBreak,
  Assertion,
  InterfaceNotSupported,
  SafeCall,
  External,     // any other failure reported by the operating system
  InputOutput,  // ErrorCode holds the input/output error number
  Uncaught,     // a C++ exception nothing caught; Detail holds its text
};

// What the operating system told about the failure.
struct SystemFailureRecord {
  uint64_t CodeAddress = 0;  // the failing instruction
  uint64_t DataAddress = 0;  // the address an access violation touched
  bool Write = false;        // the access violation was a write
  uint32_t Code = 0;         // the system's failure code (External)
  const char* Module = "";   // file name of the module holding CodeAddress; "" when none
  uint64_t ModuleBase = 0;   // load address of that module
};

// The one error record of the program.
struct Exception {
  FailureKind Kind = FailureKind::External;
  int ErrorCode = 0;
  SystemFailureRecord Record;
  const char* Detail = "";  // Uncaught: the exception's own text
};

// A text built in place, without allocating; what does not fit is dropped.
struct ReportBuffer {
  char Text[1024];
  size_t Length = 0;
  void Append(std::string_view text);
  void AppendHex(uint64_t value, int min_digits);
  void AppendDecimal(int64_t value);
  std::string_view View() const { return std::string_view(Text, Length); }
};

// The message text of the failure ("Out of memory", "Access violation at ...").
void AppendFailureMessage(const Exception& e, ReportBuffer& out);
// The whole report: "Exception Exception in module <m> at <relative address>."
// a line feed, and the message. `program_module` stands in when the address
// lies in no module.
void AppendFailureReport(const Exception& e, std::string_view program_module, ReportBuffer& out);
std::string FailureReportText(const Exception& e, std::string_view program_module);

// Installs the handlers (new handler, terminate handler, fatal signals on an
// alternate stack); RemoveFailureReport puts the previous ones back.
void InstallFailureReport();
void RemoveFailureReport();

// Also shows every report in a message box: the report runs
// `program argument <report text>` and waits for it to end before the exit.
// A signal handler cannot use the window toolkit; a fresh process can. An
// empty program (the default) leaves the report on standard error only.
void SetFailureReportBox(std::string_view program, std::string_view argument);

// Writes the report of `e` to the message box and ends the program with
// exit code 1 at once. Safe inside a signal handler.
[[noreturn]] void ReportFailureAndExit(const Exception& e);

// Platform part: the handlers for fatal signals, the program's module name
// and the final write and exit.
namespace failure_platform {
void Install();
void Remove();
void WriteReport(std::string_view text);
[[noreturn]] void ExitAfterFailure();
}  // namespace failure_platform

}  // namespace scrivane
