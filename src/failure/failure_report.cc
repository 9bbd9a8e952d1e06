/*
 * Builds the report text for a failure and drives the final write and exit. The new handler and
 * the terminate handler here, like the platform handlers, each fill an Exception and pass it to
 * ReportFailureAndExit, which formats it into a buffer on its own stack and does not return.
 * InstallFailureReport must run first, because it stores the program's module name and the
 * handlers that RemoveFailureReport later restores. The state they share is the four variables
 * below.
 */
#include "failure/failure_report.h"

#include <cstring>
#include <exception>
#include <new>
#include <typeinfo>

#include "support/files.h"
#include "support/platform.h"

namespace scrivane {

namespace {

// Filled at installation, so that a report made while memory is exhausted or the heap is damaged
// need not ask for the path or allocate.
char g_program_module[256] = "";
bool g_installed = false;
std::new_handler g_previous_new_handler = nullptr;
std::terminate_handler g_previous_terminate = nullptr;

// Null means the code has no text here; AppendFailureMessage then writes the number, so 103 gives
// "I/O error 103".
const char* InputOutputText(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 100:
      return "End of file";
    case 101:
      return "Disk full";
    default:
      return nullptr;
  }
}

// The standard operator new retries for as long as its new handler returns. This one never
// returns, so a failed allocation ends here instead of throwing std::bad_alloc.
void OutOfMemoryHandler() {
  Exception e;
  e.Kind = FailureKind::OutOfMemory;
  ReportFailureAndExit(e);
}

// Nothing catches exceptions in this program, so whatever reaches here ends it.
void TerminateHandler() {
  Exception e;
  e.Kind = FailureKind::Uncaught;
  // There is no current exception when std::terminate was called directly; the kind then stays
  // Uncaught with an empty Detail, which yields the general text.
  if (std::exception_ptr current = std::current_exception()) {
    try {
      // Rethrowing is the way to learn the type. std::bad_alloc derives from std::exception, so
      // its clause has to come first.
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      e.Kind = FailureKind::OutOfMemory;
    } catch (const std::exception& x) {
      e.Detail = x.what();
    } catch (...) {
    }
  }
  ReportFailureAndExit(e);
}

}  // namespace

void ReportBuffer::Append(std::string_view text) {
  // Length never passes sizeof(Text), so this cannot wrap. With Length at 1020, a ten-character
  // text keeps its first four characters. No terminator is stored; View relies on Length.
  size_t room = sizeof(Text) - Length;
  size_t n = text.size() < room ? text.size() : room;
  std::memcpy(Text + Length, text.data(), n);
  Length += n;
}

void ReportBuffer::AppendHex(uint64_t value, int min_digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  char digits[16];
  int n = 0;
  // Digits come out lowest first and are written back in reverse after the padding: 0x1A3F with
  // min_digits 8 gives "00001A3F". The loop runs at least once, so zero still yields a digit.
  do {
    digits[n++] = kDigits[value & 15u];
    value >>= 4;
  } while (value != 0);
  for (int i = n; i < min_digits && i < 16; ++i) Append("0");
  while (n > 0) Append(std::string_view(&digits[--n], 1));
}

void ReportBuffer::AppendDecimal(int64_t value) {
  char digits[24];
  int n = 0;
  // Negating in unsigned arithmetic keeps the lowest int64_t value defined: its magnitude, 2^63,
  // does not fit in int64_t.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits[n++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) Append("-");
  while (n > 0) Append(std::string_view(&digits[--n], 1));
}

// Addresses are written with at least eight digits; 64-bit addresses that
// need more keep all of them.
void AppendFailureMessage(const Exception& e, ReportBuffer& out) {
  // There is no default case: a new FailureKind without a case here would add no message.
  switch (e.Kind) {
    case FailureKind::OutOfMemory:
      out.Append("Out of memory");
      return;
    case FailureKind::InvalidPointer:
      out.Append("Invalid pointer operation");
      return;
    case FailureKind::DivisionByZero:
      out.Append("Division by zero");
      return;
    case FailureKind::RangeCheck:
      out.Append("Range check error");
      return;
    case FailureKind::IntegerOverflow:
      out.Append("Integer overflow");
      return;
    case FailureKind::InvalidFloat:
      out.Append("Invalid floating point operation");
      return;
    case FailureKind::FloatOverflow:
      out.Append("Floating point overflow");
      return;
    case FailureKind::FloatUnderflow:
      out.Append("Floating point underflow");
      return;
    case FailureKind::InvalidCast:
      out.Append("Invalid class typecast");
      return;
    case FailureKind::AccessViolation:
      out.Append("Access violation at address ");
      out.AppendHex(e.Record.CodeAddress, 8);
      if (e.Record.Module[0] != '\0') {
        out.Append(" in module '");
        out.Append(e.Record.Module);
        out.Append("'");
      }
      out.Append(". ");
      out.Append(e.Record.Write ? "Write" : "Read");
      out.Append(" of address ");
      out.AppendHex(e.Record.DataAddress, 8);
      return;
    case FailureKind::PrivilegedInstruction:
      out.Append("Privileged instruction");
      return;
    case FailureKind::StackOverflow:
      out.Append("Stack overflow");
      return;
    case FailureKind::ConsoleBreak:
      out.Append("^C");
      return;
    case FailureKind::Assertion:
      out.Append("Assertion failed");
      return;
    case FailureKind::InterfaceNotSupported:
      out.Append("Interface not supported");
      return;
    case FailureKind::SafeCall:
      out.Append("Exception in safecall method");
      return;
    case FailureKind::External:
      out.Append("External exception ");
      out.AppendHex(e.Record.Code, 1);
      return;
    case FailureKind::InputOutput:
      if (const char* text = InputOutputText(e.ErrorCode)) {
        out.Append(text);
      } else {
        out.Append("I/O error ");
        out.AppendDecimal(e.ErrorCode);
      }
      return;
    case FailureKind::Uncaught:
      out.Append(e.Detail[0] != '\0' ? e.Detail : "Unhandled exception");
      return;
  }
}

void AppendFailureReport(const Exception& e, std::string_view program_module, ReportBuffer& out) {
  bool in_module = e.Record.Module[0] != '\0';
  uint64_t address = e.Record.CodeAddress;
  // The heading gives the offset in the module, while the access violation message keeps the
  // absolute address: 0x401A3F with base 0x400000 is headed 00001A3F.
  if (in_module && address >= e.Record.ModuleBase) address -= e.Record.ModuleBase;
  out.Append("Exception Exception in module ");
  out.Append(in_module ? std::string_view(e.Record.Module) : program_module);
  out.Append(" at ");
  out.AppendHex(address, 8);
  out.Append(".\n");
  AppendFailureMessage(e, out);
}

std::string FailureReportText(const Exception& e, std::string_view program_module) {
  ReportBuffer buffer;
  AppendFailureReport(e, program_module, buffer);
  return std::string(buffer.View());
}

void ReportFailureAndExit(const Exception& e) {
  ReportBuffer buffer;
  AppendFailureReport(e, g_program_module, buffer);
  failure_platform::WriteReport(buffer.View());
  failure_platform::ExitAfterFailure();
}

void InstallFailureReport() {
  // A second installation would save this file's own handlers as the previous ones, and removal
  // could no longer restore the originals.
  if (g_installed) return;
  std::string name = FileNamePart(platform::ProgramFilePath());
  // One byte stays free for the terminator, since the array is later read as a C string; a
  // 300-byte name is cut to 255.
  size_t n =
      name.size() < sizeof(g_program_module) - 1 ? name.size() : sizeof(g_program_module) - 1;
  std::memcpy(g_program_module, name.data(), n);
  g_program_module[n] = '\0';
  g_previous_new_handler = std::set_new_handler(OutOfMemoryHandler);
  g_previous_terminate = std::set_terminate(TerminateHandler);
  failure_platform::Install();
  g_installed = true;
}

void RemoveFailureReport() {
  if (!g_installed) return;
  failure_platform::Remove();
  std::set_new_handler(g_previous_new_handler);
  std::set_terminate(g_previous_terminate);
  g_installed = false;
}

}  // namespace scrivane
