#include "failure/failure_report.h"

#include <gtest/gtest.h>

#include <csignal>
#include <new>
#include <ostream>
#include <regex>
#include <stdexcept>

namespace scrivane {
namespace {

std::string Message(const Exception& e) {
  ReportBuffer buffer;
  AppendFailureMessage(e, buffer);
  return std::string(buffer.View());
}

TEST(FailureReport, MessageTextsByKind) {
  struct Case {
    FailureKind kind;
    int error_code;
    uint32_t system_code;
    const char* expected;
  } cases[] = {
      {FailureKind::OutOfMemory, 0, 0, "Out of memory"},
      {FailureKind::DivisionByZero, 0, 0, "Division by zero"},
      {FailureKind::InvalidFloat, 0, 0, "Invalid floating point operation"},
      {FailureKind::StackOverflow, 0, 0, "Stack overflow"},
      {FailureKind::PrivilegedInstruction, 0, 0, "Privileged instruction"},
      {FailureKind::External, 0, 0xC000001D, "External exception C000001D"},
      {FailureKind::External, 0, 6, "External exception 6"},
      {FailureKind::InputOutput, 2, 0, "File not found"},
      {FailureKind::InputOutput, 101, 0, "Disk full"},
      {FailureKind::InputOutput, 32, 0, "I/O error 32"},
      {FailureKind::InputOutput, -7, 0, "I/O error -7"},
  };
  for (const Case& c : cases) {
    Exception e;
    e.Kind = c.kind;
    e.ErrorCode = c.error_code;
    e.Record.Code = c.system_code;
    EXPECT_EQ(Message(e), c.expected);
  }
}

TEST(FailureReport, AccessViolationNamesCodeModuleAndData) {
  Exception e;
  e.Kind = FailureKind::AccessViolation;
  e.Record.CodeAddress = 0x401A2C;
  e.Record.DataAddress = 0x10;
  e.Record.Module = "libfoo.so";
  e.Record.ModuleBase = 0x400000;
  EXPECT_EQ(FailureReportText(e, "scrivane"),
            "Exception Exception in module libfoo.so at 00001A2C.\n"
            "Access violation at address 00401A2C in module 'libfoo.so'. Read of address "
            "00000010");
  e.Record.Write = true;
  e.Record.Module = "";
  e.Record.CodeAddress = 0x7F12345678AB;  // wider than eight digits: kept whole
  EXPECT_EQ(FailureReportText(e, "scrivane"),
            "Exception Exception in module scrivane at 7F12345678AB.\n"
            "Access violation at address 7F12345678AB. Write of address 00000010");
}

TEST(FailureReport, LongTextsAreCutToTheBuffer) {
  Exception e;
  e.Kind = FailureKind::Uncaught;
  std::string detail(5000, 'x');
  e.Detail = detail.c_str();
  std::string text = FailureReportText(e, "scrivane");
  EXPECT_EQ(text.size(), sizeof(ReportBuffer::Text));
  EXPECT_EQ(text.substr(0, 40), "Exception Exception in module scrivane a");
}

[[noreturn]] void Throw() {
  throw std::runtime_error("broken invariant");
}
// An exception leaving a noexcept function reaches the terminate handler
// directly, past the test framework's own catch.
void ThrowPastNoexcept() noexcept {
  Throw();
}

// Standard error matched with the standard library's regular expressions,
// which read alike on every platform; the test framework's own are reduced
// to a simple form on some.
class ReportMatcher : public ::testing::MatcherInterface<const std::string&> {
 public:
  explicit ReportMatcher(std::string pattern) : pattern_(std::move(pattern)), re_(pattern_) {}
  bool MatchAndExplain(const std::string& text, ::testing::MatchResultListener*) const override {
    return std::regex_search(text, re_);
  }
  void DescribeTo(std::ostream* os) const override { *os << "contains " << pattern_; }

 private:
  std::string pattern_;
  std::regex re_;
};

::testing::Matcher<const std::string&> Report(const std::string& pattern) {
  return ::testing::MakeMatcher(new ReportMatcher(pattern));
}

// The report goes to standard error and the program ends with exit code 1.
const char kReportStart[] = "Exception Exception in module [^ ]+ at [0-9A-F]{8,}\\.\n";

TEST(FailureReportDeathTest, InvalidMemoryAccessIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallFailureReport();
        // Read through a volatile so the compiler cannot see the bad address.
        volatile uintptr_t raw = 16;
        volatile int* address = reinterpret_cast<volatile int*>(raw);
        *address = 1;
      },
      ::testing::ExitedWithCode(1),
      Report(std::string(kReportStart) +
             "Access violation at address [0-9A-F]{8,}( in module '[^']+')?\\. "
             "(Read|Write) of address 00000010"));
}

TEST(FailureReportDeathTest, ExhaustedMemoryIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallFailureReport();
        std::get_new_handler()();
      },
      ::testing::ExitedWithCode(1), Report(std::string(kReportStart) + "Out of memory"));
}

TEST(FailureReportDeathTest, UncaughtExceptionIsReportedWithItsText) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallFailureReport();
        ThrowPastNoexcept();
      },
      ::testing::ExitedWithCode(1), Report(std::string(kReportStart) + "broken invariant"));
}

// Recurses until the stack runs out: the volatile limit is never reached,
// and the compiler cannot know it.
volatile int g_never_reached = -1;
int Recurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  return depth == g_never_reached ? 0 : Recurse(depth + 1) + frame[0];
}

TEST(FailureReportDeathTest, StackOverflowIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallFailureReport();
        Recurse(0);
      },
      ::testing::ExitedWithCode(1), Report(std::string(kReportStart) + "Stack overflow"));
}

TEST(FailureReportDeathTest, DivisionSignalIsReported) {
#ifdef _WIN32
  GTEST_SKIP() << "a raised SIGFPE is the C runtime's alone on Windows; the processor's "
                  "fault is reported by IntegerDivisionByZeroIsReported";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallFailureReport();
        std::raise(SIGFPE);
      },
      ::testing::ExitedWithCode(1), Report(std::string(kReportStart) + "External exception 8"));
}

// Both operands volatile: a constant dividend could be folded into a test.
volatile int g_zero = 0;
volatile int g_quotient = 7;

// The processor's own trap is what the report must catch, so the undefined
// behaviour sanitizer must not stop the division first.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((no_sanitize("undefined")))
#endif
void DivideByZero() {
  g_quotient = g_quotient / g_zero;
}

TEST(FailureReportDeathTest, IntegerDivisionByZeroIsReported) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallFailureReport();
        DivideByZero();
      },
      ::testing::ExitedWithCode(1), Report(std::string(kReportStart) + "Division by zero"));
}

TEST(FailureReport, RemoveRestoresThePreviousHandlers) {
  std::new_handler before = std::get_new_handler();
  InstallFailureReport();
  EXPECT_NE(std::get_new_handler(), before);
  RemoveFailureReport();
  EXPECT_EQ(std::get_new_handler(), before);
}

}  // namespace
}  // namespace scrivane
