#include "support/warnings.h"

#include <atomic>
#include <iostream>

#include "support/platform.h"

namespace scrivane {

namespace {

// Standard error is one for the whole process, and so is what is shown on
// it: the quiet mode and the count go with it.
std::atomic<bool> warnings_shown{true};
std::atomic<int> warning_count{0};

void WriteLine(const std::string& text) {
  // Names and paths come from the sources: a control character among them
  // must not drive the terminal.
  std::string shown = text;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  if (platform::StderrIsTerminal()) std::cerr << "\r\x1b[K";
  std::cerr << shown << '\n';
  std::cerr.flush();
}

}  // namespace

void ShowWarning(const std::string& text) {
  ++warning_count;
  if (warnings_shown) WriteLine(text);
}

void ShowLine(const std::string& text) {
  WriteLine(text);
}

void SetWarningsShown(bool shown) {
  warnings_shown = shown;
}

int WarningCount() {
  return warning_count;
}

void ResetWarningCount() {
  warning_count = 0;
}

}  // namespace scrivane
